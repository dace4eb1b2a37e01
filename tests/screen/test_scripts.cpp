// Interpreter behaviour as scripts: every file scripts/*.cterp holds cases, each a fresh screen
// manager, steps that give it texts and keys, and the cells and state expected afterwards.
// One GoogleTest per case; a failure names the file, the line and the case. The format is
// described in scripts/README.md.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/key_script.h"
#include "tests/support/screen_fixture.h"

namespace {

// Turns script files into parameterised GoogleTest cases. load_scripts runs when the suite's
// values are generated and returns cases with numbered steps; the test body then hands each step
// to `step`, which splits it into words and acts on the first one. An unreadable file layout
// becomes a case carrying an error text, so it shows up as a failing test. A step that cannot be
// read returns false with a reason and ends its case, while a wrong cell or value is recorded by
// EXPECT and the case goes on. The array `before` links the steps that record the screen to those
// that compare with it.
struct Line {
  int number = 0;
  std::string text;
};

// A case with a non-empty `error` fails before any step runs.
struct ScriptCase {
  std::string file;  // the file's name, without its folder
  int line = 0;      // the line of its "case"
  std::string name;
  std::vector<Line> steps;
  std::string error;  // a file that could not be read
};

// Prints a case by its place and name in GoogleTest's messages.
void PrintTo(const ScriptCase& k, std::ostream* out) { *out << k.file << ":" << k.line << " " << k.name; }

// Also strips the carriage return that getline leaves on files with CRLF line ends. The early
// return is needed because substr throws when its start is npos.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<ScriptCase> load_scripts() {
  const std::filesystem::path folder = std::filesystem::path(KESTRAVO_SOURCE_DIR) / "tests/screen/scripts";
  std::vector<std::filesystem::path> files;
  // With an error code the iterator does not throw on a missing folder but compares equal to the
  // end, so `files` stays empty and the case below reports it.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".cterp") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  std::vector<ScriptCase> cases;
  if (files.empty()) cases.push_back({"none", 0, "no scripts", {}, "no .cterp file in " + folder.string()});
  for (const auto& path : files) {
    std::ifstream in(path);
    std::string text;
    // The counter advances in the loop header, so skipped blank and comment lines still count and
    // the numbers match an editor's.
    for (int number = 1; std::getline(in, text); ++number) {
      text = trimmed(text);
      // A '#' starts a comment only as the first character after trimming; further along it
      // belongs to the step.
      if (text.empty() || text[0] == '#') continue;
      // rfind with position 0 is a prefix test, and 5 is the length of "case ". A bare "case" has
      // lost its blank in trimming and is read as a step.
      if (text.rfind("case ", 0) == 0) {
        cases.push_back({path.filename().string(), number, trimmed(text.substr(5)), {}, ""});
      } else if (cases.empty() || cases.back().file != path.filename().string()) {
        cases.push_back({path.filename().string(), number, "before the first case", {}, "a step outside any case"});
      } else {
        cases.back().steps.push_back({number, text});
      }
    }
  }
  return cases;
}

// A step's words: a word runs to the next blank; a quoted text ("..." or '...') is one word,
// its escapes (\n \r \t \b \f \a \e \0 \\ \" \' \xHH) read.
bool split(const std::string& text, std::vector<std::string>& words, std::string& error) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] != '"' && text[i] != '\'') {
      const std::size_t end = text.find_first_of(" \t", i);
      // When no blank follows, `end` is npos and substr cuts the length at the end of the text.
      words.push_back(text.substr(i, end - i));
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    const char quote = text[i++];
    // The mark also keeps an empty quoted text from being an empty word: "" becomes the mark
    // alone.
    std::string word = "\x01";  // marks a quoted word, so that "5" is text and 5 a number
    for (;; ++i) {
      if (i >= text.size()) {
        error = "no closing quote";
        return false;
      }
      // Leaves i on the closing quote, which the ++i after the loop steps over. The next word may
      // follow without a blank.
      if (text[i] == quote) break;
      if (text[i] != '\\') {
        word += text[i];
        continue;
      }
      if (++i >= text.size()) {
        error = "a backslash at the end";
        return false;
      }
      switch (const char e = text[i]) {
        case 'n': word += '\n'; break;
        case 'r': word += '\r'; break;
        case 't': word += '\t'; break;
        case 'b': word += '\b'; break;
        case 'f': word += '\f'; break;
        case 'a': word += '\a'; break;
        case 'e': word += '\x1b'; break;
        // Appends a real zero character; std::string keeps its length, so the text goes on after
        // it.
        case '0': word += '\0'; break;
        case 'x': {
          // Both digits must lie within the text before they are read. isxdigit needs an unsigned
          // char, since a negative value is undefined for it.
          if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
              !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            error = "\\x wants two hex digits";
            return false;
          }
          // Takes exactly two digits, so \x412 is 'A' followed by '2'. Adding 2 leaves i on the
          // second digit, and the loop's own ++i moves past it.
          word += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
          i += 2;
          break;
        }
        // Any other character stands for itself, which covers the backslash and both quotes.
        default: word += e;
      }
    }
    words.push_back(word);
    ++i;
  }
  return true;
}

bool quoted(const std::string& word) { return !word.empty() && word[0] == '\x01'; }
// Takes off the mark that split put in front; a bare word comes back as it is.
std::string unquoted(const std::string& word) { return quoted(word) ? word.substr(1) : word; }

// GoogleTest builds a new fixture object for each case, so the screen, the keys and `before` do
// not carry over between cases.
class ScriptTest : public ScreenTest, public ::testing::WithParamInterface<ScriptCase> {
 protected:
  // Runs one step; false (with the reason in `error`) for a step the runner cannot read.
  bool step(const std::string& text, std::string& error) {
    std::vector<std::string> w;
    if (!split(text, w, error)) return false;
    if (w.empty()) return true;
    // Works on the raw text after the first colon and calls step again for each round, so quoted
    // texts are split afresh and one repeat may hold another.
    if (w[0] == "repeat") {
      const auto colon = text.find(':');
      int n = 0;
      // The count is cut at the colon, because in "repeat 3: STEP" the second word is "3:".
      // Without a colon in that word, find gives npos and the whole word is taken.
      if (w.size() < 3 || colon == std::string::npos || !number(w[1].substr(0, w[1].find(':')), n)) {
        error = "repeat N: STEP";
        return false;
      }
      // A count of zero or less runs nothing, and the inner step is then not read at all.
      for (int i = 0; i < n; ++i)
        if (!step(text.substr(colon + 1), error)) return false;
      return true;
    }
    const std::string& verb = w[0];
    int a = 0, b = 0;
    // Counts the verb as a word, so need(2) asks for one argument, and the message subtracts the
    // verb again.
    auto need = [&](std::size_t n) {
      if (w.size() == n) return true;
      error = "'" + verb + "' takes " + std::to_string(n - 1) + " argument(s)";
      return false;
    };
    // Setting up and acting.
    if (verb == "monochrome") {
      if (!need(1)) return false;
      // Starts the machine anew, so it belongs before the steps that write text or add keys.
      start({.monochrome = true});
    } else if (verb == "text") {
      if (!need(2) || !text_word(w[1], error)) return false;
      puts_exact(unquoted(w[1]));
    } else if (verb == "keys") {
      if (!need(2) || !text_word(w[1], error)) return false;
      std::vector<pc::Key> keys;
      // The whole key script is parsed before any key is added, so a script with an error adds
      // none.
      if (!pc::parse_key_script(unquoted(w[1]), keys, error)) return false;
      front->add_keys(keys);
    } else if (verb == "at") {
      // The range check is against the screen, while goto_rc counts from the current window's
      // corner and refuses a position outside that window.
      if (!need(2) || !position(w[1], a, b, error)) return false;
      goto_rc(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
    } else if (verb == "indent") {
      if (!need(2) || !number(w[1], a, error)) return false;
      cterp_indent = static_cast<std::int16_t>(a);
    } else if (verb == "attrib") {
      if (!need(2) || !hex(w[1], a, error)) return false;
      set_attrib(a);
    } else if (verb == "state") {
      if (!need(2) || !number(w[1], a, error)) return false;
      set_vstate(static_cast<std::int16_t>(a));
    } else if (verb == "interpreter") {
      // If need has already set a reason for a wrong word count, fail keeps that one.
      if (!need(2) || (w[1] != "on" && w[1] != "off")) return fail(error, "interpreter on|off");
      cterp_enable(w[1] == "on" ? 1 : 0);
    } else if (verb == "pattern") {
      if (!need(1)) return false;
      fill_pattern();
      // Fills and records in one step, so a later "kept" compares with the pattern.
      before = snapshot();
    } else if (verb == "snapshot") {
      if (!need(1)) return false;
      before = snapshot();
    } else if (verb == "show") {
      return show(w, error);
    } else if (verb == "attr") {
      return attr_check(w, error);
    } else if (verb == "kept") {
      return kept(w, error);
    } else {
      // Verbs not known here go on to the state checks, whose last branch reports an unknown one.
      return expect(w, error);
    }
    return true;
  }

  // show R,C "CHARS" [XX]: the cells from (R, C) hold the characters, each in attribute XX.
  bool show(const std::vector<std::string>& w, std::string& error) {
    int r = 0, c = 0, at = 0;
    // The word count has to come first: the later conditions index w[1] to w[3]. The usage text is
    // used only when no condition has already given a closer reason.
    if ((w.size() != 3 && w.size() != 4) || !position(w[1], r, c, error) || !text_word(w[2], error) ||
        (w.size() == 4 && !hex(w[3], at, error)))
      return fail(error, "show R,C \"CHARS\" [XX]");
    const std::string want = unquoted(w[2]);
    EXPECT_EQ(cells(r, c, static_cast<int>(want.size())), want) << "the characters from " << w[1];
    if (w.size() == 4) {
      for (int i = 0; i < static_cast<int>(want.size()); ++i) {
        EXPECT_EQ(attr(r, c + i), at) << "the attribute at " << r << "," << c + i;
      }
    }
    return true;
  }

  // attr R,C XX or attr R,C-C2 XX: the attribute of a cell or of a run of cells in one row.
  bool attr_check(const std::vector<std::string>& w, std::string& error) {
    int r = 0, c = 0, at = 0;
    // Left empty on a wrong word count, so that looking for the dash is harmless before the count
    // is checked.
    std::string where = w.size() == 3 ? w[1] : "";
    const auto dash = where.find('-');
    int last = 0;
    // For "3,5-9" the part before the dash gives row 3 and column 5, and the rest gives last
    // column 9. Without a dash, substr(0, npos) is the whole word.
    if (w.size() != 3 || !position(where.substr(0, dash), r, c, error) || !hex(w[2], at, error) ||
        (dash != std::string::npos && !number(where.substr(dash + 1), last, error)))
      return fail(error, "attr R,C[-C2] XX");
    if (dash == std::string::npos) last = c;
    for (int col = c; col <= last; ++col) {
      EXPECT_EQ(attr(r, col), at) << "the attribute at " << r << "," << col;
    }
    return true;
  }

  // kept: the whole screen is as at the last "pattern" or "snapshot"; kept R,C: that cell is.
  bool kept(const std::vector<std::string>& w, std::string& error) {
    int r = 0, c = 0;
    if (w.size() == 1) {
      // Comparing inside EXPECT_TRUE keeps a failure to one sentence; EXPECT_EQ would print both
      // screens byte by byte.
      EXPECT_TRUE(snapshot() == before) << "the screen changed";
      return true;
    }
    if (w.size() != 2 || !position(w[1], r, c, error)) return fail(error, "kept [R,C]");
    // Two bytes per cell: on an 80-column screen, cell 2,1 is at (80 + 0) * 2 = 160 and its
    // attribute at 161.
    const auto at = static_cast<std::size_t>(((r - 1) * pc::screen_cols + c - 1) * 2);
    EXPECT_EQ(ch(r, c), before[at]) << "the character at " << w[1];
    EXPECT_EQ(attr(r, c), before[at + 1]) << "the attribute at " << w[1];
    return true;
  }

  // The state checks: NAME [ARGUMENT] VALUE.
  bool expect(const std::vector<std::string>& w, std::string& error) {
    // Each branch tests the word count along with the name, so a known name with a wrong count
    // also ends in the final error.
    const std::string& what = w[0];
    int a = 0, b = 0;
    if (what == "changed" && w.size() == 1) {
      EXPECT_FALSE(snapshot() == before) << "the screen did not change";
    } else if (what == "cursor" && w.size() == 2) {
      if (!position(w[1], a, b, error)) return false;
      EXPECT_EQ(get_row(), a) << "the window's cursor row";
      EXPECT_EQ(get_col(), b) << "the window's cursor column";
    } else if (what == "window" && w.size() == 2) {
      if (!number(w[1], a, error)) return false;
      EXPECT_EQ(get_curr_wid(), a) << "the current window";
      // -1 means that no numbered window is current, and then the descriptor in use must be the
      // base one.
      if (a == -1) {
        EXPECT_EQ(wsd, &base_wsd) << "the base descriptor is current";
      }
    } else if (what == "id" && w.size() == 3) {
      // The range is tested here because the next statement indexes wid_table with it.
      if (!number(w[1], a, error) || !number(w[2], b, error) || a < 0 || a >= wid_count)
        return fail(error, "id WINDOW-ID N");
      EXPECT_EQ(wid_table[a], b) << "the window held for Window-ID " << a;
    } else if (what == "slot" && w.size() == 3 && (w[2] == "free" || w[2] == "open")) {
      if (!number(w[1], a, error) || a < 0 || a >= wndo_slots) return fail(error, "slot N free|open");
      EXPECT_EQ(wndo_table[a].free, w[2] == "free" ? 1 : 0) << "window " << a << " " << w[2];
    } else if (what == "screen-has" && w.size() == 2 && quoted(w[1])) {
      EXPECT_NE(screen_chars().find(unquoted(w[1])), std::string::npos) << "the screen shows " << unquoted(w[1]);
    } else if (what == "key-waits" && w.size() == 2 && number(w[1], a, error)) {
      EXPECT_EQ(front->key_waits(), a) << "the key waits";
    } else if (what == "keys-left" && w.size() == 2 && number(w[1], a, error)) {
      EXPECT_EQ(front->keys_left(), static_cast<std::size_t>(a)) << "the keys left";
    } else if (what == "bells" && w.size() == 2 && number(w[1], a, error)) {
      EXPECT_EQ(front->bells(), a) << "the bells";
    } else if (what == "stdout" && w.size() == 2 && quoted(w[1])) {
      EXPECT_EQ(front->out_text(), unquoted(w[1])) << "standard output";
    } else if (what == "hardware-cursor" && w.size() == 2 && (w[1] == "hidden" || w[1] == "shown")) {
      EXPECT_EQ(vs().cursor_hidden(), w[1] == "hidden") << "the hardware cursor";
    } else if (what == "desc" && w.size() == 3) {
      return desc(w[1], w[2], error);
    } else {
      // Also reached when a numeric argument does not parse in one of the conditions above; fail
      // then keeps the message about the number.
      return fail(error, "no step reads '" + what + "' with " + std::to_string(w.size() - 1) + " argument(s)");
    }
    return true;
  }

  // desc FIELD VALUE: a field of the current window's descriptor (attrib in hex).
  bool desc(const std::string& field, const std::string& value, std::string& error) {
    int v = 0;
    // The attribute is read as two hex digits and the other fields as decimal, where -1 is
    // allowed, as for a window without a border.
    if (!(field == "attrib" ? hex(value, v, error) : number(value, v, error))) return false;
    // Built anew on each call, so the values are those of the window current at this step.
    const std::pair<const char*, std::int16_t> fields[] = {
        {"top", wsd->top},         {"left", wsd->left},       {"bottom", wsd->bottom}, {"right", wsd->right},
        {"max_row", wsd->max_row}, {"max_col", wsd->max_col}, {"attrib", wsd->attrib}, {"v_state", wsd->v_state},
        {"border", wsd->border},   {"csr_off", wsd->csr_off},
    };
    for (const auto& [name, got] : fields)
      if (field == name) {
        EXPECT_EQ(got, v) << "the window's " << name;
        return true;
      }
    return fail(error, "no descriptor field '" + field + "'");
  }

  // Returns false so that callers can return it directly, and keeps the first reason, which comes
  // from the innermost check. "show 30,1 'a'" reports that 30,1 is no screen position, not the
  // general usage of show.
  static bool fail(std::string& error, const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  static bool number(const std::string& word, int& v, std::string& error) {
    if (number(word, v)) return true;
    return fail(error, "'" + word + "' is no number");
  }
  // The whole word must be used up: "-1" is a number, but "5x" stops early and "+5" does not
  // parse. A quoted "5" fails on its mark, so text cannot pass for a number.
  static bool number(const std::string& word, int& v) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
  }
  // Wants exactly two characters, read to the end in base 16: "4F" gives 79, while "6" is refused
  // and has to be written "06".
  static bool hex(const std::string& word, int& v, std::string& error) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, 16);
    if (word.size() == 2 && ec == std::errc() && end == word.data() + 2) return true;
    return fail(error, "'" + word + "' is no attribute (two hex digits)");
  }
  // `number` may already have stored values in r and c when the range test fails, so callers use
  // them only after true.
  static bool position(const std::string& word, int& r, int& c, std::string& error) {
    const auto comma = word.find(',');
    if (comma != std::string::npos && number(word.substr(0, comma), r) && number(word.substr(comma + 1), c) && r >= 1 &&
        r <= pc::screen_rows && c >= 1 && c <= pc::screen_cols)
      return true;
    return fail(error, "'" + word + "' is no screen position ROW,COL");
  }
  static bool text_word(const std::string& word, std::string& error) {
    return quoted(word) || fail(error, "'" + word + "' is no quoted text");
  }

  // The screen as last recorded, character and attribute bytes in turn.
  std::array<std::uint8_t, pc::screen_bytes> before{};
};

TEST_P(ScriptTest, Case) {
  const ScriptCase& k = GetParam();
  ASSERT_EQ(k.error, "") << k.file << ":" << k.line;
  // Gives "kept" and "changed" a starting screen in cases that record none themselves.
  before = snapshot();
  for (const Line& line : k.steps) {
    // The trace lasts for one round of the loop. The EXPECTs sit in helper methods, so without it
    // a failure would name a line of C++ but not the script's step.
    SCOPED_TRACE(k.file + ":" + std::to_string(line.number) + ": " + k.name + ": " + line.text);
    std::string error;
    ASSERT_TRUE(step(line.text, error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(load_scripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name + "_line" + std::to_string(info.param.line);
                         });

}  // namespace
