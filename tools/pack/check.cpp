// kestravo-pack check: the source read as the program reads it, its entries and directives,
// and the report in the compilers' format.
#include "tools/pack/check.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/text.h"
#include "screen/image.h"
#include "screen/window.h"
#include "tools/pack/files.h"
#include "tools/pack/internal.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

constexpr std::string_view entry_end = "@@";
constexpr std::string_view directive_letters = "CHMPSTW";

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

// The entries as the loader collects them: from the start (the header lines are the first
// entry's first lines) up to each line that is exactly "@@" and its line feed.
std::vector<EntrySpan> find_entries(const std::vector<SourceLine>& lines, std::vector<Finding>& findings) {
  std::vector<EntrySpan> entries;
  std::size_t first = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].bytes;
    if (text == entry_end && lines[i].line_feed) {
      entries.push_back({first, i});
      first = i + 1;
    } else if (text == entry_end) {
      add(findings, i, 1, Severity::error, "\"@@\" without a line feed does not end the entry");
    } else if (text.starts_with(entry_end)) {
      add(findings, i, 3, Severity::warning, "only a line that is exactly \"@@\" ends an entry; this one goes on");
    }
  }
  // The loader looks for an '@' after an entry: any one means that another entry follows.
  bool another = false;
  for (std::size_t i = first; i < lines.size(); ++i) another = another || lines[i].bytes.find('@') != std::string::npos;
  const bool unended_end = !lines.empty() && lines.back().bytes == entry_end && !lines.back().line_feed;
  if (another && !unended_end) {
    add(findings, first, 1, Severity::error,
        "the last entry has no closing \"@@\" line: the day it comes, the program ends with \"Error reading data "
        "file\"");
  }
  if (another) {
    entries.push_back({first, lines.size() - 1});
  } else if (first < lines.size()) {
    add(findings, first, 1, Severity::warning, "text after the last \"@@\" line is never shown");
  }
  if (entries.empty() && !another) add(findings, 0, 1, Severity::error, "no entry: not one line is exactly \"@@\"");
  return entries;
}

// A number as the directives read it: blanks, a sign, digits; false when there are none.
bool is_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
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
    const char* args;  // per argument: 'n' a number, 't' a text
  };
  static constexpr Wants wants[] = {{'M', "nt"}, {'S', "nn"}, {'T', "t"}, {'W', "n"}};
  const auto w = std::find_if(std::begin(wants), std::end(wants), [&](const Wants& x) { return x.letter == letter; });
  if (w == std::end(wants)) return;
  std::size_t at = 0;
  for (int n = 0; w->args[n] != '\0'; ++n) {
    const std::size_t open = text.find('[', at);
    if (open == std::string::npos) {
      add(findings, i, static_cast<int>(text.size()) + 1, Severity::warning,
          std::string("@") + letter + " has no argument " + std::to_string(n + 1) + "; it counts as " +
              (w->args[n] == 'n' ? "0" : "empty"));
      return;
    }
    const std::size_t close = text.find(']', open);
    if (close == std::string::npos) {
      add(findings, i, static_cast<int>(open) + 1, Severity::warning,
          "argument " + std::to_string(n + 1) + " has no ']': it runs to the end of the line, line feed included");
      return;
    }
    if (w->args[n] == 'n' && !is_number(std::string_view(text).substr(open + 1, close - open - 1)))
      add(findings, i, static_cast<int>(open) + 2, Severity::warning,
          "argument " + std::to_string(n + 1) + " is not a number; it counts as 0");
    at = close + 1;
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
  const std::vector<EntrySpan> entries = find_entries(lines, findings);
  for (const EntrySpan& entry : entries) {
    std::vector<bool> opened(wid_count, false);
    for (std::size_t i = entry.first; i <= entry.last; ++i) {
      const std::string& text = lines[i].bytes;
      if (!text.empty() && text[0] == '@') check_directive(text, i, findings);
      else check_markup(lines[i], i, options, opened, findings);
    }
  }
  check_layout(lines, entries, options, findings);
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return findings;
}

int report_findings(const std::string& file, const std::vector<Finding>& findings, bool werror, std::ostream& out) {
  std::size_t errors = 0, warnings = 0;
  for (const Finding& f : findings) {
    const bool error = f.severity == Severity::error || werror;
    (f.severity == Severity::error ? errors : warnings) += 1;
    out << file << ':' << f.line << ':' << f.column << ": " << (error ? "error: " : "warning: ") << f.message
        << (error && f.severity == Severity::warning ? " [--werror]" : "") << '\n';
  }
  out << file << ": " << counted(errors, "error") << ", " << counted(warnings, "warning") << '\n';
  return errors > 0 || (werror && warnings > 0) ? 1 : 0;
}

int check_command(const std::string& path, const CheckOptions& options, bool werror, std::ostream& out,
                  std::ostream& err) {
  std::string source;
  std::string name = path;
  pc::upper_case(name.data());
  if (name.ends_with(".DAY")) {
    std::string why;
    if (!decode_data_file(path, options.raw, source, why)) {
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
