// The tools' shared command-line words: the wrong-call message and why getopt_long refused.
#include <getopt.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tests/support/table.h"

namespace {

enum { opt_dir = pc::first_long_option, opt_tones, opt_tonic, opt_help };

constexpr option long_options[] = {
    {"dir", required_argument, nullptr, opt_dir},
    {"tones", no_argument, nullptr, opt_tones},
    {"tonic", no_argument, nullptr, opt_tonic},
    {"help", no_argument, nullptr, opt_help},
    {nullptr, 0, nullptr, 0},
};

// Runs getopt_long over the words (after a program name) and gives the refusal of the first
// word it refuses; empty when it refuses none.
std::string first_refusal(std::vector<std::string> words) {
  words.insert(words.begin(), "tool");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  optind = 0;  // glibc starts over, its permutation state too
  opterr = 0;
  for (int opt; (opt = getopt_long(static_cast<int>(words.size()), argv.data(), ":hk:", long_options, nullptr)) != -1;)
    if (opt == '?' || opt == ':') return pc::option_refusal(opt, argv.data());
  return "";
}

TEST(CommandLine, OptionRefusalNamesTheOptionAndWhatIsWrongWithIt) {
  struct Case {
    std::vector<std::string> words;
    const char* why;
  };
  const Case cases[] = {
      {{"--dir", "d", "--tones", "/S", "-h", "-kx"}, ""},
      {{"--dir=d", "--help", "-k", "x"}, ""},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"/S", "--tones", "x", "--bogus"}, "unknown option '--bogus'"},  // after permuted words
      {{"--ton"}, "unknown option '--ton'"},                            // --tones or --tonic
      {{"--dir"}, "option '--dir' needs a value"},
      {{"/O", "--tones=yes"}, "option '--tones' takes no value"},
      {{"--help=me"}, "option '--help' takes no value"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-x'"},  // in a cluster
      {{"--tones", "-k"}, "option '-k' needs a value"},
  };
  kt::each_case(
      cases, [](const Case& c) { return testing::PrintToString(c.words); },
      [](const Case& c) { EXPECT_EQ(first_refusal(c.words), c.why); });
}

TEST(CommandLine, WrongCallAndVersionTextsNameTheProgram) {
  EXPECT_EQ(pc::try_help_text("kestravo-sim", "unknown option '--x'"),
            "kestravo-sim: unknown option '--x'\nTry 'kestravo-sim --help' for more information.\n");
  const std::string version = pc::version_text("kestravo-pack");
  EXPECT_EQ(version.substr(0, version.find('\n')), std::string("kestravo-pack (KESTRAVO) ") + pc::version_number());
  EXPECT_NE(version.find("Copyright (c) 2026 the KESTRAVO team\n"), std::string::npos);
}

}  // namespace
