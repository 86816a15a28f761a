#include "skin/data/package.h"

#include "base/errors.h"
#include "skin/data/stream_view.h"

namespace plumo {

namespace {

class PackageReader {
 public:
  explicit PackageReader(Stream& stream) : stream_(stream), start_(stream.Position()) {}

  size_t offset() { return static_cast<size_t>(stream_.Position() - start_); }

  PackageRecord ReadRecord() {
    PackageRecord record;
    record.offset = offset();
    record.picture = Picture::ReadRecord(stream_);
    return record;
  }

  // Any non-zero flag marks the slot empty, with nothing more belonging to it.
  std::optional<PackageRecord> ReadFlaggedRecord() {
    uint8_t flag = 0;
    stream_.ReadBuffer(&flag, 1);
    if (flag != 0) return std::nullopt;
    return ReadRecord();
  }

  std::string ReadRest() {
    std::string text(static_cast<size_t>(BytesLeft(stream_)), '\0');
    stream_.ReadBuffer(text.data(), text.size());
    return text;
  }

 private:
  Stream& stream_;
  int64_t start_;
};

void WriteFlaggedRecord(Stream& stream, const std::optional<PackageRecord>& slot) {
  const bool empty = !slot || slot->picture.empty();
  const uint8_t flag = empty ? 1 : 0;
  stream.WriteBuffer(&flag, 1);
  if (!empty) slot->picture.WriteRecord(stream);
}

}  // namespace

SkinPackage ReadSkinPackage(Stream& stream) {
  PackageReader reader(stream);
  SkinPackage package;
  package.version = ReadInt32(stream);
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
  const int32_t count = ReadInt32(stream);
  for (int32_t i = 0; i < count; ++i) {
    // A record is at least a file header; checking first keeps a wild count from reserving.
    if (BytesLeft(stream) < Picture::kFileHeaderSize) throw EReadError();
    package.active_pictures.push_back(reader.ReadRecord());
  }
  package.description_offset = reader.offset();
  package.description = reader.ReadRest();
  return package;
}

SkinPackage ReadSkinPackage(std::span<const uint8_t> bytes) {
  SpanStream stream(bytes);
  return ReadSkinPackage(stream);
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
