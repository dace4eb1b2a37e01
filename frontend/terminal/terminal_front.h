// The terminal front end: the emulated PC on a real tty. The terminal is taken only when the
// program first needs it (a key, a wait, a tone, or a screen that stays at the end); a run
// that ends before that leaves it alone and its messages come out as plain lines. The screen
// is drawn in the terminal's main screen (what a run leaves stays there, and the shell goes on
// at the cursor), keys are read in raw mode through the key parser, waits sleep, the speaker
// sounds through the sound card where there is one, and the terminal is given back on every
// way out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/terminal/check.h"
#include "frontend/terminal/key_parser.h"
#include "frontend/terminal/renderer.h"
#include "platform/frontend.h"
#include "platform/video.h"

namespace pc {

class SpeakerOutput;

// The delay after a lone ESC before it is taken as the Escape key.
inline constexpr int escape_delay_ms = 50;
// The PC's text blink: about 1.9 Hz, each phase 16 frames of 60.
inline constexpr int blink_phase_ms = 267;

// The local civil time now in milliseconds since 1970-01-01 00:00:00, the time zone applied:
// the clock a run on this machine reads.
std::int64_t local_time_ms();

// The front end of a real terminal: the screen drawn through the renderer, keys read from the
// terminal, real time, the speaker, and the terminal given back on every way out.
class TerminalFrontEnd : public FrontEnd {
 public:
  explicit TerminalFrontEnd(TerminalSetup setup);
  ~TerminalFrontEnd() override;  // finish()
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // Gets ready to take the terminal (its modes saved, the signal handlers installed) without
  // touching it. False, with error, when the terminal has no modes.
  bool start(std::string& error);
  // With the terminal taken: draws the last screen it was given (shown, or handed over as the
  // machine was switched off) a last time, its blanks on the PC's black in the terminal's own
  // colours (Renderer::leave), leaves the terminal's cursor on the emulated cursor's row or
  // below what stays, and gives the terminal back. A run that never took it and left on the screen only
  // what it wrote to its streams ends without touching it: that text goes to a standard error
  // that is the terminal as plain lines (code page 437 as UTF-8, no control sequences); any
  // other screen takes the terminal now, to stay. Silences the speaker, then ends the process
  // by a termination signal that came meanwhile. Safe to call twice.
  void finish();
  // Whether the terminal was taken (raw mode, the old screen scrolled away, drawn on).
  bool took_terminal() const { return taken_; }

  // FrontEnd
  void show(const VideoState& video) override;
  Key wait_key() override;
  bool key_waiting() override;
  std::int64_t clock_ms() override;
  std::int64_t monotonic_ns() override;
  void sleep_until_ns(std::int64_t deadline_ns) override;
  void speaker(std::uint16_t divisor) override;
  void bell() override;
  void stream_output(Stream stream, const char* bytes, std::size_t count) override;
  void power_off(const VideoState& video) override;
  // Sleeps, woken by a signal: a termination signal ends the program at once (the terminal
  // given back first if it was taken).
  void pause_for_others(int ms) override;

  // Everything the program wrote to its standard error.
  const std::string& error_text() const { return error_text_; }
  // The screen the run left (blank before the machine first showed one).
  const VideoState& last_screen() const { return last_; }

 private:
  void take();
  void arm_restore();
  // Takes the terminal for a key, a wait, a tone or the bell, and draws the screen so far.
  void need_terminal();
  void flush();
  void send(const std::string& bytes);
  bool only_stream_text() const;
  void write_plain_lines(const std::string& text) const;
  void handle_signals();
  [[noreturn]] void die_by(int signal_number);
  void read_input(bool wait, int timeout_ms);
  void resolve_escape_if_due();
  void take_screen(const VideoState& video);
  bool screen_blinks() const;
  int next_blink_ms() const;
  void blink_if_due();

  TerminalSetup setup_;
  Renderer renderer_;
  KeyParser parser_;
  std::vector<Key> keys_;
  std::size_t next_key_ = 0;
  VideoState last_{};
  bool have_screen_ = false;
  bool blinks_ = false;  // the screen given has blinking cells and the renderer blinks them
  bool started_ = false;
  bool taken_ = false;
  bool finished_ = false;
  std::int64_t escape_since_ms_ = 0;  // monotonic time the held bytes came
  std::int64_t blink_flip_ms_ = 0;    // monotonic time of the next blink phase
  bool blink_visible_ = true;
  std::string error_text_;
  std::string stream_text_;  // both streams, in the order written
  std::unique_ptr<SpeakerOutput> speaker_;
};

}  // namespace pc
