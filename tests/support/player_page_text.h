#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumo::test {

// The player page as the program writes it, for the lines that sit between "<channel>" and
// "</channel>"; written out by hand so the page builder is checked against the format, not
// against itself.
std::string ExpectedPage(std::string_view channel);

// One playlist item as the page holds it.
std::string PageItem(std::string_view source);

// The page file for the given sources: byte-order mark, and one item per source, each followed
// by the empty line the item template ends with.
std::string ExpectedPageFile(const std::vector<std::string>& sources);

}  // namespace plumo::test
