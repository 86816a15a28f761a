// Loading a skin the size of the window's own (about 2 MB unpacked) against zlib's inflate of
// the same bytes alone and a memcpy of the unpacked bytes, all in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include <zlib.h>

#include "base/stream.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::Bytes;

// A skin-like picture: smooth gradients with bevels and a little texture, which compresses
// about as well as drawn skin artwork does.
Bytes SkinLikeBmp(int32_t width, int32_t height, uint8_t seed) {
  Bytes bmp = test::Bmp24(width, height, seed);
  const size_t pixels_at = bmp.size() - static_cast<size_t>((width * 3 + 3) / 4 * 4) * height;
  const size_t stride = static_cast<size_t>((width * 3 + 3) / 4 * 4);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = bmp.data() + pixels_at + stride * static_cast<size_t>(y);
    for (int32_t x = 0; x < width; ++x) {
      const bool bevel = x % 37 < 2 || y % 29 < 2;
      const int shade = 40 + (y * 90) / height + ((x * 7 + y * 3 + seed) % 11 == 0 ? 9 : 0);
      row[x * 3 + 0] = static_cast<uint8_t>(bevel ? 200 : shade);
      row[x * 3 + 1] = static_cast<uint8_t>(bevel ? 190 : shade + 10);
      row[x * 3 + 2] = static_cast<uint8_t>(bevel ? 180 : shade / 2);
    }
  }
  return bmp;
}

std::string SkinLikeDescription(int objects, int controls) {
  std::string text =
      "[VERSION]\r\nskinname=Bench\r\n[PICTURES]\r\npicture=frame.bmp\r\n"
      "mask=mask.bmp\r\n[FORMINFO]\r\nlefttoppoint=40,30\r\n"
      "righttoppoint=170,30\r\nleftbottompoint=40,270\r\n"
      "rightbottompoint=170,270\r\nclientrect=3,30,207,279\r\n";
  text += "[SKINOBJECTS]\r\ncount=" + std::to_string(objects) + "\r\n";
  for (int i = 0; i < objects; ++i) {
    text += std::to_string(i) + "=object" + std::to_string(i) + ":stdbutton\r\n";
  }
  text += "[SKINCONTROLS]\r\ncount=" + std::to_string(controls) + "\r\n";
  for (int i = 0; i < controls; ++i) {
    text += std::to_string(i) + "=control" + std::to_string(i) + ":button\r\n";
  }
  const std::string keys =
      "pictureindex=4\r\nskinrect=55,31,80,57\r\nactiveskinrect=80,31,105,57\r\n"
      "downskinrect=105,31,130,57\r\nlefttoppoint=5,11\r\nrighttoppoint=20,12\r\n"
      "leftbottompoint=5,20\r\nrightbottompoint=20,20\r\nclientrect=2,2,23,24\r\n"
      "fontname=Arial\r\nfontheight=14\r\nfontstyle=fsbold\r\nfontcolor=12163713\r\n"
      "activefontcolor=0\r\ndownfontcolor=0\r\ndisabledfontcolor=0\r\nmorphing=0\r\n"
      "morphkind=mkdefault\r\nhint=A caption button\r\ncommand=cmclose\r\n"
      "stretcheffect=0\r\nframecount=1\r\nanimateskinrect=0,0,0,0\r\n";
  for (int i = 0; i < objects; ++i)
    text += "[object" + std::to_string(i) + "]\r\n" + keys;
  for (int i = 0; i < controls; ++i)
    text += "[control" + std::to_string(i) + "]\r\n" + keys;
  return text;
}

// The shape of the window's stored skin: a 210 x 282 frame and mask, 21 list pictures,
// 11 frame objects and 60 controls.
const Bytes& SkinPackageBytes() {
  static const Bytes package = [] {
    std::vector<Bytes> list;
    for (int i = 0; i < 21; ++i)
      list.push_back(SkinLikeBmp(198, 120, static_cast<uint8_t>(i)));
    return test::MakePackage(test::PackageLayout()
                                 .WithPicture(SkinLikeBmp(210, 282, 1))
                                 .WithMask(SkinLikeBmp(210, 282, 2))
                                 .WithActive(std::move(list))
                                 .WithText(SkinLikeDescription(11, 60)));
  }();
  return package;
}

const Bytes& Compressed() {
  static const Bytes compressed = test::ZlibCompress(SkinPackageBytes());
  return compressed;
}

void BM_Memcpy(benchmark::State& state) {
  const Bytes& source = SkinPackageBytes();
  Bytes target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_Memcpy);

// The yardstick: zlib alone, in one call, into a buffer already of the unpacked size.
void BM_ZlibInflateOnly(benchmark::State& state) {
  const Bytes& compressed = Compressed();
  Bytes unpacked(SkinPackageBytes().size());
  for (auto _ : state) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(compressed.data());
    z.avail_in = static_cast<uInt>(compressed.size());
    z.next_out = unpacked.data();
    z.avail_out = static_cast<uInt>(unpacked.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    inflateEnd(&z);
    benchmark::DoNotOptimize(unpacked.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * unpacked.size()));
}
BENCHMARK(BM_ZlibInflateOnly);

// The first step of a load alone, to see where the rest of the time goes.
void BM_DecompressPackage(benchmark::State& state) {
  TskCompressedStoredSkin stored;
  MemoryStream stream(Compressed());
  stored.ReadCompressedData(stream);
  for (auto _ : state) {
    MemoryStream unpacked;
    stored.DecompressPackage(unpacked);
    benchmark::DoNotOptimize(unpacked.bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SkinPackageBytes().size()));
}
BENCHMARK(BM_DecompressPackage);

void BM_LoadStoredSkin(benchmark::State& state) {
  TskCompressedStoredSkin stored;
  MemoryStream stream(Compressed());
  stored.ReadCompressedData(stream);
  for (auto _ : state) {
    TskSkinData skin;
    skin.LoadFromStoredSkin(stored);
    benchmark::DoNotOptimize(skin.SkinControls.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SkinPackageBytes().size()));
  state.counters["unpacked_bytes"] = static_cast<double>(SkinPackageBytes().size());
  state.counters["compressed_bytes"] = static_cast<double>(Compressed().size());
}
BENCHMARK(BM_LoadStoredSkin);

}  // namespace
}  // namespace plumo
