// Whole files in and out, for the tools that write data files: a failed write never leaves a
// half-written file where the old one stood.
#pragma once

#include <string>

namespace pack {

// The bytes of the file at path. False when it cannot be read.
bool read_whole(const std::string& path, std::string& bytes);
// Writes beside the target first and renames over it. False when that fails.
bool write_whole(const std::string& path, const std::string& bytes);

}  // namespace pack
