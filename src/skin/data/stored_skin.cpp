/*
 * Holds a skin as one zlib-compressed package and moves it between three forms. One is a
 * description folder, packed by PackDescriptionFile. Another is a compressed skin file with a
 * version and length header. The third is a component stream property. Only the designer path of
 * the two file-name setters touches disk; otherwise the bytes arrive through the stream readers
 * and are unpacked on demand by DecompressPackage. Every path that takes in new compressed bytes
 * resets unpacked_size_, and only packing sets it.
 */
#include "skin/data/stored_skin.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "base/errors.h"
#include "base/file_bytes.h"
#include "skin/data/description.h"
#include "skin/data/stream_view.h"
#include "skin/data/values.h"
#include "skin/data/zlib_stream.h"

namespace plumo {

namespace {

// A description lacking any of these five sections is not packed.
constexpr std::array<const char*, 5> kRequiredSections = {"VERSION", "PICTURES", "FORMINFO",
                                                          "SKINOBJECTS", "SKINCONTROLS"};
constexpr const char* kPictures = "PICTURES";

// The part after the last folder or drive separator; skins written on Windows use
// backslashes whatever system reads them.
std::string BareFileName(const std::string& path) {
  // Examples: "C:\skins\dark\skin.ini" gives "skin.ini", "C:skin.ini" gives "skin.ini", and a name
  // without a separator is returned whole.
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A picture name from a description, relative to the description's folder.
std::filesystem::path PicturePath(const std::filesystem::path& folder, std::string name) {
  // Backslashes become forward slashes, so a name like "img\a.bmp" resolves as a subfolder on any
  // system.
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return folder / PathFromText(name);
}

std::optional<PackageRecord> LoadSinglePicture(const SkinDescription& description,
                                               const std::filesystem::path& folder,
                                               std::string_view key) {
  const std::string name = description.ReadString(kPictures, key, "");
  // An empty or missing key leaves that package slot empty rather than loading a file.
  if (name.empty()) return std::nullopt;
  return PackageRecord{Picture::LoadFile(PicturePath(folder, name)), 0};
}

}  // namespace

std::vector<uint8_t> CompressPackage(std::span<const uint8_t> package) {
  // The inner scope ends the compressor before the bytes are taken out of target.
  MemoryStream target;
  {
    TCompressionStream compressor(TCompressionLevel::clMax, target);
    compressor.WriteBuffer(package.data(), package.size());
    compressor.Finish();
  }
  return target.TakeBytes();
}

void TskCompressedStoredSkin::SetFileName(const std::string& value) {
  // While reading the stored form, or at run time, the text is kept as given and no file is
  // touched.
  if (loading_ || !designing_) {
    file_name_ = value;
    return;
  }
  // The bare name is stored before packing, so it stays even when packing returns false or throws.
  file_name_ = BareFileName(value);
  PackDescriptionFile(PathFromText(value));
}

void TskCompressedStoredSkin::SetCompressedFileName(const std::string& value) {
  if (loading_ || !designing_) {
    compressed_file_name_ = value;
    return;
  }
  compressed_file_name_ = BareFileName(value);
  LoadCompressedFile(PathFromText(value));
}

// The known unpacked size lets InflateWhole reserve memory up front; `limit` caps the output.
SharedBytes TskCompressedStoredSkin::DecompressPackage(uint64_t limit) const {
  return std::make_shared<const ByteBuffer>(InflateWhole(compressed_, unpacked_size_, limit));
}

void TskCompressedStoredSkin::DecompressPackage(MemoryStream& target, uint64_t limit) const {
  const SharedBytes package = DecompressPackage(limit);
  target.WriteBuffer(package->data(), package->size());
}

void TskCompressedStoredSkin::ReadCompressedData(Stream& stream) {
  // Takes every byte from the current position to the end of the stream.
  std::vector<uint8_t> bytes(static_cast<size_t>(BytesLeft(stream)));
  stream.ReadBuffer(bytes.data(), bytes.size());
  compressed_ = std::move(bytes);
  unpacked_size_ = 0;
}

void TskCompressedStoredSkin::WriteCompressedData(Stream& stream) const {
  stream.WriteBuffer(compressed_.data(), compressed_.size());
}

void TskCompressedStoredSkin::ReadCompressedDataProperty(Stream& stream) {
  // Stored layout: a length byte, the name, a type byte, a 32-bit count, then the bytes. For
  // "CompressedData" that is 1 + 14 + 1 + 4 + count bytes.
  uint8_t name_length = 0;
  stream.ReadBuffer(&name_length, 1);
  std::string name(name_length, '\0');
  stream.ReadBuffer(name.data(), name.size());
  if (name != kCompressedDataProperty) throw EReadError();
  uint8_t value_type = 0;
  stream.ReadBuffer(&value_type, 1);
  if (value_type != kBinaryValueType) throw EReadError();
  const int32_t count = ReadInt32(stream);
  // A negative count, or one beyond the remaining bytes, is rejected before any memory is
  // allocated.
  if (count < 0 || static_cast<uint64_t>(count) > BytesLeft(stream)) throw EReadError();
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  stream.ReadBuffer(bytes.data(), bytes.size());
  compressed_ = std::move(bytes);
  unpacked_size_ = 0;
}

void TskCompressedStoredSkin::WriteCompressedDataProperty(Stream& stream) const {
  const std::string_view name = kCompressedDataProperty;
  const auto name_length = static_cast<uint8_t>(name.size());
  stream.WriteBuffer(&name_length, 1);
  stream.WriteBuffer(name.data(), name.size());
  stream.WriteBuffer(&kBinaryValueType, 1);
  // The count is written as a 32-bit value, matching what ReadCompressedDataProperty expects.
  WriteInt32(stream, static_cast<int32_t>(compressed_.size()));
  WriteCompressedData(stream);
}

bool TskCompressedStoredSkin::PackDescriptionFile(const std::filesystem::path& path) {
  const std::vector<uint8_t> file = ReadFileBytes(path);
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  // The stored description is rebuilt from these lines joined with CRLF, so the source file's line
  // endings do not carry over.
  const std::vector<std::string> lines = SplitDescriptionLines(text);
  const SkinDescription description = SkinDescription::Parse(text);
  for (const char* section : kRequiredSections) {
    if (!description.HasSection(section)) return false;
  }

  const std::filesystem::path folder = path.parent_path();
  // The whole package is built before compressed_ is touched, so a picture load that throws leaves
  // the old bytes in place.
  SkinPackage package;
  package.picture = LoadSinglePicture(description, folder, "picture");
  package.inactive_picture = LoadSinglePicture(description, folder, "inactivepicture");
  package.mask = LoadSinglePicture(description, folder, "mask");
  for (const std::string& name : ReadNumberedList(description, kPictures, "activepictures")) {
    package.active_pictures.push_back({Picture::LoadFile(PicturePath(folder, name)), 0});
  }
  for (const std::string& line : lines) {
    package.description += line;
    package.description += "\r\n";
  }

  const std::vector<uint8_t> unpacked = WriteSkinPackage(package);
  compressed_ = CompressPackage(unpacked);
  // Packing is the one path that knows the unpacked size, so the later unpacking can allocate in
  // one piece.
  unpacked_size_ = unpacked.size();
  return true;
}

bool TskCompressedStoredSkin::LoadCompressedFile(const std::filesystem::path& path) {
  const std::vector<uint8_t> file = ReadFileBytes(path);
  SpanStream stream(file);
  // File layout: a 32-bit version, a 32-bit length, then the compressed data starting at byte 8.
  const int32_t version = ReadInt32(stream);
  // Only a newer version is refused; older and equal versions are read the same way.
  if (version > kSkinPackageVersion) {
    compressed_.clear();
    unpacked_size_ = 0;
    return false;
  }
  const int32_t length = ReadInt32(stream);
  // Checked before assigning, so a throw here leaves the held bytes unchanged.
  if (length < 0 || static_cast<uint64_t>(length) > BytesLeft(stream)) throw EReadError();
  // Example: a length of 100 copies file bytes 8 through 107; any bytes after them are ignored.
  compressed_.assign(file.begin() + 8, file.begin() + 8 + length);
  unpacked_size_ = 0;
  return true;
}

// Writes the same header that LoadCompressedFile reads, always with the current version.
void TskCompressedStoredSkin::SaveCompressedFile(const std::filesystem::path& path) const {
  MemoryStream stream;
  WriteInt32(stream, kSkinPackageVersion);
  WriteInt32(stream, static_cast<int32_t>(compressed_.size()));
  WriteCompressedData(stream);
  WriteFileBytes(path, stream.bytes());
}

}  // namespace plumo
