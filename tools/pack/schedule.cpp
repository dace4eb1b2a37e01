// kestravo-pack schedule: the program run day after day on the headless front end, in a
// scratch program directory, reading from its configuration which entry each day showed.
#include "tools/pack/schedule.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "app/datafile.h"
#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "platform/calendar.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/replace_file.h"
#include "platform/temp_dir.h"
#include "platform/text.h"
#include "tools/pack/check.h"
#include "tools/pack/files.h"
#include "tools/pack/images.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

constexpr int days_max = 3660;  // ten years: a data file that never runs out stops there
constexpr const char* week_days[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};  // from 1970-01-01

// A configuration's four lines, however large the file.
std::vector<std::string> config_lines(const std::string& path) { return read_head_lines(path, 4); }

// The start of each entry (as the program's file positions) and its decoded lines.
std::map<std::int32_t, std::vector<std::string>> read_entries(const std::string& path, bool& ok) {
  std::map<std::int32_t, std::vector<std::string>> entries;
  pc::DosFile file;
  ok = file.open(path, pc::DosMode::read_text);
  if (!ok) return entries;
  std::int32_t start = 0;
  char line[line_buffer_bytes] = {};
  for (bool at_end = false; !at_end;) {
    decode_line_chars(line, line_buffer_bytes, file, at_end);
    entries[start].push_back(line);
    if (std::string(line) == "@@\n") start = file.tell();
  }
  return entries;
}

bool write_text(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return pc::replace_file(path.string(), text);
}

std::string date_text(std::int64_t ms) {
  const std::int64_t day = pc::day_of_ms(ms);
  const DosDate date = pc::date_of_day(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %s", date.year, date.month, date.day, week_days[day % 7]);
  return text;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Whether the '~' at i starts a comment, whose name is read in any case.
bool comment_at(const std::string& line, std::size_t i) {
  std::string name = line.substr(i + 1, 3);
  pc::upper_case(name.data());
  return name == "COM";
}

// A text line as the screen shows its words: the '^' codes and '~' commands and their
// arguments left out, "^^" and "~~" one sign each, a '^' before what is no code shown as
// written with the character after it, a comment left out up to its closing '~'.
std::string without_markup(const std::string& line) {
  constexpr std::string_view codes = "BFIRUNbfinruCc";
  const auto to_bracket_end = [&](std::size_t i) { return std::min(line.find(']', i), line.size() - 1); };
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if ((c != '^' && c != '~') || next == '\0') {
      plain += c;
    } else if (next == c) {  // "^^", "~~"
      plain += c;
      ++i;
    } else if (c == '^' && (next == 'g' || next == 'w')) {
      i = to_bracket_end(i);
    } else if (c == '^') {
      if (codes.find(next) == std::string_view::npos) plain += std::string{c, next};
      ++i;
    } else if (comment_at(line, i)) {
      i = std::min(line.find('~', i + 1), line.size() - 1);
    } else {
      i += 3;
      if (i + 1 < line.size() && line[i + 1] == '[') i = to_bracket_end(i);
    }
  }
  return plain;
}

std::string as_utf8(const std::string& cp437) {
  std::string text;
  for (const char c : cp437) text += pc::cp437_utf8(static_cast<std::uint8_t>(c));
  return text;
}

// The data file to run and its name: a name ending in ".DAY" (any case) is a data file, taken
// as it is; any other file is a source, encoded first (NAME.DAY from its name), as
// kestravo-sim --data takes them. False, said on err, when it cannot be read or the source has
// errors (said as check says them).
bool data_file_bytes(const std::string& path, bool raw, std::string& bytes, std::string& name, std::ostream& err) {
  name = std::filesystem::path(path).filename().string();
  std::string upper = name;
  pc::upper_case(upper.data());
  if (upper.ends_with(".DAY")) {
    if (read_whole(path, bytes)) return true;
    err << path << ": cannot read: " << std::strerror(errno) << '\n';
    return false;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    err << path << ": cannot read: " << std::strerror(errno) << '\n';
    return false;
  }
  const std::vector<Finding> errors = source_errors(in, raw);
  std::fclose(in);
  say_errors(path, errors, err);
  std::string source;
  std::vector<Problem> problems;
  if (!errors.empty() || !read_whole(path, source) || !encode_source(source, raw, bytes, problems)) return false;
  name = std::filesystem::path(path).stem().string() + ".DAY";
  return true;
}

}  // namespace

std::string entry_headword(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '@') continue;
    const std::size_t bright = line.find("^B");
    if (bright == std::string::npos) continue;
    const std::size_t end = line.find('^', bright + 2);
    const std::string word = trimmed(line.substr(bright + 2, end == std::string::npos ? end : end - bright - 2));
    if (!word.empty()) return word;
  }
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '@') continue;
    const std::string plain = trimmed(without_markup(line));
    if (!plain.empty()) return plain;
  }
  return "(no text)";
}

bool parse_date(const std::string& text, int& year, int& month, int& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return pc::valid_date(year, month, day);
}

int schedule_command(const std::string& data_path, const ScheduleOptions& options, std::ostream& out,
                     std::ostream& err) {
  std::string bytes, name;
  if (!data_file_bytes(data_path, options.raw, bytes, name, err)) return 1;
  int year = 0, month = 0, day = 0;
  if (options.from.empty()) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
  } else if (!parse_date(options.from, year, month, day)) {
    err << "--from wants a day as YYYY-MM-DD, not '" << options.from << "'\n";
    return 1;
  }

  // A program directory of the schedule's own: the data file and the configuration copied in.
  pc::TempDir scratch;
  std::string error;
  if (!scratch.make("kestravo-schedule", error)) {
    err << error << '\n';
    return 1;
  }
  const std::filesystem::path dir = scratch.path();
  std::vector<std::string> config = {"00000000", "0", "0", name};
  if (!options.config.empty()) {
    if (std::ifstream probe(options.config, std::ios::binary); !probe) {
      err << options.config << ": cannot read: " << std::strerror(errno) << '\n';
      return 1;
    }
    config = config_lines(options.config);
    if (config.size() < 4) {
      err << options.config << ": not a configuration file of four lines\n";
      return 1;
    }
    if (config[3] != name) out << "(the configuration names " << config[3] << "; " << name << " stands in for it)\n";
    config[3] = name;
  }
  bool readable = false;
  const bool copied = pc::replace_file((dir / name).string(), bytes);
  const auto entries = read_entries((dir / name).string(), readable);
  if (!copied || !readable || !write_text(dir / "KESTRAVO.CFG", config)) {
    err << "cannot copy " << data_path << " into a scratch directory\n";
    return 1;
  }

  std::map<std::int32_t, int> numbers;
  for (const auto& [start, lines] : entries) numbers.emplace(start, static_cast<int>(numbers.size()) + 1);
  const int days = options.days > 0 ? options.days : days_max;
  const std::int64_t first_day = pc::civil_ms(year, month, day, 9, 0, 0);
  int status = 0;
  pc::MachineConfig machine;  // ~RIF's images found as the program finds them beside the data file
  machine.home = data_file_home(dir.string(), data_path);
  for (int d = 0; d < days; ++d) {
    // Every key wait is answered: a prompt goes on, and the new-data-file dialog takes an empty
    // name. At the first wait the entry has been loaded and the configuration written (when
    // the run moves on), and the dialog at the end has not yet rewritten it: the configuration
    // then names the entry on the screen.
    pc::Headless front;
    front.answer_every_wait("\r");
    std::vector<std::string> shown;
    front.on_key_wait = [&, answer = front.on_key_wait](const pc::VideoState& video) {
      if (front.key_waits() == 1) shown = config_lines((dir / "KESTRAVO.CFG").string());
      answer(video);
    };
    front.set_clock(first_day + d * pc::ms_per_day);
    const int ran = run_kestravo(front, {(dir / "kestravo").string(), "/Q"}, machine);
    const std::string date = date_text(first_day + d * pc::ms_per_day);
    if (ran != 0) {
      out << date << "  the run ends with status " << ran << ": " << trimmed(front.err_text()) << '\n';
      status = 1;
      break;
    }
    const std::int32_t start = shown.size() > 1 ? static_cast<std::int32_t>(std::atol(shown[1].c_str())) : -1;
    const std::vector<std::string> now = config_lines((dir / "KESTRAVO.CFG").string());
    const auto entry = entries.find(start);
    char number[16];
    std::snprintf(number, sizeof number, "%4d", entry != entries.end() ? numbers[start] : 0);
    out << date << ' ' << number << "  "
        << (entry != entries.end() ? as_utf8(entry_headword(entry->second))
                                   : "(position " + std::to_string(start) + ")")
        << '\n';
    if (now.size() < 4 || now[3] != name) {
      out << "The data file is used up after " << date.substr(0, 10)
          << ": that run ends by asking for another data file.\n";
      break;
    }
  }
  return status;
}

}  // namespace pack
