// kestravo-dict: a data file of words from a dictionary installed on this machine.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/dict/build.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/install.h"
#include "tools/pack/files.h"
#include "tools/pack/pack.h"

namespace {

// Turns the command line into a dict::Request, has dict::build_source make the source text from
// it, and sends that text to standard output or, enciphered, to a file. run keeps a fixed order:
// parse, the install path, the word list, the build, then the output, so a refusal on the way ends
// the run before the data file is written. The steps hand back exit statuses, and parse's -1 is
// the one value that means go on. Messages go to standard error, which leaves standard output to
// the source, the list, the help and the version.
constexpr int status_bad_input = 1;
constexpr int status_wrong_call = 2;
constexpr int status_words_missing = 3;
// Small enough for the cast to int in parse. The refusal of --pick spells this number out, so the
// two change together.
constexpr long pick_max = 100000;
constexpr long length_max = 100;

// The limits and defaults in here are typed by hand: the 44 of --title, for one, repeats title_max
// in layout.h and has to follow it.
constexpr const char* usage =
    "Usage: kestravo-dict [OPTIONS] DICTIONARY\n"
    "       kestravo-dict --list\n"
    "\n"
    "Writes a data file (or its plain source) with one entry a day, taken from a\n"
    "dictionary installed on this machine and laid out to fit the program's window.\n"
    "\n"
    "DICTIONARY  an installed dictd dictionary by name (gcide, freedict-fra-eng, ...,\n"
    "            from /usr/share/dictd) or by dictd's own name for it (fd-fra-eng,\n"
    "            from /etc/dictd/dictd.conf and /var/lib/dictd/db.list), the path of\n"
    "            a NAME.index or of its NAME.dict.dz or NAME.dict, or wordnet\n"
    "            (WordNet's files, from $WNSEARCHDIR or /usr/share/wordnet), or a\n"
    "            directory of WordNet's files.\n"
    "  --list          the dictionaries installed here, with their languages and\n"
    "                  headwords\n"
    "\n"
    "Which words (one of the two):\n"
    "  --words=FILE      these headwords, one a line (UTF-8), in this order; - reads\n"
    "                    standard input; an inflected English word stands for its\n"
    "                    base (mice: mouse)\n"
    "  --pick=N          N headwords chosen at random among those with a usable entry\n"
    "  --seed=S          the choice of --pick (default 1): the same S, the same words\n"
    "  --pos=LIST        --pick only these parts of speech, separated by commas:\n"
    "                    noun, verb, adjective, adverb, preposition, conjunction,\n"
    "                    pronoun, interjection, numeral\n"
    "  --common          --pick only common words (English: met at least 5 times\n"
    "                    in WordNet's tagged texts)\n"
    "  --min-length=N    --pick only headwords of at least N letters\n"
    "  --max-length=N    --pick only headwords of at most N letters\n"
    "\n"
    "Where to (the plain source goes to standard output without either):\n"
    "  -o, --output=FILE       the data file, enciphered as kestravo-pack encode does\n"
    "  --install=NAME.DAY      the data file in your own data directory,\n"
    "                          $XDG_DATA_HOME/kestravo (~/.local/share/kestravo),\n"
    "                          or $KESTRAVO_HOME when that is set; a file of that\n"
    "                          name that is there, or that KESTRAVO.CFG names, is\n"
    "                          not replaced without --force\n"
    "  --force                 --install replaces such a file\n"
    "  --title=TEXT            the title shown above each entry (default: the\n"
    "                          dictionary's own name; at most 44 characters)\n"
    "  -h, --help              this text\n"
    "  -V, --version           the version\n"
    "\n"
    "A French word a day (Debian: apt install dict-freedict-fra-eng):\n"
    "  kestravo-dict --pick=365 --title='A French word a day' --install=FRENCH.DAY freedict-fra-eng\n"
    "  kestravo /F\n"
    "and give FRENCH.DAY when the program asks for a data file (/F starts afresh at\n"
    "once; without it the program asks when the current data file runs out).\n"
    "\n"
    "Characters that code page 437 lacks are written in their nearest form, other\n"
    "scripts in Latin letters, or left out; the tool says how many at the end.\n"
    "\n"
    "Exit status: 0 done; 1 bad input (a dictionary missing or unreadable, too few\n"
    "headwords for --pick, a file --install will not replace): nothing written;\n"
    "2 wrong call; 3 written, but some words were not in the dictionary (named on\n"
    "standard error).\n";

// What parse gathers for run. The build gets request alone; the rest says where the words come
// from, where the result goes and which options were seen. An empty string means that the option
// was not given.
struct Options {
  // parse leaves request.words alone; run fills it from words_file.
  dict::Request request;
  std::string words_file;
  std::string output;
  std::string install;
  // Kept apart from the seed itself, as --seed=1 gives the same value as the default and would not
  // show that the option was there.
  bool seed_given = false;
  bool picking_rule = false;  // --pos, --common or a length limit given
  bool force = false;         // --install may replace a file that is there
  bool list = false;
};

// "noun,verb" as its parts of speech; false for one --pos does not know.
bool parts_of_speech(const std::string& list, std::vector<std::string>& parts) {
  // A second --pos replaces the first instead of adding to it.
  parts.clear();
  // The <= lets the empty part after a last comma be looked up too. For "noun,verb", of size 9,
  // from goes 0, 5, 10: the first round takes "noun" up to the comma at 4, the second finds no
  // comma and takes "verb" up to 9, and 10 ends the loop.
  for (std::size_t from = 0; from <= list.size();) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    const std::string part = list.substr(from, comma - from);
    if (!dict::known_part_of_speech(part)) return false;
    parts.push_back(part);
    from = comma + 1;
  }
  return !parts.empty();
}

// Returns the status, so that a caller can print the reason and leave in one statement; bad_input
// does the same.
int wrong_call(const std::string& why) {
  std::cerr << pc::try_help_text("kestravo-dict", why);
  return status_wrong_call;
}

int bad_input(const std::string& why) {
  std::cerr << "kestravo-dict: " << why << '\n';
  return status_bad_input;
}

// Decimal digits alone, at most max. On false, value may already have been overwritten, so a
// caller must not use it then.
bool whole_number(const char* text, unsigned long long max, unsigned long long& value) {
  // strtoull by itself skips leading blanks and takes a sign, and would turn "-1" into a huge
  // number; asking for a digit first rules both out, and the empty text too.
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && value <= max;
}

// A name the DOS side of the program can open and the new-data-file dialog completes: 1 to 8
// letters, digits, '_' or '-', then ".DAY".
bool dos_day_name(const std::string& name) {
  // The first dot counts: "A.B.DAY" has the extension "B.DAY" and is refused. Its index is also
  // the length of the name before it, so "FRENCH.DAY" gives 6, within the 8 allowed.
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos || dot > 8) return false;
  for (std::size_t i = 0; i < dot; ++i) {
    const char c = name[i];
    // A slash fails here as well, so the name cannot lead into another directory.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  }
  const std::string extension = name.substr(dot + 1);
  return extension == "DAY" || extension == "day" || extension == "Day";
}

// An empty list is an answer and not an error: it prints a hint and still gives 0.
int list_dictionaries() {
  const std::vector<std::string> lines = dict::installed_dictionaries();
  for (const std::string& line : lines) std::cout << line << '\n';
  if (lines.empty())
    std::cout << "No dictionary is installed; on Debian, for one: apt install dict-gcide (or wordnet-base, or "
                 "dict-freedict-fra-eng, ...)\n";
  // Flushed before the stream is tested, since a full disk or a closed pipe may show only once the
  // buffered text is really written.
  std::cout << std::flush;
  return std::cout ? 0 : bad_input("cannot write to standard output");
}

// -1 when the options are right; otherwise the exit status, the message written.
int parse(int argc, char** argv, Options& options) {
  // These values share a switch with the letters 'o', 'h' and 'V', so they start at
  // pc::first_long_option and must stay distinct from those.
  enum {
    words = pc::first_long_option,
    pick,
    seed,
    title,
    output,
    install,
    help,
    version,
    pos,
    common,
    min,
    max,
    force,
    list
  };
  // With a null flag pointer, getopt_long returns the row's last field, which the switch below
  // takes. The row of zeros marks the end of the table and must stay last.
  static const option longs[] = {{"words", required_argument, nullptr, words},
                                 {"pick", required_argument, nullptr, pick},
                                 {"pos", required_argument, nullptr, pos},
                                 {"common", no_argument, nullptr, common},
                                 {"min-length", required_argument, nullptr, min},
                                 {"max-length", required_argument, nullptr, max},
                                 {"seed", required_argument, nullptr, seed},
                                 {"title", required_argument, nullptr, title},
                                 {"output", required_argument, nullptr, output},
                                 {"install", required_argument, nullptr, install},
                                 {"force", no_argument, nullptr, force},
                                 {"list", no_argument, nullptr, list},
                                 {"help", no_argument, nullptr, help},
                                 {"version", no_argument, nullptr, version},
                                 {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages are ours, with the hint
  unsigned long long number = 0;
  // The leading ':' makes getopt_long return ':' for a missing argument and '?' for an unknown
  // option; both reach the default case.
  for (int c; (c = getopt_long(argc, argv, ":o:hV", longs, nullptr)) != -1;) {
    switch (c) {
      case words: options.words_file = optarg; break;
      case pick:
        // Zero is refused because a pick of 0 stands for "no --pick" in the checks after the loop.
        if (!whole_number(optarg, pick_max, number) || number == 0)
          return wrong_call("--pick takes a number from 1 to 100000");
        options.request.pick = static_cast<int>(number);
        break;
      case seed:
        // The limit is the whole range of the type, so what fails here is text that is no number
        // or one that overflows.
        if (!whole_number(optarg, UINT64_MAX, number)) return wrong_call("--seed takes a whole number");
        options.request.seed = number;
        options.seed_given = true;
        break;
      case pos:
        if (!parts_of_speech(optarg, options.request.rules.parts_of_speech))
          return wrong_call("--pos takes parts of speech separated by commas: noun, verb, adjective, adverb, ...");
        options.picking_rule = true;
        break;
      case common:
        options.request.rules.common = true;
        options.picking_rule = true;
        break;
      case min:
      case max:
        // Zero is refused here because a max_length of 0 means no limit.
        if (!whole_number(optarg, length_max, number) || number == 0)
          return wrong_call(std::string(c == min ? "--min-length" : "--max-length") + " takes a number from 1 to 100");
        (c == min ? options.request.rules.min_length : options.request.rules.max_length) =
            static_cast<std::size_t>(number);
        options.picking_rule = true;
        break;
      case title: options.request.title = optarg; break;
      case 'o':
      case output: options.output = optarg; break;
      case install: options.install = optarg; break;
      case force: options.force = true; break;
      case list: options.list = true; break;
      case 'h':
      // Returns at once: later options are not read and the checks below are skipped, but a wrong
      // option before this one has already been refused.
      case help: std::cout << usage; return 0;
      case 'V':
      case version: std::cout << pc::version_text("kestravo-dict"); return 0;
      default: return wrong_call(pc::option_refusal(c, argv));
    }
  }
  if (options.list) {
    // The count of arguments catches options beside --list, which optind does not show: "--force
    // --list" leaves no operand, yet argc is 3.
    if (optind != argc || argc > 2) return wrong_call("--list goes alone");
    return list_dictionaries();
  }
  if (optind == argc) return wrong_call("no dictionary named");
  if (optind + 1 < argc)
    return wrong_call(std::string("one dictionary at a time; ") + argv[optind + 1] + " is one too many");
  options.request.dictionary = argv[optind];
  // The two sides are equal when both options are given or neither is: a file name and a pick of 5
  // make false == false, nothing at all makes true == true. Exactly one of them passes.
  if (options.words_file.empty() == (options.request.pick == 0))
    return wrong_call("say which words: --words=FILE or --pick=N");
  if (options.seed_given && options.request.pick == 0) return wrong_call("--seed goes with --pick");
  if (options.picking_rule && options.request.pick == 0)
    return wrong_call("--pos, --common, --min-length and --max-length go with --pick");
  const dict::PickRules& rules = options.request.rules;
  // A minimum of 5 without a maximum passes, since max_length is then 0; with a maximum of 3 it is
  // refused.
  if (rules.max_length != 0 && rules.min_length > rules.max_length)
    return wrong_call("--min-length is more than --max-length");
  if (!options.output.empty() && !options.install.empty())
    return wrong_call("-o and --install both say where: give one");
  if (options.force && options.install.empty()) return wrong_call("--force goes with --install");
  if (!options.install.empty() && !dos_day_name(options.install))
    return wrong_call("--install takes a file name of 1 to 8 letters or digits and .DAY, such as FRENCH.DAY");
  return -1;
}

// Enciphers the source in memory first, so a source that will not encode leaves the file at path
// untouched.
int write_data_file(const std::string& source, const std::string& path) {
  std::string stored;
  std::vector<pack::Problem> problems;
  if (!pack::encode_source(source, false, stored, problems)) {
    // The source was made by this program and not typed by the user, so its problems are reported
    // as internal errors.
    for (const pack::Problem& problem : problems)
      std::cerr << "kestravo-dict: internal error, source line " << problem.line << ": " << problem.reason << '\n';
    return status_bad_input;
  }
  std::string error;
  if (!dict::write_uninterrupted(path, stored, error)) return bad_input(error);
  std::cerr << "kestravo-dict: wrote " << path << '\n';
  return 0;
}

int run(int argc, char** argv) {
  Options options;
  // A status of 0 ends the run too: help, version and the list have done their work inside parse.
  if (const int status = parse(argc, argv, options); status >= 0) return status;
  std::string error;
  std::string path = options.output;
  // Settled before the build, so that a name that cannot be used is refused before that work is
  // done. On success path holds the place to write to instead of the -o name.
  if (!options.install.empty() && !dict::install_path(options.install, options.force, path, error))
    return bad_input(error);
  if (!options.words_file.empty() && !dict::read_word_list(options.words_file, options.request.words, error))
    return bad_input(error);
  if (!options.words_file.empty() && options.request.words.empty())
    return bad_input(options.words_file + ": no words in the list");
  dict::Outcome outcome;
  const bool built = dict::build_source(options.request, outcome, error);
  // Printed before built is tested, so the words not found are named even when the build fails.
  for (const std::string& missing : outcome.missing) std::cerr << "kestravo-dict: " << missing << '\n';
  if (!built) return bad_input(error);
  if (!outcome.twins.empty())
    std::cerr << "kestravo-dict: " << outcome.twins.size()
              << " headwords left out, as code page 437 shows them as another's (" << outcome.twin_example << ")\n";
  int status = 0;
  if (options.output.empty() && options.install.empty()) {
    std::cout << outcome.source;  // a failed write is said at the end (pc::run_tool)
  } else {
    status = write_data_file(outcome.source, path);
    // Leaves before the summary, which would otherwise count entries that never reached a file.
    if (status != 0) return status;
  }
  std::cerr << "kestravo-dict: " << outcome.entries << " entries; " << outcome.chars.changed
            << " characters written in their nearest code page 437 form, " << outcome.chars.dropped << " left out\n";
  // Missing words turn a finished run into status 3; failures have returned their own status
  // before this.
  return outcome.missing.empty() ? status : status_words_missing;
}

}  // namespace

int main(int argc, char** argv) { return pc::run_tool("kestravo-dict", run, argc, argv); }
