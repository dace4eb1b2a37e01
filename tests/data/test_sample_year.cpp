// The bundled SAMPLE-A.DAY run day after day through the built kestravo-sim, one entry a day,
// as a user meets it: no error text on any screen, and at each closing prompt the entry's last
// page shown from the pop-up's first row (its headword line, for an entry of one page) with
// nothing run into the last column, so nothing wrapped or scrolled away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/data/entries.h"
#include "tests/support/sim_days.h"
#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"

namespace {

namespace fs = std::filesystem;

// What the program shows when a screen script or a data file goes wrong.
constexpr const char* error_texts[] = {"ERROR", "Error", "####", "TELM", "out of range", "Could not", "Can't"};

// For each entry of the source, the text its last page begins with: the first text line after
// its last "@C" (new page) directive, or its first text line.
std::vector<std::string> last_page_starts(const std::string& source) {
  std::vector<std::string> starts;
  std::string start;
  bool want = true;
  for (std::size_t from = 0; from < source.size();) {
    std::size_t end = source.find('\n', from);
    if (end == std::string::npos) end = source.size();
    const std::string line = source.substr(from, end - from);
    from = end + 1;
    if (line == "@@") {
      starts.push_back(start);
      start.clear();
      want = true;
    } else if (line.rfind("@C", 0) == 0 || line.rfind("@c", 0) == 0) {
      want = true;
    } else if (want && !line.empty() && line[0] != '@') {
      start = facts::shown(line);
      want = false;
    }
  }
  return starts;
}

// Where a source's prompts and teletype lines break the house layout, after its first `kept`
// entries (the first twelve stay as they are): a teletype text that does not begin with a
// blank (the program puts one blank before it, and a text line has two before its text), and a
// prompt with a heading right below it, no blank row between. "LINE: what" each.
std::vector<std::string> layout_problems(const std::string& source, int kept) {
  std::vector<std::string> problems;
  int entry = 0, number = 0;
  std::string previous;
  for (std::size_t from = 0; from < source.size();) {
    std::size_t end = source.find('\n', from);
    if (end == std::string::npos) end = source.size();
    const std::string line = source.substr(from, end - from);
    from = end + 1;
    ++number;
    const bool judged = entry >= kept;
    if (line == "@@") ++entry;
    const bool prompt_above = previous.rfind("@P", 0) == 0 || previous.rfind("@p", 0) == 0;
    if (judged && prompt_above && line.rfind(" ^B", 0) == 0)
      problems.push_back(std::to_string(number) + ": a heading right below a prompt, with no blank row between");
    if (judged && (line.rfind("@T[", 0) == 0 || line.rfind("@t[", 0) == 0) && line.rfind("@T[ ", 0) != 0 &&
        line.rfind("@t[ ", 0) != 0)
      problems.push_back(std::to_string(number) + ": a teletype text one column left of the entry's text");
    previous = line;
  }
  return problems;
}

TEST(SampleYearLayout, PromptsAndTeletypeLinesSitWithTheText) {
  struct Case {
    const char* label;
    const char* source;
    int kept;  // entries left as they are
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a blank row between", " Example.\n@P\n\n ^BOrigin^b   Latin.\n@@\n", 0, {}},
      {"a heading right below",
       " Example.\n\n@P\n ^BOrigin^b   Latin.\n@@\n",
       0,
       {"4: a heading right below a prompt, with no blank row between"}},
      {"a prompt with its text, then a heading",
       "@P[to see it... ]\n ^BOrigin^b\n@@\n",
       0,
       {"2: a heading right below a prompt, with no blank row between"}},
      {"a prompt then more text", "@P\n text goes on\n@@\n", 0, {}},
      {"a teletype text with its blank", "@T[ typed out]\n@@\n", 0, {}},
      {"a teletype text without",
       "@H x\n@t[typed out]\n@@\n",
       0,
       {"2: a teletype text one column left of the entry's text"}},
      {"the kept entries are not judged", "@T[typed]\n@P\n ^BOrigin^b\n@@\n@T[ typed]\n@@\n", 1, {}},
      {"after them, judged",
       "@T[typed]\n@@\n@T[typed]\n@@\n",
       1,
       {"3: a teletype text one column left of the entry's text"}},
  };
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(layout_problems(c.source, c.kept), c.problems); });
  std::ifstream in(KESTRAVO_SOURCE_DIR "/data/SAMPLE-A.txt", std::ios::binary);
  for (const std::string& problem : layout_problems(std::string(std::istreambuf_iterator<char>(in), {}), 12))
    ADD_FAILURE() << "SAMPLE-A.txt:" << problem;
}

class SampleYearTest : public ToolTest {};

TEST_F(SampleYearTest, EveryEntryShowsWholeOnItsDayWithoutAnError) {
  const fs::path build = KESTRAVO_BINARY_DIR;
  ASSERT_TRUE(fs::exists(build / "SAMPLE-A.DAY")) << "the bundled data file is not built";
  for (const auto& file : fs::directory_iterator(build))
    if (file.path().extension() == ".DAY" || file.path().extension() == ".SCR")
      fs::copy_file(file.path(), dir / file.path().filename());
  std::ifstream in(KESTRAVO_SOURCE_DIR "/data/SAMPLE-A.txt", std::ios::binary);
  const std::vector<std::string> starts = last_page_starts(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_FALSE(starts.empty());
  std::string keys;
  for (int key = 0; key < 12; ++key) keys += "\\r";
  for (std::size_t day = 0; day < starts.size(); ++day) {
    const std::string date = kt::date_of(static_cast<int>(day));
    // Enter answers every prompt and key wait; on the last day the data file runs out and the
    // dialog takes what is left.
    const Ran ran = run_program(KESTRAVO_SIM, "--dir . --now '" + date + " 08:00:00' --keys '" + keys + "'", "", true);
    const std::string what = "day " + std::to_string(day + 1) + " (" + date + "), entry \"" + starts[day] + "\"";
    ASSERT_EQ(ran.status, 0) << what << ran.out << ran.err;
    EXPECT_EQ(ran.out.find("=== stderr"), std::string::npos) << what << ran.out;
    for (const std::vector<std::string>& screen : kt::sim_screens(ran.out))
      for (const std::string& row : screen)
        for (const char* error : error_texts)
          EXPECT_EQ(row.find(error), std::string::npos) << what << ": \"" << error << "\" on the screen" << ran.out;
    const std::vector<std::string> screen = kt::closing_screen(ran.out);
    kt::expect_fits_popup(screen, what + ran.out);
    if (screen.empty()) continue;
    const std::string first_row = screen[kt::popup_first_row - 1];
    EXPECT_EQ(first_row.rfind("\u2551 " + starts[day], 0), 0u)
        << what << ": the pop-up's first row at the closing prompt is\n"
        << first_row << ran.out;
  }
}

}  // namespace
