// kestravo-pack: makes data files from plain sources and turns them back into sources.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/command_line.h"
#include "platform/output_file.h"
#include "tools/pack/check.h"
#include "tools/pack/file_kind.h"
#include "tools/pack/pack.h"
#include "tools/pack/schedule.h"

namespace {

// Covers failures met while working on files. A call that cannot be understood gets
// status_wrong_call instead, so a script can tell the two apart.
constexpr int status_bad_input = 1;
constexpr int status_wrong_call = 2;

constexpr const char* program = "kestravo-pack";

// The option names here are plain text: an option added to or renamed in long_options must be
// changed here by hand too.
constexpr const char* usage =
    "Usage: kestravo-pack encode [--raw] SOURCE DATAFILE\n"
    "       kestravo-pack decode [--raw] DATAFILE [SOURCE]\n"
    "       kestravo-pack check [--raw] [--werror] [--image-dir DIR] SOURCE|DATAFILE\n"
    "       kestravo-pack schedule [--raw] [--from DATE] [--days N] [--config KESTRAVO.CFG] DATAFILE|SOURCE\n"
    "       kestravo-pack --help | --version\n"
    "\n"
    "encode  enciphers a plain source (UTF-8 text, LF line ends) into a data file\n"
    "        (CR LF lines, letters and digits enciphered, runs of blanks packed).\n"
    "        A source that check finds an error in is refused with the same\n"
    "        FILE:LINE:COL: error: messages, and nothing is written.\n"
    "decode  writes the plain text of a data file to SOURCE, or to standard output.\n"
    "check   reports what would look wrong or fail, as FILE:LINE:COL: error|warning:\n"
    "        message, then a summary line; a name ending in .DAY is read as a data\n"
    "        file. Exit status 1 on any error.\n"
    "        --werror          warnings count as errors.\n"
    "        --image-dir=DIR   look for ~RIF's images in DIR alone (default: as the\n"
    "                          program does, here and then in your data directories).\n"
    "schedule  prints the entry shown on each day for a user who runs the program\n"
    "        every day, and where the data file is used up; a name not ending in\n"
    "        .DAY is a source, encoded on the way (refused as encode refuses it).\n"
    "        --from=YYYY-MM-DD the first day (default: today).\n"
    "        --days=N          that many days (default: until the file is used up).\n"
    "        --config=FILE     start from a user's KESTRAVO.CFG (default: a first run).\n"
    "--raw   the source is code page 437 bytes as they are, not UTF-8.\n"
    "-h, --help     show this help and end.\n"
    "-V, --version  show the version and end.\n"
    "\n"
    "Exit status: 0 done, 1 bad input or a failed write, 2 wrong call. See kestravo-pack(1).\n";

// Where the output goes (pc::OutputFile), begun at its first bytes, so a run that fails
// before writing any leaves no trace and a refused source writes nothing.
class Output {
 public:
  // Only keeps the path; no file is touched until the first write or the commit.
  explicit Output(std::string path) : path_(std::move(path)) {}
  // The returned function holds this object's address, so the Output must outlive it and stay
  // where it is.
  pack::Writer writer() {
    return [this](std::string_view bytes) { return begin() && file_.write(bytes); };
  }
  // Calls begin() as well, because an empty input may never have caused a write and still has to
  // give an output.
  bool commit() { return begin() && file_.commit(); }
  // "cannot write PATH: REASON" once the output has failed.
  const std::string& error() const { return file_.error(); }

 private:
  bool begin() {
    // A failed begin leaves begun_ false, so the next write or commit tries again; after a success
    // the file is not begun a second time.
    if (!begun_) begun_ = file_.begin(path_);
    return begun_;
  }
  std::string path_;
  pc::OutputFile file_;
  bool begun_ = false;
};

// The source is read and the data file written a block at a time: memory stays flat.
int encode(const std::string& source_path, const std::string& data_path, bool raw) {
  std::FILE* in = std::fopen(source_path.c_str(), "rb");
  if (in == nullptr) {
    std::cerr << source_path << ": cannot read\n";
    return status_bad_input;
  }
  // What the checker calls an error is refused, said as the checker says it: the rule for
  // what makes a data file is one. The source is read once, a line at a time, the data file
  // written as it comes and abandoned (nothing written) on any error.
  Output out(data_path);
  // The stored bytes reach out during this call, before it is known whether the source is good;
  // only the commit further down makes them count.
  const std::vector<pack::Finding> errors = pack::source_errors(in, raw, out.writer());
  // Must be asked before fclose, after which the stream may no longer be used.
  const bool read_failed = std::ferror(in) != 0;
  std::fclose(in);
  pack::say_errors(source_path, errors, std::cerr);
  // Leaves before the commit. Findings come ahead of a read failure, so a source with both is
  // reported by its findings alone.
  if (!errors.empty()) return status_bad_input;
  // A read error ends the input just as the end of the file does, so the part that was read may
  // show no errors. Without this test a cut-off source would be committed as a whole one.
  if (read_failed) {
    std::cerr << source_path << ": cannot read\n";
    return status_bad_input;
  }
  if (!out.commit()) {
    std::cerr << program << ": " << out.error() << '\n';
    return status_bad_input;
  }
  return 0;
}

int decode(const std::string& data_path, const std::string* source_path, bool raw) {
  // Asked before the Output exists, so a refused file leaves the target as it was.
  if (const std::string why = pack::not_a_data_file(data_path); !why.empty()) {
    std::cerr << data_path << ": " << why << '\n';
    return status_bad_input;
  }
  std::string error;
  // A missing SOURCE becomes "-", the name that stands for standard output.
  const std::string target = source_path != nullptr ? *source_path : "-";
  Output out(target);
  const bool ok = pack::decode_stream(data_path, raw, out.writer(), error);
  // The commit is tried only after the whole file has been decoded.
  if (!ok || !out.commit()) {
    // The output is to blame in two cases: decoding stopped with exactly this text, or decoding
    // went well (ok) and the commit failed. Any other text is about the data file and is said with
    // its path. The comparison depends on the wording that decode_stream uses.
    if (error == "cannot write" || ok) std::cerr << program << ": " << out.error() << '\n';
    else std::cerr << data_path << ": " << error << '\n';
    return status_bad_input;
  }
  return 0;
}

// Hands back the status so that a caller can refuse and return in one statement.
int wrong_call(const std::string& why) {
  std::cerr << pc::try_help_text(program, why);
  return status_wrong_call;
}

// These values share one switch with the short option letters, so they start at
// pc::first_long_option and must not equal any of those letters.
enum LongOption {
  opt_help = pc::first_long_option,
  opt_version,
  opt_raw,
  opt_werror,
  opt_image_dir,
  opt_from,
  opt_days,
  opt_config
};

// With a null flag, getopt_long returns the last value of the row. The row of zeros ends the table
// and must stay last.
constexpr option long_options[] = {
    {"help", no_argument, nullptr, opt_help},
    {"version", no_argument, nullptr, opt_version},
    {"raw", no_argument, nullptr, opt_raw},
    {"werror", no_argument, nullptr, opt_werror},
    {"image-dir", required_argument, nullptr, opt_image_dir},
    {"from", required_argument, nullptr, opt_from},
    {"days", required_argument, nullptr, opt_days},
    {"config", required_argument, nullptr, opt_config},
    {nullptr, 0, nullptr, 0},
};

// A count of days from 1 on; 0 when the text is not one.
int day_count(const char* text) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // "30" gives 30. "12x" stops at the x and gives 0, as do "0", "-5" and "100001"; a number too
  // big for long is clamped by strtol and fails the upper limit. Empty text needs its own test,
  // since end then also points at a NUL.
  return *text != '\0' && *end == '\0' && n > 0 && n <= 100000 ? static_cast<int>(n) : 0;
}

// Reads all options first, then picks the command by its name and number of words. Help and
// version end the run as soon as they are reached, so they need no command.
int run(int argc, char** argv) {
  bool raw = false;
  bool werror = false;
  pack::CheckOptions check;
  pack::ScheduleOptions schedule;
  opterr = 0;  // the refusals are said as every KESTRAVO tool says them
  // The leading colon makes getopt_long return ':' for a missing argument and '?' for an unknown
  // option; both fall to the default case.
  for (int opt; (opt = getopt_long(argc, argv, ":hV", long_options, nullptr)) != -1;) {
    switch (opt) {
      case 'h':
      case opt_help: std::cout << usage; return 0;
      case 'V':
      case opt_version: std::cout << pc::version_text(program); return 0;
      case opt_raw: raw = true; break;
      case opt_werror: werror = true; break;
      case opt_image_dir: check.image_dir = optarg; break;
      case opt_from: {
        int year = 0, month = 0, day = 0;
        // The three numbers serve only this check, as the schedule keeps the text and parses it
        // again. Refusing here makes a bad date a wrong call, status 2, where schedule_command
        // would return 1.
        if (!pack::parse_date(optarg, year, month, day))
          return wrong_call(std::string("--from wants a day as YYYY-MM-DD, not '") + optarg + "'");
        schedule.from = optarg;
        break;
      }
      case opt_config: schedule.config = optarg; break;
      case opt_days:
        schedule.days = day_count(optarg);
        // day_count's 0 means refused, so --days=0 is turned down too and cannot pass for the
        // option being left out.
        if (schedule.days == 0) return wrong_call(std::string("--days wants a number of days, not '") + optarg + "'");
        break;
      default: return wrong_call(pc::option_refusal(opt, argv));
    }
  }
  // getopt_long has moved the words that are not options to the end of argv, from optind on, so
  // options may also follow the command.
  const std::vector<std::string> words(argv + optind, argv + argc);
  if (words.empty()) return wrong_call("no command");
  const std::string& command = words[0];
  // The sizes count the command itself: encode with its two files makes 3.
  if (command == "encode" && words.size() == 3) return encode(words[1], words[2], raw);
  if (command == "decode" && (words.size() == 2 || words.size() == 3))
    return decode(words[1], words.size() == 3 ? &words[2] : nullptr, raw);
  check.raw = raw;
  schedule.raw = raw;
  if (command == "check" && words.size() == 2)
    return pack::check_command(words[1], check, werror, std::cout, std::cerr);
  if (command == "schedule" && words.size() == 2)
    return pack::schedule_command(words[1], schedule, std::cout, std::cerr);
  // A known command with the right number of words has already returned above, so only the count
  // can be wrong here.
  if (command == "encode" || command == "decode" || command == "check" || command == "schedule")
    return wrong_call("wrong number of files for " + command);
  return wrong_call("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) { return pc::run_tool(program, run, argc, argv); }
