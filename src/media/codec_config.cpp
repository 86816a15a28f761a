/*
 * Reads the few facts this program shows from codec headers: the picture size from an H.264
 * record's first sequence parameter set, rate and channels from an AAC AudioSpecificConfig, and
 * rate, channels and frame length from an MP3 frame head. Reads go through ByteCursor and
 * BitCursor; their EBytesEnd becomes an empty result, except inside the parameter set, where it
 * only leaves the size at 0.
 */
#include "media/codec_config.h"

#include <array>
#include <vector>

#include "media/byte_cursor.h"

namespace plumo::media {

namespace {

// A NAL unit's payload without the bytes that keep start codes out of it.
std::vector<uint8_t> WithoutEmulationPrevention(std::span<const uint8_t> nal) {
  std::vector<uint8_t> out;
  out.reserve(nal.size());
  int zeros = 0;
  for (const uint8_t byte : nal) {
    // After two zero bytes a 3 is dropped and the count restarts: 00 00 03 01 becomes 00 00 01.
    if (zeros >= 2 && byte == 3) {
      zeros = 0;
      continue;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    out.push_back(byte);
  }
  return out;
}

void SkipScalingList(BitCursor& bits, int size) {
  int last = 8;
  int next = 8;
  for (int i = 0; i < size; ++i) {
    // Once a delta brings next to 0, the rest of the list repeats last and reads no more bits.
    if (next != 0) next = (last + bits.SignedGolomb() + 256) % 256;
    if (next != 0) last = next;
  }
}

bool HasChromaFormat(uint32_t profile) {
  // Profiles whose parameter sets carry chroma format, bit depths and scaling lists before the
  // frame-number field.
  switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
      return true;
    default:
      return false;
  }
}

// The picture size a sequence parameter set describes, cropping applied.
void ReadPictureSize(std::span<const uint8_t> nal, AvcConfig& config) {
  const std::vector<uint8_t> rbsp = WithoutEmulationPrevention(nal);
  BitCursor bits(rbsp);
  bits.Bits(8);  // NAL header
  const uint32_t profile = bits.Bits(8);
  bits.Bits(16);  // constraints, level
  bits.UnsignedGolomb();
  uint32_t chroma_format = 1;
  bool separate_planes = false;
  if (HasChromaFormat(profile)) {
    chroma_format = bits.UnsignedGolomb();
    if (chroma_format == 3) separate_planes = bits.Bit() != 0;
    bits.UnsignedGolomb();
    bits.UnsignedGolomb();
    bits.Bit();
    if (bits.Bit()) {
      // Eight lists, or twelve for 4:4:4; the first six are 4x4 with 16 entries, the rest 8x8 with
      // 64.
      for (int i = 0; i < (chroma_format == 3 ? 12 : 8); ++i) {
        if (bits.Bit()) SkipScalingList(bits, i < 6 ? 16 : 64);
      }
    }
  }
  bits.UnsignedGolomb();  // log2 of the largest frame number
  const uint32_t order_type = bits.UnsignedGolomb();
  if (order_type == 0) {
    bits.UnsignedGolomb();
  } else if (order_type == 1) {
    bits.Bit();
    bits.SignedGolomb();
    bits.SignedGolomb();
    const uint32_t cycle = bits.UnsignedGolomb();
    // A cycle this long is not read through; the size stays 0.
    if (cycle > 255) return;
    for (uint32_t i = 0; i < cycle; ++i)
      bits.SignedGolomb();
  }
  bits.UnsignedGolomb();  // reference frames
  bits.Bit();
  const uint64_t width_in_blocks = uint64_t{bits.UnsignedGolomb()} + 1;
  const uint64_t height_in_units = uint64_t{bits.UnsignedGolomb()} + 1;
  const bool frames_only = bits.Bit() != 0;
  if (!frames_only) bits.Bit();
  bits.Bit();
  uint64_t crop[4] = {};
  if (bits.Bit()) {
    for (uint64_t& side : crop)
      side = bits.UnsignedGolomb();
  }
  const bool monochrome = chroma_format == 0 || separate_planes;
  const uint64_t crop_x = monochrome || chroma_format == 3 ? 1 : 2;
  const uint64_t crop_y = (monochrome || chroma_format != 1 ? 1 : 2) * (frames_only ? 1 : 2);
  // For 1920x1080 4:2:0 frames: 120 blocks give 1920, 68 units give 1088, and a bottom crop of 4
  // times crop_y 2 takes 8, leaving 1080.
  const uint64_t width = width_in_blocks * 16;
  const uint64_t height = height_in_units * 16 * (frames_only ? 1 : 2);
  const uint64_t crop_width = crop_x * (crop[0] + crop[1]);
  const uint64_t crop_height = crop_y * (crop[2] + crop[3]);
  // A crop taking the whole picture, or a size past 16 bits, leaves the config at 0 by 0.
  if (crop_width >= width || crop_height >= height || width > 65535 || height > 65535) return;
  config.width = static_cast<int>(width - crop_width);
  config.height = static_cast<int>(height - crop_height);
}

}  // namespace

std::optional<AvcConfig> ReadAvcConfig(std::span<const uint8_t> record) {
  ByteCursor cursor(record);
  AvcConfig config;
  try {
    if (cursor.U8() != 1) return std::nullopt;
    cursor.Skip(4);  // profile, compatibility, level, length size
    // The low five bits count the sequence parameter sets; with none, no decoder could start, and
    // only the first set is parsed.
    const int sets = cursor.U8() & 0x1F;
    if (sets == 0) return std::nullopt;
    for (int i = 0; i < sets; ++i) {
      const auto nal = cursor.Bytes(cursor.U16());
      if (i == 0 && !nal.empty()) {
        try {
          ReadPictureSize(nal, config);
        } catch (const EBytesEnd&) {
          // A decoder reads the set itself; only the size this program shows is lost.
        }
      }
    }
    // Picture parameter sets are only stepped over, but a record cut short in them is still
    // refused.
    const int picture_sets = cursor.U8();
    for (int i = 0; i < picture_sets; ++i)
      cursor.Skip(cursor.U16());
  } catch (const EBytesEnd&) {
    return std::nullopt;
  }
  return config;
}

std::optional<AacConfig> ReadAacConfig(std::span<const uint8_t> config) {
  static constexpr std::array<int, 13> kRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                 22050, 16000, 12000, 11025, 8000,  7350};
  BitCursor bits(config);
  AacConfig aac;
  try {
    uint32_t object_type = bits.Bits(5);
    // Type 31 escapes to six more bits: 31 followed by 2 reads as type 34.
    if (object_type == 31) object_type = 32 + bits.Bits(6);
    if (object_type == 0) return std::nullopt;
    const uint32_t rate_index = bits.Bits(4);
    // Index 15 means the rate follows in 24 bits; indices 13 and 14 are refused.
    if (rate_index == 15) {
      aac.sample_rate = static_cast<int>(bits.Bits(24));
    } else if (rate_index < kRates.size()) {
      aac.sample_rate = kRates[rate_index];
    } else {
      return std::nullopt;
    }
    const uint32_t channel_layout = bits.Bits(4);
    // Layout 7 means eight channels; 8 and above, like 0, are reported as 0.
    aac.channels = channel_layout == 7  ? 8
                   : channel_layout < 7 ? static_cast<int>(channel_layout)
                                        : 0;
  } catch (const EBytesEnd&) {
    return std::nullopt;
  }
  if (aac.sample_rate == 0) return std::nullopt;
  return aac;
}

std::optional<Mp3Header> ReadMp3Header(std::span<const uint8_t> frame) {
  if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = frame[1] >> 3 & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
  const int layer = frame[1] >> 1 & 3;    // 1 layer III, 2 layer II, 3 layer I
  const int rate_index = frame[2] >> 2 & 3;
  // Version 1, layer 0 and rate index 3 are the reserved values.
  if (version == 1 || layer == 0 || rate_index == 3) return std::nullopt;
  static constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};
  // MPEG-2 halves and MPEG-2.5 quarters the MPEG-1 rates: index 1 under MPEG-2 gives 48000 / 2 =
  // 24000.
  const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
  Mp3Header header;
  header.sample_rate = kMpeg1Rates[rate_index] / divisor;
  header.channels = (frame[3] >> 6) == 3 ? 1 : 2;
  header.samples_per_frame = layer == 3 ? 384 : layer == 2 || version == 3 ? 1152 : 576;
  return header;
}

}  // namespace plumo::media
