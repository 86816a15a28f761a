/*
 * Parses the first bytes of FLV audio and video tag payloads into head structs, turns codec and
 * format numbers into messages for the user, and walks the AMF0 body of an onMetaData script tag
 * to pull out duration, size and frame rate. Every reader goes through a ByteCursor, and running
 * out of bytes surfaces as EBytesEnd. The head readers turn that into an empty result. The
 * metadata reader swallows it, along with the local EAmfUnreadable raised for unknown types or
 * deep nesting, so values read before the break are kept.
 */
#include "media/flv_tags.h"

#include <cmath>
#include <string_view>

#include "media/byte_cursor.h"

namespace plumo::media {

// Only an AVC tag that is not a command frame carries the packet type and the signed 24-bit
// composition offset. A first byte of 0x17 (key frame, codec 7) therefore needs five bytes, while
// 0x52 needs one; head.size is wherever the cursor stopped.
std::optional<FlvVideoHead> ReadVideoHead(std::span<const uint8_t> payload) {
  ByteCursor cursor(payload);
  try {
    FlvVideoHead head;
    const uint8_t first = cursor.U8();
    head.frame_type = first >> 4;
    head.codec = first & 0x0F;
    if (head.codec == kAvc && head.frame_type != kFlvCommandFrame) {
      head.avc_packet_type = cursor.U8();
      head.composition_offset = cursor.S24();
    }
    head.size = cursor.offset();
    return head;
  } catch (const EBytesEnd&) {
    return std::nullopt;
  }
}

// Bit 1 of the first byte is not kept. Only AAC has a packet-type byte, so head.size is 1 or 2.
std::optional<FlvAudioHead> ReadAudioHead(std::span<const uint8_t> payload) {
  ByteCursor cursor(payload);
  try {
    FlvAudioHead head;
    const uint8_t first = cursor.U8();
    head.format = first >> 4;
    // The shift binds tighter than the mask, so 0xAF gives format 10, rate index 3 and stereo.
    head.rate_index = first >> 2 & 3;
    head.stereo = (first & 1) != 0;
    if (head.format == kAac) head.aac_packet_type = cursor.U8();
    head.size = cursor.offset();
    return head;
  } catch (const EBytesEnd&) {
    return std::nullopt;
  }
}

// A codec number without its own case gets the generic message with the number in it, such as
// "(codec 9)".
std::string VideoRefusal(uint8_t codec) {
  switch (codec) {
    case kSorensonH263:
      return "Sorenson Spark video needs a Flash runtime";
    case kScreenVideo:
      return "Screen Video needs a Flash runtime";
    case kVp6:
    case kVp6Alpha:
      return "VP6 video needs a Flash runtime";
    case kScreenVideo2:
      return "Screen Video 2 needs a Flash runtime";
    default:
      return "the video is in an unknown format (codec " + std::to_string(codec) + ")";
  }
}

// As with video, any other format number is named in the generic message.
std::string AudioRefusal(uint8_t format) {
  switch (format) {
    case kPcmPlatformEndian:
    case kPcmLittleEndian:
      return "PCM audio needs a Flash runtime";
    case kAdpcm:
      return "ADPCM audio needs a Flash runtime";
    case kNellymoser16k:
    case kNellymoser8k:
    case kNellymoser:
      return "Nellymoser audio needs a Flash runtime";
    case kG711ALaw:
      return "G.711 A-law audio needs a Flash runtime";
    case kG711MuLaw:
      return "G.711 mu-law audio needs a Flash runtime";
    case kSpeex:
      return "Speex audio needs a Flash runtime";
    case kDeviceSpecific:
      return "device-specific audio needs a Flash runtime";
    default:
      return "the audio is in an unknown format (format " + std::to_string(format) + ")";
  }
}

namespace {

enum AmfType : uint8_t {
  kAmfNumber = 0,
  kAmfBoolean = 1,
  kAmfString = 2,
  kAmfObject = 3,
  kAmfMovieClip = 4,
  kAmfNull = 5,
  kAmfUndefined = 6,
  kAmfReference = 7,
  kAmfEcmaArray = 8,
  kAmfObjectEnd = 9,
  kAmfStrictArray = 10,
  kAmfDate = 11,
  kAmfLongString = 12,
};

// Nesting deeper than any muxer writes is a crafted file; refusing it keeps the stack small.
constexpr int kDeepestValue = 32;

// Thrown for a type byte outside the list or for nesting past kDeepestValue; ReadOnMetaData
// catches it.
struct EAmfUnreadable {};

// A U16 length followed by that many bytes, returned as text.
std::string_view ShortString(ByteCursor& cursor) {
  const auto bytes = cursor.Bytes(cursor.U16());
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void SkipValue(ByteCursor& cursor, uint8_t type, int depth);

// Name-value pairs up to the empty name and the end marker.
template <typename OnPair>
void ReadPairs(ByteCursor& cursor, OnPair&& on_pair) {
  // The loop ends only on the end marker; a payload cut before it leaves through the cursor's end
  // exception.
  while (true) {
    const std::string_view name = ShortString(cursor);
    const uint8_t type = cursor.U8();
    // A pair with an empty name but any other type goes to on_pair like any other pair.
    if (name.empty() && type == kAmfObjectEnd) return;
    on_pair(name, type);
  }
}

void SkipPairs(ByteCursor& cursor, int depth) {
  ReadPairs(cursor, [&](std::string_view, uint8_t type) { SkipValue(cursor, type, depth); });
}

// The depth is checked before anything is read, so a value at depth 33 throws. Dates are an 8-byte
// time plus a 2-byte zone, and references a 2-byte index.
void SkipValue(ByteCursor& cursor, uint8_t type, int depth) {
  if (depth > kDeepestValue) throw EAmfUnreadable();
  switch (type) {
    case kAmfNumber:
      cursor.Skip(8);
      return;
    case kAmfBoolean:
      cursor.Skip(1);
      return;
    case kAmfString:
    case kAmfMovieClip:
      cursor.Skip(cursor.U16());
      return;
    case kAmfObject:
      SkipPairs(cursor, depth + 1);
      return;
    case kAmfNull:
    case kAmfUndefined:
      return;
    case kAmfReference:
      cursor.Skip(2);
      return;
    case kAmfEcmaArray:
      cursor.Skip(4);  // a count that muxers do not keep right; the end marker is what counts
      SkipPairs(cursor, depth + 1);
      return;
    case kAmfStrictArray: {
      // Each element consumes at least its type byte, so a count larger than the payload ends in
      // EBytesEnd rather than a long loop.
      const uint32_t count = cursor.U32();
      for (uint32_t i = 0; i < count; ++i)
        SkipValue(cursor, cursor.U8(), depth + 1);
      return;
    }
    case kAmfDate:
      cursor.Skip(10);
      return;
    case kAmfLongString:
      cursor.Skip(cursor.U32());
      return;
    default:
      throw EAmfUnreadable();
  }
}

// Zero, negative, NaN and infinite values leave the slot as it was. A later pair with the same
// name replaces a kept value.
void Keep(std::optional<double>& slot, double value) {
  if (std::isfinite(value) && value > 0) slot = value;
}

}  // namespace

// The first value must be the string onMetaData, or the result is empty. A second value that is
// neither an ECMA array nor an object yields metadata with nothing set.
std::optional<FlvMetadata> ReadOnMetaData(std::span<const uint8_t> payload) {
  ByteCursor cursor(payload);
  FlvMetadata metadata;
  try {
    if (cursor.U8() != kAmfString || ShortString(cursor) != "onMetaData") return std::nullopt;
    const uint8_t type = cursor.U8();
    if (type == kAmfEcmaArray) {
      cursor.Skip(4);
    } else if (type != kAmfObject) {
      return metadata;
    }
    // Values start at depth 1, so nesting is counted from the top-level pairs.
    ReadPairs(cursor, [&](std::string_view name, uint8_t value_type) {
      // Any value that is not a number is skipped, even under one of the four names.
      if (value_type != kAmfNumber) return SkipValue(cursor, value_type, 1);
      const double value = cursor.F64();
      if (name == "duration") Keep(metadata.duration, value);
      if (name == "width") Keep(metadata.width, value);
      if (name == "height") Keep(metadata.height, value);
      if (name == "framerate") Keep(metadata.frame_rate, value);
    });
  } catch (const EBytesEnd&) {
  } catch (const EAmfUnreadable&) {
  }
  // Reached after the end marker or after a caught exception, with whatever was kept up to that
  // point.
  return metadata;
}

}  // namespace plumo::media
