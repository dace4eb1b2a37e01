// WordNet as a dictionary: its index, data and exception files.
#pragma once

#include <memory>
#include <string>

#include "tools/dict/dictionary.h"

namespace dict {

// WordNet's index.* and data.* files in a directory.
std::unique_ptr<Dictionary> open_wordnet(const std::string& directory, std::string& error);

}  // namespace dict
