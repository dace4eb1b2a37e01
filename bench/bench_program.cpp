// The program on the headless front end: a whole day's run, the interpreters' print path and
// the data-file decoder, each timed by itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/datafile.h"
#include "app/kestravo.h"
#include "app/loader.h"
#include "app/run_state.h"
#include "frontend/headless/headless.h"
#include "list/list.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "screen/telm.h"

namespace {

// The bundled data file, as the build lays it beside the programs.
const std::string sample = std::string(KESTRAVO_BINARY_DIR) + "/SAMPLE-A.DAY";

std::string scratch_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestravo-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// One whole run, the first day of the bundled data: configuration, loading, presentation.
void BM_FirstDayRun(benchmark::State& state) {
  const std::string dir = scratch_dir();
  std::filesystem::copy_file(sample, dir + "/SAMPLE-A.DAY");
  for (auto _ : state) {
    std::filesystem::remove(dir + "/KESTRAVO.CFG");
    pc::Headless front;
    front.add_keys("\r");
    benchmark::DoNotOptimize(run_kestravo(front, {dir + "/kestravo"}));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstDayRun)->Unit(benchmark::kMicrosecond);

// Marked-up text through both interpreters into a bordered window, per character.
void BM_InterpretMarkup(benchmark::State& state) {
  pc::Headless front;
  pc::Machine machine(front);
  wndo_init();
  std::int16_t n = -1;
  open_wndo(&n, 5, 1, 25, 80);
  draw_border(2);
  const std::string text =
      " ^Bepiphany^b   ih-PIF-uh-nee   ^Rnoun^r\n A sudden ~IND[2]moment of ^Finsight^n,\twhen~GEL~CEL\n"
      " ~COM a note~something ^g[3,4]that was puzzling becomes clear.~IND[0]\r\n";
  for (auto _ : state) cterp_puts(text.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InterpretMarkup);

// Every line of the bundled data file decoded, per stored byte.
void BM_DecodeDataFile(benchmark::State& state) {
  pc::Headless front;
  pc::Machine machine(front);
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(sample));
  for (auto _ : state) {
    pc::DosFile file;
    file.open(sample, pc::DosMode::read_text);
    char buffer[80];
    while (decode_line(buffer, sizeof buffer, file) != nullptr) benchmark::DoNotOptimize(buffer);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DecodeDataFile);

// Loading one long entry (state.range(0) bytes of short lines, then its "@@"): the cost per
// byte stays the same however long the entry is (the list keeps its end).
void BM_LoadLongEntry(benchmark::State& state) {
  const std::string dir = scratch_dir();
  std::string data = "# t\r\nh\r\n";
  while (data.size() < static_cast<std::size_t>(state.range(0))) data += " ?!?\r\n";
  data += "@@\r\n";
  std::ofstream(dir + "/SAMPLE-A.DAY", std::ios::binary) << data;
  for (auto _ : state) {
    pc::Headless front;
    pc::Machine machine(front);
    prog_dir = dir + "/";
    data_file_name = static_cast<char*>(dos_alloc(80));
    std::strcpy(data_file_name, "SAMPLE-A.DAY");
    advance = 0;
    list_node* entry = load_entry(8);
    benchmark::DoNotOptimize(entry);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLongEntry)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
