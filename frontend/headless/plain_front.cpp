// The plain run's front end: the program's marks tell which screens are the entry's text.
#include "frontend/headless/plain_front.h"

#include <cstdint>

namespace pc {
namespace {

// Counted from the top of the screen: rows 0 to 3.
constexpr int title_rows = 4;  // the title window and its frame

}  // namespace

std::string PlainFront::text(bool utf8) const {
  if (!titled_) return "";
  PlainPage title;
  // The title goes through a page of its own to get the same cleaning and character conversion as
  // the entry.
  title.add_paragraph(title_);
  const std::string entry = page_.text(utf8);
  return title.text(utf8) + (entry.empty() ? "" : "\n" + entry);
}

void PlainFront::show(const VideoState& video) {
  Headless::show(video);
  // The base class still counts and keeps every screen; only the text page skips those of a prompt
  // or marquee.
  if (titled_ && !passing_) page_.look(video);
}

// Bypasses the scripted keys, so NoKeysLeft is never thrown from here.
Key PlainFront::wait_key() { return Key{' ', 0}; }

void PlainFront::speaker(std::uint16_t /*divisor*/) {}

void PlainFront::bell() {}

void PlainFront::mark(Mark what, std::string_view text, const VideoState& video) {
  const bool dialog = what == Mark::used_up || what == Mark::cannot_open;
  // Before the title only the title itself and the two dialog marks count.
  if (!titled_ && what != Mark::title && !dialog) return;
  switch (what) {
    case Mark::title:
      title_ = text;
      titled_ = true;
      // Must come before look, or the title window's rows would be taken for entry text.
      page_.leave_out_rows(video, 0, title_rows - 1);
      page_.look(video);
      break;
    case Mark::prompt:
      if (titled_) page_.look(video);
      // prompt_done compares the screen with this copy to find the cells the prompt drew.
      before_prompt_ = video;
      passing_ = true;
      break;
    case Mark::prompt_done:
      page_.leave_out_changes(before_prompt_, video);
      passing_ = false;
      break;
    case Mark::marquee:
      page_.look(video);
      // Puts the rows on screen ahead of the marquee's paragraph.
      page_.write_out();
      page_.add_paragraph(text);
      passing_ = true;
      break;
    case Mark::marquee_done: passing_ = false; break;
    case Mark::picture:
      // With every row left out, look sees a blank page and writes out the text the picture
      // replaced, so the captions follow it.
      page_.leave_out_rows(video, 0, screen_rows - 1);
      page_.look(video);
      page_.add_captions(video);
      break;
    case Mark::used_up:
    case Mark::cannot_open:
      if (titled_) {  // what the run showed before it is written out
        page_.look(video);
        page_.write_out();
      }
      // Set before the throw, so whoever catches it can ask dialog() for the reason.
      dialog_ = what;
      dialog_file_ = text;
      throw DialogNeeded{};
  }
}

void PlainFront::power_off(const VideoState& video) {
  if (!titled_ || dialog_) return;
  // look writes only rows about to be lost; the last screen loses none, so write_out has to
  // follow.
  page_.look(video);
  page_.write_out();
}

}  // namespace pc
