// The headless front end: screen memory only, scripted keys, virtual time, a tone log and
// captured streams. Used by the tests, kestravo-sim and the benchmarks. Nothing here sleeps
// for real: a wait advances the virtual clock at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"  // the civil times set_clock takes (pc::civil_ms)
#include "platform/frontend.h"
#include "platform/speaker.h"  // ToneEvent: the tone log holds virtual ms
#include "platform/video.h"

namespace pc {

// A key was awaited and the script had none left: the headless run ends here.
struct NoKeysLeft {};

// The front end of tests and tools: a virtual clock that every wait moves at once, a key
// script, the screens shown, the tones played and the streams written, all kept for reading.
class Headless : public FrontEnd {
 public:
  Headless();  // the virtual clock starts at 2026-01-05 12:00:00.00

  // Setting up.
  void set_clock(std::int64_t civil_time_ms);
  // The key script: each key is pressed when the program next waits for a key, so nothing
  // that only looks whether a key is waiting (a marquee) sees it.
  void add_keys(std::string_view bytes);  // plain key bytes, one key each
  void add_key(Key key);
  void add_keys(const std::vector<Key>& keys);
  // A key pressed now: it waits in the keyboard buffer, ahead of the script.
  void press_key(Key key);
  // Called at every key wait, before the key is taken (or NoKeysLeft is thrown).
  std::function<void(const VideoState&)> on_key_wait;
  // Sets on_key_wait to answer a whole presentation as a reader would: a space at every prompt,
  // and dialog_answer (a name and "\r") when the new-data-file dialog asks. After most_waits
  // waits it answers no more, so a run that keeps asking ends for want of keys.
  void answer_every_wait(std::string dialog_answer, int most_waits = std::numeric_limits<int>::max());
  // Whether the speaker's changes go to the tone log (they do unless turned off). A fuzzer that
  // never reads the log turns it off: a long tune can log millions of them.
  void log_tones(bool on) { log_tones_ = on; }

  // What happened.
  std::int64_t elapsed_ms() const { return (now_ns_ - start_ns_) / ns_per_ms; }
  std::int64_t now_ms() const { return now_ns_ / ns_per_ms; }
  const std::vector<ToneEvent>& tones() const { return tones_; }
  const std::string& out_text() const { return out_; }
  const std::string& err_text() const { return err_; }
  int bells() const { return bells_; }
  int key_waits() const { return key_waits_; }
  std::size_t keys_left() const { return keys_.size() + pressed_.size(); }
  int shows() const { return shows_; }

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

 private:
  static constexpr std::int64_t ns_per_ms = 1'000'000;
  // One virtual clock serves as both the civil and the monotonic one (a test that sets it
  // back sets both back); it moves only by waits.
  std::int64_t start_ns_;
  std::int64_t now_ns_;
  std::deque<Key> keys_;     // the script
  std::deque<Key> pressed_;  // the keyboard buffer
  std::vector<ToneEvent> tones_;
  bool log_tones_ = true;
  std::string out_, err_;
  int bells_ = 0;
  int key_waits_ = 0;
  int shows_ = 0;
  VideoState shown_{};  // the screen last shown: the platform's own state is not the front end's to read
};

}  // namespace pc
