#pragma once

#include <string>

#include "app/ad_list.h"

namespace plumo::app {

// The web addresses the program opens. A distributor sets them when building.
const char* ConverterAddress();
const char* UpdateAddress();
AdLinks DefaultAdLinks();

}  // namespace plumo::app
