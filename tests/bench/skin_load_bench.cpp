// Loading the built-in window skin against zlib's inflate of the same bytes alone and a memcpy
// of the unpacked bytes, all in one run: hot (the same process loads again and again) and cold
// (each load is the first of a fresh process, page faults included).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/builtin_skins.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"

extern char** environ;

namespace plumo {
namespace {

// The built-in window skin as the window's layout holds it, with the size it unpacks to.
const TskCompressedStoredSkin& WindowSkin() {
  static const auto stored = [] {
    auto skin = std::make_unique<TskCompressedStoredSkin>();
    ReadBuiltinSkin(BuiltinWindowSkin(), *skin);
    return skin;
  }();
  return *stored;
}

// The same bytes with nothing said about their unpacked size, as a stored skin read from
// another layout is.
const TskCompressedStoredSkin& UnsizedWindowSkin() {
  static const auto stored = [] {
    auto skin = std::make_unique<TskCompressedStoredSkin>();
    ReadBuiltinSkin(BuiltinWindowSkin(), *skin);
    skin->SetUnpackedSize(0);
    return skin;
  }();
  return *stored;
}

size_t UnpackedSize() {
  static const size_t size = WindowSkin().DecompressPackage()->size();
  return size;
}

// zlib alone, in one call, into a buffer of the unpacked size: the yardstick.
void Inflate(std::span<const uint8_t> compressed, uint8_t* out, size_t size) {
  z_stream z{};
  inflateInit(&z);
  z.next_in = const_cast<Bytef*>(compressed.data());
  z.avail_in = static_cast<uInt>(compressed.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  const int result = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (result != Z_STREAM_END) std::abort();
}

void SetCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * UnpackedSize()));
  state.counters["unpacked_bytes"] = static_cast<double>(UnpackedSize());
  state.counters["compressed_bytes"] = static_cast<double>(WindowSkin().compressed_data().size());
}

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t> source(UnpackedSize(), 7);
  std::vector<uint8_t> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}
BENCHMARK(BM_Memcpy);

void BM_ZlibInflateOnly(benchmark::State& state) {
  std::vector<uint8_t> unpacked(UnpackedSize());
  for (auto _ : state) {
    Inflate(WindowSkin().compressed_data(), unpacked.data(), unpacked.size());
    benchmark::DoNotOptimize(unpacked.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}
BENCHMARK(BM_ZlibInflateOnly);

// What a load leaves behind is freed with the timer stopped: the yardstick frees nothing
// either, and the program frees its skins only when it ends.
template <typename Result>
void FreeUntimed(benchmark::State& state, Result& result) {
  state.PauseTiming();
  result.reset();
  state.ResumeTiming();
}

// The first step of a load alone: the package unpacked into a fresh buffer.
void BM_DecompressPackage(benchmark::State& state) {
  for (auto _ : state) {
    SharedBytes package = WindowSkin().DecompressPackage();
    benchmark::DoNotOptimize(package->data());
    FreeUntimed(state, package);
  }
  SetCounters(state);
}
BENCHMARK(BM_DecompressPackage);

void Load(benchmark::State& state, const TskCompressedStoredSkin& stored) {
  for (auto _ : state) {
    auto skin = std::make_unique<TskSkinData>();
    skin->LoadFromStoredSkin(stored);
    benchmark::DoNotOptimize(skin->SkinControls.data());
    FreeUntimed(state, skin);
  }
  SetCounters(state);
}

void BM_LoadStoredSkin(benchmark::State& state) {
  Load(state, WindowSkin());
}
BENCHMARK(BM_LoadStoredSkin);

// Without a stated size the buffer grows as it fills.
void BM_LoadUnsizedStoredSkin(benchmark::State& state) {
  Load(state, UnsizedWindowSkin());
}
BENCHMARK(BM_LoadUnsizedStoredSkin);

// --- cold: one load in a fresh process ------------------------------------------------------

constexpr const char* kColdVariable = "PLUMO_BENCH_COLD";

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// In the child: takes the compressed bytes out of the program's data first (as the window's
// layout is read before the skin is loaded), then measures one step alone and prints its CPU
// time (user and system, so page faults count) and its page faults.
void RunColdChild(const char* what) {
  TskCompressedStoredSkin stored;
  ReadBuiltinSkin(BuiltinWindowSkin(), stored);
  const size_t unpacked_size = stored.UnpackedSize();
  const long faults_before = MinorFaults();
  const double before = CpuSeconds();
  if (std::strcmp(what, "load") == 0) {
    TskSkinData skin;
    skin.LoadFromStoredSkin(stored);
    benchmark::DoNotOptimize(skin.SkinControls.data());
  } else {
    // The yardstick takes fresh memory of the final size too, without clearing it.
    std::unique_ptr<uint8_t[]> out(new uint8_t[unpacked_size]);
    Inflate(stored.compressed_data(), out.get(), unpacked_size);
    benchmark::DoNotOptimize(out.get());
  }
  const double seconds = CpuSeconds() - before;
  const long faults = MinorFaults() - faults_before;
  std::printf("%.9f %ld\n", seconds, faults);
  std::fflush(stdout);
  _exit(0);
}

// Starts this program again for one cold step and reads what it measured.
bool RunColdOnce(const char* what, double& seconds, long& faults) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e)
    env_text.emplace_back(*e);
  env_text.push_back(std::string(kColdVariable) + "=" + what);
  std::vector<char*> env;
  for (std::string& e : env_text)
    env.push_back(e.data());
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  char line[128] = {};
  size_t got = 0;
  if (spawned == 0) {
    ssize_t n = 0;
    while (got + 1 < sizeof line && (n = read(pipe_ends[0], line + got, sizeof line - 1 - got)) > 0)
      got += static_cast<size_t>(n);
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(pipe_ends[0]);
  return spawned == 0 && std::sscanf(line, "%lf %ld", &seconds, &faults) == 2;
}

void RunCold(benchmark::State& state, const char* what) {
  double faults_total = 0;
  for (auto _ : state) {
    double seconds = 0;
    long faults = 0;
    if (!RunColdOnce(what, seconds, faults)) {
      state.SkipWithError("the cold child did not report");
      return;
    }
    state.SetIterationTime(seconds);
    faults_total += static_cast<double>(faults);
  }
  state.counters["page_faults"] =
      benchmark::Counter(faults_total, benchmark::Counter::kAvgIterations);
  SetCounters(state);
}

void BM_ColdZlibInflateOnly(benchmark::State& state) {
  RunCold(state, "inflate");
}
BENCHMARK(BM_ColdZlibInflateOnly)->UseManualTime()->Iterations(40);

void BM_ColdLoadStoredSkin(benchmark::State& state) {
  RunCold(state, "load");
}
BENCHMARK(BM_ColdLoadStoredSkin)->UseManualTime()->Iterations(40);

}  // namespace
}  // namespace plumo

// The benchmarks' entry, in place of the library's: a child started to measure one cold step
// does that and nothing else.
int main(int argc, char** argv) {
  if (const char* what = std::getenv(plumo::kColdVariable)) plumo::RunColdChild(what);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
