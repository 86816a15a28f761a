#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumo::test {

// The player page as the program writes it, for the lines that sit between "<channel>" and
// "</channel>"; written out by hand so the page builder is checked against the format, not
// against itself. `with_video`: as written where no Flash runtime is found, with the
// browser's video inside the object.
std::string ExpectedPage(std::string_view channel, bool with_video = false);

// One playlist item as the page holds it.
std::string PageItem(std::string_view source);

// The page file for the given sources: byte-order mark, and one item per source, each followed
// by the empty line the item template ends with.
std::string ExpectedPageFile(const std::vector<std::string>& sources, bool with_video = false);

}  // namespace plumo::test
