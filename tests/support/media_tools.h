#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace plumo::test {

// The real tools are the oracles for media: ffmpeg makes the inputs, ffprobe and ffmpeg's
// framemd5 judge the outputs. They run on the build machine only, not under Wine.
bool MediaToolsRun();

// Runs ffmpeg with `arguments` (quiet, overwriting); false when it fails.
bool Ffmpeg(const std::string& arguments);

// What ffprobe complains of when it reads the whole file; empty for a clean file.
std::string ProbeErrors(const std::filesystem::path& file);
// One value ffprobe shows, for example Probe(file, "format=duration") or
// Probe(file, "stream=sample_rate", "a:0").
std::string Probe(const std::filesystem::path& file, const std::string& entry,
                  const std::string& stream = "");

// The compressed frames of every stream as ffmpeg reads them: decoding time, presentation time,
// size and MD5 of each frame, per stream index.
using Packets = std::map<int, std::vector<std::string>>;
Packets ReadPackets(const std::filesystem::path& file);

std::string Quote(const std::filesystem::path& path);

}  // namespace plumo::test
