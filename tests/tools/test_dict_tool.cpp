// The built kestravo-dict, run as a user runs it, on dictionaries that the tests write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"
#include "tests/tools/dict_fixture.h"
#include "tools/pack/pack.h"

namespace {

class DictToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    fixture::write_dictd(dir, "tiny",
                         {{"Blet", "Blet \\Blet\\, n. A spot of decay in fruit.\n"},
                          {"Glim", "Glim \\Glim\\, a. Dim; faintly bright.\n"}});
    write("words.txt", "glim\n\n# a comment\nnowhere\nblet\n");
  }
  Ran run(const std::string& args, const std::string& environment = "") const {
    return run_program(KESTRAVO_DICT, args, environment);
  }
  std::string tiny() const { return quoted(path("tiny.index")); }
  // The data file at path, deciphered as the program reads it.
  std::string decoded(const std::string& file) const {
    std::string source;
    std::string error;
    EXPECT_TRUE(pack::decode_data_file(file, false, source, error)) << file << ": " << error;
    return source;
  }
};

TEST_F(DictToolTest, HelpShowsTheTwoCommandsAndWrongCallsSayTryHelp) {
  const Ran help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("kestravo-dict --pick=365 --title='A French word a day' --install=FRENCH.DAY "
                          "freedict-fra-eng\n  kestravo /F\n"),
            std::string::npos);
  EXPECT_EQ(run("--version").out, pc::version_text("kestravo-dict"));
  EXPECT_EQ(run("-V").out, pc::version_text("kestravo-dict"));
  const char* wrong[] = {"",  // no dictionary
                         "--pick=3",
                         "--pick=3 a b",
                         "a",
                         "--pick=0 a",
                         "--pick=x a",
                         "--pick=100001 a",
                         "--pick a",
                         "--output",
                         "--help=me",
                         "--words=w --pick=3 a",
                         "--seed=4 --words=w a",
                         "--seed=-1 --pick=3 a",
                         "--frobnicate --pick=3 a",
                         "-o x.DAY --install=X.DAY --pick=3 a",
                         "--install=sub/X.DAY --pick=3 a",
                         "--install=TOOLONGNAME.DAY --pick=3 a",
                         "--install=X.TXT --pick=3 a"};
  for (const char* args : wrong) {
    const Ran ran = run(args);
    EXPECT_EQ(ran.status, 2) << args;
    EXPECT_TRUE(ran.err.starts_with("kestravo-dict: ")) << args << ": " << ran.err;
    EXPECT_TRUE(ran.err.ends_with("\nTry 'kestravo-dict --help' for more information.\n")) << args << ": " << ran.err;
    EXPECT_EQ(ran.out, "") << args;
  }
}

// Output that cannot be written (a full disk: /dev/full): one message naming it and why,
// status 1, --help and --version included.
TEST_F(DictToolTest, FailedWritesSayWhyAndEndWithStatusOne) {
  struct Case {
    std::string args;
    std::string err;
  };
  const std::string full_out = "kestravo-dict: cannot write standard output: No space left on device\n";
  const std::vector<Case> cases = {
      {"--help", full_out},
      {"--version", full_out},
      {"--words=" + quoted(path("words.txt")) + " " + tiny(), full_out},
  };
  kt::each_case(cases, &Case::args, [&](const Case& c) {
    const Ran ran = run_program("sh -c '\"$0\" \"$@\" >/dev/full' " KESTRAVO_DICT, c.args);
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.ends_with(c.err)) << ran.err;
  });
  const Ran device = run("--words=" + quoted(path("words.txt")) + " -o /dev/full " + tiny());
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err,
            "kestravo-dict: nowhere: not in " + path("tiny.index") +
                "\nkestravo-dict: cannot write /dev/full: No space left on device\n");
}

TEST_F(DictToolTest, MissingWordsAreNamedAndTheRestWritten) {
  const Ran ran = run("--words=" + quoted(path("words.txt")) + " -o " + quoted(path("TINY.DAY")) + " " + tiny());
  EXPECT_EQ(ran.status, 3);
  EXPECT_NE(ran.err.find("kestravo-dict: nowhere: not in " + path("tiny.index") + "\n"), std::string::npos) << ran.err;
  EXPECT_NE(
      ran.err.find("kestravo-dict: 2 entries; 0 characters written in their nearest code page 437 form, 0 left out\n"),
      std::string::npos)
      << ran.err;
  const std::string source = decoded(path("TINY.DAY"));
  EXPECT_LT(source.find("^BGlim^b"), source.find("^BBlet^b"));
  EXPECT_EQ(ran.out, "");
}

TEST_F(DictToolTest, SourceToStandardOutputOrDataFileInstalled) {
  const Ran plain = run("--pick=2 --seed=5 " + tiny());
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(plain.out.starts_with("@ tiny\n@H made by kestravo-dict from ")) << plain.out;

  // The file goes where the program finds the user's own data first: XDG_DATA_HOME when it is
  // absolute (a relative one is ignored for HOME's default), or the portable home. The tool runs
  // from a folder of its own, so a configuration left beside the built programs does not make
  // every case portable.
  std::filesystem::create_directories(path("bin"));
  std::filesystem::copy_file(KESTRAVO_DICT, path("bin/kestravo-dict"));
  struct Case {
    std::string environment;
    std::string lands;
  };
  const std::string no_home = "-u KESTRAVO_HOME ";
  const Case cases[] = {
      {no_home + "XDG_DATA_HOME=" + quoted(path("xdg")) + " HOME=" + quoted(path("home")), "xdg/kestravo/TINY.DAY"},
      {no_home + "XDG_DATA_HOME=relative HOME=" + quoted(path("home")), "home/.local/share/kestravo/TINY.DAY"},
      {no_home + "-u XDG_DATA_HOME HOME=" + quoted(path("home2")), "home2/.local/share/kestravo/TINY.DAY"},
      {"KESTRAVO_HOME=" + quoted(path("portable")) + " XDG_DATA_HOME=" + quoted(path("xdg")), "portable/TINY.DAY"},
  };
  for (const Case& c : cases) {
    const Ran ran =
        run_program(quoted(path("bin/kestravo-dict")), "--pick=2 --seed=5 --install=TINY.DAY " + tiny(), c.environment);
    EXPECT_EQ(ran.status, 0) << c.environment << ": " << ran.err;
    EXPECT_EQ(decoded(path(c.lands)), plain.out) << c.environment;
    EXPECT_NE(ran.err.find("wrote " + path(c.lands)), std::string::npos) << ran.err;
  }
}

TEST_F(DictToolTest, BadInputEndsWithStatusOneAndWritesNothing) {
  std::string dz = fixture::dictzip("Blet \\Blet\\, n. A spot.\n", 64);
  fixture::write_dictd(dir, "gz", {{"Blet", "Blet \\Blet\\, n. A spot.\n"}});
  fixture::put(dir / "gz.dict.dz", fixture::plain_gzip("Blet \\Blet\\, n. A spot.\n"));
  fixture::write_dictd(dir, "cut", {{"Blet", "Blet \\Blet\\, n. A spot.\n"}});
  fixture::put(dir / "cut.index", "Blet\tA\tB\nGlim\tB");
  write("latin1.txt", "glim\n\xE9t\xE9\n");
  write("utf16.txt", std::string("\xFF\xFEg\0l\0", 6));
  write("empty.txt", "\n# nothing\n");
  struct Case {
    std::string args;
    std::string says;
  };
  const std::string words = "--words=" + quoted(path("words.txt")) + " ";
  const Case cases[] = {
      {words + "no-such-dict",
       "no dictionary no-such-dict (looked for /usr/share/dictd/no-such-dict.index); install it, on Debian: apt "
       "install dict-no-such-dict"},
      {words + quoted(path("none.index")), path("none.index") + ": no such index"},
      {words + quoted(path("cut.index")), path("cut.index") + ":2: truncated index"},
      {words + quoted(path("gz.index")), path("gz.dict.dz") + ": not a dictzip file"},
      {"--words=" + quoted(path("latin1.txt")) + " " + tiny(), path("latin1.txt") + ":2: not UTF-8"},
      {"--words=" + quoted(path("utf16.txt")) + " " + tiny(), path("utf16.txt") + ": the word list is UTF-16"},
      {"--words=" + quoted(path("empty.txt")) + " " + tiny(), path("empty.txt") + ": no words in the list"},
      {"--words=" + quoted(path("none.txt")) + " " + tiny(), path("none.txt") + ": cannot read the word list"},
  };
  for (const Case& c : cases) {
    const Ran ran = run(c.args + " -o " + quoted(path("OUT.DAY")));
    EXPECT_EQ(ran.status, 1) << c.args;
    EXPECT_TRUE(ran.err.starts_with("kestravo-dict: " + c.says)) << c.args << ": " << ran.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "OUT.DAY")) << c.args;
  }
}

}  // namespace
