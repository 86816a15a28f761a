/*
 * Tests the zlib compression and decompression streams over in-memory streams. Compressed output
 * is checked with the support library's plain zlib inflate, and decompression is fed by its plain
 * zlib compress. The tests cover each level, finishing on destruction, refused operations, and a
 * shared underlying stream moved between buffers. They also cover truncated, corrupt,
 * dictionary-needing and oversized input, and forward-only seeking. SampleText makes input that
 * spans several buffers, and ReadAll drains a stream in steps of a chosen size.
 */
#include "skin/data/zlib_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "skin/data/stream_view.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::Bytes;

// Text that compresses well but spans several 4,096-byte buffers either way.
Bytes SampleText(size_t size) {
  // Whole lines are appended until the size is reached, then the text is cut back to exactly
  // `size`. Because of i % 97 the section names repeat, so the text compresses, while the
  // multiplied index keeps the key values from repeating.
  Bytes bytes;
  for (size_t i = 0; bytes.size() < size; ++i) {
    const std::string line = "[section" + std::to_string(i % 97) +
                             "]\r\nkey=" + std::to_string(i * 2654435761u) + "\r\n";
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  bytes.resize(size);
  return bytes;
}

Bytes Compress(std::span<const uint8_t> input, TCompressionLevel level) {
  MemoryStream target;
  TCompressionStream compressor(level, target);
  compressor.WriteBuffer(input.data(), input.size());
  compressor.Finish();
  return target.TakeBytes();
}

// Reads until Read returns 0, keeping only the n bytes each call filled, since the last chunk may
// come back short.
Bytes ReadAll(TDecompressionStream& stream, size_t step) {
  Bytes out;
  Bytes chunk(step);
  while (size_t n = stream.Read(chunk.data(), chunk.size())) {
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
  }
  return out;
}

// Fails if the action returns normally. Only an Error carrying exactly this message passes, and
// any other exception type leaves the test and fails it.
template <typename Error>
void ExpectInvalidOperation(auto&& action) {
  try {
    action();
    FAIL() << "expected \"Invalid stream operation\"";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Invalid stream operation");
  }
}

TEST(CompressionStream, EachLevelIndexMakesAStreamZlibInflatesBack) {
  const Bytes input = SampleText(20000);
  // The second header byte tells which zlib level wrote the stream.
  const std::pair<TCompressionLevel, uint8_t> levels[] = {{TCompressionLevel::clNone, 0x01},
                                                          {TCompressionLevel::clFastest, 0x01},
                                                          {TCompressionLevel::clDefault, 0x9C},
                                                          {TCompressionLevel::clMax, 0xDA}};
  // Every level must start with 0x78 and its own second byte, and must inflate back to the same
  // 20,000 bytes.
  for (const auto& [level, flag_byte] : levels) {
    const Bytes output = Compress(input, level);
    ASSERT_GE(output.size(), 2u);
    EXPECT_EQ(output[0], 0x78);
    EXPECT_EQ(output[1], flag_byte);
    EXPECT_EQ(test::ZlibInflate(output), input);
  }
  // At clNone the bytes are stored, so the output is the input plus zlib's framing and is larger.
  EXPECT_GT(Compress(input, TCompressionLevel::clNone).size(), input.size());
}

// The compressor leaves the block without Finish, yet the target then holds a complete zlib
// stream. Position counts bytes handed to the compressor (9,000), not the bytes it wrote.
TEST(CompressionStream, DestructionFinishesAnUnfinishedStream) {
  const Bytes input = SampleText(9000);
  MemoryStream target;
  {
    TCompressionStream compressor(TCompressionLevel::clMax, target);
    for (uint8_t byte : input)
      compressor.WriteBuffer(&byte, 1);
    EXPECT_EQ(compressor.Position(), 9000);
  }
  EXPECT_EQ(test::ZlibInflate(target.bytes()), input);
}

// Before Finish, Read and every Seek throw, even a Seek to 0. A second Finish is allowed, but
// Write after Finish throws. The single byte written still inflates back.
TEST(CompressionStream, RefusesReadsSeeksAndWritesAfterFinish) {
  MemoryStream target;
  TCompressionStream compressor(TCompressionLevel::clMax, target);
  uint8_t byte = 1;
  compressor.WriteBuffer(&byte, 1);
  ExpectInvalidOperation<ECompressionError>([&] { compressor.Read(&byte, 1); });
  ExpectInvalidOperation<ECompressionError>([&] { compressor.Seek(0, SeekOrigin::Begin); });
  ExpectInvalidOperation<ECompressionError>([&] { compressor.Seek(1, SeekOrigin::Current); });
  compressor.Finish();
  compressor.Finish();
  ExpectInvalidOperation<ECompressionError>([&] { compressor.Write(&byte, 1); });
  EXPECT_EQ(test::ZlibInflate(target.bytes()), Bytes{1});
}

// The target already holds 4 bytes, and the callback rewinds it to 0 after every buffer. The
// stream must come out intact right after "HEAD", so the compressor writes at its own remembered
// position rather than wherever the target was left.
TEST(CompressionStream, KeepsItsPlaceWhenOthersMoveTheTarget) {
  const Bytes input = SampleText(30000);
  MemoryStream target;
  target.WriteBuffer("HEAD", 4);
  int exchanges = 0;
  {
    TCompressionStream compressor(TCompressionLevel::clNone, target);
    compressor.SetOnProgress([&] {
      ++exchanges;
      target.SetPosition(0);  // someone else rewinds the shared stream between buffers
    });
    compressor.WriteBuffer(input.data(), input.size());
    compressor.Finish();
  }
  EXPECT_GE(exchanges, 7);  // 30,000 stored bytes need at least eight 4,096-byte buffers
  const auto bytes = target.bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "HEAD");
  EXPECT_EQ(test::ZlibInflate(bytes.subspan(4)), input);
}

// A SpanStream over the input cannot take bytes, so the flush in Finish throws EWriteError. The
// destructor runs after that failure and must not throw.
TEST(CompressionStream, ATargetThatRefusesBytesFailsFinishButNotTheDestructor) {
  const Bytes input = SampleText(100);
  SpanStream read_only(input);
  auto compressor = std::make_unique<TCompressionStream>(TCompressionLevel::clMax, read_only);
  compressor->WriteBuffer(input.data(), input.size());
  EXPECT_THROW(compressor->Finish(), EWriteError);
  EXPECT_NO_THROW(compressor.reset());
}

// The step sizes are one byte, an odd size, one buffer's worth, and more than the whole output.
// Each must give the same bytes and end at_end.
TEST(DecompressionStream, DeliversTheSameBytesWhateverTheReadSize) {
  const Bytes input = SampleText(50000);
  const Bytes compressed = test::ZlibCompress(input);
  for (size_t step : {1u, 7u, 4096u, 100000u}) {
    SpanStream source(compressed);
    TDecompressionStream stream(source);
    EXPECT_EQ(ReadAll(stream, step), input) << "read size " << step;
    EXPECT_TRUE(stream.at_end());
  }
}

// The 5 bytes after the zlib stream are never returned. Once the end is reached, Read gives 0 and
// Write throws.
TEST(DecompressionStream, StopsAtTheEndOfTheZlibStream) {
  const Bytes input = SampleText(5000);
  Bytes compressed = test::ZlibCompress(input);
  compressed.insert(compressed.end(), {'t', 'r', 'a', 'i', 'l'});
  SpanStream source(compressed);
  TDecompressionStream stream(source);
  EXPECT_EQ(ReadAll(stream, 999), input);
  uint8_t byte;
  EXPECT_EQ(stream.Read(&byte, 1), 0u);
  EXPECT_THROW(stream.Write(&byte, 1), EDecompressionError);
}

// Half the compressed data gives a true prefix of the input. at_end stays false because the
// stream's end was never seen. Seeking to 0 restarts from the source.
TEST(DecompressionStream, ASourceCutShortEndsTheReadEarly) {
  const Bytes input = SampleText(50000);
  Bytes compressed = test::ZlibCompress(input);
  compressed.resize(compressed.size() / 2);
  SpanStream source(compressed);
  TDecompressionStream stream(source);
  const Bytes out = ReadAll(stream, 4096);
  EXPECT_LT(out.size(), input.size());
  EXPECT_TRUE(std::equal(out.begin(), out.end(), input.begin()));
  EXPECT_FALSE(stream.at_end());
  // What zlib could still make of the input it took arrives whatever the read size.
  stream.Seek(0, SeekOrigin::Begin);
  EXPECT_EQ(ReadAll(stream, 1), out);
}

// Two cases throw the same error: bytes flipped mid-stream, and data that never had a zlib header.
TEST(DecompressionStream, CorruptDataIsACompressionError) {
  Bytes compressed = test::ZlibCompress(SampleText(5000));
  compressed[compressed.size() / 2] ^= 0xFF;
  compressed[compressed.size() / 2 + 1] ^= 0x55;
  const Bytes not_zlib = {'B', 'M', 0, 0, 0, 0};

  for (const Bytes& bytes : {compressed, not_zlib}) {
    SpanStream source(bytes);
    TDecompressionStream stream(source);
    try {
      ReadAll(stream, 4096);
      FAIL() << "corrupt data must not inflate";
    } catch (const EDecompressionError& error) {
      EXPECT_STREQ(error.what(), "compression error");
    }
  }
}

// Compresses with a preset dictionary straight through zlib. sizeof includes the string's
// terminating null, so 5 dictionary bytes are set. The decompressor has no dictionary to give, so
// ReadAll must throw rather than loop forever.
TEST(DecompressionStream, AStreamWantingADictionaryFailsInsteadOfSpinning) {
  z_stream z{};
  ASSERT_EQ(deflateInit(&z, 9), Z_OK);
  const uint8_t dictionary[] = "skin";
  deflateSetDictionary(&z, dictionary, sizeof dictionary);
  uint8_t input[] = "skin skin skin", output[64];
  z.next_in = input;
  z.avail_in = sizeof input;
  z.next_out = output;
  z.avail_out = sizeof output;
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  const Bytes compressed(output, output + z.total_out);
  deflateEnd(&z);

  SpanStream source(compressed);
  TDecompressionStream stream(source);
  EXPECT_THROW(ReadAll(stream, 16), EDecompressionError);
}

TEST(DecompressionStream, SeeksForwardRestartsAndRefusesTheRest) {
  const Bytes input = SampleText(20000);
  Bytes file = {'H', 'E', 'A', 'D'};  // the zlib data starts after a header, as in skin files
  const Bytes compressed = test::ZlibCompress(input);
  file.insert(file.end(), compressed.begin(), compressed.end());
  SpanStream source(file);
  // The decompressor takes the source's position when it is made as its start, and Seek to 0 comes
  // back here, after the 4 header bytes.
  source.SetPosition(4);
  TDecompressionStream stream(source);

  uint8_t byte = 0;
  // A forward seek reads and discards output, so reading one byte gives input[10000], and a later
  // Begin seek that lies ahead works the same way.
  EXPECT_EQ(stream.Seek(10000, SeekOrigin::Current), 10000);
  stream.ReadBuffer(&byte, 1);
  EXPECT_EQ(byte, input[10000]);
  EXPECT_EQ(stream.Seek(15000, SeekOrigin::Begin), 15000);
  stream.ReadBuffer(&byte, 1);
  EXPECT_EQ(byte, input[15000]);
  EXPECT_EQ(stream.Position(), 15001);

  // Backward moves and seeks from End are refused.
  ExpectInvalidOperation<EDecompressionError>([&] { stream.Seek(-1, SeekOrigin::Current); });
  ExpectInvalidOperation<EDecompressionError>([&] { stream.Seek(15001, SeekOrigin::Begin); });
  ExpectInvalidOperation<EDecompressionError>([&] { stream.Seek(0, SeekOrigin::End); });

  EXPECT_EQ(stream.Seek(0, SeekOrigin::Begin), 0);
  EXPECT_EQ(ReadAll(stream, 4096), input);
  // Skipping past the end stops there.
  EXPECT_EQ(stream.Seek(0, SeekOrigin::Begin), 0);
  // Skipping 90,000 bytes from 0 stops at the 20,000 bytes the stream holds and returns that
  // position.
  EXPECT_EQ(stream.Seek(90000, SeekOrigin::Current), 20000);
}

TEST(DecompressionStream, KeepsItsPlaceWhenOthersMoveTheSource) {
  const Bytes input = SampleText(40000);
  // Level 0 stores the input, so 40,000 bytes take at least ten 4,096-byte source buffers. That is
  // why at least 10 exchanges are expected.
  const Bytes compressed = test::ZlibCompress(input, 0);  // stored, so many source buffers
  SpanStream source(compressed);
  TDecompressionStream stream(source);
  int exchanges = 0;
  stream.SetOnProgress([&] { ++exchanges; });
  Bytes out;
  uint8_t chunk[1000];
  while (size_t n = stream.Read(chunk, sizeof chunk)) {
    out.insert(out.end(), chunk, chunk + n);
    // Rewinds the source after every read. The output is still right only if the stream keeps its
    // own source position.
    source.SetPosition(0);
  }
  EXPECT_EQ(out, input);
  EXPECT_GE(exchanges, 10);
}

TEST(DecompressionStream, OutputBeyondTheLimitIsACompressionError) {
  const Bytes input(100000, 0);
  const Bytes compressed = test::ZlibCompress(input);
  {
    SpanStream source(compressed);
    // The second argument limits the output. At exactly the input size the read succeeds, and one
    // byte less throws.
    TDecompressionStream exact(source, input.size());
    EXPECT_EQ(ReadAll(exact, 4096).size(), input.size());
  }
  SpanStream source(compressed);
  TDecompressionStream limited(source, input.size() - 1);
  EXPECT_THROW(ReadAll(limited, 4096), EDecompressionError);
  SpanStream again(compressed);
  TDecompressionStream skipping(again, 1000);
  // Bytes skipped by a seek count toward the limit too: skipping 5,000 with a limit of 1,000
  // throws.
  EXPECT_THROW(skipping.Seek(5000, SeekOrigin::Current), EDecompressionError);
}

}  // namespace
}  // namespace plumo
