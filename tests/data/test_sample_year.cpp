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
