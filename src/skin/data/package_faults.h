#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plumo {

// Why the readers refuse what they refuse, in a skin author's words, for tools that tell
// authors. They explain; they never decide: whether a record or a package is refused is what
// Picture::ReadRecord, Picture::LoadFile and ReadSkinPackage say, and these are asked only
// once those have thrown.

// Why Picture::ReadRecord refuses the record at the start of `rest` (everything left in the
// package from there); empty when no reason is found.
std::string WhyRecordRefused(std::span<const uint8_t> rest);

// Why Picture::LoadFile refuses a BMP file with these bytes; empty when no reason is found.
std::string WhyPictureFileRefused(std::span<const uint8_t> file);

// The place in a package where reading stops.
struct PackageFault {
  enum class Slot { Version, Picture, InactivePicture, Mask, LegacyPicture, Count, ListPicture };
  Slot slot = Slot::Version;
  // Which legacy or list picture (from 0).
  size_t index = 0;
  // Where the slot's bytes begin, from the package's start.
  size_t offset = 0;
  std::string reason;
};

// Walks a package as ReadSkinPackage does and names the first field or record it cannot read;
// nothing when the whole package reads (or its version is too new to read any further).
std::optional<PackageFault> FindPackageFault(std::span<const uint8_t> package);

}  // namespace plumo
