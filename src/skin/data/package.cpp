#include "skin/data/package.h"

#include <memory>

#include "base/errors.h"
#include "skin/data/stream_view.h"

namespace plumo {

namespace {

// Walks an unpacked package in place; every record stays where it lies.
class PackageReader {
 public:
  explicit PackageReader(const SharedBytes& bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t left() const { return bytes_->size() - offset_; }

  int32_t ReadInt32() {
    if (left() < 4) throw EReadError();
    const uint8_t* p = bytes_->data() + offset_;
    offset_ += 4;
    return static_cast<int32_t>(Le32(p));
  }

  PackageRecord ReadRecord() {
    PackageRecord record;
    record.offset = offset_;
    record.picture = Picture::ReadRecord(bytes_, offset_);
    offset_ += record.picture.record().size();
    return record;
  }

  // Any non-zero flag marks the slot empty, with nothing more belonging to it.
  std::optional<PackageRecord> ReadFlaggedRecord() {
    if (left() < 1) throw EReadError();
    const uint8_t flag = (*bytes_)[offset_++];
    if (flag != 0) return std::nullopt;
    return ReadRecord();
  }

  std::string ReadRest() {
    const auto* rest = reinterpret_cast<const char*>(bytes_->data() + offset_);
    std::string text(rest, left());
    offset_ = bytes_->size();
    return text;
  }

 private:
  const SharedBytes& bytes_;
  size_t offset_ = 0;
};

void WriteFlaggedRecord(Stream& stream, const std::optional<PackageRecord>& slot) {
  const bool empty = !slot || slot->picture.empty();
  const uint8_t flag = empty ? 1 : 0;
  stream.WriteBuffer(&flag, 1);
  if (!empty) slot->picture.WriteRecord(stream);
}

}  // namespace

SkinPackage ReadSkinPackage(const SharedBytes& bytes) {
  if (bytes == nullptr) throw EReadError();
  PackageReader reader(bytes);
  SkinPackage package;
  package.version = reader.ReadInt32();
  if (package.version > kSkinPackageVersion) {
    package.too_new = true;
    return package;
  }
  package.picture = reader.ReadFlaggedRecord();
  package.inactive_picture = reader.ReadFlaggedRecord();
  package.mask = reader.ReadFlaggedRecord();
  if (package.version == 2) {
    // Two slots of an older layout that nothing uses any more; read only to get past them.
    reader.ReadFlaggedRecord();
    reader.ReadFlaggedRecord();
  }
  const int32_t count = reader.ReadInt32();
  for (int32_t i = 0; i < count; ++i) {
    // A record is at least a file header; checking first keeps a wild count from reserving.
    if (reader.left() < Picture::kFileHeaderSize) throw EReadError();
    package.active_pictures.push_back(reader.ReadRecord());
  }
  package.description_offset = reader.offset();
  package.description = reader.ReadRest();
  return package;
}

SkinPackage ReadSkinPackage(std::span<const uint8_t> bytes) {
  return ReadSkinPackage(std::make_shared<const ByteBuffer>(bytes.begin(), bytes.end()));
}

SkinPackage ReadSkinPackage(Stream& stream) {
  auto bytes = std::make_shared<ByteBuffer>();
  bytes->resize(static_cast<size_t>(BytesLeft(stream)));
  stream.ReadBuffer(bytes->data(), bytes->size());
  return ReadSkinPackage(SharedBytes(std::move(bytes)));
}

void WriteSkinPackage(const SkinPackage& package, Stream& stream) {
  // A list slot has no empty flag: a picture without a record would shift every later record
  // and leave a package no reader can follow. Checked before anything is written.
  for (const PackageRecord& record : package.active_pictures) {
    if (record.picture.record().empty()) throw EInvalidGraphic();
  }
  WriteInt32(stream, kSkinPackageVersion);
  WriteFlaggedRecord(stream, package.picture);
  WriteFlaggedRecord(stream, package.inactive_picture);
  WriteFlaggedRecord(stream, package.mask);
  WriteInt32(stream, static_cast<int32_t>(package.active_pictures.size()));
  for (const PackageRecord& record : package.active_pictures)
    record.picture.WriteRecord(stream);
  stream.WriteBuffer(package.description.data(), package.description.size());
}

std::vector<uint8_t> WriteSkinPackage(const SkinPackage& package) {
  MemoryStream stream;
  WriteSkinPackage(package, stream);
  return stream.TakeBytes();
}

}  // namespace plumo
