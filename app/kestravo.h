// The daily entry program.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/machine.h"

// The program's entry: argv[0] is the program's own path.
int kestravo_main(int argc, char** argv);
// The exit routine kestravo_main installs: puts back the cursor shape found at start-up.
void restore_cursor_at_exit();

// One whole run on a front end, as a fresh process: powers the machine on (every part back at
// its start), runs kestravo_main with args as its arguments (args[0] the program's own path),
// ~RIF's images looked for in images (empty: the current directory), and returns its exit
// status (dos_exit's included). pc::NoKeysLeft from the headless front end passes through.
int run_kestravo(pc::FrontEnd& front, const std::vector<std::string>& args, pc::MachineConfig config = {},
                 const std::string& images = "");
