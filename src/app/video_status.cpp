/*
 * Turns item statuses into the text the player page reads, and builds the page's video fallback.
 * StatusScript writes the whole list as one plumoStatus call. It carries a done flag and, for each
 * item, its name, state, display line and address. Quoted escapes each string through
 * NextCodePoint so the output stays printable ASCII. FileNameOf and FileAddress turn paths into
 * what the page shows and loads, and WithVideoFallback puts VideoFallbackLines into a page before
 * its last closing object line.
 */
#include "app/video_status.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plumo::app {

namespace {

void AppendUnit(std::string& out, uint32_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof(buffer), "\\u%04X", static_cast<unsigned>(unit));
  out += buffer;
}

// Reads one UTF-8 sequence at `i`; a broken one counts as one byte of U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // Continuation bytes 0x80–0xBF, the leads 0xC0 and 0xC1, and 0xF5 upward never start a valid
  // sequence, so they get 0 extra bytes and count as broken.
  const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                    : lead >= 0xE0 && lead < 0xF0 ? 2
                    : lead >= 0xF0 && lead < 0xF5 ? 3
                                                  : 0;
  // The last continuation byte sits at i + extra, so that index must be inside the text.
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one to three extra bytes. For
  // "é", C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  uint32_t code = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read again as the
      // next one.
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, values past U+10FFFF and surrogate halves are rejected.
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += 1 + extra;
  return code;
}

// A JSON string that is also an ES5 string literal: everything outside printable ASCII is
// written as \u escapes (U+2028 and U+2029 would end an ES5 line otherwise).
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const uint32_t code = NextCodePoint(text, i);
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      AppendUnit(out, code);
    } else {
      AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10));
      AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out + "\"";
}

const char* StateName(ItemState state) {
  switch (state) {
    case ItemState::kWaiting:
      return "waiting";
    case ItemState::kPreparing:
      return "preparing";
    case ItemState::kReady:
      return "ready";
    case ItemState::kFailed:
      return "failed";
  }
  // Reached only for a value outside the enum.
  return "waiting";
}

bool Settled(const ItemStatus& item) {
  return item.state == ItemState::kReady || item.state == ItemState::kFailed;
}

}  // namespace

std::string ItemLine(const ItemStatus& item) {
  switch (item.state) {
    case ItemState::kWaiting:
    case ItemState::kPreparing:
      // A waiting item shows as preparing at its percent, clamped to 0–100; a ready item gets an
      // empty line.
      return "Preparing " + item.name + " (" + std::to_string(std::clamp(item.percent, 0, 100)) +
             " %)";
    case ItemState::kFailed:
      return "Cannot play " + item.name + ": " + item.reason;
    case ItemState::kReady:
      break;
  }
  return {};
}

std::string StatusScript(const std::vector<ItemStatus>& items) {
  std::string script = "plumoStatus({\"done\":";
  // An empty list counts as done.
  script += std::all_of(items.begin(), items.end(), Settled) ? "true" : "false";
  script += ",\"items\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemStatus& item = items[i];
    if (i > 0) script += ',';
    script += "{\"name\":" + Quoted(item.name);
    script += ",\"state\":\"" + std::string(StateName(item.state)) + "\"";
    script += ",\"line\":" + Quoted(ItemLine(item));
    // src stays empty unless the item is ready.
    script += ",\"src\":" + Quoted(item.state == ItemState::kReady ? item.address : "") + "}";
  }
  script += "]});\r\n";
  return script;
}

std::string FileNameOf(std::string_view path) {
  // Either separator counts; a path with neither is its own name.
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FileAddress(std::string_view path) {
  std::string address = "file://";
  // Two leading separators, in either direction, mark a UNC path.
  const bool unc = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
                   (path[1] == '\\' || path[1] == '/');
  if (unc) {
    path.remove_prefix(2);  // the server becomes the address's host
  } else if (path.empty() || (path[0] != '\\' && path[0] != '/')) {
    address += '/';  // a drive letter: file:///C:/...
  }
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      address += '/';
    } else if (byte >= 0x80 || (byte > 0x20 && byte < 0x7F && !std::strchr("\"#%<>?[]^`{|}", c))) {
      address += c;
    } else {
      char escaped[4];
      // Four bytes hold "%XX" and its terminator.
      std::snprintf(escaped, sizeof(escaped), "%%%02X", byte);
      address += escaped;
    }
  }
  return address;
}

const std::vector<std::string>& VideoFallbackLines() {
  // Built on the first call and shared afterwards. The video element carries the status file name
  // for the script.
  static const std::vector<std::string> lines = {
      "<div id=\"plumoFallback\" style=\"position:relative;width:600px;height:355px;"
      "background:#000000\">",
      "<video id=\"plumoVideo\" width=\"600\" height=\"355\" controls=\"controls\" "
      "data-status=\"" +
          std::string(kStatusFileName) + "\"></video>",
      "<div id=\"plumoLines\" "
      "style=\"display:none;position:absolute;left:0;top:0;width:592px;padding:4px;"
      "background:#000000;color:#ffffff;font:12px Tahoma,Arial,sans-serif\"></div>",
      "</div>",
      "<script type=\"text/javascript\" src=\"" + std::string(kFallbackScriptName) + "\"></script>",
  };
  return lines;
}

std::vector<std::string> WithVideoFallback(std::vector<std::string> page) {
  // The search runs from the end, so the last "</object>" line is used. std::prev of the base
  // turns the reverse iterator back into that line. Inserting there puts the fallback just before
  // it, inside the object; with no such line the fallback goes at the end.
  auto close = std::find(page.rbegin(), page.rend(), "</object>");
  const auto at = close == page.rend() ? page.end() : std::prev(close.base());
  page.insert(at, VideoFallbackLines().begin(), VideoFallbackLines().end());
  return page;
}

}  // namespace plumo::app
