// The terminal lent to the program: its modes as found, raw mode while the program runs, and
// the way back on every way out. Signals are caught here: a termination signal, a resize and
// a resume are reported through a pipe that the front end polls (so the front end can end
// the program cleanly between its steps); a stop request gives the terminal back at once,
// stops, and takes it again on resume.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// What a signal asked for.
struct TtyEvents {
  int terminate = 0;     // a signal whose default ends the process (every one from 1 to
                         // SIGRTMAX that can be caught, but those the process raises as it
                         // crashes, which end it at once), 0: none
  bool resized = false;  // SIGWINCH
  bool resumed = false;  // SIGCONT: the terminal was someone else's meanwhile
};

// Saves the terminal's modes on fd and installs the signal handlers, the terminal untouched.
// False (with error) if fd has no modes. The restore bytes go to out_fd (-1: fd), the
// terminal's output, which fd (the keyboard's side, perhaps opened for reading only) may not be.
bool tty_prepare(int fd, std::string& error, int out_fd = -1);
// Takes the prepared terminal into raw mode: no echo, no line editing, no flow control, no
// CR-to-LF translation, output processing as it was; the suspend (Ctrl-Z) and quit (Ctrl-\)
// keys keep their signals, the interrupt key (Ctrl-C) comes as a key. A stop gives it back
// and the resume takes it again, until tty_restore.
void tty_take();
// tty_prepare, then tty_take.
bool tty_begin(int fd, std::string& error, int out_fd = -1);
// The bytes that give the terminal back its look (attributes, cursor, margins); written
// whenever the terminal is given back, by a signal handler too.
void tty_set_restore_bytes(const std::string& bytes);
// Puts the saved modes back at once and writes the restore bytes without blocking, for at most
// a fifth of a second (a terminal whose output is stopped gets what it takes). Safe to call
// more than once.
void tty_restore();
// Writes all of bytes to fd, as the front end draws. False when the terminal is gone, or when
// a termination signal came while the write waited (a terminal whose output is stopped):
// the caller then ends the program by it (tty_take_events).
bool tty_write(int fd, std::string_view bytes);
// An async-signal-safe routine that silences the sound, run whenever the terminal is given
// back from a signal handler (a stop, a crash, a second termination request).
void tty_set_hush(void (*hush)() noexcept);
// The read end of the signal pipe, for poll().
int tty_signal_fd();
// Takes what the signals since the last call asked for.
TtyEvents tty_take_events();
// Gives the terminal back and ends the process by the signal, with its default action, so the
// parent sees how the program ended. A second termination signal while the first waits for
// the program's next step ends it the same way from the handler.
[[noreturn]] void tty_die_by(int signal_number);
// The terminal's size in cells, 0 x 0 if it does not tell.
void tty_size(int fd, int& rows, int& cols);

}  // namespace pc
