// Where --install puts a data file, and writing it whole.
#include "tools/dict/install.h"

#include <signal.h>

#include <filesystem>

#include "platform/home.h"
#include "platform/output_file.h"
#include "tools/dict/inflection.h"
#include "tools/dict/read_file.h"

namespace dict {
namespace {

constexpr std::size_t config_max_bytes = 4096;
constexpr int config_name_line = 4;  // KESTRAVO.CFG: date, start, next, the data file's name

// The data file's name that the configuration in the directory names, or empty when there is
// none (the file is looked for in any letter case, as the program's own files are).
std::string configured_name(const std::string& directory) {
  std::error_code ignored;
  for (const auto& file : std::filesystem::directory_iterator(directory, ignored)) {
    if (lower_ascii(file.path().filename().string()) != "kestravo.cfg") continue;
    std::string text;
    std::string error;
    if (!read_file(file.path().string(), config_max_bytes, text, error)) return "";
    std::size_t from = 0;
    for (int line = 1; line < config_name_line && from != std::string::npos; ++line) {
      from = text.find('\n', from);
      if (from != std::string::npos) ++from;
    }
    if (from == std::string::npos) return "";
    std::string name = text.substr(from, text.find('\n', from) - from);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    return name;
  }
  return "";
}

}  // namespace

bool install_path(const std::string& name, bool force, std::string& path, std::string& error) {
  pc::ProgramHome home;
  std::string problem;
  if (!pc::find_program_home(pc::process_home_sources(), home, problem)) {
    error = "--install: " + problem;
    return false;
  }
  const std::string directory = pc::own_data_dir(home);
  if (!pc::make_program_dir(directory, problem)) {
    error = "--install: " + problem;
    return false;
  }
  path = directory + name;
  const std::string how =
      "; give another name, or --force to replace it, and start the program with kestravo /F "
      "to choose the new file";
  if (force) return true;
  const std::string in_use = configured_name(home.program_dir.empty() ? "." : home.program_dir);
  if (!in_use.empty() && lower_ascii(in_use) == lower_ascii(name)) {
    error = path +
        ": the program's data file in use (its KESTRAVO.CFG names it), and a new text under the old "
        "name would be read from the old position" +
        how;
    return false;
  }
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    error = path + ": already there" + how;
    return false;
  }
  return true;
}

bool write_uninterrupted(const std::string& path, std::string_view bytes, std::string& error) {
  sigset_t held;
  sigset_t before;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGHUP);
  const bool blocked = sigprocmask(SIG_BLOCK, &held, &before) == 0;
  const bool written = pc::write_output(path, bytes, error);
  // A signal that came meanwhile is taken now, with the file whole or abandoned.
  if (blocked) sigprocmask(SIG_SETMASK, &before, nullptr);
  return written;
}

}  // namespace dict
