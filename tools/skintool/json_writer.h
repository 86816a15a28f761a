#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace plumo::skintool {

// Writes one JSON value to a stream, indented two blanks a level. Commas and indentation
// follow from the nesting, so callers only say what comes next.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  JsonWriter& Key(std::string_view key);
  void String(std::string_view text);
  void Int(int64_t value);
  void Bool(bool value);
  void Null();

 private:
  struct Level {
    bool empty = true;
  };

  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void WriteQuoted(std::string_view text);
  void NewLine();

  std::ostream& out_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace plumo::skintool
