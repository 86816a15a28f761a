/*
 * Runs the external ffmpeg and ffprobe tools through a shell pipe and turns what they print into
 * strings. Run captures standard output and the pclose status; each public helper builds one
 * command line, quotes file paths with Quote, and most fold standard error into the captured text
 * with 2>&1. On Windows Run does nothing and reports status -1, so MediaToolsRun is false there
 * and the other helpers give failure or empty output.
 */
#include "support/media_tools.h"

#include <cstdio>
#include <sstream>

namespace plumo::test {

namespace {

#ifdef _WIN32
std::string Run(const std::string&, int& status) {
  status = -1;
  return {};
}
#else
std::string Run(const std::string& command, int& status) {
  std::string out;
  // popen hands the command to the shell, so the &&, redirections and quoting in the commands are
  // shell syntax.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  // Zero only when the command exited with status 0.
  status = pclose(pipe);
  return out;
}
#endif

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

// Single quotes for a POSIX shell: each embedded quote closes the string, adds an escaped quote
// and reopens, so it's becomes 'it'\''s'.
std::string Quote(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

bool MediaToolsRun() {
  int status = 0;
  // Both tools must start; their output is thrown away.
  Run("ffmpeg -version >/dev/null 2>&1 && ffprobe -version >/dev/null 2>&1", status);
  return status == 0;
}

bool Ffmpeg(const std::string& arguments) {
  int status = 0;
  // `arguments` reaches the shell unquoted, so callers quote paths themselves.
  Run("ffmpeg -nostdin -v error -y " + arguments + " 2>&1", status);
  return status == 0;
}

std::string ProbeErrors(const std::filesystem::path& file) {
  int status = 0;
  std::string out = Run("ffprobe -v error -count_frames " + Quote(file) + " 2>&1", status);
  // A failed run that printed nothing still gives non-empty text, so a test expecting an empty
  // string sees the failure.
  if (status != 0 && out.empty()) out = "ffprobe failed";
  return out;
}

std::string Probe(const std::filesystem::path& file, const std::string& entry,
                  const std::string& stream) {
  int status = 0;
  // Without a stream, no -select_streams option is given and every stream's values are shown.
  const std::string select = stream.empty() ? "" : " -select_streams " + stream;
  // The writer options leave bare values, one per line; Trim drops the trailing line end only, so
  // several values stay newline-separated.
  return Trim(Run("ffprobe -v error" + select + " -show_entries " + entry +
                      " -of default=noprint_wrappers=1:nokey=1 " + Quote(file),
                  status));
}

Packets ReadPackets(const std::filesystem::path& file) {
  int status = 0;
  std::istringstream lines(
      Run("ffmpeg -nostdin -v error -i " + Quote(file) + " -map 0 -c copy -f framemd5 -", status));
  Packets packets;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // "stream, dts, pts, duration, size, md5": the duration is ffmpeg's guess, not the file's.
    std::istringstream fields(line);
    std::vector<std::string> field;
    for (std::string value; std::getline(fields, value, ',');)
      field.push_back(value.substr(value.find_first_not_of(' ')));
    // Lines without exactly six fields are skipped.
    if (field.size() != 6) continue;
    // Keeps dts, pts, size and MD5 in one string, dropping the duration, grouped by the stream
    // index.
    packets[std::stoi(field[0])].push_back(field[1] + " " + field[2] + " " + field[4] + " " +
                                           field[5]);
  }
  return packets;
}

}  // namespace plumo::test
