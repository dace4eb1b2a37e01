// Fuzz target: any bytes as the data file of a whole run. The bytes become SAMPLE-A.DAY in a
// fresh program directory of files in memory (no disk, nothing synced) and the program runs
// on the headless front end, its first 63 key waits answered (Enter at the dialog); a second
// run the next day reads the configuration the first one wrote. So the decoder, the loader,
// the configuration reader, the directives and both interpreters all meet the input. Fatal
// messages and exit statuses are fine; crashes and sanitizer reports are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "fuzz/whole_run_front.h"
#include "platform/memory_files.h"

namespace {

void run_on(pc::MemoryFiles& files, int day) {
  WholeRunFront front;
  front.set_clock(pc::civil_ms(2026, 3, day, 9, 30, 0));
  front.log_tones(false);
  front.answer_every_wait("\r", 63);
  try {
    run_kestravo(front, {"/pc/kestravo"}, {.files = &files});
  } catch (const pc::NoKeysLeft&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::MemoryFiles files;
  files.put("/pc/SAMPLE-A.DAY", std::string(reinterpret_cast<const char*>(data), size));
  run_on(files, 1);
  run_on(files, 2);
  return 0;
}
