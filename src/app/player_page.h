#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plumo::app {

// The lines of the two hidden memos of the main window: the page around the playlist and the
// playlist item. Kept here so the page can be built and checked without a window.
const std::vector<std::string>& PageTemplateLines();
const std::vector<std::string>& ItemTemplateLines();

// A string list's text: every line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);
// CR LF, a lone CR and a lone LF each end a line; a break at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// Every occurrence of `pattern` replaced in one pass; the inserted text is not scanned again.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view with);

// A file path as the playlist carries it: backslashes become slashes, and the few characters
// that would be read as markup or as FlashVars separators are escaped so that the page's
// attribute, FlashVars and XML decodings give back the path.
std::string PlaylistPath(std::string_view path);

// The whole player page for one or more paths, as lines (without line ends).
std::vector<std::string> BuildPlayerPageLines(const std::vector<std::string>& page_template,
                                              const std::vector<std::string>& item_template,
                                              const std::vector<std::string>& paths);

// The bytes of a page file: a UTF-8 byte-order mark, then the lines, each ending in CR LF.
// Our text is UTF-8 already, so no conversion is needed.
std::vector<uint8_t> Utf8WithBomBytes(const std::vector<std::string>& lines);

// "file:/" + folder + name, the folder's backslashes kept as they are; a '%', '#' or '?' in
// the folder is percent-encoded so the browser finds the folder it names.
std::string LocalFileAddress(std::string_view folder, std::string_view name);

// The folder of a file path with its trailing backslash ("" when there is none).
std::string FolderOf(std::string_view file_path);

}  // namespace plumo::app
