// Choosing a new data file: a prompt window at the top left, the data files of the program's
// directory listed at the right, the typed name completed to a ".DAY" name and stored as
// the data file of the next runs, which start at its beginning.
#include "app/dialog.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "app/config.h"
#include "app/run_state.h"
#include "platform/dos_dir.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/textwin.h"
#include "platform/video.h"

namespace {

// The name buffer: 33 characters and the zero. The user may type 29 of them, so that ".DAY"
// still fits behind the longest name. The search pattern is built apart from it, since the
// program's directory may be far longer than the buffer.
constexpr std::size_t name_bytes = 34;
constexpr std::size_t typed_name_bytes = 30;
constexpr std::size_t data_file_name_bytes = 80;  // the block read_config hands out
char name_buffer[name_bytes] = {};
static_assert(typed_name_bytes - 1 + 4 < name_bytes, "a typed name and \".DAY\" fit the name buffer");

constexpr std::uint8_t dialog_attr = 0x70;  // black on light grey
constexpr const char* data_suffix = ".DAY";

void list_data_files(wn_window* list) {
  for (const std::string& name : pc::find_files(prog_dir + "*.DAY")) {
    wn_printf(list, " %s\n", name.c_str());
  }
}

void store_data_file_name(const char* name) {
  if (data_file_name == nullptr) {  // no configuration was read: the run takes a block of its own
    data_file_name = static_cast<char*>(dos_alloc(data_file_name_bytes));
    if (data_file_name == nullptr) return;
  }
  std::strncpy(data_file_name, name, data_file_name_bytes - 1);
  data_file_name[data_file_name_bytes - 1] = '\0';
}

}  // namespace

void choose_data_file() {
  ask_data_file();
  write_config(today_stamp(), "0", "0", data_file_name != nullptr ? data_file_name : name_buffer);
}

void ask_data_file() {
  release_config_lock();  // the user may take long: other runs must not wait for the answer
  wn_window* prompt = wn_open(0, 0, 0, 62, 3, dialog_attr, dialog_attr);
  wn_printf(prompt, " You have reached the end of the data file.  Please enter a \n");
  wn_printf(prompt, " new data filename: ");

  wn_window* list = wn_open(0, 0, 64, 14, 23, dialog_attr, dialog_attr);
  wn_title(list, "Available");
  list_data_files(list);

  bios_set_cursor_shape(1, 12);  // a tall cursor while the user types
  wn_sync(prompt, 1);
  wn_fixcsr(prompt);
  wn_gets(prompt, name_buffer, 1, 0, typed_name_bytes);

  pc::upper_case(name_buffer);
  if (std::strstr(name_buffer, data_suffix) == nullptr) {
    std::strcat(name_buffer, data_suffix);  // at most 29 + 4 characters: it fits
  }
  store_data_file_name(name_buffer);

  wn_close(prompt);
  wn_close(list);
}
