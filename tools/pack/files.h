// Whole files in, for the tools that read sources, word lists and data files (a whole file out
// is the platform's pc::replace_file).
#pragma once

#include <string>

namespace pack {

// The bytes of the file at path. False when it cannot be read.
bool read_whole(const std::string& path, std::string& bytes);

}  // namespace pack
