// Fuzz target: any bytes as the data file of a whole run. The bytes become SAMPLE-A.DAY in a
// fresh program directory and the program runs on the headless front end, every key wait
// answered with Enter; a second run the next day reads the configuration the first one wrote.
// So the decoder, the loader, the configuration reader, the directives and both interpreters
// all meet the input. Fatal messages and exit statuses are fine; crashes and sanitizer reports are not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"

namespace {

void run_on(const std::string& dir, int day) {
  pc::Headless front;
  front.set_clock(pc::civil_ms(2026, 3, day, 9, 30, 0));
  int waits = 0;
  front.on_key_wait = [&front, &waits](const pc::VideoState&) {
    if (++waits < 64) front.add_keys("\r");
  };
  try {
    run_kestravo(front, {dir + "/kestravo"});
  } catch (const pc::NoKeysLeft&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestravo-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 0;
  std::ofstream(pattern + "/SAMPLE-A.DAY", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  run_on(pattern, 1);
  run_on(pattern, 2);
  std::filesystem::remove_all(pattern);
  return 0;
}
