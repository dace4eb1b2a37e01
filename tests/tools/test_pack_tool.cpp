// The built kestravo-pack, run as a user runs it.
#include <filesystem>
#include <string>

#include "tests/support/tool_fixture.h"

namespace {

class PackToolTest : public ToolTest {
 protected:
  Ran run(const std::string& args) const { return run_program(KESTRAVO_PACK, args); }
};

TEST_F(PackToolTest, HelpAndWrongCalls) {
  const Ran help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("kestravo-pack encode [--raw] SOURCE DATAFILE"), std::string::npos);
  EXPECT_NE(help.out.find("kestravo-pack decode [--raw] DATAFILE [SOURCE]"), std::string::npos);
  for (const char* args :
       {"", "encode", "encode a", "encode a b c", "decode", "decode a b c", "pack a b", "encode --fast a b"}) {
    const Ran wrong = run(args);
    EXPECT_EQ(wrong.status, 2) << args;
    EXPECT_NE(wrong.err.find("Usage:"), std::string::npos) << args;
    EXPECT_EQ(wrong.out, "") << args;
  }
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

TEST_F(PackToolTest, BadSourceIsRefusedWithItsLinesAndNothingIsWritten) {
  write("bad.txt", "fine\n" + std::string(80, 'x') + "\nbell\x07\n");
  write("OLD.DAY", "old content");
  const Ran ran = run("encode " + quoted(path("bad.txt")) + " " + quoted(path("OLD.DAY")));
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err,
            path("bad.txt") + ":2: line of 80 characters; at most 78 fit before the line feed\n" + path("bad.txt") +
                ":3: byte 7: it reads as a blank-run code\n");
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

}  // namespace
