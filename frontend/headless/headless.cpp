// The headless front end: a virtual clock, a key script, logs of what the program did.
#include "frontend/headless/headless.h"

#include <cstdint>
#include <string_view>

namespace pc {
namespace {

// Whether a row of the screen holds the text, NUL cells read as blanks as screen_text reads
// them. For plain ASCII the cells' own bytes are the text: this runs at every key wait of a
// whole-run fuzzer, where the screen's text in UTF-8 would cost more than the run.
bool shows_ascii(const VideoState& video, std::string_view text) {
  for (int row = 0; row < screen_rows; ++row) {
    char line[screen_cols];
    for (int col = 0; col < screen_cols; ++col) {
      const std::uint8_t c = video.ch(row, col);
      line[col] = c == 0 ? ' ' : static_cast<char>(c);
    }
    if (std::string_view(line, screen_cols).find(text) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

Headless::Headless() : start_ns_(civil_ms(2026, 1, 5, 12, 0, 0) * ns_per_ms), now_ns_(start_ns_) {}

void Headless::set_clock(std::int64_t civil_time_ms) { start_ns_ = now_ns_ = civil_time_ms * ns_per_ms; }

void Headless::add_keys(std::string_view bytes) {
  for (const char ch : bytes) keys_.push_back(Key{static_cast<std::uint8_t>(ch), 0});
}

void Headless::add_key(Key key) { keys_.push_back(key); }

void Headless::add_keys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void Headless::press_key(Key key) { pressed_.push_back(key); }

void Headless::show(const VideoState& video) {
  ++shows_;
  shown_ = video;
}

Key Headless::wait_key() {
  ++key_waits_;
  if (on_key_wait) on_key_wait(shown_);  // the program shows its screen before every key wait
  std::deque<Key>& from = pressed_.empty() ? keys_ : pressed_;
  if (from.empty()) throw NoKeysLeft{};
  const Key key = from.front();
  from.pop_front();
  return key;
}

void Headless::answer_every_wait(std::string dialog_answer, int most_waits) {
  on_key_wait = [this, answer = std::move(dialog_answer), most_waits](const VideoState& video) {
    if (key_waits_ > most_waits) return;
    if (shows_ascii(video, "new data filename")) add_keys(answer);
    else add_key(Key{' ', 0});
  };
}

bool Headless::key_waiting() { return !pressed_.empty(); }

std::int64_t Headless::clock_ms() { return now_ms(); }

std::int64_t Headless::monotonic_ns() { return now_ns_; }

void Headless::sleep_until_ns(std::int64_t deadline_ns) {
  if (deadline_ns > now_ns_) now_ns_ = deadline_ns;
}

void Headless::speaker(std::uint16_t divisor) {
  if (log_tones_) tones_.push_back(ToneEvent{elapsed_ms(), divisor});
}

void Headless::bell() { ++bells_; }

void Headless::stream_output(Stream stream, const char* bytes, std::size_t count) {
  (stream == Stream::err ? err_ : out_).append(bytes, count);
}

}  // namespace pc
