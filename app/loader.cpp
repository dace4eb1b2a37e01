// Loading the day's entry: the data file's header, the lines from the stored position up to
// the entry's "@@" line, the configuration moved on, and a look ahead for a further entry.
#include "app/loader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/config.h"
#include "app/datafile.h"
#include "app/dialog.h"
#include "app/kestravo.h"
#include "app/run_state.h"
#include "list/list.h"
#include "platform/console.h"
#include "platform/dos_dir.h"
#include "platform/dos_file.h"
#include "platform/dos_stream.h"
#include "platform/machine.h"

namespace {

const char* name_in_use() { return data_file_name != nullptr ? data_file_name : ""; }

std::string data_file_path() { return prog_dir + name_in_use(); }

// The messages name the file as it is on the disk, in whichever data directory it came from.
[[noreturn]] void read_failed(const std::string& path) {
  dos_printf(pc::Stream::err, "Error reading data file %s.", pc::true_name(path).c_str());
  dos_exit(1);
}

// A missing data file asks the user for another, which is then read from its start. The
// configuration takes the new name only once that file has opened: a name that fails too
// (a typo, the data still missing) leaves the stored place as it was for the day the data
// is back.
void open_data_file(pc::DosFile& file, std::string& path, std::int32_t& position) {
  if (file.open(path, pc::DosMode::read_text)) return;
  pc::mark_screen(pc::Mark::cannot_open, name_in_use());
  ask_data_file();
  position = 0;
  path = data_file_path();
  if (file.open(path, pc::DosMode::read_text)) {
    write_config(today_stamp(), "0", "0", name_in_use());
    return;
  }
  dos_printf(pc::Stream::err, "Error opening %s.", pc::true_name(path).c_str());
  con_clear();
  dos_exit(1);
}

// The title is the first header line from its third character on; the second line is not used.
void read_header(pc::DosFile& file) {
  char* title = read_header_line(file);
  file_title[0] = '\0';
  if (title != nullptr && std::strlen(title) > 2) {
    std::strncpy(file_title, title + 2, sizeof file_title - 1);
    file_title[sizeof file_title - 1] = '\0';
  }
  dos_free(title);
  dos_free(read_header_line(file));
}

// The lines up to and including the one that is exactly "@@" and its line feed. A line that
// cannot be read, or kept in the list for want of memory, ends the run.
void collect_entry(pc::DosFile& file, list_node* entry, const std::string& path) {
  list_node* tail = entry;
  for (;;) {
    char* line = read_data_line(file);
    if (line == nullptr) read_failed(path);
    list_append(entry, line);
    if (tail->next == nullptr) read_failed(path);  // no node for the line
    tail = tail->next;
    if (std::strcmp(line, "@@\n") == 0) return;
  }
}

void store_progress(pc::DosFile& file, std::int32_t position) {
  const std::int32_t next = file.tell();
  if (next < 0) {
    dos_puts(pc::Stream::err, "Error reading file position.");
    dos_exit(1);
  }
  char start_text[16] = {};
  char next_text[16] = {};
  std::snprintf(start_text, sizeof start_text, "%ld", static_cast<long>(position));
  std::snprintf(next_text, sizeof next_text, "%ld", static_cast<long>(next));
  write_config(today_stamp(), start_text, next_text, name_in_use());
}

// A position where the stored data ends, just behind a line "@@" (carriage returns dropped, as
// the reader drops them): the entry before it was the last one, shown by a run that ended
// before its dialog was answered. The file is used up. A position beyond the end, or one
// behind an unfinished line, is not this.
bool used_up_at(pc::DosFile& file, std::int32_t position) {
  if (position <= 0 || file.getc() >= 0 || file.error()) return false;
  constexpr std::int32_t look_back = 8;  // "\r\n@@\r\n" and a little more
  const std::int32_t from = position > look_back ? position - look_back : 0;
  if (!file.seek(from)) return false;
  std::string before;
  while (file.tell() >= 0 && file.tell() < position) {
    const int b = file.getc();
    if (b < 0) return false;  // the data ended before the position: beyond the end
    before += static_cast<char>(b);
  }
  return before.ends_with("\n@@\n") || (from == 0 && before == "@@\n");
}

// '@' is stored as it is, so any directive or "@@" line further on shows that an entry
// follows; so does an '@' inside a text line. Every stored byte of a valid entry takes at least a
// byte of the heap once decoded, so an entry whose first '@' lies further than the heap is
// large could never be read: the look-ahead stops there, as at the end of the data.
int no_entry_follows(pc::DosFile& file) {
  for (std::size_t looked = 0; looked < program_heap_bytes; ++looked) {
    const int b = file.getc();
    if (b < 0) return 1;
    if (b == '@') return 0;
  }
  return 1;
}

}  // namespace

list_node* load_entry(std::int32_t position) {
  list_node* entry = list_new();
  std::string path = data_file_path();
  if (entry == nullptr) read_failed(path);

  pc::DosFile file;
  open_data_file(file, path, position);
  read_header(file);
  if (!file.seek(position)) {
    dos_puts(pc::Stream::err, "Seek error.");
    dos_exit(1);
  }
  if (used_up_at(file, position)) {
    file.close();
    pc::mark_screen(pc::Mark::used_up, name_in_use());
    choose_data_file();
    return nullptr;
  }
  if (!file.seek(position)) read_failed(path);
  collect_entry(file, entry, path);
  if (advance == 1) store_progress(file, position);

  data_exhausted = no_entry_follows(file);
  if (!file.close()) {
    dos_printf(pc::Stream::err, "Error closing %s.\n", name_in_use());
    dos_exit(1);
  }
  return entry;
}
