// The emulated PC as a whole: starting it, ending the program, its heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"
#include "platform/home.h"
#include "platform/memory_files.h"

namespace pc {

// A spot of the disk that cannot be read, for tests: a file whose path ends with name_suffix
// reports a read error once a byte at or beyond offset has been read (it still delivers the bytes).
struct ReadError {
  std::string name_suffix;
  std::int32_t offset = 0;
};

// How the PC is built for one run: its adapter, its heap, its disk's faults, its directories.
struct MachineConfig {
  bool monochrome = false;               // a monochrome adapter: video mode 7, memory at B000h
  std::size_t heap_bytes = 0;            // 0: unlimited; otherwise allocations past this total fail
  std::vector<ReadError> read_errors{};  // for tests; files opened while the Machine runs see them
  // The program directory and the data directories behind it (none: the program directory
  // alone, as on a PC).
  ProgramHome home{};
  int lock_wait_ms = 5000;  // how long a lock another process holds is waited for (real time)
  int lock_error = 0;       // for tests: every lock fails with this errno (ENOLCK: a file system without locks)
  // Where the files are: null, the real file system; else these files in memory, which the
  // caller keeps while the Machine lives (platform/memory_files.h).
  MemoryFiles* files = nullptr;
};

// The program ended through dos_exit (or returned from its entry): carries the exit status.
struct ProgramExit {
  int status = 0;
};

// Powers the PC on with a front end: blank screen (blanks in 07h), cursor at (0, 0) with the
// adapter's usual shape, speaker silent, no exit routines, an empty heap, random state 0.
// While a Machine lives, the platform services act through its front end. Its destructor
// silences the speaker, hands the front end the last screen and gives back everything the
// program left on the heap, as DOS reclaims a program's memory when it ends; the PC's state
// is then back at power-on, so nothing may read it any more. One Machine at a time.
class Machine {
 public:
  explicit Machine(FrontEnd& front, MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The display state, for tests that set up or inspect the screen; valid while this Machine lives.
  VideoState& video();
};

// Adds the reset of a part above the platform (the screen manager, the state of a run), which
// every Machine then runs after its own parts each time it is switched on and off, so that
// nothing of one run reaches the next and no runner need put those parts back by hand. Each
// layer adds its own once, from a static's initializer (the platform may not call up into it);
// a reset added twice runs twice. Returns true, for that initializer.
bool add_program_reset(void (*reset)());

// The front end of the running machine.
FrontEnd& front_end();

// Shows the screen through the front end (done before every block and at the end).
void show_screen();
// Hands the front end a mark (see pc::Mark) with the screen as it stands now.
void mark_screen(Mark what, std::string_view text = {});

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
