// kestravo-pack check on a corpus of small sources written as a new author would write them
// (tests/tools/check-corpus): each NAME.txt beside NAME.expected, the first line the checker
// must print for it. A faulty source is said at the place and in the words written there; a
// valid one prints only its summary of 0 errors, 0 warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/image.h"
#include "tools/pack/check.h"

namespace {

namespace fs = std::filesystem;

const std::string corpus = KESTRAVO_SOURCE_DIR "/tests/tools/check-corpus";

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> sources() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(corpus))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first line check prints for the source, its folder left out of the file names.
std::string checked(const std::string& name, int& status) {
  pack::CheckOptions options;
  options.image_dir = corpus;  // images are looked for in the corpus alone, whatever the home
  std::ostringstream out, err;
  status = pack::check_command(corpus + "/" + name + ".txt", options, false, out, err);
  ::image_dir.clear();
  return replaced(first_line(out.str() + err.str()), corpus + "/", "");
}

TEST(CheckCorpusTest, EachSourceGivesTheFirstLineWrittenBesideIt) {
  const std::vector<std::string> names = sources();
  ASSERT_FALSE(names.empty()) << corpus;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ifstream expected_file(corpus + "/" + name + ".expected");
    std::string expected;
    ASSERT_TRUE(std::getline(expected_file, expected)) << "no " << name << ".expected";
    int status = 0;
    EXPECT_EQ(checked(name, status), expected);
    // Valid sources (v...) are clean; a faulty one fails when its first finding is an error.
    const bool error = expected.find(": error: ") != std::string::npos;
    EXPECT_EQ(status, error ? 1 : 0);
    if (name.starts_with("v")) {
      EXPECT_EQ(expected, name + ".txt: 0 errors, 0 warnings");
    }
  }
}

// encode refuses what check calls an error, with the same lines: the errors check prints for
// each source of the corpus are the ones encode's reading of it gives.
TEST(CheckCorpusTest, EncodeRefusesWhatCheckCallsAnError) {
  for (const std::string& name : sources()) {
    SCOPED_TRACE(name);
    const std::string path = corpus + "/" + name + ".txt";
    int status = 0;
    std::ostringstream out, err;
    pack::CheckOptions options;
    options.image_dir = corpus;
    status = pack::check_command(path, options, false, out, err);
    ::image_dir.clear();
    std::string check_errors;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.find(": error: ") != std::string::npos) check_errors += line + "\n";
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    const std::vector<pack::Finding> refused = pack::source_errors(in, false);
    std::fclose(in);
    std::ostringstream encode_says;
    pack::say_errors(path, refused, encode_says);
    EXPECT_EQ(encode_says.str(), check_errors);
    EXPECT_EQ(refused.empty(), status == 0);
  }
}

}  // namespace
