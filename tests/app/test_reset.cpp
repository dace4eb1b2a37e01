// One reset puts every part of a run back: switching a machine on (or off) leaves nothing of the
// run before it in the screen manager, the run's state or the image folder, with no runner
// calling a reset of its own.
#include <gtest/gtest.h>

#include <cstring>

#include "app/run_state.h"
#include "frontend/headless/headless.h"
#include "platform/machine.h"
#include "screen/image.h"
#include "screen/window.h"
#include "screen/window_info.h"

namespace {

// A run that leaves something in every part above the platform.
void leave_traces() {
  wndo_init();
  std::int16_t n = -1;
  open_wndo(&n, 5, 5, 10, 40);
  err_hook(7);
  image_dir = "pictures";
  prog_dir = "/somewhere/";
  cfg_path = "/somewhere/KESTRAVO.CFG";
  sound_on = 0;
  advance = 1;
  std::strcpy(file_title, "Old title");
}

void expect_fresh() {
  EXPECT_EQ(wsd, nullptr);
  EXPECT_EQ(get_curr_wid(), -1);
  EXPECT_EQ(err_hook_calls(), 0);
  EXPECT_EQ(wid_table[0], -1);
  EXPECT_EQ(image_dir, "");
  EXPECT_EQ(prog_dir, "");
  EXPECT_EQ(cfg_path, "");
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(advance, 0);
  EXPECT_STREQ(file_title, "");
}

TEST(ResetTest, SwitchingOnPutsEveryPartBack) {
  pc::Headless front;
  {
    pc::Machine machine(front);
    leave_traces();
  }
  expect_fresh();  // switched off, the machine put them back
  err_hook(3);     // what a runner may leave between two machines
  image_dir = "pictures";
  prog_dir = "/elsewhere/";
  sound_on = 0;
  pc::Machine machine(front);
  expect_fresh();  // and switched on, too
}

}  // namespace
