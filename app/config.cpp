// The configuration file: where the last advancing run began and ended, on which day, in which
// data file. Each of its four lines is its value and a line feed.
#include "app/config.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/run_state.h"
#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/dos_stream.h"
#include "platform/machine.h"

namespace {

constexpr int config_line_bytes = 80;

// Filled anew by each call; callers use it at once.
char stamp[80] = {};

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const char* today_stamp() {
  const DosDate date = get_date();
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", date.year, date.month, date.day);
  return stamp;
}

// The new content replaces the old file only once it is complete (the platform writes beside
// it and renames it over at close), so a failure anywhere leaves the old file as it was; such
// a failure ends the run like a file that cannot be opened, rather than passing for success.
int write_config(const char* date, const char* start, const char* next, const char* name) {
  pc::DosFile file;
  bool written = file.open(cfg_path, pc::DosMode::write_text);
  if (written) {
    written = file.printf("%s\n", date) && file.printf("%s\n", start) && file.printf("%s\n", next) &&
        file.printf("%s\n", name);
    written = file.close() && written;
  }
  if (!written) {
    dos_printf(pc::Stream::err, "\nError opening %s.\n", cfg_path.c_str());
    dos_exit(1);
  }
  return 1;
}

int write_default_config() { return write_config("00000000", "0", "0", "SAMPLE-A.DAY"); }

// Text mode has already dropped the carriage return of a CR LF line, so either line end reads
// the same. The last character goes: the line feed of a normal line.
char* read_config_line(pc::DosFile& stream) {
  auto* block = static_cast<char*>(dos_alloc(config_line_bytes));
  if (block == nullptr || stream.gets(block, config_line_bytes) == nullptr || stream.error()) {
    dos_puts(pc::Stream::err, "Error reading data file.\n");
    dos_exit(1);
  }
  const std::size_t length = std::strlen(block);  // 0 when the line begins with a zero byte
  if (length > 0) block[length - 1] = '\0';
  return block;
}

// The four blocks live for the run; only data_file_name is used after this.
std::int32_t read_config() {
  pc::DosFile file;
  if (!file.open(cfg_path, pc::DosMode::update_text)) {
    write_default_config();
    if (!file.open(cfg_path, pc::DosMode::update_text)) {
      dos_puts(pc::Stream::err, "\nUnable to open program configuration file.\n");
      dos_exit(1);
    }
  }
  const char* date_stamp = read_config_line(file);
  const char* start_pos = read_config_line(file);
  const char* next_pos = read_config_line(file);
  data_file_name = read_config_line(file);
  file.close();

  // Eight-digit stamps compare as text in date order.
  const int order = std::strcmp(today_stamp(), date_stamp);
  if (order == 0 && once_per_day == 1) {
    dos_puts(pc::Stream::err, "\nKESTRAVO has been run today.\n");
    dos_exit(0);
  }
  if (order > 0 || same_day_repeat == 0) {
    advance = 1;
    return text_number(next_pos);
  }
  advance = 0;
  return text_number(start_pos);
}

std::int32_t text_number(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (is_space(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  std::int64_t value = 0;
  constexpr std::int64_t past_range = std::int64_t{INT32_MAX} + 1;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < past_range) value = value * 10 + (*p - '0');
  }
  if (value > past_range) value = past_range;
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value > INT32_MAX ? INT32_MAX : value);
}
