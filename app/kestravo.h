// The daily entry program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/machine.h"

// The program's entry: argv[0] is the program's own path.
int kestravo_main(int argc, char** argv);
// The exit routine kestravo_main installs: puts back the cursor shape found at start-up.
void restore_cursor_at_exit();

// The program's heap. A valid entry needs a small part of it: its lines (80 bytes each and a
// node), the pop-ups' footprints (4000 bytes each, at most 25) and the arguments being read.
// A data file that would take more (a run of bytes with no "@@" line) ends the run with its
// message ("Error reading data file %s.") long before the machine's memory is gone.
inline constexpr std::size_t program_heap_bytes = std::size_t{4} << 20;

// One whole run on a front end, as a fresh process: powers the machine on (every part back at
// its start, with a heap of program_heap_bytes when config asks for none), runs kestravo_main
// with args as its arguments (args[0] the program's own path), ~RIF's images looked for in
// images (empty: the current directory), and returns its exit status (dos_exit's included).
// pc::NoKeysLeft from the headless front end passes through.
int run_kestravo(pc::FrontEnd& front, const std::vector<std::string>& args, pc::MachineConfig config = {},
                 const std::string& images = "");
