#pragma once

#include <string>
#include <vector>

#include "app/ad_list.h"

namespace plumo::app {

// The ad list file is read and written only through the platform's profile functions, so a
// list a user edits with any INI editor (ANSI or UTF-16) reads the same.

// Writes the default list when no file exists at `path`; an existing file is left as it is,
// whatever it holds. Throws "Unable to write to %s" when a write fails.
void EnsureAdList(const std::string& path, const AdLinks& links);

// The captions of the ad section in file order; none when the file is missing or unreadable.
std::vector<std::string> ReadAdCaptions(const std::string& path);

// The link of one caption, "" when there is none.
std::string ReadAdLink(const std::string& path, const std::string& caption);

}  // namespace plumo::app
