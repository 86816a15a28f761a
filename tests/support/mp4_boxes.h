#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace plumo::test {

// A big-endian number of `count` bytes at `at`.
inline uint64_t BigEndian(std::span<const uint8_t> bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i)
    value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

// Where the first box of `type` starts (its size field), or npos. A plain search: good enough
// for the boxes of an MP4 head, whose payloads do not spell box names.
inline size_t FindBox(std::span<const uint8_t> bytes, std::string_view type, size_t from = 0) {
  const auto found = std::search(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.end(),
                                 type.begin(), type.end());
  return found == bytes.end() ? std::string_view::npos
                              : static_cast<size_t>(found - bytes.begin()) - 4;
}

}  // namespace plumo::test
