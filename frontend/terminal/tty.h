// The terminal lent to the program: its modes as found, raw mode while the program runs, and
// the way back on every way out. Signals are caught here: a termination signal, a resize and
// a resume are reported through a pipe that the front end polls (so the front end can end
// the program cleanly between its steps); a stop request gives the terminal back at once,
// stops, and takes it again on resume.
#pragma once

#include <string>

namespace pc {

// What a signal asked for.
struct TtyEvents {
  int terminate = 0;     // a signal whose default ends the process (SIGINT, SIGTERM, SIGHUP,
                         // SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                         // SIGXFSZ, SIGPIPE), 0: none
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
// Writes the restore bytes and puts the saved modes back. Safe to call more than once.
void tty_restore();
// An async-signal-safe routine that silences the sound, run whenever the terminal is given
// back from a signal handler (a stop, a crash, a second termination request).
void tty_set_hush(void (*hush)() noexcept);
// The read end of the signal pipe, for poll().
int tty_signal_fd();
// Takes what the signals since the last call asked for.
TtyEvents tty_take_events();
// Gives the terminal back and ends the process by the signal, with its default action, so the
// parent sees how the program ended.
[[noreturn]] void tty_die_by(int signal_number);
// The terminal's size in cells, 0 x 0 if it does not tell.
void tty_size(int fd, int& rows, int& cols);

}  // namespace pc
