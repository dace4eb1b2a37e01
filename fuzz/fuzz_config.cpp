// Fuzz target: any bytes as the configuration file KESTRAVO.CFG of a whole run, beside a small
// data file of three entries, on the headless front end with every key wait answered; a
// second run the next day reads what the first one left. So the configuration reader, the
// number conversion, the positions into the data file (inside a line, at the end, beyond
// it, negative) and the dialogs all meet the input. Messages and exit statuses are fine;
// crashes and sanitizer reports are not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"

namespace {

// Three entries, stored as the program reads them (the cipher leaves '@' and line ends alone).
constexpr char data_file[] = "# t\r\nh\r\n a\r\n@@\r\n@W[1]\r\n b\r\n@@\r\n c\r\n@@\r\n";

void run_on(const std::string& dir, int day) {
  pc::Headless front;
  front.set_clock(pc::civil_ms(2026, 3, day, 9, 30, 0));
  int waits = 0;
  front.on_key_wait = [&front, &waits](const pc::VideoState&) {
    if (++waits < 16) front.add_keys("SAMPLE-A\r");
  };
  try {
    run_kestravo(front, {dir + "/kestravo"}, {.lock_wait_ms = 0});
  } catch (const pc::NoKeysLeft&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestravo-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 0;
  std::ofstream(pattern + "/SAMPLE-A.DAY", std::ios::binary).write(data_file, sizeof data_file - 1);
  std::ofstream(pattern + "/KESTRAVO.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  run_on(pattern, 1);
  run_on(pattern, 2);
  std::filesystem::remove_all(pattern);
  return 0;
}
