#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

using DeviceTest = PlatformTest;

TEST_F(DeviceTest, ExtendedKeyReadsAsZeroThenItsScanCode) {
  front->add_key({'a', 0});
  front->add_key({0, 71});
  front->add_key({13, 0});
  EXPECT_FALSE(key_ready());  // a scripted key is pressed only when the program waits for one
  EXPECT_EQ(key_read(), 'a');
  EXPECT_EQ(key_read(), 0);
  EXPECT_TRUE(key_ready());  // the scan code is still waiting
  EXPECT_EQ(key_read(), 71);
  EXPECT_EQ(key_read(), 13);
  EXPECT_FALSE(key_ready());
  EXPECT_EQ(front->key_waits(), 3);  // the scan code needed no second wait
  EXPECT_THROW(key_read(), pc::NoKeysLeft);
  front->press_key({'q', 0});  // a key pressed now waits in the buffer
  EXPECT_TRUE(key_ready());
  EXPECT_EQ(key_read(), 'q');
}

TEST_F(DeviceTest, KeyWaitShowsTheScreenFirst) {
  front->add_keys("x");
  const int before = front->shows();
  key_read();
  EXPECT_EQ(front->shows(), before + 1);
}

TEST_F(DeviceTest, ToneOnIgnoresLowFrequenciesAndSetsTheDivisor) {
  tone_on(18);
  EXPECT_EQ(pc::speaker_divisor(), 0);
  EXPECT_TRUE(front->tones().empty());
  tone_on(19);
  EXPECT_EQ(pc::speaker_divisor(), 1193181 / 19);
  wait_ms(5);
  tone_on(18);  // the tone already sounding goes on
  EXPECT_EQ(pc::speaker_divisor(), 1193181 / 19);
  tone_on(440);
  EXPECT_EQ(pc::speaker_divisor(), 2711);
  EXPECT_NEAR(pc::divisor_hz(2711), 440.13, 0.01);
  wait_ms(25);
  tone_off();
  tone_off();  // silence stays silence: no second change
  const std::vector<pc::ToneEvent> expected = {{0, 62799}, {5, 2711}, {30, 0}};
  EXPECT_EQ(front->tones(), expected);
}

TEST_F(DeviceTest, BackToBackTonesEachGetTheFixedShortLength) {
  for (std::uint16_t f = 1400; f > 1397; --f) tone_on(f);
  tone_off();
  const auto& t = front->tones();
  ASSERT_EQ(t.size(), 4u);
  for (std::size_t i = 0; i < t.size(); ++i)
    EXPECT_EQ(t[i].at_ms, static_cast<std::int64_t>(i * pc::back_to_back_tone_ms));
  EXPECT_EQ(front->elapsed_ms(), 3);
}

TEST_F(DeviceTest, ClockSetBackBetweenTonesDoesNotHoldTheSpeaker) {
  tone_on(440);
  front->set_clock(front->now_ms() - 3'600'000);  // local time falls back an hour (summer time ends)
  const std::int64_t before = front->now_ms();
  tone_on(880);
  tone_off();
  EXPECT_LE(front->now_ms() - before, static_cast<std::int64_t>(2 * pc::back_to_back_tone_ms));
}

TEST_F(DeviceTest, DateAndTimeComeFromTheClock) {
  front->set_clock(pc::civil_ms(2024, 2, 29, 23, 59, 58, 95));
  const DosDate d = get_date();
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 29);
  const DosTime t = get_time();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 58);
  EXPECT_EQ(t.hundredths, 95);
  EXPECT_EQ(time_now(), 1709251198);
  wait_ms(2100);
  EXPECT_EQ(get_date().month, 3);
  EXPECT_EQ(get_date().day, 1);
}

TEST_F(DeviceTest, WaitSecsFollowsTheHundredthsRule) {
  struct Case {
    int start_hundredths;
    int end_hundredths;  // of the next second
  };
  for (const Case c : {Case{95, 90}, Case{91, 90}, Case{90, 90}, Case{30, 30}, Case{0, 0}}) {
    front->set_clock(pc::civil_ms(2026, 3, 1, 10, 0, 5, c.start_hundredths));
    wait_secs(1);
    const DosTime t = get_time();
    EXPECT_EQ(t.second, 6) << c.start_hundredths;
    EXPECT_EQ(t.hundredths, c.end_hundredths) << c.start_hundredths;
  }
  front->set_clock(pc::civil_ms(2026, 3, 1, 10, 0, 5, 40));
  wait_secs(3);
  EXPECT_EQ(front->elapsed_ms(), 3000);
}

TEST_F(DeviceTest, RandomSequence) {
  rand_seed(0);
  EXPECT_EQ(rand_next(), 0);
  EXPECT_EQ(rand_next(), 346);
  EXPECT_EQ(rand_next(), 130);
  rand_seed(12345);
  for (int i = 0; i < 1000; ++i) {
    const int r = rand_next();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

TEST_F(DeviceTest, ExitRunsRoutinesOnceLastFirstAndCarriesTheStatus) {
  static std::string order;
  order.clear();
  dos_atexit([] { order += "a"; });
  dos_atexit([] { order += "b"; });
  tone_on(440);
  try {
    dos_exit(16);
    FAIL() << "dos_exit returned";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.status, 16);
  }
  dos_run_exit_routines();
  EXPECT_EQ(order, "ba");
  EXPECT_EQ(pc::speaker_divisor(), 0);  // a tone never outlives the program
}

TEST_F(DeviceTest, HeapLimitMakesAllocationFailAndPowerOffReclaims) {
  power_on({.heap_bytes = 100});
  void* a = dos_alloc(60);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(dos_alloc(41), nullptr);
  void* b = dos_alloc(40);
  EXPECT_NE(b, nullptr);
  dos_free(a);
  EXPECT_NE(dos_alloc(60), nullptr);
  // The rest is left allocated: switching the machine off gives it back (the leak checker agrees).
}

// A front end on which the program's own work takes time: each show (a frame drawn) and each
// speaker change (a first tone opening the sound device) moves the virtual clock on.
class WorkingFront : public pc::Headless {
 public:
  static constexpr std::int64_t show_ns = 700'000;
  static constexpr std::int64_t speaker_ns = 300'000;
  void show(const pc::VideoState& video) override {
    Headless::show(video);
    sleep_until_ns(monotonic_ns() + show_ns);
  }
  void speaker(std::uint16_t divisor) override {
    sleep_until_ns(monotonic_ns() + speaker_ns);
    Headless::speaker(divisor);
  }
};

using DeadlineWaitTest = kt::MachineTest<WorkingFront>;

struct ScheduleCase {
  const char* name;
  std::function<void()> run;
  std::int64_t elapsed_ns;  // from the start to the end of run
};

// Every wait ends at a deadline counted from the last one, so the work between waits is not
// added to each: a marquee, a tune or a sweep keeps its nominal length. A key wait, whose
// length is the user's, starts the count afresh, and a tone lasts from when it sounded.
TEST_F(DeadlineWaitTest, WorkBetweenWaitsIsNotAddedToThem) {
  constexpr std::int64_t ms = 1'000'000;
  constexpr std::int64_t show = WorkingFront::show_ns;
  constexpr std::int64_t tone = WorkingFront::speaker_ns;
  const std::vector<ScheduleCase> cases = {
      {"ten marquee steps",
       [] {
         for (int i = 0; i < 10; ++i) wait_ms(60);
       },
       show + 600 * ms},
      {"a key wait between two waits",
       [] {
         wait_ms(60);
         key_read();
         wait_ms(60);
       },
       3 * show + 120 * ms},
      {"a sweep's 100 back-to-back tones",
       [] {
         for (std::uint16_t f = 1400; f > 1300; --f) tone_on(f);
         tone_off();
       },
       tone + 100 * ms + tone},
      {"two tones of 300 ms",
       [] {
         tone_on(600);
         wait_ms(300);
         tone_on(440);
         wait_ms(300);
         tone_off();
       },
       3 * tone + 600 * ms}  // each tone counts from when it sounded; the frames are absorbed,
  };
  kt::each_case(cases, [&](const ScheduleCase& c) {
    switch_on();
    front->add_keys("x");
    const std::int64_t start = front->monotonic_ns();
    c.run();
    EXPECT_EQ(front->monotonic_ns() - start, c.elapsed_ns) << c.name;
  });
}

TEST_F(DeadlineWaitTest, AToneAfterAWaitLastsItsWholeLength) {
  wait_ms(100);
  tone_on(880);  // the speaker takes its time: the 25 ms count from when it sounds
  wait_ms(25);
  tone_off();
  const auto& t = front->tones();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].at_ms - t[0].at_ms, 25);
}

using DeadlineTest = kt::MachineTest<pc::Headless>;

// A wait counts from the last deadline only when the program comes back to wait less than one
// wait's length after it; from exactly one length on it counts from now.
TEST_F(DeadlineTest, AWaitCountsFromTheLastDeadlineUpToOneWaitsLength) {
  constexpr std::int64_t ms = 1'000'000;
  struct Case {
    const char* label;
    std::int64_t work_ns;  // between the first wait's deadline and the second wait
    std::int64_t ends_ns;  // when the second wait ends, after the first deadline
  };
  const Case cases[] = {
      {"no work", 0, 100 * ms},
      {"a nanosecond short of one wait", 100 * ms - 1, 100 * ms},
      {"exactly one wait", 100 * ms, 200 * ms},
      {"a nanosecond more", 100 * ms + 1, 200 * ms + 1},
  };
  kt::each_case(cases, [&](const Case& c) {
    switch_on();
    wait_ms(100);
    const std::int64_t deadline = front->monotonic_ns();
    front->sleep_until_ns(deadline + c.work_ns);
    wait_ms(100);
    EXPECT_EQ(front->monotonic_ns() - deadline, c.ends_ns);
  });
}

// A deadline already past returns at once and leaves the clock where it is: time never runs
// back, and a wait that comes late is not made up for later.
TEST_F(DeadlineTest, ADeadlinePastLeavesTheClock) {
  constexpr std::int64_t ms = 1'000'000;
  wait_ms(100);
  const std::int64_t now = front->monotonic_ns();
  front->sleep_until_ns(now - 30 * ms);
  EXPECT_EQ(front->monotonic_ns(), now);
  front->sleep_until_ns(now);
  EXPECT_EQ(front->monotonic_ns(), now);
  front->sleep_until_ns(now + 1);
  EXPECT_EQ(front->monotonic_ns(), now + 1);
}

}  // namespace
