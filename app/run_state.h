// Run settings, paths and run state shared by the phases of one run.
#pragma once

#include <string>

// Run settings: set by the start-up before any phase runs, read-only afterwards.
extern int same_day_repeat;  // 1; "/S" sets 0
extern int once_per_day;     // 0; "/O" sets 1
extern int sound_on;         // 1; "/Q" sets 0

// The program's directory (ending in '/', or empty: the current directory) and the
// configuration file's path.
extern std::string prog_dir;
extern std::string cfg_path;

// Run state.
extern char* data_file_name;  // the configuration's fourth line: an 80-byte heap block
extern int advance;           // this run moves on and rewrites the configuration
extern char file_title[80];   // the data file's title, shown in the title window
extern int data_exhausted;    // no entry follows this one

// Back to what a fresh program start finds. Every pc::Machine runs it when it is switched on and
// off (pc::add_program_reset).
void run_state_reset();
