// Plain runs: the day's entry run on the plain front end and written out as text, the title
// line first, without frames, prompts or pictures; the day counted as on a terminal; the
// new-data-file dialog never shown, the configuration then left byte for byte as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontend/headless/plain_front.h"
#include "screen/image.h"
#include "tests/app/test_run_fixture.h"
#include "tests/support/table.h"

namespace {

struct PlainResult {
  int status = -1;
  bool dialog_needed = false;
  std::optional<pc::Mark> dialog;
  std::string dialog_file;
  std::string text;   // UTF-8
  std::string ascii;  // the same run's text with ASCII stand-ins
  std::string err;
};

// A heading, a frame of its own with a title, a teletype, a marquee over the text, a prompt
// in the middle and text after it: what each becomes in plain text.
constexpr const char* mixed_entry =
    "@ Tiny words: na\x8Bve tests\n@H one entry\n"
    " ^Bword^b   noun\n"
    "\n"
    " First line of text.\n"
    "@T[typed out]\n"
    "@M[12][runs across the row]\n"
    "@P[to go on... ]\n"
    " After the prompt, na\x8Bve.\n"
    " ~WND[1,16,6,19,40]~BRD[2]~TIT[ framed ]  inside the frame\n"
    "~CLS[1]^g[16,1] Last words.\n"
    "@@\n"
    " The next day's entry.\n"
    "@@\n";

class PlainTest : public RunTest {
 protected:
  PlainResult plain(int year, int month, int day, std::vector<std::string> switches = {}) {
    pc::PlainFront front;
    front.set_clock(pc::civil_ms(year, month, day, 10, 0, 0));
    std::vector<std::string> args{(dir / "kestravo").string()};
    args.insert(args.end(), switches.begin(), switches.end());
    PlainResult result;
    try {
      result.status = run_kestravo(front, args, run_config, images);
    } catch (const pc::DialogNeeded&) {
      result.dialog_needed = true;
    }
    result.dialog = front.dialog();
    result.dialog_file = front.dialog_file();
    result.text = front.text(true);
    result.ascii = front.text(false);
    result.err = front.err_text();
    return result;
  }

  std::string images;  // where the runs look for ~RIF's images (empty: the current directory)
};

TEST_F(PlainTest, AnEntryIsItsTitleLineAndTheTextItsWindowsShowed) {
  write_data("SAMPLE-A.DAY", mixed_entry);
  const PlainResult run = plain(2026, 3, 1, {"/Q"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.text,
            "Tiny words: naïve tests\n"
            "\n"
            " word   noun\n"
            "\n"
            " First line of text.\n"
            "typed out\n"
            "\n"
            "runs across the row\n"
            "\n"
            " After the prompt, naïve.\n"
            "\n"
            "      framed\n"
            "      inside the frame\n"
            "\n"
            "Last words.\n");
  EXPECT_EQ(run.err, "");
  // The run is the day's: the configuration moved on as a terminal run moves it.
  EXPECT_EQ(config().substr(0, 10), "20260301\r\n");
}

TEST_F(PlainTest, TheCLocaleGetsAsciiStandInsAndNoByteButTextAndLineFeeds) {
  write_data("SAMPLE-A.DAY", mixed_entry);
  const PlainResult run = plain(2026, 3, 1);
  EXPECT_EQ(run.ascii.substr(0, run.ascii.find('\n')), "Tiny words: naive tests");
  EXPECT_NE(run.ascii.find(" After the prompt, naive.\n"), std::string::npos) << run.ascii;
  for (const char c : run.ascii) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << static_cast<int>(c);
}

// Text that goes from the screen is kept, in the order it came: a page cleared after a
// prompt, a line written over, a pop-up's text that its closing takes away again.
TEST_F(PlainTest, TextThatTheScreenLosesIsKeptInTheOrderItCame) {
  struct Case {
    const char* name;
    const char* entry;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"paged", " Page one.\n@P\n@C\n Page two.\n@@\n", "T\n\nPage one.\n\nPage two.\n"},
      {"written over", " Old line.\n@W[1]\n~GHM New text.~CEL\n@@\n", "T\n\n Old line.\n\nNew text.\n"},
      {"pop-up closed", " Under.\n ~PUP[3,12,10,14,70]~BRD[1]Over it.\n@W[1]\n~CLS[3] Below.\n@@\n",
       "T\n\nUnder.\n\n       Over it.\n Below.\n"},
      {"teletype once", "@T[slow]\n@T[slower]\n@@\n", "T\n\nslow\nslower\n"},
  };
  kt::each_case(cases, &Case::name, [&](const Case& c) {
    write_data("SAMPLE-A.DAY", std::string("@ T\n@H\n") + c.entry);
    std::filesystem::remove(dir / "KESTRAVO.CFG");
    EXPECT_EQ(plain(2026, 3, 1).text, c.text);
  });
}

// A screen image is no text, but the words of its caption are; its own "press any key" is a
// prompt. The text it covered, given back, is not written a second time.
TEST_F(PlainTest, APictureGivesItsCaptionOnce) {
  std::string image;
  for (int row = 0; row < pc::screen_rows; ++row) {
    std::string text(pc::screen_cols, '\xDB');  // a full block: art
    if (row == 20) text = "\xB3 BIRD  (a caption)" + std::string(61, ' ');
    if (row == 21) text = std::string(60, ' ') + "press any key " + std::string(6, ' ');
    if (row == 22) text = std::string(5, ' ') + "N" + std::string(74, '\xB1');  // a lone letter is art
    if (row == 23) text = "\xF7\xF7\xF7 \xFA\xFA \"" + std::string(72, ' ');    // so are water, dots, a quote
    for (const char c : text) image += std::string{c, '\x1F'};
  }
  write_file("BIRD.SCR", image);
  images = dir.string();
  write_data("SAMPLE-A.DAY", "@ T\n@H\n Before it.\n@P\n ~PUP[9,1,1,25,80]~RIF[BIRD.SCR]~GUK~CLS[9]\n After it.\n@@\n");
  const std::string text = plain(2026, 3, 1).text;
  EXPECT_EQ(text, "T\n\nBefore it.\n\nBIRD  (a caption)\n\nAfter it.\n");
}

TEST_F(PlainTest, OnceADayASecondRunWritesNothing) {
  write_data("SAMPLE-A.DAY", "@ T\n@H\n One.\n@@\n Two.\n@@\n");
  const PlainResult first = plain(2026, 3, 1, {"/O"});
  EXPECT_EQ(first.text, "T\n\nOne.\n");
  const std::string stored = config();
  const PlainResult second = plain(2026, 3, 1, {"/o"});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.err, "\nKESTRAVO has been run today.\n");
  EXPECT_EQ(config(), stored);
  EXPECT_EQ(plain(2026, 3, 2, {"/O"}).text, "T\n\nTwo.\n");
}

// The last entry is written out and the run stops where the dialog would ask; on the next day
// the used-up file stops the run before anything shows. Neither touches the configuration.
TEST_F(PlainTest, AUsedUpDataFileStopsWithoutTheDialog) {
  write_data("SAMPLE-A.DAY", "@ T\n@H\n Only one.\n@@\n");
  const PlainResult last = plain(2026, 3, 1);
  EXPECT_TRUE(last.dialog_needed);
  EXPECT_EQ(last.dialog, pc::Mark::used_up);
  EXPECT_EQ(last.dialog_file, "SAMPLE-A.DAY");
  EXPECT_EQ(last.text, "T\n\nOnly one.\n");
  const std::string stored = config();
  EXPECT_EQ(stored.substr(0, 13), "20260301\r\n0\r\n");

  const PlainResult next = plain(2026, 3, 2);
  EXPECT_TRUE(next.dialog_needed);
  EXPECT_EQ(next.dialog, pc::Mark::used_up);
  EXPECT_EQ(next.text, "");
  EXPECT_EQ(config(), stored);
}

TEST_F(PlainTest, ADataFileThatCannotBeOpenedStopsWithoutTheDialog) {
  const std::string stored = crlf({"20260228", "0", "120", "GONE.DAY"});
  write_config_file(stored);
  const PlainResult run = plain(2026, 3, 1);
  EXPECT_TRUE(run.dialog_needed);
  EXPECT_EQ(run.dialog, pc::Mark::cannot_open);
  EXPECT_EQ(run.dialog_file, "GONE.DAY");
  EXPECT_EQ(run.text, "");
  EXPECT_EQ(config(), stored);
}

// A plain run takes the configuration's lock as every run does: while another process holds
// it, the run says so and writes nothing; once it is free the run is the day's.
TEST_F(PlainTest, APlainRunWaitsForTheLockOfAnotherRun) {
  write_data("SAMPLE-A.DAY", "@ T\n@H\n One.\n@@\n Two.\n@@\n");
  const std::string stored = crlf({"20260228", "0", "0", "SAMPLE-A.DAY"});
  write_config_file(stored);
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) < 0) ::_exit(2);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  run_config.lock_wait_ms = 0;
  const PlainResult held = plain(2026, 3, 1);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.text, "");
  EXPECT_EQ(held.err, "\nConfiguration file " + (dir / "KESTRAVO.CFG").string() + " is in use by another run.\n");
  EXPECT_EQ(config(), stored);

  ASSERT_EQ(::write(release[1], "x", 1), 1);
  int holder_status = 0;
  ASSERT_EQ(::waitpid(holder, &holder_status, 0), holder);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  EXPECT_EQ(plain(2026, 3, 1).text, "T\n\nOne.\n");
}

}  // namespace
