// The run settings, paths and run state of one run, and their fresh-start values.
#include "app/run_state.h"

#include "platform/machine.h"

int same_day_repeat = 1;
int once_per_day = 0;
int sound_on = 1;

std::string prog_dir;
std::string cfg_path;

char* data_file_name = nullptr;
int advance = 0;
char file_title[80] = {};
int data_exhausted = 0;

namespace {
const bool run_state_reset_added = pc::add_program_reset(run_state_reset);
}  // namespace

// The configuration block data_file_name pointed at belonged to the heap of the machine that
// ran before; that heap is given back with its machine, so the pointer is only forgotten here.
void run_state_reset() {
  same_day_repeat = 1;
  once_per_day = 0;
  sound_on = 1;
  prog_dir.clear();
  cfg_path.clear();
  data_file_name = nullptr;
  advance = 0;
  for (char& c : file_title) c = '\0';
  data_exhausted = 0;
}
