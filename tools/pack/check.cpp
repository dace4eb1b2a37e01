// kestravo-pack check: the source read as the program reads it, its entries and directives,
// and the report in the compilers' format.
#include "tools/pack/check.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/present.h"
#include "platform/text.h"
#include "screen/image.h"
#include "screen/window.h"
#include "tools/pack/file_kind.h"
#include "tools/pack/files.h"
#include "tools/pack/images.h"
#include "tools/pack/internal.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

constexpr std::string_view directive_letters = "CHMPSTW";
// What each of those does, said of a header line that is one by mistake.
constexpr const char* directive_effects[] = {
    "it clears the window", "nothing",         "it runs a marquee", "it waits for a key with a prompt",
    "it plays a tune",      "it types a line", "it waits"};

// A header line that is a directive that does something (not "@ ", "@H" or "@@").
bool header_directive(const std::string& text) {
  if (text.size() < 2 || text[0] != '@') return false;
  const char letter = pc::ascii_upper(text[1]);
  return letter != 'H' && directive_letters.find(letter) != std::string_view::npos;
}
constexpr std::int16_t max_wait_seconds = 65;  // 65 535 ms is the longest wait 16 bits hold

void add(std::vector<Finding>& findings, std::size_t line_index, int column, Severity severity, std::string message) {
  findings.push_back({static_cast<int>(line_index) + 1, column, severity, std::move(message)});
}

std::vector<SourceLine> read_lines(std::string_view source, bool raw, std::vector<Finding>& findings) {
  std::string stored;
  std::vector<Problem> problems;
  encode_source(source, raw, stored, problems);
  for (const Problem& p : problems) findings.push_back({p.line, std::max(p.column, 1), Severity::error, p.reason});
  std::vector<SourceLine> lines;
  std::vector<Problem> again;  // the same problems a second time: already reported
  const std::vector<std::string_view> texts = source_lines(source);
  for (std::size_t i = 0; i < texts.size(); ++i)
    lines.push_back({line_bytes(texts[i], raw, static_cast<int>(i) + 1, again), true});
  if (!lines.empty() && source.back() != '\n') lines.back().line_feed = false;
  return lines;
}

// A number as the directives read it: blanks, a sign, digits; false when there are none.
bool is_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// Values the directives take but cannot use: a marquee off the screen, a wait that wraps in 16
// bits, a tune that does not exist.
void check_directive_values(const std::string& text, std::size_t i, std::vector<Finding>& findings) {
  const char letter = pc::ascii_upper(text[1]);
  const std::int16_t first = number_arg(text.c_str(), 1);  // as the presentation reads it
  if (letter == 'M' && (first < 1 || first > 25)) {
    add(findings, i, 1, Severity::warning,
        "@M runs its marquee on screen row " + std::to_string(first) +
            ", which is not on the screen (rows 1-25): nothing is shown; give a row from 1 to 25");
  } else if (letter == 'W' && (first < 0 || first > max_wait_seconds)) {
    const auto ms = static_cast<std::uint16_t>(first * 1000);
    add(findings, i, 1, Severity::warning,
        "@W[" + std::to_string(first) + "] does not wait " + std::to_string(first) +
            " seconds: the wait is counted in milliseconds in 16 bits and wraps to " + std::to_string(ms) +
            " ms; wait at most 65 seconds at a time (several @W lines wait longer)");
  } else if (letter == 'S' && (first < 1 || first > 5)) {
    add(findings, i, 1, Severity::warning,
        "@S[" + std::to_string(first) +
            "] is no tune (1 beep, 2 trill, 3 noise, 4 two tones, 5 sweep): nothing is played; give a kind from 1 "
            "to 5");
  }
}

// @T types its text a character at a time, each printed alone: a '^' code is cut from its
// letter and shows as written, and a '~' alone shows nothing.
void check_teletype(const std::string& text, std::size_t i, std::vector<Finding>& findings) {
  const std::size_t open = text.find('[');
  if (open == std::string::npos) return;
  const std::size_t close = text.find(']', open);
  for (std::size_t p = open + 1; p < close && p < text.size(); ++p) {
    const char next = p + 1 < text.size() ? text[p + 1] : '\0';
    if (text[p] == '~') {
      add(findings, i, static_cast<int>(p) + 1, Severity::warning,
          "@T types its text one character at a time, so '~' commands are not carried out and a '~' shows "
          "nothing; put the command on a text line before the @T");
      return;
    }
    if (text[p] == '^' && (next == '^' || std::isalpha(static_cast<unsigned char>(next)))) {
      add(findings, i, static_cast<int>(p) + 1, Severity::warning,
          std::string("@T types its text one character at a time, so \"^") + next +
              "\" is no code here: it shows as written; put codes on a text line before and after the @T");
      return;
    }
  }
}

// The directives' arguments: argument n is after the n-th '[' of the line, to the next ']'.
void check_directive(const std::string& text, std::size_t i, std::vector<Finding>& findings) {
  if (text.size() < 2 || text[1] == ' ' || text[1] == '@') return;  // "@ title", "@@": nothing
  const char letter = pc::ascii_upper(text[1]);
  if (directive_letters.find(letter) == std::string_view::npos) {
    add(findings, i, 2, Severity::warning,
        "unknown directive \"@" + std::string(1, text[1]) + "\": the program shows nothing for this line");
    return;
  }
  struct Wants {
    char letter;
    const char* args;   // per argument: 'n' a number, 't' a text
    const char* usage;  // how it is written
  };
  static constexpr Wants wants[] = {
      {'M', "nt", "@M[row][text]"}, {'S', "nn", "@S[kind][n]"}, {'T', "t", "@T[text]"}, {'W', "n", "@W[seconds]"}};
  const auto w = std::find_if(std::begin(wants), std::end(wants), [&](const Wants& x) { return x.letter == letter; });
  if (w == std::end(wants)) return;
  std::size_t at = 0;
  for (int n = 0; w->args[n] != '\0'; ++n) {
    const std::size_t open = text.find('[', at);
    if (open == std::string::npos) {
      add(findings, i, static_cast<int>(text.size()) + 1, Severity::warning,
          std::string("@") + letter + " has no argument " + std::to_string(n + 1) + "; it counts as " +
              (w->args[n] == 'n' ? "0" : "empty") + "; write it as " + w->usage);
      return;
    }
    const std::size_t close = text.find(']', open);
    if (close == std::string::npos) {
      add(findings, i, static_cast<int>(open) + 1, Severity::warning,
          std::string("@") + letter + "'s argument " + std::to_string(n + 1) +
              " has no ']': it runs to the end of the line, line feed included; end it with ']'");
      return;
    }
    if (w->args[n] == 'n' && !is_number(std::string_view(text).substr(open + 1, close - open - 1)))
      add(findings, i, static_cast<int>(open) + 2, Severity::warning,
          std::string("@") + letter + "'s argument " + std::to_string(n + 1) +
              " is not a number; it counts as 0; write it as " + w->usage);
    at = close + 1;
  }
  check_directive_values(text, i, findings);
  if (letter == 'T') check_teletype(text, i, findings);
}

// The first run presents the two header lines as the first entry's first lines: one that
// does not begin with '@' is shown, and the title line is shown whole.
void check_header(const std::vector<SourceLine>& lines, std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < 2 && i < lines.size(); ++i) {
    const std::string& text = lines[i].bytes;
    const char* const which = i == 0 ? "the title line" : "the second header line";
    if (text == "@@") {
      add(findings, i, 1, Severity::warning,
          std::string(which) +
              " is \"@@\", which the first run takes for the end of the first entry: that day shows an entry "
              "with nothing in it; begin it with \"@ \"" +
              (i == 0 ? " and a title" : " or \"@H\""));
      continue;
    }
    if (header_directive(text)) {
      add(findings, i, 1, Severity::warning,
          std::string(which) + " begins with \"" + text.substr(0, 2) +
              "\", so the first run carries it out as that directive (" +
              directive_effects[directive_letters.find(pc::ascii_upper(text[1]))] + "); begin it with \"@ \"" +
              (i == 0 ? " (the title then starts after those two characters)" : " or \"@H\""));
      continue;
    }
    const auto said = [&](const Finding& f) { return f.line == static_cast<int>(i) + 1 && f.column == 1; };
    if (text.starts_with('@') || std::any_of(findings.begin(), findings.end(), said)) continue;
    add(findings, i, 1, Severity::warning,
        std::string(which) +
            " does not begin with '@', so the first run shows it as a line of the first entry; begin it with "
            "\"@ \"" +
            (i == 0 ? " (the title then starts after those two characters)" : " or \"@H\""));
  }
}

std::string counted(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

}  // namespace

std::vector<Finding> check_source(std::string_view source, const CheckOptions& options) {
  std::vector<Finding> findings;
  if (source.empty()) {
    findings.push_back({1, 1, Severity::error, "the source is empty: a data file needs its entries"});
    return findings;
  }
  image_dir = options.image_dir;  // ~RIF's files are looked for as the program looks for them
  const std::vector<SourceLine> lines = read_lines(source, options.raw, findings);
  EntryTracker tracker;
  for (std::size_t i = 0; i < lines.size(); ++i) tracker.line(i, lines[i], findings);
  tracker.finish(findings);
  const std::vector<EntrySpan>& entries = tracker.entries;
  check_header(lines, findings);
  for (const EntrySpan& entry : entries) {
    std::vector<bool> opened(wid_count, false);
    for (std::size_t i = entry.first; i <= entry.last; ++i) {
      const std::string& text = lines[i].bytes;
      if (i < 2 && header_directive(text)) continue;  // said as a header line
      if (!text.empty() && text[0] == '@') check_directive(text, i, findings);
      else check_markup(lines[i], i, options, opened, findings);
    }
  }
  if (options.run_entries) {
    const std::size_t written = findings.size();
    check_layout(lines, entries, options, findings);
    for (std::size_t k = written; k < findings.size(); ++k) findings[k].shown = true;
  }
  // A fault as written comes first, what it then does to the screen after it.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    if (a.line != b.line) return a.line < b.line;
    return a.shown != b.shown ? b.shown : a.column < b.column;
  });
  return findings;
}

void say_errors(const std::string& file, const std::vector<Finding>& errors, std::ostream& out) {
  for (const Finding& f : errors) out << file << ':' << f.line << ':' << f.column << ": error: " << f.message << '\n';
}

int report_findings(const std::string& file, const std::vector<Finding>& findings, bool werror, std::ostream& out) {
  std::size_t errors = 0, warnings = 0;
  for (const Finding& f : findings) {
    const bool error = f.severity == Severity::error || werror;
    (error ? errors : warnings) += 1;  // with --werror a warning is an error, in the summary too
    out << file << ':' << f.line << ':' << f.column << ": " << (error ? "error: " : "warning: ") << f.message
        << (error && f.severity == Severity::warning ? " [--werror]" : "") << '\n';
  }
  out << file << ": " << counted(errors, "error") << ", " << counted(warnings, "warning") << '\n';
  return errors > 0 || (werror && warnings > 0) ? 1 : 0;
}

int check_command(const std::string& path, const CheckOptions& given, bool werror, std::ostream& out,
                  std::ostream& err) {
  CheckOptions options = given;
  options.source_dir = folder_of(path);
  std::string source;
  std::string name = path;
  pc::upper_case(name.data());
  if (name.ends_with(".DAY")) {
    std::string why = not_a_data_file(path);
    if (!why.empty() || !decode_data_file(path, options.raw, source, why)) {
      err << path << ": " << why << '\n';
      return 1;
    }
  } else if (std::string why; !read_whole(path, source, why)) {
    err << why << '\n';
    return 1;
  }
  return report_findings(path, check_source(source, options), werror, out);
}

}  // namespace pack
