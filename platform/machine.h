// The emulated PC as a whole: starting it, ending the program, its heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/frontend.h"

namespace pc {

struct MachineConfig {
  bool monochrome = false;        // a monochrome adapter: video mode 7, memory at B000h
  std::size_t heap_bytes = 0;     // 0: unlimited; otherwise allocations past this total fail
};

// The program ended through dos_exit (or returned from its entry): carries the exit status.
struct ProgramExit {
  int status = 0;
};

// Powers the PC on with a front end: blank screen (blanks in 07h), cursor at (0, 0) with the
// adapter's usual shape, speaker silent, no exit routines, an empty heap, random state 0.
// While a Machine lives, the platform services act through its front end. Its destructor
// gives back everything the program left on the heap and silences the speaker, as DOS
// reclaims a program's memory when it ends. One Machine at a time.
class Machine {
 public:
  explicit Machine(FrontEnd& front, MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
};

// The front end of the running machine.
FrontEnd& front_end();

// Shows the screen through the front end (done before every block and at the end).
void show_screen();

}  // namespace pc

// Installs an exit routine; they run once, the last installed first, when the program ends.
void dos_atexit(void (*routine)());
// Ends the program: runs the exit routines, silences the speaker, shows the screen and
// throws pc::ProgramExit{status}, which the program's runner catches.
[[noreturn]] void dos_exit(int status);
// Runs the exit routines (once) without ending: for a program entry that returns normally.
void dos_run_exit_routines();

// The program's heap. dos_alloc gives null when the heap is exhausted (MachineConfig::heap_bytes).
void* dos_alloc(std::size_t bytes);
void dos_free(void* block);
