#pragma once

#include <cstdint>

namespace plumo {

// A platform colour value: red in the lowest byte (0x00BBGGRR). Values with the high byte
// 0x80 name a system colour; skins store every colour as a signed 32-bit integer.
struct Color {
  int32_t value = 0;

  static constexpr Color from_rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Color{static_cast<int32_t>(r | (g << 8) | (b << 16))};
  }
  constexpr uint8_t red() const { return static_cast<uint8_t>(value & 0xFF); }
  constexpr uint8_t green() const { return static_cast<uint8_t>((value >> 8) & 0xFF); }
  constexpr uint8_t blue() const { return static_cast<uint8_t>((value >> 16) & 0xFF); }
  constexpr bool is_system_color() const { return (static_cast<uint32_t>(value) >> 24) == 0x80; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// The system colours the window's layout names.
inline constexpr Color clBtnFace{static_cast<int32_t>(0x8000000F)};
inline constexpr Color clBtnShadow{static_cast<int32_t>(0x80000010)};
inline constexpr Color clBtnText{static_cast<int32_t>(0x80000012)};
inline constexpr Color clWindow{static_cast<int32_t>(0x80000005)};
inline constexpr Color clWindowText{static_cast<int32_t>(0x80000008)};

}  // namespace plumo
