// The program's entry: the cursor, the seed, the paths, the switches and the phases of a run.
#include "app/kestravo.h"

#include <cstdint>
#include <cstring>

#include "app/config.h"
#include "app/loader.h"
#include "app/present.h"
#include "app/run_state.h"
#include "list/list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/text.h"
#include "screen/image.h"
#include "screen/telm.h"

void restore_cursor_at_exit() {
  csr_style(1);  // puts back the shape saved at start-up
}

namespace {

// prog_dir is the program's path up to and including its last '/', empty when it has none.
// Linux paths have no 79-character limit, so neither of the two paths is cut short.
void set_paths(const char* program_path) {
  const char* slash = std::strrchr(program_path, '/');
  prog_dir =
      slash != nullptr ? std::string(program_path, static_cast<std::size_t>(slash - program_path + 1)) : std::string();
  cfg_path = prog_dir + "KESTRAVO.CFG";
}

// Each argument is compared whole; anything that is not one of the four switches is ignored.
void read_switches(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    pc::upper_case(argv[i]);
    if (std::strcmp(argv[i], "/S") == 0) {
      same_day_repeat = 0;
    } else if (std::strcmp(argv[i], "/O") == 0) {
      once_per_day = 1;
    } else if (std::strcmp(argv[i], "/F") == 0) {
      write_config("00000000", "0", "0", ".DAY");  // at once, before the file is read
    } else if (std::strcmp(argv[i], "/Q") == 0) {
      sound_on = 0;
    }
  }
}

}  // namespace

int kestravo_main(int argc, char** argv) {
  csr_style(0);
  dos_atexit(restore_cursor_at_exit);
  rand_seed(static_cast<std::uint16_t>(time_now() & 0xFFFF));
  set_paths(argc > 0 ? argv[0] : "");
  read_switches(argc, argv);

  const std::int32_t position = read_config();
  wndo_init();
  list_node* entry = load_entry(position);
  release_config_lock();  // a run that advanced has written the file by now
  if (entry != nullptr) present_entry(entry);

  dos_run_exit_routines();
  return 0;
}

int run_kestravo(pc::FrontEnd& front, const std::vector<std::string>& args, pc::MachineConfig config,
                 const std::string& images) {
  if (config.heap_bytes == 0) config.heap_bytes = program_heap_bytes;
  pc::Machine machine(front, config);  // every part back at its start, the screen manager's too
  image_dir = images;
  con_init();

  // The program upper-cases its arguments in place, so it gets copies of its own.
  std::vector<std::string> arg_text(args);
  std::vector<char*> argv;
  for (std::string& arg : arg_text) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  int status = 0;
  try {
    status = kestravo_main(static_cast<int>(arg_text.size()), argv.data());
    pc::show_screen();  // the program ended: the front end shows what it left on the screen
  } catch (const pc::ProgramExit& exit) {
    status = exit.status;
  }
  return status;
}
