#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/byte_buffer.h"
#include "base/stream.h"
#include "skin/data/package.h"

namespace plumo {

// The name under which a stored skin's bytes appear in a component stream, and the value type
// that marks them as binary.
inline constexpr const char* kCompressedDataProperty = "CompressedData";
inline constexpr uint8_t kBinaryValueType = 0x0A;

// Deflates a skin package the way the packer does (zlib, best compression).
std::vector<uint8_t> CompressPackage(std::span<const uint8_t> package);

// One skin carried inside the window's stored layout, as a single zlib-compressed package.
// At run time it only holds and unpacks its bytes; while designed, naming a description
// file or a compressed skin file fills it.
class TskCompressedStoredSkin {
 public:
  TskCompressedStoredSkin() = default;
  TskCompressedStoredSkin(const TskCompressedStoredSkin&) = delete;
  TskCompressedStoredSkin& operator=(const TskCompressedStoredSkin&) = delete;

  // The component's state: being edited in a designer, and being read from its stored form.
  void SetDesigning(bool designing) { designing_ = designing; }
  void SetLoading(bool loading) { loading_ = loading; }
  bool designing() const { return designing_; }
  bool loading() const { return loading_; }

  // While designed (and not loading) the value is taken as a path: the bare file name is
  // kept and the file is packed (FileName) or read (CompressedFileName). Otherwise the text
  // is only kept, whatever it is.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& value);
  const std::string& CompressedFileName() const { return compressed_file_name_; }
  void SetCompressedFileName(const std::string& value);
  // Free text for the skin's author; nothing reads it.
  const std::string& Description() const { return description_; }
  void SetDescription(std::string value) { description_ = std::move(value); }

  bool IsEmpty() const { return compressed_.empty(); }
  std::span<const uint8_t> compressed_data() const { return compressed_; }

  // The size the held data unpacks to, when whoever filled it knows (0: not known). Unpacking
  // then takes its memory in one piece; a wrong value costs time, never a wrong package. New
  // data forgets it; packing a folder learns it.
  uint64_t UnpackedSize() const { return unpacked_size_; }
  void SetUnpackedSize(uint64_t size) { unpacked_size_ = size; }

  // The unpacked package in one buffer that its pictures can keep alive. Data that is
  // corrupt, ends before its zlib stream does, or unpacks beyond `limit` bytes throws
  // EDecompressionError.
  SharedBytes DecompressPackage(uint64_t limit = kMaxPackageSize) const;
  // The same appended to `target`; the caller rewinds it before reading.
  void DecompressPackage(MemoryStream& target, uint64_t limit = kMaxPackageSize) const;

  // The property's bytes: reading takes everything from the position to the end of `stream`.
  void ReadCompressedData(Stream& stream);
  void WriteCompressedData(Stream& stream) const;

  // The property in its stored form: name, binary value type, 32-bit count, bytes. A form that
  // is not this property, or claims more bytes than the stream holds, throws EReadError.
  void ReadCompressedDataProperty(Stream& stream);
  void WriteCompressedDataProperty(Stream& stream) const;

  // Packs a skin folder: the description at `path` and the bitmap files it names beside it.
  // Returns false, keeping the held bytes, when a required section is missing. A picture that
  // cannot be loaded throws its error; the held bytes are replaced only on success.
  bool PackDescriptionFile(const std::filesystem::path& path);

  // Takes the data of a compressed skin file. Returns false, leaving the component empty,
  // when the file's version is newer than this program reads; throws EReadError when the file
  // is shorter than its length field (the held bytes then stay as they were).
  bool LoadCompressedFile(const std::filesystem::path& path);
  // Writes the held bytes as a compressed skin file of the current version.
  void SaveCompressedFile(const std::filesystem::path& path) const;

 private:
  std::string file_name_;
  std::string compressed_file_name_;
  std::string description_;
  std::vector<uint8_t> compressed_;
  uint64_t unpacked_size_ = 0;
  bool designing_ = false;
  bool loading_ = false;
};

}  // namespace plumo
