#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumo::app {

inline constexpr std::string_view kAdListFileName = "FlvAds.ini";
inline constexpr std::string_view kAdSection = "WebTV ADS";
// The ticker turns to the next caption this often.
inline constexpr unsigned kTickerInterval = 6000;

// The five distinct links of the default list; a distributor sets them at build time.
struct AdLinks {
  std::string a, b, c, d, e;
};

struct AdWrite {
  std::string caption;
  std::string link;
};

// The writes that make a new ad list, in order. Some captions are written twice with the same
// link; the profile functions update those in place, so the file ends up with eleven keys.
std::array<AdWrite, 14> DefaultAdWrites(const AdLinks& links);

// The caption the ticker shows after `current`: the key after the first exact match, the first
// key after the last; when nothing matches (an empty ticker at start-up) the second key, or
// the only key. Without keys there is nothing to show and the ticker keeps its text.
std::optional<std::string> NextTickerCaption(const std::vector<std::string>& keys,
                                             std::string_view current);

// The names of a profile name list: zero-terminated names ending with an empty one. `length`
// is what the profile function reported; a list cut short by a full buffer loses its last,
// partial name rather than showing it truncated.
std::vector<std::string> SplitNameList(std::string_view buffer, size_t length, bool truncated);

// The ad list sits in a folder any program of the user can write, so only web addresses are
// opened from it: an http:// or https:// address with a host part and no blanks or control
// characters.
bool IsWebAddress(std::string_view target);

}  // namespace plumo::app
