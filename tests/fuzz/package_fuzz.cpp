// Feeds arbitrary bytes to the skin package reader, or (first byte odd) inflates them through
// the decompression stream and reads whatever comes out as a package. Only the errors the
// formats allow may escape; anything else, or a broken invariant, is a finding.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors.h"
#include "skin/data/package.h"
#include "skin/data/stream_view.h"
#include "skin/data/zlib_stream.h"

namespace {

using namespace plumo;

// A fuzz input is at most a few KiB; this keeps a crafted stream from inflating for long.
constexpr uint64_t kFuzzInflateLimit = 16u << 20;

bool SameSlot(const std::optional<PackageRecord>& a, const std::optional<PackageRecord>& b) {
  const bool a_empty = !a || a->picture.empty();
  const bool b_empty = !b || b->picture.empty();
  if (a_empty || b_empty) return a_empty == b_empty;
  return a->picture == b->picture;
}

void ReadPackage(std::span<const uint8_t> bytes) {
  SkinPackage package;
  try {
    package = ReadSkinPackage(bytes);
  } catch (const EReadError&) {
    return;
  } catch (const EInvalidGraphic&) {
    return;
  }
  if (package.too_new) return;
  // What was read must survive being written back and read again.
  const SkinPackage again = ReadSkinPackage(WriteSkinPackage(package));
  if (!SameSlot(package.picture, again.picture) ||
      !SameSlot(package.inactive_picture, again.inactive_picture) ||
      !SameSlot(package.mask, again.mask) ||
      package.active_pictures.size() != again.active_pictures.size() ||
      package.description != again.description) {
    std::abort();
  }
}

std::vector<uint8_t> ReadAll(TDecompressionStream& stream, size_t step) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> chunk(step);
  while (size_t n = stream.Read(chunk.data(), chunk.size())) {
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(n));
  }
  return out;
}

void InflateAndRead(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> inflated;
  try {
    SpanStream source(bytes);
    TDecompressionStream stream(source, kFuzzInflateLimit);
    inflated = ReadAll(stream, 4096);
    // Starting again and reading in odd steps must give the same bytes.
    stream.Seek(0, SeekOrigin::Begin);
    if (ReadAll(stream, 13) != inflated) std::abort();
  } catch (const EDecompressionError&) {
    return;
  }
  ReadPackage(inflated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) {
    InflateAndRead(rest);
  } else {
    ReadPackage(rest);
  }
  return 0;
}
