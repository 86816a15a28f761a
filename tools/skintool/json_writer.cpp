/*
 * Writes JSON as it goes, deriving commas and indentation from a stack of levels. Each key and
 * value first calls BeforeValue, which adds a comma when the current level already holds something
 * and starts a new indented line. A key sets after_key_, so its value follows on the same line.
 * Close adds a line break only when the level held something, so empty containers print as [] or
 * {}, and the outermost close ends with a newline.
 */
#include "skintool/json_writer.h"

#include <cstdio>

namespace plumo::skintool {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  // C2–DF lead 2-byte sequences, E0–EF 3-byte and F0–F4 4-byte ones; other bytes, such as a lone
  // continuation byte, give 0.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  // A sequence cut off by the end of the text counts as none.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  WriteQuoted(key);
  out_ << ": ";
  // The value after this key takes no comma or new line.
  after_key_ = true;
  return *this;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  WriteQuoted(text);
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  out_ << value;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ << (value ? "true" : "false");
}

void JsonWriter::Null() {
  BeforeValue();
  out_ << "null";
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ << bracket;
  levels_.push_back({});
}

void JsonWriter::Close(char bracket) {
  // Read before popping, since the flag belongs to the level being closed.
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  out_ << bracket;
  // Ends the outermost value with a newline.
  if (levels_.empty()) out_ << '\n';
}

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // A top-level value sits in no container, so it gets no comma or indent.
  if (levels_.empty()) return;
  if (!levels_.back().empty) out_ << ',';
  levels_.back().empty = false;
  NewLine();
}

void JsonWriter::NewLine() {
  out_ << '\n';
  // Two blanks per open level: at depth 2 a line starts with four.
  for (size_t i = 0; i < levels_.size(); ++i)
    out_ << "  ";
}

// Skin texts are bytes in the author's code page. Valid UTF-8 passes through; any other byte
// is written as the character of the same number, so the output is always valid JSON.
void JsonWriter::WriteQuoted(std::string_view text) {
  out_ << '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char escape[8];
    switch (c) {
      case '"':
        out_ << "\\\"";
        continue;
      case '\\':
        out_ << "\\\\";
        continue;
      case '\n':
        out_ << "\\n";
        continue;
      case '\r':
        out_ << "\\r";
        continue;
      case '\t':
        out_ << "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out_ << escape;
    } else if (c < 0x80) {
      out_ << static_cast<char>(c);
    } else if (const size_t length = Utf8SequenceLength(text, i); length > 0) {
      out_ << text.substr(i, length);
      // Skips the continuation bytes just written.
      i += length - 1;
    } else {
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out_ << escape;
    }
  }
  out_ << '"';
}

}  // namespace plumo::skintool
