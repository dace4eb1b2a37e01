// What the dictionary readers' fuzz targets share: a scratch folder of the process's own, where
// each input is written as the file the reader opens, and the check that a laid-out entry keeps
// to the window's limits.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/dict/layout.h"
#include "tools/dict/translit.h"

namespace fuzzdict {

// The process's scratch folder, made at the first call and removed when the process ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    char name[] = "/tmp/kestravo-fuzz-dict-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    path = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline const std::string& scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

// The bytes as the file NAME of the scratch folder; its path.
inline std::string put(const std::string& name, std::string_view bytes) {
  const std::string path = scratch() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline std::size_t code_points(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The entry laid out as the tool lays it out, after the code page's conversion: a layout that
// breaks the window's limits is a broken property.
inline void expect_layout_fits(const dict::Entry& parsed) {
  dict::CharCount count;
  dict::Entry entry = parsed;
  entry.headword = dict::to_cp437(parsed.headword, count);
  entry.pronunciation = dict::to_cp437(parsed.pronunciation, count);
  entry.part_of_speech = dict::to_cp437(parsed.part_of_speech, count);
  for (dict::Sense& sense : entry.senses) {
    sense.label = dict::to_cp437(sense.label, count);
    sense.text = dict::to_cp437(sense.text, count);
  }
  entry.example = dict::to_cp437(parsed.example, count);
  const dict::Layout layout = dict::layout_entry(entry);
  if (layout.lines.size() > static_cast<std::size_t>(dict::entry_rows)) std::abort();
  for (const std::string& line : layout.lines)
    if (code_points(line) > static_cast<std::size_t>(dict::source_line_max)) std::abort();
}

}  // namespace fuzzdict
