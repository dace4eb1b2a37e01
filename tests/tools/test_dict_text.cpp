// dictd's files as kestravo-dict reads them: the text, plain or dictzip with its table of
// chunks, and the index, each written by the tests.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"
#include "tests/tools/dict_fixture.h"
#include "tools/dict/catalogue.h"
#include "tools/dict/dict_index.h"
#include "tools/dict/dict_text.h"
#include "tools/dict/dictionary.h"

namespace {

// 1000 bytes that differ everywhere, so a read from the wrong place shows.
std::string numbered_text() {
  std::string text;
  // The text begins "0", newline, "1 2 3 4 5 6 7", newline: a line ends after each multiple of 7.
  // The last number may run past 1000 bytes, hence the cut below.
  for (int i = 0; text.size() < 1000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  return text.substr(0, 1000);
}

class DictTextTest : public ToolTest {};

TEST_F(DictTextTest, DictzipAndPlainTextReadTheSameAnywhere) {
  const std::string text = numbered_text();
  // One text in three wrappings. With 100-byte chunks, the chunk of a byte is its offset divided
  // by 100, which the cases below count on.
  fixture::put(dir / "a.dict", text);
  fixture::put(dir / "a.dict.dz", fixture::dictzip(text, 100));
  fixture::put(dir / "named.dict.dz", fixture::dictzip(text, 100, "named.dict"));
  struct Case {
    std::uint64_t offset, length;
  };
  // Inside a chunk, across one boundary and several, the first and last bytes, nothing, all.
  const Case cases[] = {{10, 20}, {95, 10}, {150, 420}, {0, 1}, {999, 1}, {500, 0}, {0, 1000}, {900, 100}};
  // The file stays open for all the cases, so chunks kept from one read are there for the next and
  // a stale one would show as wrong text. {95, 10} takes bytes 95 to 104 from chunks 0 and 1;
  // {150, 420} ends at 569 and so runs from chunk 1 to chunk 5.
  for (const char* name : {"a.dict", "a.dict.dz", "named.dict.dz"}) {
    dict::DictText file;
    std::string error;
    ASSERT_TRUE(file.open(path(name), error)) << error;
    // The size is that of the unpacked text, for a dictzip too.
    EXPECT_EQ(file.size(), 1000u) << name;
    kt::each_case(cases, [&](const Case& c) {
      std::string out;
      EXPECT_TRUE(file.read(c.offset, c.length, out, error)) << name << " " << c.offset << ": " << error;
      EXPECT_EQ(out, text.substr(c.offset, c.length)) << name << " " << c.offset;
    });
    std::string out;
    // 990 + 11 = 1001, one byte too many: the read fails as a whole and does not hand back the ten
    // bytes that exist.
    EXPECT_FALSE(file.read(990, 11, out, error)) << name;
    EXPECT_NE(error.find("beyond the end of the text (1000 bytes)"), std::string::npos) << error;
  }
}

TEST_F(DictTextTest, DictzipInflatesOnlyTheChunksARead) {
  fixture::put(dir / "a.dict.dz", fixture::dictzip(numbered_text(), 100));
  dict::DictText file;
  std::string error;
  ASSERT_TRUE(file.open(path("a.dict.dz"), error)) << error;
  std::string out;
  // Bytes 520 to 549 lie within chunk 5, which holds 500 to 599.
  ASSERT_TRUE(file.read(520, 30, out, error));
  EXPECT_EQ(file.chunks_inflated(), 1u);
  ASSERT_TRUE(file.read(505, 10, out, error));  // the chunk in hand
  EXPECT_EQ(file.chunks_inflated(), 1u);
  ASSERT_TRUE(file.read(590, 20, out, error));  // it, then the next
  EXPECT_EQ(file.chunks_inflated(), 2u);
}

// The reads fall in chunks 0, 9, 0, 9, 0, 9 and 5. A reader that kept just the latest chunk would
// inflate seven times; three distinct chunks must cost three.
TEST_F(DictTextTest, EachChunkIsInflatedOnceHoweverTheReadsJump) {
  fixture::put(dir / "a.dict.dz", fixture::dictzip(numbered_text(), 100));
  dict::DictText file;
  std::string error;
  ASSERT_TRUE(file.open(path("a.dict.dz"), error)) << error;
  std::string out;
  // Entries in random order, as --pick reads them: back and forth between far chunks.
  for (const std::uint64_t at : {20, 930, 40, 940, 10, 950, 530}) ASSERT_TRUE(file.read(at, 5, out, error)) << error;
  // out holds the last read alone, so each read replaces what the one before it left.
  EXPECT_EQ(out, numbered_text().substr(530, 5));
  EXPECT_EQ(file.chunks_inflated(), 3u);
}

// A dictzip of a few hundred kilobytes may unpack to gigabytes: an article that long is read
// only as far as a screen could ever show, and only its chunks are inflated.
TEST_F(DictTextTest, AHugeArticleIsCutBeforeItIsInflatedWhole) {
  const std::string text(std::size_t{20} << 20, 'z');  // 20 MB in 60000-byte chunks, 40 KB packed
  fixture::put(dir / "huge.dict.dz", fixture::dictzip(text, 60000));
  fixture::put(dir / "huge.dict", text);
  for (const char* name : {"huge.dict.dz", "huge.dict"}) {
    dict::DictText file;
    std::string error;
    ASSERT_TRUE(file.open(path(name), error)) << error;
    std::string out;
    // The range ends exactly at the end of the text, so it is valid and the read succeeds, but it
    // yields 65536 bytes. A caller cannot take success to mean that it got the length it asked
    // for. Plain text is cut at the same place as packed text.
    ASSERT_TRUE(file.read(1000, text.size() - 1000, out, error)) << error;
    EXPECT_EQ(out, std::string(65536, 'z')) << name;
  }
  // A newly opened file, so that the count of inflated chunks starts from nothing.
  dict::DictText file;
  std::string error;
  ASSERT_TRUE(file.open(path("huge.dict.dz"), error)) << error;
  std::string out;
  ASSERT_TRUE(file.read(0, text.size(), out, error)) << error;
  EXPECT_EQ(file.chunks_inflated(), 2u);  // 65536 bytes span two chunks of 60000
}

TEST_F(DictTextTest, FilesThatAreNoDictzipAreNamedSo) {
  const std::string text = numbered_text();
  // The first half still begins as a proper dictzip, so the fault lies in what is absent after it
  // and the message must say truncated, not deny the format.
  std::string cut = fixture::dictzip(text, 100);
  cut.resize(cut.size() / 2);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // A plain gzip unpacks well enough but has no table of chunks, so it cannot be read from the
  // middle and is refused. An empty file gets the same answer as a text that was never packed.
  const Case cases[] = {
      {"gzip.dict.dz", fixture::plain_gzip(text), "not a dictzip file"},
      {"text.dict.dz", text, "not a gzip file"},
      {"empty.dict.dz", "", "not a gzip file"},
      {"cut.dict.dz", cut, "truncated"},
  };
  kt::each_case(cases, [&](const Case& c) {
    fixture::put(dir / c.name, c.bytes);
    dict::DictText file;
    std::string error;
    // The fault must come out when the file is opened, before an article is asked for.
    EXPECT_FALSE(file.open(path(c.name), error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    // Position 0: the message starts with the file's path.
    EXPECT_EQ(error.find(path(c.name)), 0u) << error;
  });
  struct Unreadable {
    std::string path;
    std::string says;
  };
  // On Linux a directory can be opened for reading and fails at the first read, so its message
  // says "cannot read" where the absent file's says "cannot open".
  std::filesystem::create_directories(dir / "folder.dict");
  const Unreadable unreadable[] = {
      {path("none.dict.dz"), path("none.dict.dz") + ": cannot open: No such file or directory"},
      {path("folder.dict"), path("folder.dict") + ": cannot read: Is a directory"},
  };
  for (const Unreadable& u : unreadable) {
    dict::DictText file;
    std::string error;
    EXPECT_FALSE(file.open(u.path, error)) << u.path;
    EXPECT_EQ(error, u.says);
  }
}

// dictd's configuration: its databases by the names it gives them, through the files it
// includes (Debian's db.list), with comments and quoted paths.
TEST(DictdNames, DatabasesOfTheConfigurationAndTheirPackages) {
  // Takes the place of the file system: it knows one path and reports failure for others, such as
  // /missing. It captures nothing, so the + at the call can turn it into a plain function pointer.
  const auto include = [](const std::string& path, std::string& text) {
    if (path != "/var/lib/dictd/db.list") return false;
    text =
        "# made by dictdconfig\ndatabase gcide\n {\n  data  /d/gcide.dict.dz\n  index /d/gcide.index\n}\n"
        "database fd-fra-eng { data \"/d/freedict-fra-eng.dict.dz\" index \"/d/free dict.index\" }\n";
    return true;
  };
  // Two lines must yield nothing: the database in a comment, and "database_exit", which merely
  // begins with the keyword. The global block has to be stepped over as well.
  const std::vector<dict::Database> found = dict::parse_dictd_config(
      "global { listen_to 127.0.0.1 }\n# database commented { index /x }\ninclude /var/lib/dictd/db.list\n"
      "include /missing\ndatabase local { data /l.dict index /l.index }\ndatabase_exit\n",
      +include);
  // Databases come in reading order, the included ones at the place of their include line. "local"
  // stands after the include that fails, so a file that cannot be read does not end the parsing.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "gcide");
  EXPECT_EQ(found[0].index, "/d/gcide.index");
  EXPECT_EQ(found[1].name, "fd-fra-eng");
  EXPECT_EQ(found[1].index, "/d/free dict.index");
  EXPECT_EQ(found[2].name, "local");
  struct Case {
    const char* name;
    const char* hint;
    const char* languages;
  };
  // The prefixes fd- and freedict- lead to the same family of packages. An unknown language code,
  // or one language where two are needed, gives empty strings, which means no hint rather than a
  // wrong package name.
  const Case cases[] = {
      {"fd-fra-eng", "apt install dict-freedict-fra-eng", "French to English"},
      {"freedict-eng-rus", "apt install dict-freedict-eng-rus", "English to Russian"},
      {"gcide", "apt install dict-gcide", "English"},
      {"wordnet", "apt install wordnet-base", "English"},
      {"fd-zzz-eng", "", ""},
      {"freedict-fra", "", ""},
      {"no-such-dict", "", ""},
  };
  kt::each_case(cases, [](const Case& c) {
    EXPECT_EQ(dict::install_hint(c.name), c.hint);
    EXPECT_EQ(dict::languages_of(c.name), c.languages);
  });
}

TEST(DictIndex, Base64AndFolding) {
  // The highest digit comes first and there is no padding. In "Bk1" the digits are 1, 36 and 53:
  // 4096 + 2304 + 53 = 6453.
  const std::pair<const char*, std::uint64_t> numbers[] = {
      {"A", 0}, {"B", 1}, {"/", 63}, {"BA", 64}, {"Bk1", 4096 + 36 * 64 + 53}};
  for (const auto& [text, value] : numbers) {
    // Starts at a value that no case expects, so a decoder that leaves it untouched fails even for
    // "A", which is 0.
    std::uint64_t got = 99;
    EXPECT_TRUE(dict::decode_base64(text, got)) << text;
    EXPECT_EQ(got, value) << text;
  }
  std::uint64_t ignored = 0;
  // Eleven digits of 6 bits make 66, more than 64 bits hold, so the last one is refused although
  // its value would be 0.
  for (const char* bad : {"", "A-B", "A B", "AAAAAAAAAAA"}) EXPECT_FALSE(dict::decode_base64(bad, ignored)) << bad;
  // Hyphens and apostrophes vanish without leaving a blank, runs of blanks shrink to one and those
  // at the ends go. Accented capitals become small but keep their accents. The sign × sits among
  // the Latin-1 capitals, so a plain shift of that range would turn it into ÷.
  const std::pair<const char*, const char*> folds[] = {{"Abat-Jour", "abatjour"},
                                                       {"Asie du Sud-Est", "asie du sudest"},
                                                       {"  ÉTÉ  ", "été"},
                                                       {"l'eau", "leau"},
                                                       {"a  b", "a b"},
                                                       {"X-15", "x15"},  // digits stay digits
                                                       {"2×4", "2×4"},   // the multiplication sign is no capital
                                                       {"ÀÞ Straße", "àþ straße"},
                                                       {"Straße Éclair", "straße éclair"},  // a blank before É too
                                                       {"ÿ", "ÿ"}};
  for (const auto& [word, folded] : folds) EXPECT_EQ(dict::fold_headword(word), folded) << word;
}

class DictIndexTest : public ToolTest {};

TEST_F(DictIndexTest, LinesCutShortOrMalformedAreNamedByLine) {
  // The first case looks complete, but without a final newline its last number may have lost
  // digits, so it is refused. The others lack a field, hold a character that is no digit, or leave
  // the length empty. An empty file has no line to name.
  const std::pair<const char*, const char*> cases[] = {
      {"a\tA\tB\nb\tB\tC", ":2: truncated index"},
      {"a\tA\tB\nb\tB\n", ":2: malformed"},
      {"a\tA\tB\nb\tB-\tC\n", ":2: malformed"},
      {"a\tA\t\n", ":1: malformed"},
      {"", ": empty index"},
  };
  for (const auto& [text, says] : cases) {
    fixture::put(dir / "x.index", text);
    dict::DictIndex index;
    std::string error;
    EXPECT_FALSE(index.load(path("x.index"), error)) << text;
    EXPECT_TRUE(error.starts_with(path("x.index") + says)) << error;
  }
}

TEST_F(DictIndexTest, WordsMatchTheirFoldedHeadwordsInIndexOrder) {
  // Lead and lead differ as written and fold to the same word, while leader merely begins with it.
  // F and G are 5 and 6, the offset and length checked below.
  fixture::put(dir / "x.index", "abatjour\tA\tB\nLead\tB\tC\nlead\tD\tE\nleader\tF\tG\n");
  dict::DictIndex index;
  std::string error;
  ASSERT_TRUE(index.load(path("x.index"), error)) << error;
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index.word(1), "Lead");
  EXPECT_EQ(index.offset(3), 5u);
  EXPECT_EQ(index.length(3), 6u);
  // The words are in no order and one comes twice. Each gets its own answer: LEAD finds both 1 and
  // 2, "lea" finds nothing because a beginning is no match, and the repeated word is answered
  // again.
  const auto found = index.matches({"abat-jour", "LEAD", "lea", "leader", "abat-jour"});
  const std::vector<std::vector<std::size_t>> expected = {{0}, {1, 2}, {}, {3}, {0}};
  EXPECT_EQ(found, expected);
}

// A count in the tool's messages, its thousands set off by commas.
TEST(DictText, CountsAreGroupedByThousands) {
  struct Case {
    std::size_t number;
    const char* shown;
  };
  // 999 and 1000 are the two sides of the first comma; 1234567 needs a second one.
  constexpr Case cases[] = {{0, "0"},          {999, "999"},        {1000, "1,000"},
                            {61024, "61,024"}, {519417, "519,417"}, {1234567, "1,234,567"}};
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(dict::digits_grouped(c.number), c.shown); });
}

}  // namespace
