// kestravo-dict on the real dictionaries: a year of entries from dict-gcide, what it costs in
// memory beside the size of the dictionary's unpacked text, and its time beside zcat's for the
// same file (x_zcat: 1.0 is as long as unpacking the whole text once).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/dict/build.h"
#include "tools/dict/dict_text.h"

namespace {

constexpr const char* gcide_index = "/usr/share/dictd/gcide.index";
constexpr const char* gcide_text = "/usr/share/dictd/gcide.dict.dz";

double peak_resident_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Seconds that zcat takes to unpack the file whole, or 0 when it cannot be run.
double zcat_seconds(const std::string& file) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(("zcat '" + file + "' >/dev/null").c_str()) != 0) return 0.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 365 entries chosen with --pick from GCIDE (13 MB compressed, 40 MB unpacked): the tool's
// whole work but the writing, once per iteration, each with another seed.
void BM_YearFromGcide(benchmark::State& state) {
  if (!std::filesystem::exists(gcide_index)) {
    state.SkipWithError("dict-gcide is not installed: apt install dict-gcide");
    return;
  }
  dict::DictText text;
  std::string error;
  const bool opened = text.open(gcide_text, error);
  dict::Request request;
  request.dictionary = "gcide";
  request.pick = 365;
  std::uint64_t seed = 1;
  int entries = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    request.seed = seed++;
    const auto start = std::chrono::steady_clock::now();
    dict::Outcome outcome;
    if (!dict::build_source(request, outcome, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    entries = outcome.entries;
    benchmark::DoNotOptimize(outcome.source.data());
  }
  const double zcat = zcat_seconds(gcide_text);
  if (zcat > 0.0 && state.iterations() > 0)
    state.counters["x_zcat"] = seconds / static_cast<double>(state.iterations()) / zcat;
  state.counters["entries"] = entries;
  state.counters["peak_rss_MB"] = peak_resident_megabytes();
  state.counters["unpacked_MB"] = opened ? static_cast<double>(text.size()) / (1024.0 * 1024.0) : 0.0;
}
BENCHMARK(BM_YearFromGcide)->Unit(benchmark::kMillisecond);

}  // namespace
