#include "app/player_page.h"

#include <algorithm>

namespace plumo::app {

const std::vector<std::string>& PageTemplateLines() {
  static const std::vector<std::string> lines = {
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\" "
      "bgcolor=\"#ffffff\" oncontextmenu=self.event.returnValue=false onselectstart=\"return ",
      "false\">",
      "<object type=\"application/x-shockwave-flash\" data=\"VisibleAPI.dat\" id=\"vcastr3\" "
      "width=\"600\" height=\"355\">",
      "<param name=\"movie\" value=\"VisibleAPI.dat\"/> ",
      "<param name=\"allowFullScreen\" value=\"true\" />",
      "<param name=\"FlashVars\" value=\"xml=",
      "<vcastr>",
      "\t<config>",
      "\t\t<controlPanelMode>bottom</controlPanelMode>",
      "\t</config>",
      "\t<channel>",
      "{lists}",
      "\t</channel>",
      "</vcastr>\"/>",
      "</object>",
      "</body>",
  };
  return lines;
}

const std::vector<std::string>& ItemTemplateLines() {
  static const std::vector<std::string> lines = {
      "\t\t<item>",
      "\t\t\t<source>{path}</source>",
      "\t\t</item>",
  };
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view with) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  size_t start = 0;
  for (size_t found = text.find(pattern); found != std::string_view::npos;
       found = text.find(pattern, start)) {
    result.append(text.substr(start, found - start));
    result.append(with);
    start = found + pattern.size();
  }
  result.append(text.substr(start));
  return result;
}

std::string PlaylistPath(std::string_view path) {
  // The path passes three decoders on its way to the movie: the HTML attribute, the FlashVars
  // URL decoding and the XML parser. XML escaping comes first; the '&' it introduces, a
  // literal '%' and a '+' (a blank to FlashVars) are then percent-encoded. What is left holds
  // no '&', '<' or quote, so the attribute decoding changes nothing.
  std::string result;
  result.reserve(path.size());
  for (const char c : path) {
    switch (c) {
      case '\\':
        result += '/';
        break;
      case '&':
        result += "%26amp;";
        break;
      case '<':
        result += "%26lt;";
        break;
      case '>':
        result += "%26gt;";
        break;
      case '"':
        result += "%26quot;";
        break;
      case '%':
        result += "%25";
        break;
      case '+':
        result += "%2B";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::vector<std::string> BuildPlayerPageLines(const std::vector<std::string>& page_template,
                                              const std::vector<std::string>& item_template,
                                              const std::vector<std::string>& paths) {
  const std::string item_text = JoinTextLines(item_template);
  std::string items;
  for (size_t i = 0; i < paths.size(); ++i) {
    items += ReplaceAll(item_text, "{path}", PlaylistPath(paths[i]));
    if (i + 1 < paths.size()) items += "\r\n";
  }
  return SplitTextLines(ReplaceAll(JoinTextLines(page_template), "{lists}", items));
}

std::vector<uint8_t> Utf8WithBomBytes(const std::vector<std::string>& lines) {
  const std::string text = JoinTextLines(lines);
  std::vector<uint8_t> bytes(3 + text.size());
  bytes[0] = 0xEF;
  bytes[1] = 0xBB;
  bytes[2] = 0xBF;
  std::copy(text.begin(), text.end(), bytes.begin() + 3);
  return bytes;
}

std::string LocalFileAddress(std::string_view folder, std::string_view name) {
  // The browser reads '#' as the start of a fragment, '?' as the start of a query and '%' as
  // an escape: a program folder holding one of them would lose the page. Escaping only these
  // keeps every other folder's address as it always was.
  std::string address = "file:/";
  for (const char c : folder) {
    switch (c) {
      case '%':
        address += "%25";
        break;
      case '#':
        address += "%23";
        break;
      case '?':
        address += "%3F";
        break;
      default:
        address += c;
    }
  }
  address += name;
  return address;
}

std::string FolderOf(std::string_view file_path) {
  const size_t slash = file_path.find_last_of("\\/:");
  if (slash == std::string_view::npos) return {};
  return std::string(file_path.substr(0, slash + 1));
}

}  // namespace plumo::app
