// Every entry of the bundled SAMPLE-A.DAY as plain text, against what the headless screens
// showed for the same entry: each key wait's words (below the title window, prompts left out)
// come in the plain text in their order; the plain text holds no frame, block or shade glyph
// and no byte below a blank but the line feed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "frontend/headless/plain_front.h"
#include "frontend/headless/screen_text.h"
#include "platform/cp437.h"
#include "platform/video.h"

namespace {

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

int letters_in(const std::string& word) {
  int n = 0;
  for (const char c : word) n += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1 : 0;
  return n;
}

// The words of a text: runs between blanks and line feeds with two letters or more.
Words words_of(const std::string& text) {
  Words words;
  std::string word;
  for (const char c : text + " ") {
    if (c != ' ' && c != '\n') {
      word += c;
      continue;
    }
    if (letters_in(word) >= 2) words.push_back(word);
    word.clear();
  }
  return words;
}

// What a reader saw on the screen at a key wait: rows 5-25, a frame, block or shade glyph (and
// NUL, the no-break space) as a blank, the rows that ask for a key left out.
Words screen_words(const pc::VideoState& video) {
  std::string text;
  for (int row = 4; row < pc::screen_rows; ++row) {
    std::string line;
    for (int col = 0; col < pc::screen_cols; ++col) {
      const std::uint8_t ch = video.ch(row, col);
      const bool blank = ch == 0 || ch == 0xFF || (ch >= 0xB0 && ch <= 0xDF);
      line += blank ? std::string(" ") : std::string(pc::cp437_utf8(ch));
    }
    if (line.find("any key") == std::string::npos) text += line + "\n";
  }
  return words_of(text);
}

// Whether the words come in the text in this order, others between them allowed.
bool in_order(const Words& words, const Words& text, std::string& missing) {
  std::size_t at = 0;
  for (const std::string& word : words) {
    while (at < text.size() && text[at] != word) ++at;
    if (at == text.size()) {
      missing = word;
      return false;
    }
    ++at;
  }
  return true;
}

// Whether the UTF-8 text holds a box-drawing, block or shade character (U+2500-U+259F).
bool has_frame_glyph(const std::string& text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] != '\xE2') continue;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (second == 0x94 || second == 0x95 || (second == 0x96 && third < 0xA0)) return true;
  }
  return false;
}

// The entries of the bundled source: its lines "@@".
int source_entries() {
  std::ifstream in(KESTRAVO_SOURCE_DIR "/data/SAMPLE-A.txt", std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line == "@@" || line == "@@\r" ? 1 : 0;
  return n;
}

class PlainYear : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kestravo-plain-year-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path build = KESTRAVO_BINARY_DIR;
    ASSERT_TRUE(fs::exists(build / "SAMPLE-A.DAY")) << "the bundled data file is not built";
    for (const auto& file : fs::directory_iterator(build))
      if (file.path().extension() == ".DAY" || file.path().extension() == ".SCR")
        fs::copy_file(file.path(), dir_ / file.path().filename());
    fs::current_path(dir_);  // screen images are opened from the current directory
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir_);
  }
  std::string config() const {
    std::ifstream in(dir_ / "KESTRAVO.CFG", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put_config(const std::string& bytes) const { std::ofstream(dir_ / "KESTRAVO.CFG", std::ios::binary) << bytes; }
  fs::path dir_;
};

// With /S each run moves on one entry; each entry runs twice from the same configuration,
// once with a reader at the screen and once plain, until the plain run finds the file used up.
TEST_F(PlainYear, EveryEntrysPlainTextHoldsWhatItsScreensShowed) {
  const std::vector<std::string> args{(dir_ / "kestravo").string(), "/S", "/Q"};
  const std::int64_t when = pc::civil_ms(2026, 3, 1, 9, 0, 0);
  int entries = 0;
  for (bool used_up = false; !used_up && entries < 10000; ++entries) {
    const std::string before = config();
    std::vector<pc::VideoState> waits;
    pc::Headless reader;
    reader.set_clock(when);
    reader.answer_every_wait("SAMPLE-A\r");
    auto answer = reader.on_key_wait;
    reader.on_key_wait = [&](const pc::VideoState& video) {
      if (pc::screen_text(video).find("new data filename") == std::string::npos) waits.push_back(video);
      answer(video);
    };
    ASSERT_EQ(run_kestravo(reader, args), 0) << "entry " << entries + 1 << ": " << reader.err_text();

    if (!before.empty()) put_config(before);
    else fs::remove(dir_ / "KESTRAVO.CFG");
    pc::PlainFront plain;
    plain.set_clock(when);
    try {
      EXPECT_EQ(run_kestravo(plain, args), 0) << "entry " << entries + 1;
    } catch (const pc::DialogNeeded&) {
      used_up = true;
    }
    const std::string text = plain.text(true);
    ASSERT_EQ(text.rfind("Sample A: a year of words\n\n", 0), 0u) << "entry " << entries + 1 << ":\n" << text;
    const Words plain_words = words_of(text);
    for (std::size_t i = 0; i < waits.size(); ++i) {
      std::string missing;
      EXPECT_TRUE(in_order(screen_words(waits[i]), plain_words, missing))
          << "entry " << entries + 1 << ", key wait " << i + 1 << ": \"" << missing
          << "\" is not where the screen had it in:\n"
          << text << "\nthe screen:\n"
          << pc::screen_text(waits[i]);
    }
    for (const char c : text) ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= ' ') << "entry " << entries + 1;
    EXPECT_FALSE(has_frame_glyph(text)) << "entry " << entries + 1 << ":\n" << text;
    if (used_up) {
      EXPECT_EQ(plain.dialog(), pc::Mark::used_up);
      EXPECT_EQ(plain.dialog_file(), "SAMPLE-A.DAY");
    }
  }
  EXPECT_EQ(entries, source_entries()) << "the bundled data was not run through to its end";
}

}  // namespace
