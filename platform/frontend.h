// The one narrow interface through which the emulated PC reaches the world.
// A front end shows the screen, delivers keys, passes time, sounds the speaker,
// rings the bell and takes what the program writes to its standard streams.
// The terminal front end does this for a real tty; the headless one for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

struct VideoState;

// A key as the PC keyboard delivers it: a character byte, or 0 and a scan code.
struct Key {
  std::uint8_t ch = 0;    // 1-255 a plain key; 0 an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key (ch == 0)
  friend bool operator==(const Key&, const Key&) = default;
};

// The program's standard streams.
enum class Stream { out = 1, err = 2 };

// What the program is about to show or has just shown, as it marks it for a front end that
// writes the screen out as text for a reader; a front end that draws the screen ignores marks.
enum class Mark : std::uint8_t {
  title,         // the title window was drawn; the text is the data file's title
  prompt,        // a key prompt is about to be written
  prompt_done,   // its key has been read
  marquee,       // the text is about to run across a row as a marquee
  marquee_done,  // it has passed and the row is back as it was
  picture,       // a screen image was just read into screen memory
  used_up,       // the new-data-file dialog is about to ask: the data file (the text) is used up
  cannot_open,   // the same, because the data file (the text) cannot be opened
};

// The machine's one way to the world; the runner of the program hands one to pc::Machine.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The program is about to block (key wait, pause) or to end: make the screen visible.
  virtual void show(const VideoState& video) = 0;
  // Blocks until a key is pressed and returns it.
  virtual Key wait_key() = 0;
  // True while a key is waiting to be read; never blocks.
  virtual bool key_waiting() = 0;
  // Local civil time in milliseconds since 1970-01-01 00:00:00 (time zone already applied).
  virtual std::int64_t clock_ms() = 0;
  // A clock that only moves forward, in nanoseconds from any start (real or virtual).
  virtual std::int64_t monotonic_ns() = 0;
  // Returns once monotonic_ns() has reached deadline_ns (at once when it already has): every
  // wait of the program is an absolute deadline, so no error builds up over many of them.
  virtual void sleep_until_ns(std::int64_t deadline_ns) = 0;
  // The speaker: the timer divisor of the square wave (1193181 / divisor Hz), 0 for silence.
  virtual void speaker(std::uint16_t divisor) = 0;
  // The console bell.
  virtual void bell() = 0;
  // Bytes the program wrote to one of its standard streams (they also appear on the
  // emulated screen, teletype fashion; a front end may forward them to a redirected stream).
  virtual void stream_output(Stream stream, const char* bytes, std::size_t count) = 0;
  // The machine is being switched off with this screen, as the program left it. Its state
  // goes with it: a front end that still draws afterwards keeps its own copy.
  virtual void power_off(const VideoState& /*video*/) {}
  // A real pause of ms milliseconds while the program waits for another process (a lock it
  // holds): no virtual clock can move that on. A front end may end the program meanwhile, as
  // a signal asks; this one merely sleeps (defined in platform/file_lock.cpp).
  virtual void pause_for_others(int ms);
  // The program marks what the screen, as it stands now, is about to show or has shown.
  virtual void mark(Mark /*what*/, std::string_view /*text*/, const VideoState& /*video*/) {}
};

}  // namespace pc
