// Remuxing an FLV into an MP4 against copying the same file with cp, in one run and with a warm
// cache: a 200 MB FLV (H.264 with B-frames and AAC, made by ffmpeg and looped). Then the peak
// memory of a remux in a fresh process, for a 1 MB and a 1 GB FLV: the index grows with the
// number of frames, the rest stays the same.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_stream.h"
#include "media/remux.h"
#include "support/temp_dir.h"

extern char** environ;

namespace plumo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "PLUMO_BENCH_REMUX";

const test::TempDir& Dir() {
  static const test::TempDir dir;
  return dir;
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// 20 seconds of 640 × 360 H.264 at 1 Mbit/s with 128 kbit/s AAC: about 1.4 MB.
const fs::path& SmallFlv() {
  static const fs::path file = [] {
    const fs::path path = Dir() / "small.flv";
    Shell(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=640x360:rate=25 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100 -t 20 -c:v libx264 -preset veryfast -b:v 1M -bf 2 "
        "-g 50 -c:a aac -b:a 128k -f flv '" +
        path.string() + "'");
    return path;
  }();
  return file;
}

// The small file looped (the same frames again, times going on) up to `megabytes`.
fs::path LoopedFlv(int megabytes) {
  const fs::path path = Dir() / ("looped-" + std::to_string(megabytes) + ".flv");
  if (!fs::exists(path)) {
    Shell("ffmpeg -nostdin -v error -y -stream_loop -1 -i '" + SmallFlv().string() +
          "' -c copy -fs " + std::to_string(megabytes) + "M '" + path.string() + "'");
  }
  // Warm: both contenders read it from memory.
  Shell("cat '" + path.string() + "' > /dev/null");
  return path;
}

const fs::path& Flv200() {
  static const fs::path file = LoopedFlv(200);
  return file;
}

void Remux(const fs::path& flv, const fs::path& mp4) {
  const auto source = FileStream::OpenRead(flv);
  const auto sink = FileStream::Create(mp4);
  media::RemuxFlvToMp4(*source, *sink);
}

// Starts `argv` and waits for it; returns its peak resident memory in kilobytes.
long Spawn(std::vector<std::string> args, const std::string& extra_environment = "") {
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e)
    env_text.emplace_back(*e);
  if (!extra_environment.empty()) env_text.push_back(extra_environment);
  std::vector<char*> env;
  for (std::string& e : env_text)
    env.push_back(e.data());
  env.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void SetBytes(benchmark::State& state, const fs::path& file) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(file)));
}

// The yardstick: cp of the same file, a new file each time.
void BM_CopyWithCp(benchmark::State& state) {
  const fs::path out = Dir() / "copy.flv";
  for (auto _ : state) {
    if (Spawn({"cp", Flv200().string(), out.string()}) < 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
  }
  SetBytes(state, Flv200());
}
BENCHMARK(BM_CopyWithCp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);

void BM_RemuxFlvToMp4(benchmark::State& state) {
  const fs::path out = Dir() / "remux.mp4";
  for (auto _ : state) {
    Remux(Flv200(), out);
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
  }
  SetBytes(state, Flv200());
}
BENCHMARK(BM_RemuxFlvToMp4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);

// One remux in a fresh process (this program started again), measured by its peak memory.
void PeakMemory(benchmark::State& state, const fs::path& flv) {
  const fs::path out = Dir() / "peak.mp4";
  long peak = 0;
  for (auto _ : state) {
    peak = Spawn({"/proc/self/exe"},
                 std::string(kChildVariable) + "=" + flv.string() + "|" + out.string());
    if (peak < 0) state.SkipWithError("the remux child failed");
    fs::remove(out);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024;
  state.counters["source_mb"] = static_cast<double>(fs::file_size(flv)) / (1 << 20);
}

void BM_PeakMemory1MB(benchmark::State& state) {
  PeakMemory(state, SmallFlv());
}
BENCHMARK(BM_PeakMemory1MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_PeakMemory1GB(benchmark::State& state) {
  static const fs::path file = LoopedFlv(1024);
  PeakMemory(state, file);
}
BENCHMARK(BM_PeakMemory1GB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// A child started to measure one remux does that, before the benchmarks' entry runs, and ends.
const bool kIsRemuxChild = [] {
  const char* job = std::getenv(kChildVariable);
  if (job == nullptr) return false;
  const std::string text = job;
  const size_t bar = text.find('|');
  Remux(text.substr(0, bar), text.substr(bar + 1));
  _exit(0);
}();

}  // namespace
}  // namespace plumo
