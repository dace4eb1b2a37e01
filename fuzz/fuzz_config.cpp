// Fuzz target: any bytes as the configuration file KESTRAVO.CFG of a whole run, beside a small
// data file of three entries, in a program directory of files in memory (no disk, nothing
// synced), on the headless front end with every key wait answered; a second run the next day
// reads what the first one left. So the configuration reader, the number conversion, the
// positions into the data file (inside a line, at the end, beyond it, negative) and the
// dialogs all meet the input. Messages and exit statuses are fine; crashes and sanitizer
// reports are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "fuzz/whole_run_front.h"
#include "platform/memory_files.h"

namespace {

// Three entries, stored as the program reads them (the cipher leaves '@' and line ends alone).
constexpr char data_file[] = "# t\r\nh\r\n a\r\n@@\r\n@W[1]\r\n b\r\n@@\r\n c\r\n@@\r\n";

void run_on(pc::MemoryFiles& files, int day) {
  WholeRunFront front;
  front.set_clock(pc::civil_ms(2026, 3, day, 9, 30, 0));
  front.log_tones(false);
  front.answer_every_wait("SAMPLE-A\r", 15);
  try {
    run_kestravo(front, {"/pc/kestravo"}, {.files = &files});
  } catch (const pc::NoKeysLeft&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::MemoryFiles files;
  files.put("/pc/SAMPLE-A.DAY", std::string(data_file, sizeof data_file - 1));
  files.put("/pc/KESTRAVO.CFG", std::string(reinterpret_cast<const char*>(data), size));
  run_on(files, 1);
  run_on(files, 2);
  return 0;
}
