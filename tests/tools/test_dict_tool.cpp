// The built kestravo-dict, run as a user runs it, on dictionaries that the tests write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    // There is no 00-database-short article here, so the title in the output is the file's name,
    // "tiny".
    fixture::write_dictd(dir, "tiny",
                         {{"Blet", "Blet \\Blet\\, n. A spot of decay in fruit.\n"},
                          {"Glim", "Glim \\Glim\\, a. Dim; faintly bright.\n"}});
    // The blank line and the comment must be skipped. "nowhere" is in no article, so a run with
    // this list that otherwise succeeds ends with status 3, not 0.
    write("words.txt", "glim\n\n# a comment\nnowhere\nblet\n");
  }
  // args goes through a shell: paths in it need quoted(), and a redirection such as "< file"
  // works. environment holds settings for this run alone.
  Ran run(const std::string& args, const std::string& environment = "") const {
    return run_program(KESTRAVO_DICT, args, environment);
  }
  std::string tiny() const { return quoted(path("tiny.index")); }
  // The data file at path, deciphered as the program reads it.
  std::string decoded(const std::string& file) const {
    // A file that cannot be deciphered fails the test here, and the caller goes on with whatever
    // source holds.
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
  // Every option and every exit status, in --help and in the manual page.
  std::ifstream page(KESTRAVO_SOURCE_DIR "/man/kestravo-dict.1");
  // If the page cannot be opened the string stays empty, and the searches below fail rather than
  // pass unnoticed.
  const std::string manual((std::istreambuf_iterator<char>(page)), {});
  for (const char* option : {"words", "pick", "seed", "pos", "common", "min-length", "max-length", "output", "install",
                             "force", "title", "list", "help", "version"}) {
    EXPECT_NE(help.out.find(std::string("--") + option), std::string::npos) << option;
    // The manual page writes an option as the macro Fl and an escaped dash, so "words" is looked
    // for as "Fl \-words".
    std::string escaped = std::string("Fl \\-") + option;
    // The dash already escaped is at position 4, so the search starts after it: "Fl \-min-length"
    // becomes "Fl \-min\-length". One further dash is handled, which is as many as the options
    // above have.
    if (const std::size_t dash = escaped.find('-', 6); dash != std::string::npos) escaped.insert(dash, "\\");
    EXPECT_NE(manual.find(escaped), std::string::npos) << option << " (" << escaped << ")";
  }
  EXPECT_NE(help.out.find("3 written, but some words were not in the dictionary"), std::string::npos) << help.out;
  for (const char* status : {".It 0\n", ".It 1\n", ".It 2\n", ".It 3\n"})
    EXPECT_NE(manual.find(status), std::string::npos) << status;
  EXPECT_EQ(run("--version").out, pc::version_text("kestravo-dict"));
  EXPECT_EQ(run("-V").out, pc::version_text("kestravo-dict"));
  // Dictionary "a" does not exist, yet these calls must end with 2 and not 1, so the arguments are
  // judged before a dictionary is opened. Among the rules: --words and --pick exclude each other,
  // as do -o and --install; --seed, --pos and --common need --pick; --force needs --install; and
  // an installed name has no folder, a short DOS form and the ending .DAY.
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
                         "--install=X.TXT --pick=3 a",
                         "--pos=noun --words=w a",
                         "--pos=thing --pick=3 a",
                         "--pos= --pick=3 a",
                         "--common --words=w a",
                         "--min-length=0 --pick=3 a",
                         "--min-length=5 --max-length=3 --pick=3 a",
                         "--force --pick=3 a",
                         "--force -o X.DAY --pick=3 a"};
  for (const char* args : wrong) {
    const Ran ran = run(args);
    EXPECT_EQ(ran.status, 2) << args;
    // Both ends of the message are fixed and the middle is left open, so its wording can change
    // for each mistake. Nothing may reach standard output, where a caller might take it for a
    // source.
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
  // The third case names the missing word before the write fails, which is why the message is
  // compared by its end.
  const std::vector<Case> cases = {
      {"--help", full_out},
      {"--version", full_out},
      {"--words=" + quoted(path("words.txt")) + " " + tiny(), full_out},
  };
  kt::each_case(cases, &Case::args, [&](const Case& c) {
    // The inner sh gets the tool as $0 and its arguments as $@, and sends only standard output to
    // /dev/full. The message on standard error still arrives in ran.err.
    const Ran ran = run_program("sh -c '\"$0\" \"$@\" >/dev/full' " KESTRAVO_DICT, c.args);
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.ends_with(c.err)) << ran.err;
  });
  // A word is missing as well, which alone would give 3; the failed write outranks it and gives 1.
  // The exact text also shows that no count of entries is printed for a file that was not written.
  const Ran device = run("--words=" + quoted(path("words.txt")) + " -o /dev/full " + tiny());
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err,
            "kestravo-dict: nowhere: not in " + path("tiny.index") +
                "\nkestravo-dict: cannot write /dev/full: No space left on device\n");
}

TEST_F(DictToolTest, MissingWordsAreNamedAndTheRestWritten) {
  const Ran ran = run("--words=" + quoted(path("words.txt")) + " -o " + quoted(path("TINY.DAY")) + " " + tiny());
  // Status 3 still means that the file was written, and it is deciphered below.
  EXPECT_EQ(ran.status, 3);
  EXPECT_NE(ran.err.find("kestravo-dict: nowhere: not in " + path("tiny.index") + "\n"), std::string::npos) << ran.err;
  EXPECT_NE(
      ran.err.find("kestravo-dict: 2 entries; 0 characters written in their nearest code page 437 form, 0 left out\n"),
      std::string::npos)
      << ran.err;
  const std::string source = decoded(path("TINY.DAY"));
  // The order is that of the word list, glim before blet, not that of the index.
  EXPECT_LT(source.find("^BGlim^b"), source.find("^BBlet^b"));
  EXPECT_EQ(ran.out, "");
}

// A data file in use is never replaced behind the program's back, nor any file that is there,
// unless asked: the stored position would point into other text.
TEST_F(DictToolTest, InstallRefusesToReplaceAFileUnlessForced) {
  const std::string portable = "KESTRAVO_HOME=" + quoted(path("portable"));
  // The last line names the data file in use, and this is what sets TINY.DAY apart from OTHER.DAY
  // in the refusals.
  write("portable/KESTRAVO.CFG", "261224\n0\n120\nTINY.DAY\n");
  write("portable/TINY.DAY", "the file in use");
  write("portable/OTHER.DAY", "another file");
  struct Case {
    const char* label;
    const char* args;
    int status;
    const char* says;          // in standard error
    const char *tiny, *other;  // the two files afterwards; "new" for the new data file
  };
  // The cases share one folder and must run in this order. The refusals come first, while both
  // files still hold their old text; once OTHER.DAY has been replaced it stays "new" in the last
  // case. "tiny.day" must be recognised as TINY.DAY although the file system tells them apart.
  const Case cases[] = {
      {"the file in use", "--install=TINY.DAY", 1, "the program's data file in use", "the file in use", "another file"},
      {"the file in use, in other letters", "--install=tiny.day", 1, "in use", "the file in use", "another file"},
      {"a file that is there", "--install=OTHER.DAY", 1, "already there", "the file in use", "another file"},
      {"forced", "--force --install=OTHER.DAY", 0, "wrote", "the file in use", "new"},
      {"forced, in use", "--force --install=TINY.DAY", 0, "wrote", "new", "new"},
  };
  kt::each_case(cases, [&](const Case& c) {
    // Two picks from a dictionary of two words take both, so a new file must contain Blet whatever
    // the seed.
    const Ran ran = run(std::string(c.args) + " --pick=2 " + tiny(), portable);
    EXPECT_EQ(ran.status, c.status) << c.label << ": " << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.label << ": " << ran.err;
    // A refusal also has to point to kestravo /F, not just say no.
    if (c.status == 1) {
      EXPECT_NE(ran.err.find("kestravo /F"), std::string::npos) << c.label << ": " << ran.err;
    }
    // Both files are looked at after each run, so a run that touches the wrong one is caught. Old
    // contents are compared byte for byte, since they are plain words and no data file that could
    // be deciphered.
    for (const auto& [name, expected] :
         {std::pair{"portable/TINY.DAY", c.tiny}, std::pair{"portable/OTHER.DAY", c.other}}) {
      if (std::string(expected) == "new") EXPECT_NE(decoded(path(name)).find("^BBlet^b"), std::string::npos) << c.label;
      else EXPECT_EQ(read(name), expected) << c.label << ": " << name;
    }
  });
}

TEST_F(DictToolTest, ThePathOfTheTextStandsForItsIndex) {
  // Given tiny.dict.dz, the tool must find tiny.index beside it. Both words are picked, so Glim is
  // in the output for either path.
  for (const char* text : {"tiny.dict.dz", "tiny.index"}) {
    const Ran ran = run("--pick=2 " + quoted(path(text)));
    EXPECT_EQ(ran.status, 0) << text << ": " << ran.err;
    EXPECT_NE(ran.out.find("^BGlim^b"), std::string::npos) << text << ": " << ran.out;
  }
}

TEST_F(DictToolTest, AWordListOnStandardInput) {
  // The dash stands for standard input, which the shell fills from words.txt. Without -o the
  // source goes to standard output.
  const Ran ran = run("--words=- " + tiny() + " < " + quoted(path("words.txt")));
  EXPECT_EQ(ran.status, 3) << ran.err;
  EXPECT_NE(ran.out.find("^BGlim^b"), std::string::npos) << ran.out;
  EXPECT_NE(ran.err.find("kestravo-dict: nowhere: not in " + path("tiny.index") + "\n"), std::string::npos) << ran.err;
}

TEST_F(DictToolTest, SourceToStandardOutputOrDataFileInstalled) {
  // The seed is given so that the installs below make the same choice and can be compared with
  // this text.
  const Ran plain = run("--pick=2 --seed=5 " + tiny());
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(plain.out.starts_with("@ tiny\n@H made by kestravo-dict from ")) << plain.out;

  // The file goes where the program finds the user's own data first: XDG_DATA_HOME when it is
  // absolute (a relative one is ignored for HOME's default), or the portable home. The tool runs
  // from a folder of its own, so a configuration left beside the built programs does not make
  // every case portable.
  std::filesystem::create_directories(path("bin"));
  // From here on the cases run this copy, not the built program.
  std::filesystem::copy_file(KESTRAVO_DICT, path("bin/kestravo-dict"));
  struct Case {
    std::string environment;
    std::string lands;
  };
  // The -u option removes a variable, as with env, and options must stand before the assignments;
  // hence the prefix. Without it a KESTRAVO_HOME set for the test run would win over the cases
  // that test the other variables.
  const std::string no_home = "-u KESTRAVO_HOME ";
  // Each case lands in a place of its own, because a second install to the same file would be
  // refused without --force; this is why the third uses home2. The last case sets two variables,
  // and KESTRAVO_HOME must come before XDG_DATA_HOME.
  const Case cases[] = {
      {no_home + "XDG_DATA_HOME=" + quoted(path("xdg")) + " HOME=" + quoted(path("home")), "xdg/kestravo/TINY.DAY"},
      {no_home + "XDG_DATA_HOME=relative HOME=" + quoted(path("home")), "home/.local/share/kestravo/TINY.DAY"},
      {no_home + "-u XDG_DATA_HOME HOME=" + quoted(path("home2")), "home2/.local/share/kestravo/TINY.DAY"},
      {"KESTRAVO_HOME=" + quoted(path("portable")) + " XDG_DATA_HOME=" + quoted(path("xdg")), "portable/TINY.DAY"},
  };
  kt::each_case(cases, [&](const Case& c) {
    const Ran ran =
        run_program(quoted(path("bin/kestravo-dict")), "--pick=2 --seed=5 --install=TINY.DAY " + tiny(), c.environment);
    EXPECT_EQ(ran.status, 0) << c.environment << ": " << ran.err;
    // Deciphering the installed file gives back exactly what the run without --install printed,
    // heading included, since both read the same index.
    EXPECT_EQ(decoded(path(c.lands)), plain.out) << c.environment;
    EXPECT_NE(ran.err.find("wrote " + path(c.lands)), std::string::npos) << ran.err;
  });
}

TEST_F(DictToolTest, BadInputEndsWithStatusOneAndWritesNothing) {
  std::string dz = fixture::dictzip("Blet \\Blet\\, n. A spot.\n", 64);
  fixture::write_dictd(dir, "gz", {{"Blet", "Blet \\Blet\\, n. A spot.\n"}});
  // The index stays good and the text beside it is replaced by a gzip without chunks, so the error
  // has to name the text file and not the index.
  fixture::put(dir / "gz.dict.dz", fixture::plain_gzip("Blet \\Blet\\, n. A spot.\n"));
  fixture::write_dictd(dir, "cut", {{"Blet", "Blet \\Blet\\, n. A spot.\n"}});
  // The second line lacks its length and its newline, so the error carries the number 2.
  fixture::put(dir / "cut.index", "Blet\tA\tB\nGlim\tB");
  write("latin1.txt", "glim\n\xE9t\xE9\n");
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  // FF FE is the mark of little-endian UTF-16, followed by "g" and "l" in two bytes each.
  write("utf16.txt", std::string("\xFF\xFEg\0l\0", 6));
  write("empty.txt", "\n# nothing\n");
  fixture::write_wordnet(dir / "wn", {{"noun", {"blet"}, "a spot of decay"}});
  // The verb index becomes a folder of the same name: it exists and can be opened but not read,
  // which is a different failure from a missing file.
  std::filesystem::remove(dir / "wn/index.verb");
  std::filesystem::create_directories(dir / "wn/index.verb");
  struct Case {
    std::string args;
    std::string says;
  };
  const std::string words = "--words=" + quoted(path("words.txt")) + " ";
  // A text path that does not exist is reported under its index, none.index, because that is the
  // file looked for first. /proc/self/mem opens normally and fails when read from its start, so it
  // stands for a read error in the middle of the work.
  const Case cases[] = {
      // No package is named when none installs the dictionary; FreeDict's and dictd's names name theirs.
      {words + "no-such-dict",
       "no dictionary no-such-dict (looked in /usr/share/dictd and dictd's configuration; kestravo-dict --list "
       "shows those installed)\n"},
      {words + "fd-zzz-eng",
       "no dictionary fd-zzz-eng (looked in /usr/share/dictd and dictd's configuration; "
       "kestravo-dict --list shows those installed)\n"},
      {words + "fd-lat-eng",
       "no dictionary fd-lat-eng (looked in /usr/share/dictd and dictd's configuration; "
       "kestravo-dict --list shows those installed); install it, on Debian: apt install "
       "dict-freedict-lat-eng\n"},
      {words + quoted(path("none.dict.dz")), path("none.index") + ": no such index"},
      {words + quoted(path("none.index")), path("none.index") + ": no such index"},
      {words + quoted(path("cut.index")), path("cut.index") + ":2: truncated index"},
      {words + quoted(path("gz.index")), path("gz.dict.dz") + ": not a dictzip file"},
      {"--words=" + quoted(path("latin1.txt")) + " " + tiny(), path("latin1.txt") + ":2: not UTF-8"},
      {"--words=" + quoted(path("utf16.txt")) + " " + tiny(), path("utf16.txt") + ": the word list is UTF-16"},
      {"--words=" + quoted(path("empty.txt")) + " " + tiny(), path("empty.txt") + ": no words in the list"},
      {"--words=" + quoted(path("none.txt")) + " " + tiny(),
       path("none.txt") + ": cannot open: No such file or directory"},
      {"--words=" + quoted(dir.string()) + " " + tiny(), dir.string() + ": cannot read: Is a directory"},
      {"--words=/proc/self/mem " + tiny(), "/proc/self/mem: cannot read: Input/output error"},
      {words + quoted(path("wn")), path("wn/index.verb") + ": cannot read: Is a directory"},
  };
  kt::each_case(cases, [&](const Case& c) {
    // Each case asks for an output file, so that its absence afterwards shows that the error came
    // before anything was created.
    const Ran ran = run(c.args + " -o " + quoted(path("OUT.DAY")));
    EXPECT_EQ(ran.status, 1) << c.args;
    // The fault must be the first message: a word reported missing before it would mean that the
    // tool had gone on with bad input.
    EXPECT_TRUE(ran.err.starts_with("kestravo-dict: " + c.says)) << c.args << ": " << ran.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "OUT.DAY")) << c.args;
  });
}

// Hostile dictionaries end in a message, in little time and memory: a dictzip of a few
// kilobytes that unpacks to 20 MB behind an index whose one line claims all of it.
TEST_F(DictToolTest, AnArticleThatUnpacksHugeIsReadOnlyAsFarAsItCanBeShown) {
  const std::string head = "Zorb \\Zorb\\, n. A made-up word for a test.\n";
  // The readable sentence comes first and the blanks after it, so cutting the article at a fixed
  // length loses nothing that is checked.
  const std::string text = head + std::string(std::size_t{20} << 20, ' ');
  fixture::put(dir / "huge.dict.dz", fixture::dictzip(text, 60000));
  // Both lines start at offset 0 and claim the whole text, a length that is true. It therefore
  // cannot be refused as pointing beyond the end, and the limit on what is read has to do the
  // work.
  fixture::put(dir / "huge.index",
               "Zorb\tA\t" + fixture::base64(text.size()) + "\nZorba\tA\t" + fixture::base64(text.size()) + "\n");
  write("zorb.txt", "zorb\n");
  const Ran ran = run("--words=" + quoted(path("zorb.txt")) + " " + quoted(path("huge.index")));
  // The article is shortened and not refused, so the run counts as a full success.
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find(" A made-up word for a test."), std::string::npos) << ran.out;
}

// A '~' in a URL is doubled before the line is wrapped, so the encoder never finds a line too
// long ("pronk" in GCIDE has such an example).
TEST_F(DictToolTest, ATildeAtTheEndOfAFullLineStillFits) {
  // The indented paragraph is an example sentence, and its address is one long word without a
  // blank to break at. Doubling the ~ makes it one character longer: a line measured before that
  // could turn out too long afterwards.
  const std::string article =
      "Pronk \\Pronk\\, v. i. To leap stiffly.\n\n"
      "          See the gaits of legged walkers described at length "
      "(http://www.example.edu/~walker/legged_locomotion/gaits.htm) --Anon.\n";
  fixture::write_dictd(dir, "leap", {{"pronk", article}});
  write("pronk.txt", "pronk\n");
  // Writing with -o runs the encoder, which is where a line that is too long would be refused;
  // printing the source alone might not show it.
  const Ran ran = run("--words=" + quoted(path("pronk.txt")) + " -o " + quoted(path("PRONK.DAY")) + " " +
                      quoted(path("leap.index")));
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Deciphering gives the source form back, so the ~ is still doubled here, and finding it
  // together with "walker" shows that no line break came between them.
  EXPECT_NE(decoded(path("PRONK.DAY")).find("~~walker"), std::string::npos);
}

}  // namespace
