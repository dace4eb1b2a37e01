// kestravo-pack: makes data files from plain sources and turns them back into sources.
#include <iostream>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "tools/pack/files.h"
#include "tools/pack/pack.h"

namespace {

constexpr int status_bad_input = 1;
constexpr int status_wrong_call = 2;

constexpr const char* usage =
    "Usage: kestravo-pack encode [--raw] SOURCE DATAFILE\n"
    "       kestravo-pack decode [--raw] DATAFILE [SOURCE]\n"
    "       kestravo-pack --help\n"
    "\n"
    "encode  enciphers a plain source (UTF-8 text, LF line ends) into a data file\n"
    "        (CR LF lines, letters and digits enciphered, runs of blanks packed).\n"
    "        A source the program could not read back as written is refused with\n"
    "        FILE:LINE: reason, and nothing is written.\n"
    "decode  writes the plain text of a data file to SOURCE, or to standard output.\n"
    "--raw   the source is code page 437 bytes as they are, not UTF-8.\n"
    "\n"
    "Exit status: 0 done, 1 bad input, 2 wrong call.\n";

int encode(const std::string& source_path, const std::string& data_path, bool raw) {
  std::string source;
  if (!pack::read_whole(source_path, source)) {
    std::cerr << source_path << ": cannot read\n";
    return status_bad_input;
  }
  std::string stored;
  std::vector<pack::Problem> problems;
  if (!pack::encode_source(source, raw, stored, problems)) {
    for (const pack::Problem& problem : problems)
      std::cerr << source_path << ':' << problem.line << ": " << problem.reason << '\n';
    return status_bad_input;
  }
  if (!pc::write_output(data_path, stored)) {
    std::cerr << data_path << ": cannot write\n";
    return status_bad_input;
  }
  return 0;
}

int decode(const std::string& data_path, const std::string* source_path, bool raw) {
  std::string source;
  std::string error;
  if (!pack::decode_data_file(data_path, raw, source, error)) {
    std::cerr << data_path << ": " << error << '\n';
    return status_bad_input;
  }
  if (source_path == nullptr) {
    std::cout.write(source.data(), static_cast<std::streamsize>(source.size()));
    std::cout.flush();
    return std::cout ? 0 : status_bad_input;
  }
  if (!pc::write_output(*source_path, source)) {
    std::cerr << *source_path << ": cannot write\n";
    return status_bad_input;
  }
  return 0;
}

int wrong_call(const std::string& why) {
  std::cerr << "kestravo-pack: " << why << "\n\n" << usage;
  return status_wrong_call;
}

}  // namespace

int main(int argc, char** argv) {
  bool raw = false;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      return 0;
    }
    if (arg == "--raw") {
      raw = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return wrong_call("unknown option " + arg);
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return wrong_call("no command");
  const std::string& command = words[0];
  if (command == "encode" && words.size() == 3) return encode(words[1], words[2], raw);
  if (command == "decode" && (words.size() == 2 || words.size() == 3))
    return decode(words[1], words.size() == 3 ? &words[2] : nullptr, raw);
  if (command == "encode" || command == "decode") return wrong_call("wrong number of files for " + command);
  return wrong_call("unknown command " + command);
}
