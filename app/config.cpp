// The configuration file: where the last advancing run began and ended, on which day, in which
// data file. Each of its four lines is its value and a line feed. A run holds the file's lock
// from reading it to having written it, so that runs at once see each other's result.
#include "app/config.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/run_state.h"
#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/dos_stream.h"
#include "platform/file_lock.h"
#include "platform/machine.h"
#include "platform/replace_file.h"

namespace {

constexpr int config_line_bytes = 80;

// Filled anew by each call; callers use it at once.
char stamp[80] = {};

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Another run that holds the lock longer than the wait is stuck or slow: say so, never hang.
void take_config_lock() {
  if (pc::lock_file(cfg_path)) return;
  dos_printf(pc::Stream::err, "\nConfiguration file %s is in use by another run.\n", cfg_path.c_str());
  dos_exit(1);
}

}  // namespace

const char* today_stamp() {
  const DosDate date = get_date();
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", date.year, date.month, date.day);
  return stamp;
}

// The new content replaces the old file only once it is complete (the platform writes beside
// it and renames it over at close), so a failure anywhere leaves the old file as it was; such
// a failure ends the run like a file that cannot be opened, rather than passing for success.
// Holding the lock, it first clears away the new files of writers that were killed; without
// one (a file system that keeps no locks) a new file there may be another run's at work, and
// stays. The lock goes once the file is written, whoever took it.
int write_config(const char* date, const char* start, const char* next, const char* name) {
  take_config_lock();
  if (pc::lock_held()) pc::remove_leftover_replacements(cfg_path);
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
  release_config_lock();
  return 1;
}

void release_config_lock() { pc::unlock_file(); }

int write_default_config() { return write_config("00000000", "0", "0", "SAMPLE-A.DAY"); }

// Text mode has already dropped the carriage return of a CR LF line, so either line end reads
// the same. The line feed goes, and a last line without one keeps all it has; a line cut at
// the limit still loses the character there, its rest read as the next line.
char* read_config_line(pc::DosFile& stream) {
  auto* block = static_cast<char*>(dos_alloc(config_line_bytes));
  if (block == nullptr || stream.gets(block, config_line_bytes) == nullptr || stream.error()) {
    dos_puts(pc::Stream::err, "Error reading data file.\n");
    dos_exit(1);
  }
  const std::size_t length = std::strlen(block);  // 0 when the line begins with a zero byte
  if (length > 0 && (block[length - 1] == '\n' || length == config_line_bytes - 1)) block[length - 1] = '\0';
  return block;
}

// The four blocks live for the run; only data_file_name is used after this. The lock taken
// here is held until the run has written the file (or knows it will not).
std::int32_t read_config() {
  take_config_lock();
  pc::DosFile file;
  if (!file.open(cfg_path, pc::DosMode::update_text)) {
    write_default_config();
    take_config_lock();  // written and let go: taken again to read what is there now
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
  release_config_lock();  // a run that does not advance does not write the file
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
