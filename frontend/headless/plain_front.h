// The headless front end of a plain run: the day's entry run as on a terminal, in virtual
// time, every wait answered at once, no sound, and what its windows showed kept as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/headless/headless.h"
#include "frontend/headless/plain_page.h"

namespace pc {

// Thrown by PlainFront when the new-data-file dialog is about to ask: nobody is there to
// answer it, so the run ends before the dialog shows or writes anything.
struct DialogNeeded {};

class PlainFront : public Headless {
 public:
  // What the run's windows showed, in the locale's characters (see PlainPage::text): the data
  // file's title line, then the entry. Empty when the run drew no title window (it ended
  // before its entry: "/O" on a day that already had a run, an error, the dialog at start).
  std::string text(bool utf8) const;
  // Why the run stopped at the dialog (Mark::used_up or Mark::cannot_open), with the data
  // file's name; nothing when it did not.
  std::optional<Mark> dialog() const { return dialog_; }
  const std::string& dialog_file() const { return dialog_file_; }

  // FrontEnd
  void show(const VideoState& video) override;
  Key wait_key() override;  // a space, at once: it answers every prompt and every key wait
  void speaker(std::uint16_t divisor) override;
  void bell() override;
  void mark(Mark what, std::string_view text, const VideoState& video) override;
  void power_off(const VideoState& video) override;

 private:
  PlainPage page_;
  std::string title_;
  bool titled_ = false;   // the title window was drawn: what follows is the entry
  bool passing_ = false;  // a prompt or a marquee is on: its screens are not the entry's text
  VideoState before_prompt_{};
  std::optional<Mark> dialog_;
  std::string dialog_file_;
};

}  // namespace pc
