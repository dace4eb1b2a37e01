// The headless front end of the whole-run fuzzers: the screen is copied only when a key wait
// looks at it, not at every show. A tune or a teletype line shows the screen before each of its
// thousands of waits, and copying it each time took a fifth of a whole run. The program shows
// its screen just before every key wait, so the screen it handed over last is then the one the
// wait is on; the platform's screen lives as long as the process, so the reference stays good.
#pragma once

#include "frontend/headless/headless.h"
#include "platform/video.h"

namespace {

class WholeRunFront : public pc::Headless {
 public:
  void show(const pc::VideoState& video) override { last_ = &video; }
  pc::Key wait_key() override {
    if (last_ != nullptr) pc::Headless::show(*last_);
    return pc::Headless::wait_key();
  }

 private:
  const pc::VideoState* last_ = nullptr;
};

}  // namespace
