/*
 * Runs one remux from the command line. After the argument checks it refuses an output that names
 * the same file as the input, opens the input, creates the output, passes both streams to
 * media::RemuxFlvToMp4 and prints the returned summary as JSON. Every failure goes through Fail,
 * after removing any output this run created. Quoted makes strings fit for that JSON.
 */
#include "flvremux/flvremux.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "base/file_bytes.h"
#include "base/file_stream.h"
#include "media/remux.h"

namespace plumo::flvremux {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: flvremux IN.flv OUT.mp4\n"
    "Carries the H.264 video and AAC or MP3 audio of IN over into OUT without re-encoding, and\n"
    "prints what it found as JSON. Exits 1 with the reason when IN cannot be carried over.\n";

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void PrintSummary(const media::RemuxSummary& summary, std::ostream& out) {
  out << "{\n";
  // An empty codec name means the input had no such stream, so it is printed as null rather than
  // as an object.
  if (summary.video_codec.empty()) {
    out << "  \"video\": null,\n";
  } else {
    out << "  \"video\": {\"codec\": " << Quoted(summary.video_codec)
        << ", \"width\": " << summary.width << ", \"height\": " << summary.height
        << ", \"frames\": " << summary.video_frames << "},\n";
  }
  if (summary.audio_codec.empty()) {
    out << "  \"audio\": null,\n";
  } else {
    out << "  \"audio\": {\"codec\": " << Quoted(summary.audio_codec)
        << ", \"frames\": " << summary.audio_frames << "},\n";
  }
  out << "  \"duration_ms\": " << summary.duration_ms << ",\n";
  out << "  \"cut\": " << (summary.cut ? "true" : "false") << ",\n";
  out << "  \"damaged\": " << summary.damaged << "\n";
  out << "}\n";
}

// The reason on both streams: the JSON for programs, one line for people.
int Fail(const std::string& key, const std::string& reason, int64_t offset, std::ostream& out,
         std::ostream& err) {
  out << "{\n  " << Quoted(key) << ": " << Quoted(reason);
  // A negative offset, which every caller but the refusal passes as -1, leaves the offset line
  // out.
  if (offset >= 0) out << ",\n  \"offset\": " << offset;
  out << "\n}\n";
  err << "flvremux: " << reason << "\n";
  return 1;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    out << kUsage;
    return 0;
  }
  if (args.size() != 2) {
    err << kUsage;
    return 2;
  }
  const fs::path input = PathFromText(args[0]);
  const fs::path output = PathFromText(args[1]);
  // With the error_code form, equivalent gives false instead of throwing when a path is missing,
  // so an output that does not exist yet passes the check.
  std::error_code ignored;
  // Creating the output first would empty the input before it was read.
  if (fs::equivalent(input, output, ignored))
    return Fail("error", "the output would overwrite the input", -1, out, err);

  bool created = false;
  try {
    const auto source = FileStream::OpenRead(input);
    const auto sink = FileStream::Create(output);
    // Set only once Create has returned, so a throw from OpenRead or Create removes nothing at the
    // output path.
    created = true;
    PrintSummary(media::RemuxFlvToMp4(*source, *sink), out);
    return 0;
  } catch (const media::ERemuxRefused& refused) {
    // A refusal keeps the offset the remuxer attached and reports under "refused". Removal errors
    // go into ignored, so the reason printed is the remux one.
    if (created) fs::remove(output, ignored);
    return Fail("refused", refused.what(), refused.offset, out, err);
  } catch (const std::exception& error) {
    if (created) fs::remove(output, ignored);
    return Fail("error", error.what(), -1, out, err);
  }
}

}  // namespace plumo::flvremux
