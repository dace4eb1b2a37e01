// The terminal front end: drawing at every block, keys through the parser, real waits.
#include "frontend/terminal/terminal_front.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "frontend/terminal/speaker_output.h"
#include "frontend/terminal/term_caps.h"
#include "frontend/terminal/tty.h"
#include "platform/cp437.h"
#include "platform/output_file.h"

namespace pc {
namespace {

constexpr std::int64_t ns_per_ms = 1'000'000;
constexpr std::int64_t ns_per_s = 1'000'000'000;

std::int64_t monotonic_now_ns() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * ns_per_s + now.tv_nsec;
}

std::int64_t monotonic_ms() { return monotonic_now_ns() / ns_per_ms; }

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(TerminalSetup setup)
    : setup_(std::move(setup)),
      renderer_(setup_.caps, setup_.options),
      parser_(setup_.options.utf8),
      speaker_(std::make_unique<SpeakerOutput>()) {
  renderer_.resize(setup_.rows, setup_.cols);
  for (const TermCaps::KeyCap& k : setup_.caps.key_caps) parser_.add_sequence(k.seq, k.key);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  if (started_ && !finished_) finish();
}

// What a stop or a signal writes as it gives the terminal back: the terminal's own look, and
// the cursor below the screen, so that the shell's words come below what the program showed.
void TerminalFrontEnd::arm_restore() {
  tty_set_restore_bytes(renderer_.restore_bytes() + renderer_.below_screen_bytes());
}

bool TerminalFrontEnd::start(std::string& error) {
  arm_restore();
  tty_set_hush(&SpeakerOutput::hush);
  if (!tty_prepare(setup_.in_fd, error, setup_.out_fd)) return false;
  started_ = true;
  return true;
}

void TerminalFrontEnd::take() {
  if (taken_ || !started_ || finished_) return;
  taken_ = true;
  tty_take();
  // Scroll what the terminal showed up into its history, then draw from a cleared screen.
  std::string out = padded(setup_.caps, tparm2(setup_.caps.cup, setup_.rows - 1, 0));
  const std::string ind = setup_.caps.ind.empty() ? std::string("\n") : padded(setup_.caps, setup_.caps.ind);
  for (int i = 0; i < setup_.rows; ++i) out += ind;
  send(out);
  renderer_.invalidate();
}

void TerminalFrontEnd::need_terminal() {
  if (taken_) return;
  take();
  flush();  // the screen so far
}

void TerminalFrontEnd::finish() {
  if (!started_ || finished_) return;
  if (!taken_ && have_screen_ && !only_stream_text()) take();  // the run's screen stays
  const bool plain = !taken_;
  finished_ = true;
  speaker_->stop();
  if (taken_ && have_screen_) {
    renderer_.set_blink_visible(true);  // what stays on the screen shows its blinking text
    send(renderer_.leave(last_));
  }
  tty_set_restore_bytes(renderer_.restore_bytes());  // the cursor stays where the last frame left it
  tty_restore();
  if (plain) write_plain_lines(stream_text_);
  const TtyEvents events = tty_take_events();
  if (events.terminate != 0) tty_die_by(events.terminate);
}

// A write that a termination signal cut short (the terminal's output stopped) ends the program
// by that signal; one that failed otherwise means the terminal is gone.
void TerminalFrontEnd::send(const std::string& bytes) {
  if (tty_write(setup_.out_fd, bytes)) return;
  const int asked = tty_take_events().terminate;
  die_by(asked != 0 ? asked : SIGHUP);
}

void TerminalFrontEnd::die_by(int signal_number) {
  speaker_->stop();
  tty_die_by(signal_number);
}

void TerminalFrontEnd::flush() {
  if (!have_screen_ || !taken_) return;
  renderer_.set_blink_visible(blink_visible_);
  send(renderer_.frame(last_));
  // Padding that a terminal without a pad character needs as time.
  if (const int delay = renderer_.take_delay_ms(); delay > 0) {
    ::tcdrain(setup_.out_fd);
    ::poll(nullptr, 0, delay);
  }
}

// Whether each row of the screen that shows anything shows text the program wrote to its
// streams, in the screen's one attribute: nothing was drawn but the streams' teletype.
bool TerminalFrontEnd::only_stream_text() const {
  const std::uint8_t attr = last_.attr(0, 0);
  for (int row = 0; row < screen_rows; ++row) {
    std::string text;
    for (int col = 0; col < screen_cols; ++col) {
      if (last_.attr(row, col) != attr) return false;
      text += static_cast<char>(last_.ch(row, col) == 0 ? ' ' : last_.ch(row, col));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty() && stream_text_.find(text) == std::string::npos) return false;
  }
  return true;
}

// The text as plain lines on a standard error that is the terminal (a redirected one has had
// it already): no empty lines, carriage returns and bells dropped, code page 437 in the
// locale's characters.
void TerminalFrontEnd::write_plain_lines(const std::string& text) const {
  if (!setup_.err_is_terminal) return;
  // (A signal that cuts it short ends the program after it.)
  tty_write(setup_.err_fd, cp437_lines(text, setup_.options.utf8));
}

// The machine's state ends with it; the screen it left is drawn once more by finish.
void TerminalFrontEnd::power_off(const VideoState& video) { take_screen(video); }

void TerminalFrontEnd::pause_for_others(int ms) {
  pollfd fd{tty_signal_fd(), POLLIN, 0};
  if (::poll(&fd, 1, ms) != 0) handle_signals();
}

void TerminalFrontEnd::show(const VideoState& video) {
  take_screen(video);
  handle_signals();
  flush();  // once the terminal is taken
}

void TerminalFrontEnd::handle_signals() {
  const TtyEvents events = tty_take_events();
  if (events.terminate != 0) die_by(events.terminate);
  // A stopped program hears of no resize: after a resume the size is asked again.
  if (events.resized || events.resumed) {
    int rows = 0, cols = 0;
    tty_size(setup_.out_fd, rows, cols);
    if (rows > 0 && cols > 0) {
      setup_.rows = rows;
      setup_.cols = cols;
    }
    renderer_.resize(setup_.rows, setup_.cols);
    arm_restore();
  }
  if (events.resumed) {
    renderer_.invalidate();
    speaker_->stop();  // the stop hushed the sound; the next tone opens the device afresh
  }
  if (events.resized || events.resumed) flush();
}

bool TerminalFrontEnd::screen_blinks() const { return blinks_; }

// Worked out once per screen given, not at every wake of a wait.
void TerminalFrontEnd::take_screen(const VideoState& video) {
  last_ = video;
  have_screen_ = true;
  blinks_ = false;
  if (!renderer_.own_blink()) return;
  for (int i = 1; i < screen_bytes && !blinks_; i += 2)
    blinks_ = (video.memory[static_cast<std::size_t>(i)] & 0x80) != 0;
}

int TerminalFrontEnd::next_blink_ms() const {
  if (!screen_blinks()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, blink_flip_ms_ - monotonic_ms()));
}

void TerminalFrontEnd::blink_if_due() {
  if (!screen_blinks()) return;
  const std::int64_t now = monotonic_ms();
  if (now < blink_flip_ms_) return;
  blink_visible_ = !blink_visible_;
  blink_flip_ms_ = now + blink_phase_ms;
  flush();
}

// Waits for input (or a signal) up to timeout_ms (-1: no limit) and feeds what came.
void TerminalFrontEnd::read_input(bool wait, int timeout_ms) {
  std::array<pollfd, 2> fds = {{{setup_.in_fd, POLLIN, 0}, {tty_signal_fd(), POLLIN, 0}}};
  const int ready = ::poll(fds.data(), fds.size(), wait ? timeout_ms : 0);
  if (ready < 0 && errno != EINTR) die_by(SIGHUP);
  // Every signal writes to the signal pipe: with nothing there, there is nothing to take.
  if (ready < 0 || fds[1].revents != 0) handle_signals();
  if (ready <= 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(setup_.in_fd, bytes.data(), bytes.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) die_by(SIGHUP);  // end of input: the terminal hung up
  parser_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(n)), keys_);
  if (parser_.pending()) escape_since_ms_ = monotonic_ms();
}

void TerminalFrontEnd::resolve_escape_if_due() {
  if (parser_.pending() && monotonic_ms() - escape_since_ms_ >= escape_delay_ms) parser_.timeout(keys_);
}

Key TerminalFrontEnd::wait_key() {
  need_terminal();
  while (next_key_ >= keys_.size()) {
    keys_.clear();
    next_key_ = 0;
    int timeout = next_blink_ms();
    if (parser_.pending()) {
      const int escape_left =
          static_cast<int>(std::max<std::int64_t>(0, escape_since_ms_ + escape_delay_ms - monotonic_ms()));
      timeout = timeout < 0 ? escape_left : std::min(timeout, escape_left);
    }
    read_input(true, timeout);
    resolve_escape_if_due();
    blink_if_due();
  }
  return keys_[next_key_++];
}

bool TerminalFrontEnd::key_waiting() {
  need_terminal();
  if (next_key_ < keys_.size()) return true;
  read_input(false, 0);
  resolve_escape_if_due();
  return next_key_ < keys_.size();
}

std::int64_t TerminalFrontEnd::clock_ms() { return local_time_ms(); }

std::int64_t local_time_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return (static_cast<std::int64_t>(now.tv_sec) + local.tm_gmtoff) * 1000 + now.tv_nsec / 1'000'000;
}

std::int64_t TerminalFrontEnd::monotonic_ns() { return monotonic_now_ns(); }

// Sleeps to the nanosecond (ppoll), waking early only for a signal or a blink phase; each
// round asks the clock afresh, so an early wake costs nothing of the deadline.
void TerminalFrontEnd::sleep_until_ns(std::int64_t deadline_ns) {
  need_terminal();
  for (std::int64_t now = monotonic_now_ns(); now < deadline_ns; now = monotonic_now_ns()) {
    std::int64_t timeout = deadline_ns - now;
    const int blink = next_blink_ms();
    if (blink >= 0) timeout = std::min(timeout, std::int64_t{blink} * ns_per_ms);
    const timespec wait{static_cast<time_t>(timeout / ns_per_s), static_cast<long>(timeout % ns_per_s)};
    pollfd fd{tty_signal_fd(), POLLIN, 0};
    if (::ppoll(&fd, 1, &wait, nullptr) != 0) handle_signals();  // a signal came
    blink_if_due();
  }
}

void TerminalFrontEnd::speaker(std::uint16_t divisor) {
  if (divisor != 0) need_terminal();
  speaker_->set_divisor(divisor);
}

void TerminalFrontEnd::bell() {
  need_terminal();
  renderer_.ring_bell();
}

void TerminalFrontEnd::stream_output(Stream stream, const char* bytes, std::size_t count) {
  // On the terminal the bytes show on the emulated screen; a redirected standard error keeps them.
  stream_text_.append(bytes, count);
  if (stream != Stream::err) return;
  error_text_.append(bytes, count);
  if (!setup_.err_is_terminal) write_all(setup_.err_fd, std::string(bytes, count));
}

}  // namespace pc
