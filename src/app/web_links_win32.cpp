/*
 * Supplies the converter address, the update address and five ad addresses from build definitions.
 * Each one falls back to the built-in value below when the build does not define it.
 */
#include "app/web_links.h"

// The build passes the addresses in; these stand in when it does not.
#ifndef PLUMO_CONVERTER_ADDRESS
#define PLUMO_CONVERTER_ADDRESS "http://www.example.com/flv-video-converter.html?affiliate=plumo"
#endif
#ifndef PLUMO_UPDATE_ADDRESS
#define PLUMO_UPDATE_ADDRESS "http://www.example.org/plumo/"
#endif
#ifndef PLUMO_AD_LINK_A
#define PLUMO_AD_LINK_A "http://ads.example.net/go/a"
#endif
#ifndef PLUMO_AD_LINK_B
#define PLUMO_AD_LINK_B "http://ads.example.net/go/b"
#endif
#ifndef PLUMO_AD_LINK_C
#define PLUMO_AD_LINK_C "http://ads.example.net/go/c"
#endif
#ifndef PLUMO_AD_LINK_D
#define PLUMO_AD_LINK_D "http://ads.example.net/go/d"
#endif
#ifndef PLUMO_AD_LINK_E
#define PLUMO_AD_LINK_E "http://ads.example.net/go/e"
#endif

namespace plumo::app {

// A string literal lives for the whole program, so callers may keep this pointer.
const char* ConverterAddress() {
  return PLUMO_CONVERTER_ADDRESS;
}
const char* UpdateAddress() {
  return PLUMO_UPDATE_ADDRESS;
}

// The links fill AdLinks in its member order, A through E.
AdLinks DefaultAdLinks() {
  return {PLUMO_AD_LINK_A, PLUMO_AD_LINK_B, PLUMO_AD_LINK_C, PLUMO_AD_LINK_D, PLUMO_AD_LINK_E};
}

}  // namespace plumo::app
