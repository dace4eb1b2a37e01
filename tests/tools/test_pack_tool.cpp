// The built kestravo-pack, run as a user runs it.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"

namespace {

class PackToolTest : public ToolTest {
 protected:
  // In the scratch folder, so that a relative name is one of its files.
  Ran run(const std::string& args) const { return run_program(KESTRAVO_PACK, args, "", true); }
};

TEST_F(PackToolTest, HelpVersionAndWrongCalls) {
  for (const char* args : {"--help", "-h", "decode --help", "--help --bogus"}) {
    const Ran help = run(args);
    EXPECT_EQ(help.status, 0) << args;
    EXPECT_NE(help.out.find("kestravo-pack encode [--raw] SOURCE DATAFILE"), std::string::npos) << args;
    EXPECT_NE(help.out.find("kestravo-pack decode [--raw] DATAFILE [SOURCE]"), std::string::npos) << args;
    EXPECT_EQ(help.err, "") << args;
  }
  for (const char* args : {"--version", "-V"}) {
    const Ran version = run(args);
    EXPECT_EQ(version.status, 0) << args;
    EXPECT_EQ(version.out, pc::version_text("kestravo-pack")) << args;
    EXPECT_EQ(version.out.rfind("kestravo-pack (KESTRAVO) ", 0), 0u) << args;
  }

  struct Case {
    const char* args;
    const char* why;
  };
  const Case cases[] = {
      {"", "no command"},
      {"encode", "wrong number of files for encode"},
      {"encode a", "wrong number of files for encode"},
      {"encode a b c", "wrong number of files for encode"},
      {"decode", "wrong number of files for decode"},
      {"decode a b c", "wrong number of files for decode"},
      {"pack a b", "unknown command pack"},
      {"check", "wrong number of files for check"},
      {"schedule a b", "wrong number of files for schedule"},
      {"schedule --days=0 a", "--days wants a number of days, not '0'"},
      {"schedule --days x a", "--days wants a number of days, not 'x'"},
      {"schedule --from=2026-02-30 a", "--from wants a day as YYYY-MM-DD, not '2026-02-30'"},
      {"schedule --from today a", "--from wants a day as YYYY-MM-DD, not 'today'"},
      {"encode --fast a b", "unknown option '--fast'"},
      {"encode --raw=yes a b", "option '--raw' takes no value"},
      {"encode -x a b", "unknown option '-x'"},
  };
  kt::each_case(cases, &Case::args, [&](const Case& c) {
    const Ran wrong = run(c.args);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              std::string("kestravo-pack: ") + c.why + "\nTry 'kestravo-pack --help' for more information.\n");
    EXPECT_EQ(wrong.out, "");
  });
}

// Options may stand anywhere, as --raw before or after the files; after "--" a file's name
// may begin with '-'.
TEST_F(PackToolTest, OptionsAnywhereAndNamesAfterTheEndOfOptions) {
  write("words.txt", "Caf\u00e9\n@@\n");
  ASSERT_EQ(run("encode " + quoted(path("words.txt")) + " " + quoted(path("W.DAY"))).status, 0);
  EXPECT_EQ(run("decode " + quoted(path("W.DAY")) + " --raw").out, "Caf\x82\n@@\n");
  EXPECT_EQ(run("--raw decode " + quoted(path("W.DAY"))).out, "Caf\x82\n@@\n");

  const Ran dashed = run("decode -- W.DAY -back.txt");
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(read("-back.txt"), "Caf\u00e9\n@@\n");
}

TEST_F(PackToolTest, EncodeThenDecodeGivesTheSourceBack) {
  const std::string source = "# Caf\u00e9 words\nline two\n word   one  \n@@\n";
  write("words.txt", source);
  const Ran encoded = run("encode " + quoted(path("words.txt")) + " " + quoted(path("WORDS.DAY")));
  EXPECT_EQ(encoded.status, 0) << encoded.err;
  const std::string stored = read("WORDS.DAY");
  EXPECT_NE(stored.find("\r\n"), std::string::npos);
  EXPECT_EQ(stored.find("words"), std::string::npos);

  const Ran to_stdout = run("decode " + quoted(path("WORDS.DAY")));
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out, source);

  const Ran to_file = run("decode " + quoted(path("WORDS.DAY")) + " " + quoted(path("back.txt")));
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(read("back.txt"), source);
  EXPECT_EQ(to_file.out, "");

  // --raw: the code page 437 bytes themselves.
  const Ran raw = run("decode --raw " + quoted(path("WORDS.DAY")));
  EXPECT_EQ(raw.out, "# Caf\x82 words\nline two\n word   one  \n@@\n");
}

// A source saved with CR LF line ends, as some editors save it, gives the data file of its LF
// twin, and check finds in it what it finds in the twin.
TEST_F(PackToolTest, CrLfAndLfSourcesGiveTheSameDataFile) {
  // The LF forms: an entry, a last line without a line end, a line of 78 characters.
  const std::string sources[] = {
      "@ Title\n@H\n ^Bword^b caf\u00e9   one\n@@\n",
      "@ T\n@H\n two\n@@\nlast",
      "@ T\n@H\n" + std::string(78, 'x') + "\n@@\n",
  };
  kt::each_case(sources, [&](const std::string& lf) {
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write("lf.txt", lf);
    write("crlf.txt", crlf);
    ASSERT_EQ(run("encode lf.txt LF.DAY").status, 0);
    const Ran ran = run("encode crlf.txt CRLF.DAY");
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(read("CRLF.DAY"), read("LF.DAY"));
    EXPECT_EQ(run("decode CRLF.DAY").out, lf);
    const Ran checked_lf = run("check lf.txt");
    const Ran checked_crlf = run("check crlf.txt");
    EXPECT_EQ(checked_crlf.status, checked_lf.status);
    std::string findings = checked_crlf.out;  // each line named by its file
    for (std::size_t at; (at = findings.find("crlf.txt:")) != std::string::npos;) findings.replace(at, 2, "");
    EXPECT_EQ(findings, checked_lf.out);
    EXPECT_NE(checked_lf.out.find("lf.txt: "), std::string::npos) << checked_lf.out;  // the summary
  });
}

TEST_F(PackToolTest, BadSourceIsRefusedWithItsLinesAndNothingIsWritten) {
  write("bad.txt", "fine\n" + std::string(80, 'x') + "\nbell\x07\n");
  write("OLD.DAY", "old content");
  const Ran ran = run("encode " + quoted(path("bad.txt")) + " " + quoted(path("OLD.DAY")));
  EXPECT_EQ(ran.status, 1);
  // As check says them: FILE:LINE:COL: error: message, every error check finds.
  EXPECT_EQ(ran.err,
            path("bad.txt") + ":1:1: error: no entry: not one line is exactly \"@@\"\n" + path("bad.txt") +
                ":2:79: error: line of 80 characters; at most 78 fit before the line feed\n" + path("bad.txt") +
                ":3:5: error: \"\u2022\" (U+2022) is stored as byte 7, which the program reads as a "
                "blank-run code; it cannot be shown\n");
  EXPECT_EQ(read("OLD.DAY"), "old content");
  EXPECT_FALSE(std::filesystem::exists(dir / "NEW.DAY"));

  const Ran missing = run("encode " + quoted(path("none.txt")) + " " + quoted(path("NEW.DAY")));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, path("none.txt") + ": cannot read\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "NEW.DAY"));

  const Ran no_data = run("decode " + quoted(path("NONE.DAY")));
  EXPECT_EQ(no_data.status, 1);
  EXPECT_EQ(no_data.err, path("NONE.DAY") + ": cannot open\n");
}

// encode makes no data file of a source that check calls an error in, and says the errors as
// check does; decode makes no source of what is not a data file.
TEST_F(PackToolTest, EncodeAndDecodeRefuseWhatIsNoDataFile) {
  const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  struct Case {
    const char* label;
    std::string source;
    std::string error;  // after "FILE:"
  };
  const Case cases[] = {
      {"a last entry without its @@ that holds an '@'", "@ T\n@H\n one\n@@\n write to me@example.org\n",
       "5:1: error: the last entry has no closing \"@@\" line: the day it comes, the program ends with \"Error "
       "reading data file\"; end it with a line \"@@\""},
      {"an empty source", "", "1:1: error: the source is empty: a data file needs its entries"},
      {"a ~COM never closed", "@ T\r\n@H\r\n ~COM a note\r\n@@\r\n",
       "3:2: error: ~COM has no closing '~' on its line: the comment shows as text"},
      {"a line far too long, said by its whole length", "@ T\n@H\n" + repeated("\u00e9", 5000) + "\n@@\n",
       "3:79: error: line of 5000 characters; at most 78 fit before the line feed"},
  };
  kt::each_case(cases, &Case::label, [&](const Case& c) {
    write("s.txt", c.source);
    std::filesystem::remove(dir / "S.DAY");
    const Ran ran = run("encode s.txt S.DAY");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "s.txt:" + c.error + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "S.DAY"));
  });

  // A source is told by its bytes: by its line ends, or, saved with CR LF, by its letters,
  // which a data file stores enciphered.
  struct Source {
    const char* name;
    std::string text;
    std::string why;
  };
  const Source sources[] = {
      {"plain.txt", "@ T\n@H\n one\n@@\n", "its lines end in a line feed alone, and a data file's in CR LF"},
      {"crlf.txt", "@ Title\r\n@H\r\n the east wind is strong\r\n@@\r\n",
       "its letters read as plain text, and a data file stores them enciphered"},
  };
  kt::each_case(sources, &Source::name, [&](const Source& c) {
    write(c.name, c.text);
    const Ran ran = run(std::string("decode ") + c.name + " back.txt");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err,
              std::string(c.name) + ": not a data file: " + c.why +
                  " (a source? kestravo-pack encode makes a data file of it)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "back.txt"));
  });
}

// Where the output goes, by what the name is: "-" is standard output; a device is written
// into and stays a device; a link stays a link and its target gets the text; a planted link
// beside the output is never followed.
TEST_F(PackToolTest, OutputsAreWrittenAsWhatTheyAre) {
  namespace fs = std::filesystem;
  const std::string source = "# t\nh\n word\n@@\n";
  write("words.txt", source);
  ASSERT_EQ(run("encode " + quoted(path("words.txt")) + " " + quoted(path("WORDS.DAY"))).status, 0);
  const std::string stored = read("WORDS.DAY");
  fs::create_directory(dir / "dotfiles");
  write("dotfiles/real.txt", "old");
  fs::create_symlink(dir / "dotfiles/real.txt", dir / "link.txt");
  write("victim", "keep");
  fs::create_symlink(dir / "victim", dir / "planted.txt.new");

  struct Case {
    const char* name;
    std::string args;
    std::string out;       // expected standard output
    std::string file;      // the file that must hold the text afterwards ("" none)
    std::string expected;  // its content
  };
  const std::string day = quoted(path("WORDS.DAY"));
  const std::vector<Case> cases = {
      {"decode to -", "decode " + day + " -", source, "", ""},
      {"encode to -", "encode " + quoted(path("words.txt")) + " -", stored, "", ""},
      {"decode to a device", "decode " + day + " /dev/null", "", "", ""},
      {"decode through a link", "decode " + day + " " + quoted(path("link.txt")), "", "dotfiles/real.txt", source},
      {"decode beside a planted link", "decode " + day + " " + quoted(path("planted.txt")), "", "planted.txt", source},
  };
  kt::each_case(cases, [&](const Case& c) {
    SCOPED_TRACE(c.name);
    const Ran ran = run(c.args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.out);
    if (!c.file.empty()) {
      EXPECT_EQ(read(c.file), c.expected);
    }
  });
  EXPECT_FALSE(fs::exists(dir / "-")) << "\"-\" is standard output, not a file";
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(read("victim"), "keep");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace

// check as an editor runs it: the findings and the summary on standard output, status 1 on an
// error, 0 on warnings alone unless --werror; a data file is checked by its decoded lines.
TEST_F(PackToolTest, CheckReportsAndSetsItsStatus) {
  write("bad.txt", "@ T\r\n@H\r\n a\u2713\r\n@@\r\n");
  const Ran bad = run("check " + quoted(path("bad.txt")));
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out,
            path("bad.txt") +
                ":3:3: error: character \"\u2713\" (U+2713) is not in code page 437; the nearest it has is "
                "\"\u221a\"\n" +
                path("bad.txt") + ": 1 error, 0 warnings\n");
  EXPECT_EQ(bad.err, "");

  write("odd.txt", "@ T\n@H\n@Q\n@@\n");
  EXPECT_EQ(run("check " + quoted(path("odd.txt"))).status, 0);
  const Ran strict = run("check --werror " + quoted(path("odd.txt")));
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.out.find(":3:2: error: unknown directive \"@Q\": the program shows nothing for this line "
                            "[--werror]\n"),
            std::string::npos)
      << strict.out;

  ASSERT_EQ(run("encode " + quoted(path("odd.txt")) + " " + quoted(path("ODD.DAY"))).status, 0);
  const Ran data = run("check " + quoted(path("ODD.DAY")));
  EXPECT_EQ(data.status, 0);
  EXPECT_NE(data.out.find(path("ODD.DAY") + ":3:2: warning: unknown directive"), std::string::npos) << data.out;

  const Ran missing = run("check " + quoted(path("none.txt")));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "cannot read " + path("none.txt") + ": No such file or directory\n");
}

TEST_F(PackToolTest, ScheduleNamesEachDaysEntry) {
  write("two.txt", "@ T\n@H\n ^Bone^b\n@@\n two\n@@\n");
  ASSERT_EQ(run("encode " + quoted(path("two.txt")) + " " + quoted(path("TWO.DAY"))).status, 0);
  const Ran ran = run("schedule --from=2026-12-31 " + quoted(path("TWO.DAY")));
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out,
            "2026-12-31 Thu    1  one\n2027-01-01 Fri    2  two\n"
            "The data file is used up after 2027-01-01: that run ends by asking for another data file.\n");
  // The source itself is taken as kestravo-sim --data takes it, encoded on the way.
  const Ran source = run("schedule --from=2026-12-31 " + quoted(path("two.txt")));
  EXPECT_EQ(source.status, 0) << source.err;
  EXPECT_EQ(source.out, ran.out);
  write("raw.txt", "@ T\n@H\n ^Bcaf\x82^b\n@@\n");  // code page 437 bytes, with --raw
  const Ran raw = run("schedule --raw --days=1 --from=2026-12-31 raw.txt");
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out.substr(0, 27), "2026-12-31 Thu    1  caf\u00e9\n");
  write("bad.txt", "@ T\n@H\n ~COM open\n@@\n");
  const Ran bad = run("schedule bad.txt");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "bad.txt:3:2: error: ~COM has no closing '~' on its line: the comment shows as text\n");
  EXPECT_EQ(bad.out, "");
  // A configuration that is not there is said so, with the reason.
  const Ran no_config = run("schedule --config=none.cfg " + quoted(path("TWO.DAY")));
  EXPECT_EQ(no_config.status, 1);
  EXPECT_EQ(no_config.err, "none.cfg: cannot read: No such file or directory\n");
}
