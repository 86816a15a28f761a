#include "skin/paint/effect_bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plumo {
namespace {

// Rounds to the nearest integer, halves to even. Where doubles are evaluated as doubles the
// classic magic-number addition does it in two vectorisable instructions; on x87 (32-bit
// Windows) intermediate precision would defeat that, so the library call is used there.
inline double RoundHalfEven(double v) {
#if FLT_EVAL_METHOD == 0
  constexpr double kMagic = 6755399441055744.0;  // 1.5 × 2^52
  return (v + kMagic) - kMagic;
#else
  return std::nearbyint(v);
#endif
}

inline uint8_t ClampChannel(double rounded) {
  return static_cast<uint8_t>(std::clamp(rounded, 0.0, 255.0));
}

inline int32_t RoundToInt(double v) {
  return static_cast<int32_t>(RoundHalfEven(v));
}

// A factor in 0..1; NaN and everything below 0 count as 0.
inline double LimitFactor(double f) {
  if (!(f >= 0.0)) return 0.0;
  return std::min(f, 1.0);
}

// 256 results of a per-channel function, so an effect costs one look-up per byte.
template <typename F>
void ApplyChannelTable(Bitmap& pixels, F f) {
  uint8_t table[256];
  for (int c = 0; c < 256; ++c)
    table[c] = f(c);
  const size_t bytes = static_cast<size_t>(pixels.width()) * 3;
  for (int32_t y = 0; y < pixels.height(); ++y) {
    uint8_t* p = pixels.row(y);
    for (size_t i = 0; i < bytes; ++i)
      p[i] = table[p[i]];
  }
}

// a[i] := Clamp(Round(wa[i] × a[i] + wb[i] × b[i])) over `count` channel bytes.
void MixRow(uint8_t* a, const uint8_t* b, const double* wa, const double* wb, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    a[i] = ClampChannel(RoundHalfEven(wa[i] * a[i] + wb[i] * b[i]));
  }
}

void MixRow(uint8_t* a, const uint8_t* b, double wa, double wb, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    a[i] = ClampChannel(RoundHalfEven(wa * a[i] + wb * b[i]));
  }
}

// Per-column weights of a gradient, spread over the three channels of each pixel: weight l
// for A and 1 − l for B.
struct ColumnWeights {
  std::vector<double> l;
  std::vector<double> a;
  std::vector<double> b;

  explicit ColumnWeights(int32_t width)
      : l(static_cast<size_t>(width), 1.0),
        a(static_cast<size_t>(width) * 3, 1.0),
        b(static_cast<size_t>(width) * 3, 0.0) {}

  void Set(int32_t column, double weight) {
    l[static_cast<size_t>(column)] = weight;
    for (size_t k = 0; k < 3; ++k) {
      a[static_cast<size_t>(column) * 3 + k] = weight;
      b[static_cast<size_t>(column) * 3 + k] = 1.0 - weight;
    }
  }
  // Columns from `first` toward `last` (inclusive, either direction), l from 0 by `step`,
  // never above 1.
  void Ramp(int32_t first, int32_t last, double step) {
    const int32_t direction = last >= first ? 1 : -1;
    double weight = 0.0;
    for (int32_t x = first;; x += direction) {
      Set(x, weight);
      weight = std::min(weight + step, 1.0);
      if (x == last) break;
    }
  }
};

// Runs of columns that keep A (l = 1), take B (l = 0) or mix. The first two are exact copies
// of the mix at those weights, and cost nothing or one memcpy per row.
struct Segment {
  size_t first_byte;
  size_t bytes;
  enum Kind { KeepA, TakeB, Mix } kind;
};

std::vector<Segment> Segments(const ColumnWeights& weights) {
  std::vector<Segment> segments;
  for (size_t x = 0; x < weights.l.size(); ++x) {
    const double l = weights.l[x];
    const Segment::Kind kind = l == 1.0 ? Segment::KeepA : l == 0.0 ? Segment::TakeB : Segment::Mix;
    if (!segments.empty() && segments.back().kind == kind) {
      segments.back().bytes += 3;
    } else {
      segments.push_back({x * 3, 3, kind});
    }
  }
  return segments;
}

void MixWithWeights(Bitmap& a, const Bitmap& b, const ColumnWeights& weights) {
  const std::vector<Segment> segments = Segments(weights);
  for (int32_t y = 0; y < a.height(); ++y) {
    uint8_t* to = a.row(y);
    const uint8_t* from = b.row(y);
    for (const Segment& s : segments) {
      if (s.kind == Segment::TakeB) {
        std::memcpy(to + s.first_byte, from + s.first_byte, s.bytes);
      } else if (s.kind == Segment::Mix) {
        MixRow(to + s.first_byte, from + s.first_byte, weights.a.data() + s.first_byte,
               weights.b.data() + s.first_byte, s.bytes);
      }
    }
  }
}

// r mod n for every 32-bit r and a fixed n of at least 1, by multiplication and shifts
// (Granlund and Montgomery's round-up method, exact for all 32-bit r). A division per pixel
// would cost more than everything else the noise does together.
class FixedModulus {
 public:
  explicit FixedModulus(uint32_t n) : n_(n) {
    const int l = std::bit_width(n - 1);  // ceil(log2 n), 0 for n = 1
    magic_ = static_cast<uint32_t>(((uint64_t{1} << 32) * ((uint64_t{1} << l) - n)) / n + 1);
    shift1_ = std::min(l, 1);
    shift2_ = std::max(l - 1, 0);
  }
  uint32_t operator()(uint32_t r) const {
    const auto t = static_cast<uint32_t>((uint64_t{magic_} * r) >> 32);
    const uint32_t q = (t + ((r - t) >> shift1_)) >> shift2_;
    return r - q * n_;
  }

 private:
  uint32_t n_;
  uint32_t magic_ = 0;
  int shift1_ = 0;
  int shift2_ = 0;
};

// One step of the noise generator, xorshift32: cheap, and good enough to scatter brightness.
constexpr uint32_t NextRandom(uint32_t state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Every step of the generator is linear in the bits of its state, so four steps at once are
// the XOR of one table entry per state byte: entry v of table b is four steps from v << 8b.
using JumpTables = std::array<std::array<uint32_t, 256>, 4>;
constexpr JumpTables MakeFourStepTables() {
  JumpTables tables{};
  for (int b = 0; b < 4; ++b) {
    for (uint32_t v = 0; v < 256; ++v) {
      uint32_t state = v << (8 * b);
      for (int step = 0; step < 4; ++step)
        state = NextRandom(state);
      tables[static_cast<size_t>(b)][v] = state;
    }
  }
  return tables;
}
constexpr JumpTables kFourSteps = MakeFourStepTables();

// The generator's numbers in order, four at a time: four interleaved chains each jump four
// steps by table, so no number waits for the one before it as a single chain's would. The
// numbers are exactly those of one generator stepping one at a time.
class NoiseSequence {
 public:
  explicit NoiseSequence(uint32_t seed) {
    for (uint32_t& lane : lanes_) {
      seed = NextRandom(seed);
      lane = seed;
    }
  }

  void Fill(uint32_t* out, size_t count) {
    size_t i = 0;
    while (i < count && used_ < lanes_.size())
      out[i++] = lanes_[used_++];
    for (; count - i >= lanes_.size(); i += lanes_.size()) {
      Advance();
      for (size_t k = 0; k < lanes_.size(); ++k)
        out[i + k] = lanes_[k];
    }
    if (i < count) {
      Advance();
      used_ = 0;
      while (i < count)
        out[i++] = lanes_[used_++];
    }
  }

 private:
  void Advance() {
    for (uint32_t& lane : lanes_) {
      lane = kFourSteps[0][lane & 0xFF] ^ kFourSteps[1][(lane >> 8) & 0xFF] ^
             kFourSteps[2][(lane >> 16) & 0xFF] ^ kFourSteps[3][lane >> 24];
    }
  }

  std::array<uint32_t, 4> lanes_{};
  size_t used_ = 0;
};

// bytes[i] := Clamp(bytes[i] + offsets[i]) for offsets within −255..255.
void AddClamped(uint8_t* bytes, const int16_t* offsets, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen channels at a time: widened to 16 bits, added, and narrowed back with the
  // saturation the clamp asks for.
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i low =
        _mm_add_epi16(_mm_unpacklo_epi8(in, zero),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + i)));
    const __m128i high =
        _mm_add_epi16(_mm_unpackhi_epi8(in, zero),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + i + 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i)
    bytes[i] = static_cast<uint8_t>(std::clamp(bytes[i] + offsets[i], 0, 255));
}

}  // namespace

uint32_t TskEffectBmp::ReadPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  const uint8_t* p = pixels_.row(y) + static_cast<size_t>(x) * 3;
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

void TskEffectBmp::WritePixel(int32_t x, int32_t y, uint32_t value) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  uint8_t* p = pixels_.row(y) + static_cast<size_t>(x) * 3;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
}

void TskEffectBmp::CopyRowOut(int32_t y, uint8_t* buffer) const {
  std::memcpy(buffer, pixels_.row(y), static_cast<size_t>(width()) * 3);
}

void TskEffectBmp::CopyRowIn(int32_t y, const uint8_t* buffer) {
  std::memcpy(pixels_.row(y), buffer, static_cast<size_t>(width()) * 3);
}

void TskEffectBmp::DrawTo(Bitmap& target, int32_t x, int32_t y) const {
  CopyRect(target, Point{x, y}, pixels_, pixels_.rect());
}

void TskEffectBmp::FlipInto(TskEffectBmp& destination) const {
  if (!SameSize(destination) || &destination == this) return;
  for (int32_t y = 0; y < height(); ++y)
    destination.CopyRowIn(height() - 1 - y, pixels_.row(y));
}

void TskEffectBmp::Brighten(double factor) {
  const double f = LimitFactor(factor);
  ApplyChannelTable(pixels_,
                    [f](int c) { return ClampChannel(RoundHalfEven((1 - f) * c + f * 255)); });
}

void TskEffectBmp::Darken(double factor) {
  const double f = LimitFactor(factor);
  ApplyChannelTable(pixels_, [f](int c) { return ClampChannel(RoundHalfEven((1 - f) * c)); });
}

void TskEffectBmp::Invert() {
  ApplyChannelTable(pixels_, [](int c) { return static_cast<uint8_t>(c ^ 255); });
}

void TskEffectBmp::Grayscale() {
  // The products in tables; the sum is formed in the same order as 0.3 r + 0.59 g + 0.11 b.
  double red[256], green[256], blue[256];
  for (int c = 0; c < 256; ++c) {
    red[c] = 0.3 * c;
    green[c] = 0.59 * c;
    blue[c] = 0.11 * c;
  }
  for (int32_t y = 0; y < height(); ++y) {
    uint8_t* p = pixels_.row(y);
    for (int32_t x = 0; x < width(); ++x, p += 3) {
      const uint8_t g = ClampChannel(RoundHalfEven(red[p[2]] + green[p[1]] + blue[p[0]]));
      p[0] = p[1] = p[2] = g;
    }
  }
}

void TskEffectBmp::AddNoise(int32_t amount, uint32_t seed) {
  if (amount <= 0 || width() < 1 || height() < 1) return;
  const auto width = static_cast<size_t>(this->width());
  const int32_t half = amount / 2;
  const FixedModulus modulus(static_cast<uint32_t>(amount));
  NoiseSequence noise(seed != 0 ? seed : 1);
  // Per row: the generator's numbers, then one offset per channel, then all channels at once.
  // An offset beyond ±255 clamps every channel as ±255 does, and fits in 16 bits.
  std::vector<uint32_t> numbers(width);
  std::vector<int16_t> offsets(width * 3);
  for (int32_t y = 0; y < height(); ++y) {
    noise.Fill(numbers.data(), width);
    for (size_t x = 0; x < width; ++x) {
      const int32_t d = static_cast<int32_t>(modulus(numbers[x])) - half;
      const auto offset = static_cast<int16_t>(std::clamp(d, -255, 255));
      offsets[x * 3] = offsets[x * 3 + 1] = offsets[x * 3 + 2] = offset;
    }
    AddClamped(pixels_.row(y), offsets.data(), width * 3);
  }
}

void TskEffectBmp::SplitBlur(int32_t distance) {
  if (distance < 1 || width() < 1 || height() < 1) return;
  const int64_t a = distance;
  std::vector<uint8_t> work(static_cast<size_t>(width()) * 3);
  for (int32_t y = 0; y < height(); ++y) {
    // Rows above are already blurred when they are read: the blur runs in place, top down.
    const int32_t upper = y - a < 0 ? y : static_cast<int32_t>(y - a);
    const int32_t lower = y + a >= height() ? y : static_cast<int32_t>(y + a);
    const uint8_t* up = pixels_.row(upper);
    const uint8_t* down = pixels_.row(lower);
    for (int32_t x = 0; x < width(); ++x) {
      const size_t left = static_cast<size_t>(x - a < 0 ? x : x - a) * 3;
      const size_t right = static_cast<size_t>(x + a >= width() ? x : x + a) * 3;
      for (size_t k = 0; k < 3; ++k) {
        const unsigned sum = up[left + k] + down[left + k] + up[right + k] + down[right + k];
        work[static_cast<size_t>(x) * 3 + k] = static_cast<uint8_t>(sum >> 2);
      }
    }
    CopyRowIn(y, work.data());
  }
}

void TskEffectBmp::Blend(const TskEffectBmp& b, double x) {
  if (!SameSize(b)) return;
  const double f = LimitFactor(x);
  const size_t bytes = static_cast<size_t>(width()) * 3;
  for (int32_t y = 0; y < height(); ++y)
    MixRow(pixels_.row(y), b.pixels_.row(y), 1 - f, f, bytes);
}

void TskEffectBmp::Gradient(const TskEffectBmp& b, double x) {
  if (width() < height()) {
    VerticalGradient(b, x);
  } else {
    HorizontalGradient(b, x);
  }
}

void TskEffectBmp::HorizontalGradient(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const int32_t n = RoundToInt(W * LimitFactor(x));
  const int32_t c = (W - n) / 2;
  const double step = c == 0 ? 1.0 : 1.0 / c;
  const int32_t left = std::max(W / 2 - n / 2, 0);
  const int32_t right = std::min(W / 2 + n / 2, W - 1);
  // B's band between left and right is weight 0 for A; both ramps start at 0 on its edges.
  ColumnWeights weights(W);
  for (int32_t col = left; col <= right; ++col)
    weights.Set(col, 0.0);
  weights.Ramp(left, 0, step);
  weights.Ramp(right, W - 1, step);
  MixWithWeights(pixels_, b.pixels_, weights);
}

void TskEffectBmp::VerticalGradient(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t H = height();
  const int32_t n = RoundToInt(H * LimitFactor(x));
  const int32_t c = (H - 1 - n) / 2;
  const double step = c == 0 ? 0.0 : 1.0 / c;
  const int32_t top = std::max(H / 2 - n / 2, 0);
  const int32_t bottom = std::min(H / 2 + n / 2, H - 1);
  std::vector<double> l(static_cast<size_t>(H), 1.0);
  for (int32_t row = top; row <= bottom; ++row)
    l[static_cast<size_t>(row)] = 0.0;
  double w = 0.0;
  for (int32_t row = top; row >= 0; --row, w = std::min(w + step, 1.0))
    l[static_cast<size_t>(row)] = w;
  w = 0.0;
  for (int32_t row = bottom; row < H; ++row, w = std::min(w + step, 1.0))
    l[static_cast<size_t>(row)] = w;
  const size_t bytes = static_cast<size_t>(width()) * 3;
  for (int32_t y = 0; y < H; ++y) {
    const double weight = l[static_cast<size_t>(y)];
    MixRow(pixels_.row(y), b.pixels_.row(y), weight, 1.0 - weight, bytes);
  }
}

void TskEffectBmp::LeftGradient(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const int32_t n = std::min(std::max(RoundToInt(W * LimitFactor(x)), 1), W - 1);
  ColumnWeights weights(W);
  weights.Ramp(0, n, n > 0 ? 1.0 / n : 1.0);
  MixWithWeights(pixels_, b.pixels_, weights);
}

void TskEffectBmp::RightGradient(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const int32_t n = std::clamp(W - RoundToInt(W * LimitFactor(x)), 0, W - 1);
  ColumnWeights weights(W);
  weights.Ramp(W - 1, n, W - n <= 0 ? 1.0 : 1.0 / (W - n));
  MixWithWeights(pixels_, b.pixels_, weights);
}

void TskEffectBmp::Push(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const size_t n = static_cast<size_t>(std::clamp(RoundToInt(W * LimitFactor(x)), 0, W - 1));
  const size_t shift = (n + 1) * 3;
  const size_t bytes = static_cast<size_t>(W) * 3;
  for (int32_t y = 0; y < height(); ++y) {
    uint8_t* row = pixels_.row(y);
    std::memmove(row + shift, row, bytes - shift);
    std::memcpy(row, b.pixels_.row(y) + bytes - shift, shift);
  }
}

void TskEffectBmp::LeftSlide(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const int32_t n = std::min(std::max(RoundToInt(W * LimitFactor(x)), 1), W - 1);
  if (n < 1) return;
  const size_t bytes = static_cast<size_t>(n) * 3;
  const size_t from = static_cast<size_t>(W - n) * 3;
  for (int32_t y = 0; y < height(); ++y)
    std::memcpy(pixels_.row(y), b.pixels_.row(y) + from, bytes);
}

void TskEffectBmp::RightSlide(const TskEffectBmp& b, double x) {
  if (!SameSize(b) || width() < 1 || height() < 1) return;
  const int32_t W = width();
  const int32_t n = std::min(std::max(RoundToInt(W * LimitFactor(x)), 1), W - 1);
  if (n < 1) return;
  const size_t bytes = static_cast<size_t>(n) * 3;
  const size_t to = static_cast<size_t>(W - n) * 3;
  for (int32_t y = 0; y < height(); ++y)
    std::memcpy(pixels_.row(y) + to, b.pixels_.row(y), bytes);
}

}  // namespace plumo
