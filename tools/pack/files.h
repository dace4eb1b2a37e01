// Whole files in, for the tools that read sources, word lists, dictionary indexes and data
// files (a whole file out is the platform's pc::write_output and pc::replace_file).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pack {

// The most a whole-file read holds: far more than any source, word list or index a tool
// reads, far less than would exhaust memory.
constexpr std::size_t whole_file_bytes_max = std::size_t{64} << 20;

// The bytes of the file at path. False, with error "cannot read PATH: REASON" and bytes
// empty, when it cannot be read (a directory, a read error such as /proc/self/mem's) or holds
// more than max_bytes. Never throws but std::bad_alloc.
bool read_whole(const std::string& path, std::string& bytes, std::string& error,
                std::size_t max_bytes = whole_file_bytes_max);
// The same, for a caller that says its own message.
bool read_whole(const std::string& path, std::string& bytes);

// A configuration's lines are short; a longer one is cut here.
constexpr std::size_t head_line_bytes_max = 4096;

// The first max_lines lines of the file at path (fewer when it has fewer), each without its
// line feed or the carriage return of a CR LF, cut at head_line_bytes_max: for KESTRAVO.CFG,
// read however large the file. Empty when the file cannot be read.
std::vector<std::string> read_head_lines(const std::string& path, std::size_t max_lines);

}  // namespace pack
