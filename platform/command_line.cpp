// The version, the wrong-call message and the end of KESTRAVO's Linux programs.
#include "platform/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <exception>
#include <new>

#include "platform/output_file.h"

namespace pc {

const char* version_number() { return KESTRAVO_VERSION; }

std::string version_text(const std::string& program) {
  std::string text = program + " (KESTRAVO) " + version_number() + "\n";
  text += "Copyright (c) 2026 the KESTRAVO team\n";
  text += "MIT License: free to use, copy, change and share; there is no warranty.\n";
  return text;
}

std::string try_help_text(const std::string& program, const std::string& why) {
  return program + ": " + why + "\nTry '" + program + " --help' for more information.\n";
}

std::string option_refusal(int result, char* const argv[]) {
  // getopt_long leaves optopt 0 for a long option it does not know (or cannot tell from its
  // abbreviation), and the option's val for a long option it knows.
  if (optopt == 0 || optopt >= first_long_option) {
    std::string name = argv[optind - 1];  // the long option is always the last word read
    if (optopt == 0) return "unknown option '" + name + "'";
    if (result == ':') return "option '" + name + "' needs a value";
    return "option '" + name.substr(0, name.find('=')) + "' takes no value";
  }
  const std::string letter = std::string("-") + static_cast<char>(optopt);
  if (result == ':') return "option '" + letter + "' needs a value";
  return "unknown option '" + letter + "'";
}

int run_tool(const char* program, int (*body)(int, char**), int argc, char** argv) {
  int status = 1;
  take_standard_output();
  try {
    status = body(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", program);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
  }
  return finish_standard_output(program, status);
}

}  // namespace pc
