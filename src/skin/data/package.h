#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/byte_buffer.h"
#include "base/stream.h"
#include "skin/data/picture.h"

namespace plumo {

// The version this program writes; every version up to it can be read.
inline constexpr int32_t kSkinPackageVersion = 3;

// No real skin comes near this when unpacked (the largest is under 2 MiB); anything that
// inflates beyond it is treated as corrupt rather than allowed to exhaust memory.
inline constexpr uint64_t kMaxPackageSize = uint64_t{256} << 20;

// A picture as found in a package, with where its record begins (from the package's start).
struct PackageRecord {
  Picture picture;
  size_t offset = 0;
};

// An unpacked skin: its pictures and its description text, before anything is interpreted.
struct SkinPackage {
  int32_t version = kSkinPackageVersion;
  // The version is newer than this program understands; nothing after it was read.
  bool too_new = false;

  // The three single pictures; absent when the package marks the slot empty.
  std::optional<PackageRecord> picture;
  std::optional<PackageRecord> inactive_picture;
  std::optional<PackageRecord> mask;

  // The list pictures, which description sections refer to by position.
  std::vector<PackageRecord> active_pictures;

  std::string description;
  size_t description_offset = 0;
};

// Reads a whole package where it lies: its pictures refer to their records in `bytes` and keep
// them alive. A package that ends where a flag, a count or a record should begin throws
// EReadError; a bad record throws what Picture::ReadRecord throws.
SkinPackage ReadSkinPackage(const SharedBytes& bytes);
// The same from bytes the caller keeps: they are copied once, as a whole.
SkinPackage ReadSkinPackage(std::span<const uint8_t> bytes);
// The same from the stream's position to its end; offsets count from that position.
SkinPackage ReadSkinPackage(Stream& stream);

// Writes a package of the current version. A single picture that is absent or has no pixels
// is written as an empty slot; a list picture without a record throws EInvalidGraphic.
void WriteSkinPackage(const SkinPackage& package, Stream& stream);
std::vector<uint8_t> WriteSkinPackage(const SkinPackage& package);

}  // namespace plumo
