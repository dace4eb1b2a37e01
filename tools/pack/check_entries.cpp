// kestravo-pack check: the entries of a source a line at a time, and the errors of a source
// read from a stream (what encode refuses) with no more than a line held.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/window.h"
#include "tools/pack/check.h"
#include "tools/pack/internal.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

constexpr std::string_view entry_end = "@@";
constexpr std::size_t line_kept_max = 4096;  // of a longer line only this much is judged
const std::string too_long = "line of ";     // how the encoder's problem of a long line begins

void add(std::vector<Finding>& findings, std::size_t line_index, int column, Severity severity, std::string message) {
  findings.push_back({static_cast<int>(line_index) + 1, column, severity, std::move(message)});
}

// The data file's bytes are handed on in blocks of about this size.
constexpr std::size_t stored_block_bytes = 256 * 1024;

void hand_on(std::string& stored, const Writer& write) {
  if (write && !stored.empty()) write(stored);  // a failed write is the writer's to report
  stored.clear();
}

// The characters of UTF-8 bytes: a continuation byte is part of the one before.
std::size_t utf8_characters(const char* bytes, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < count; ++i) characters += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

// The lines of in, read a block at a time.
class LineReader {
 public:
  LineReader(std::FILE* in, bool raw) : in_(in), raw_(raw) {}

  // The next line without its line feed (and without a CR before it), at most line_kept_max
  // bytes of it, and, for a line that long, how many characters the whole line has (UTF-8
  // unless raw; 0 for a shorter line, whose count is its own); false at the end of the file
  // with nothing read.
  bool next(std::string& line, bool& line_feed, std::size_t& characters) {
    line.clear();
    line_feed = false;
    characters = 0;
    bool any = false;
    while (!line_feed) {
      if (at_ == size_ && !refill()) break;
      any = true;
      const char* from = block_ + at_;
      const auto* lf = static_cast<const char*>(std::memchr(from, '\n', size_ - at_));
      const std::size_t piece = lf != nullptr ? static_cast<std::size_t>(lf - from) : size_ - at_;
      const std::size_t kept = std::min(piece, line_kept_max - std::min(line.size(), line_kept_max));
      line.append(from, kept);
      characters += raw_ ? piece - kept : utf8_characters(from + kept, piece - kept);  // what was not kept
      at_ += piece + (lf != nullptr ? 1 : 0);
      line_feed = lf != nullptr;
    }
    if (line.size() == line_kept_max) characters += raw_ ? line.size() : utf8_characters(line.data(), line.size());
    else characters = 0;
    if (line_feed && line.ends_with('\r')) line.pop_back();
    return any;
  }

 private:
  bool refill() {
    at_ = 0;
    size_ = std::fread(block_, 1, sizeof block_, in_);
    return size_ > 0;
  }

  std::FILE* in_;
  bool raw_;
  char block_[64 * 1024];
  std::size_t at_ = 0, size_ = 0;
};

}  // namespace

void EntryTracker::line(std::size_t i, const SourceLine& line, std::vector<Finding>& findings) {
  const std::string& text = line.bytes;
  if (text == entry_end && line.line_feed) {
    entries.push_back({first_, i});
    first_ = i + 1;
    another_ = false;
  } else {
    if (text == entry_end) add(findings, i, 1, Severity::error, "\"@@\" without a line feed does not end the entry");
    else if (text.starts_with(entry_end))
      add(findings, i, 3, Severity::warning, "only a line that is exactly \"@@\" ends an entry; this one goes on");
    another_ = another_ || text.find('@') != std::string::npos;
  }
  count_ = i + 1;
  last_ = line;
}

void EntryTracker::finish(std::vector<Finding>& findings) {
  const bool unended_end = count_ > 0 && last_.bytes == entry_end && !last_.line_feed;
  if (another_ && !unended_end) {
    // Said where the "@@" line should be: the source's last line, which may be a near miss.
    const std::string& text = last_.bytes;
    const std::size_t mark = text.find(entry_end);
    const bool near_miss = mark != std::string::npos && text.find_first_not_of(' ') == mark;
    add(findings, count_ - 1, near_miss ? static_cast<int>(mark) + 1 : 1, Severity::error,
        std::string(near_miss ? "this line does not end the entry (only a line that is exactly \"@@\" does), so "
                              : "") +
            "the last entry has no closing \"@@\" line: the day it comes, the program ends with \"Error reading "
            "data file\"; end it with a line \"@@\"");
  }
  if (another_) {
    entries.push_back({first_, count_ - 1});
  } else if (first_ < count_) {
    add(findings, first_, 1, Severity::warning, "text after the last \"@@\" line is never shown");
  }
  if (entries.empty() && !another_) add(findings, 0, 1, Severity::error, "no entry: not one line is exactly \"@@\"");
}

std::vector<Finding> source_errors(std::FILE* in, bool raw, const Writer& write) {
  std::vector<Finding> findings;
  Encoder encoder(raw);
  EntryTracker tracker;
  CheckOptions rules;
  rules.raw = raw;
  rules.run_entries = false;
  std::vector<bool> opened(wid_count, false);
  std::string text, stored;
  std::vector<Problem> again;  // the encoder's problems, said once from it
  std::size_t i = 0;
  std::vector<std::pair<int, std::size_t>> cut;  // lines longer than was kept, and their length
  std::size_t characters = 0;
  LineReader reader(in, raw);
  for (bool line_feed = false; reader.next(text, line_feed, characters); ++i) {
    if (text.size() == line_kept_max) cut.emplace_back(static_cast<int>(i) + 1, characters);
    if (line_feed) text += '\n';  // the line whole, in one piece: the encoder need not copy it
    encoder.feed(text, stored);
    if (line_feed) text.pop_back();
    if (stored.size() >= stored_block_bytes) hand_on(stored, write);
    const SourceLine line{line_bytes(text, raw, static_cast<int>(i) + 1, again), line_feed};
    again.clear();
    tracker.line(i, line, findings);
    // The spans are for the layout runs, which this reading has none of: one is enough to tell
    // that the source has an entry, and memory stays flat.
    if (tracker.entries.size() > 1) tracker.entries.erase(tracker.entries.begin());
    if (line.bytes.empty() || line.bytes[0] != '@') check_markup(line, i, rules, opened, findings);
    if (line.bytes == entry_end) opened.assign(wid_count, false);
  }
  encoder.finish(stored);
  hand_on(stored, write);
  if (i == 0) return {{1, 1, Severity::error, "the source is empty: a data file needs its entries"}};
  for (const Problem& p : encoder.problems()) {
    // The length of a line cut short is said from the count of the whole line.
    const auto whole = std::find_if(cut.begin(), cut.end(), [&](const auto& c) { return c.first == p.line; });
    std::string reason = p.reason;
    if (whole != cut.end() && reason.starts_with(too_long))
      reason = too_long + std::to_string(whole->second) + reason.substr(reason.find(' ', too_long.size()));
    findings.push_back({p.line, std::max(p.column, 1), Severity::error, reason});
  }
  tracker.finish(findings);
  std::erase_if(findings, [](const Finding& f) { return f.severity != Severity::error; });
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return findings;
}

}  // namespace pack
