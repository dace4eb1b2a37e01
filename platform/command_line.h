// What KESTRAVO's Linux programs say on their command lines besides their own work: the
// version, the one message for a wrong call, and how a tool ends, alike in every program.
#pragma once

#include <string>

namespace pc {

// The version of this build, from the project's version in CMake: "1.1".
const char* version_number();

// What PROGRAM --version prints: the program, the version, the copyright and the licence.
std::string version_text(const std::string& program);

// What a wrong call prints on standard error, before the program ends with status 2:
// "PROGRAM: WHY\nTry 'PROGRAM --help' for more information.\n".
std::string try_help_text(const std::string& program, const std::string& why);

// A long option's val in getopt_long's table is at least this, so that option_refusal can
// tell a long option's refusal from a short one's (getopt_long gives a short one's letter).
constexpr int first_long_option = 256;

// Why getopt_long refused the argument it just read, as the WHY of try_help_text: result is
// what it returned (':' for a missing value, so the option string must begin with ':'; '?'
// for the rest), argv what it was given. Relies on opterr being 0 and on first_long_option.
std::string option_refusal(int result, char* const argv[]);

// Runs a tool's body and ends it as every KESTRAVO tool ends: an exception that escaped the
// body (std::bad_alloc, std::ios_failure, any other) is one line "PROGRAM: REASON" on standard
// error and status 1. std::cout goes through pc::take_standard_output's buffer and is finished
// by pc::finish_standard_output (platform/output_file.h), so output that did not get out is
// status 1 too.
int run_tool(const char* program, int (*body)(int, char**), int argc, char** argv);

}  // namespace pc
