// What the dictionary fuzz targets share: a folder of their own for the readers that take file
// paths, and the check that an entry read from any input can be written as kestravo-dict
// writes it. A broken property aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/dict/entry.h"
#include "tools/dict/layout.h"
#include "tools/dict/translit.h"
#include "tools/pack/pack.h"

namespace fuzz {

// The one folder of the process in the system's temporary folder, removed with its files when
// the process ends (libFuzzer ends a clean run through exit(); after a crash the folder stays,
// holding the files of the input that crashed).
inline const kt::ScratchDir& scratch() {
  static const kt::ScratchDir dir("kestravo-fuzz-dict");
  if (dir.path().empty()) std::abort();  // no temporary folder: nothing can be fuzzed
  return dir;
}

// Writes the file into the scratch folder and gives its path. A folder that something outside
// removed is made again, so that a reader never fails for want of its file; a file that still
// cannot be written ends the run with the reason, as no reader is at fault.
inline std::string put(const std::string& name, const std::string& bytes) {
  const kt::ScratchDir& dir = scratch();
  std::error_code failed;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string path = dir.write(name, bytes);
    if (std::filesystem::file_size(path, failed) == bytes.size() && !failed) return path;
    std::filesystem::create_directories(dir.path(), failed);
  }
  std::fprintf(stderr, "cannot write %s in %s: %s\n", name.c_str(), dir.path().c_str(), failed.message().c_str());
  std::exit(1);
}

// Aborts when the text holds one of the characters.
inline void require_none_of(std::string_view text, std::string_view characters) {
  if (text.find_first_of(characters) != std::string_view::npos) std::abort();
}

// Aborts when a reader's failure gives no reason, or one that does not begin with the file or
// folder it read.
inline void require_named(const std::string& error, const std::string& place) {
  if (error.empty() || error.compare(0, place.size(), place) != 0) std::abort();
}

inline long code_points(std::string_view text) {
  long count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The entry in code page 437 characters, laid out and made a one-entry source as
// kestravo-dict makes one: kestravo-pack must accept it, and no line may pass the longest a
// source line holds. No field of what a reader gives may hold a line end.
inline void require_writable(const dict::Entry& entry) {
  require_none_of(entry.headword, "\n");
  require_none_of(entry.pronunciation, "\n");
  require_none_of(entry.part_of_speech, "\n");
  require_none_of(entry.example, "\n");
  dict::CharCount count;
  dict::Entry shown;
  shown.headword = dict::squeeze(dict::to_cp437(entry.headword, count));
  if (dict::fully_shown(entry.pronunciation)) shown.pronunciation = dict::to_cp437(entry.pronunciation, count);
  shown.part_of_speech = dict::to_cp437(entry.part_of_speech, count);
  for (const dict::Sense& sense : entry.senses) {
    require_none_of(sense.text, "\n");
    const dict::Sense cp437{dict::squeeze(dict::to_cp437(sense.label, count)),
                            dict::squeeze(dict::to_cp437(sense.text, count))};
    if (!cp437.text.empty()) shown.senses.push_back(cp437);
  }
  shown.example = dict::squeeze(dict::to_cp437(entry.example, count));
  if (shown.senses.empty()) return;  // kestravo-dict leaves such an entry out
  const dict::Layout layout = dict::layout_entry(shown);
  std::string source = "@ Fuzzed\n@H made by a fuzzer\n";
  source += dict::cut_to("@H 1. " + shown.headword, dict::source_line_max) + "\n";
  for (const std::string& line : layout.lines) {
    if (code_points(line) > dict::source_line_max) {
      std::fprintf(stderr, "a source line of %ld characters: %s\n", code_points(line), line.c_str());
      std::abort();
    }
    source += line + "\n";
  }
  source += "@@\n";
  std::string stored;
  std::vector<pack::Problem> problems;
  if (!pack::encode_source(source, false, stored, problems)) {
    // What was refused, for whoever replays the input.
    for (const pack::Problem& problem : problems)
      std::fprintf(stderr, "source line %d: %s\n", problem.line, problem.reason.c_str());
    std::fprintf(stderr, "%s", source.c_str());
    std::abort();
  }
}

}  // namespace fuzz
