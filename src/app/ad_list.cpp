/*
 * Holds the ad ticker's rules that need no platform calls: the default caption and link writes for
 * a new list, the step from one caption to the next, the splitting of a profile name list, and the
 * check a link must pass before it is opened. The Win32 side feeds these with what the profile
 * functions read and write.
 */
#include "app/ad_list.h"

#include <algorithm>
#include <cctype>

namespace plumo::app {

std::array<AdWrite, 14> DefaultAdWrites(const AdLinks& links) {
  // Writes run in this order, so first appearances set the key order, which is the order the
  // ticker rotates through.
  return {{
      {"Satellite Tv For PC", links.a},
      {"Real & Legal Unlimited Movie Downloads!", links.b},
      {"Internet Tv 3000+!", links.c},
      {"Watch Online TV Now!", links.a},
      {"Download Full Movies & Watch movies Online", links.b},
      {"Top Internet TV", links.c},
      {"Watch TV on you Phone!", links.c},
      {"Stream Online Movies", links.d},
      {"Real & Legal Unlimited Movie Downloads!", links.b},
      {"3000 Online Tv Channels", links.c},
      {"Internet TV 2009", links.a},
      {"Download Full Movies & Watch movies Online", links.b},
      {"Watch Tv On Your Phone!", links.e},
      {"Satellite Tv For PC", links.a},
  }};
}

std::optional<std::string> NextTickerCaption(const std::vector<std::string>& keys,
                                             std::string_view current) {
  if (keys.empty()) return std::nullopt;
  const size_t match =
      static_cast<size_t>(std::find(keys.begin(), keys.end(), current) - keys.begin());
  // A miss leaves match at keys.size(): with 5 keys that is (5 + 1) % 5 = 1, the second key; with
  // 1 key, 2 % 1 = 0.
  return keys[(match + 1) % keys.size()];
}

std::vector<std::string> SplitNameList(std::string_view buffer, size_t length, bool truncated) {
  std::vector<std::string> names;
  const std::string_view list = buffer.substr(0, std::min(length, buffer.size()));
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\0', start);
    if (end == std::string_view::npos) end = list.size();
    // Empty names, such as the final terminator, are skipped: "ab\0cd\0\0" yields "ab" and "cd".
    if (end > start) names.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  // Only the last name can be partial, so one pop is enough.
  if (truncated && !names.empty()) names.pop_back();
  return names;
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text side is lowered, so prefixes must be passed in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view target) {
  size_t scheme = 0;
  if (StartsWithNoCase(target, "http://")) {
    scheme = 7;
  } else if (StartsWithNoCase(target, "https://")) {
    scheme = 8;
  } else {
    return false;
  }
  const std::string_view rest = target.substr(scheme);
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(rest.begin(), rest.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Space, tab and other control bytes fail; bytes of 0x80 and up pass.
    return byte <= 0x20 || byte == 0x7F;
  });
}

}  // namespace plumo::app
