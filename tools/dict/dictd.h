// A dictd dictionary: its index and its (dictzip) text.
#pragma once

#include <memory>
#include <string>

#include "tools/dict/dictionary.h"

namespace dict {

// The dictd dictionary of an index file and its text.
std::unique_ptr<Dictionary> open_dictd(const std::string& index_path, std::string& error);

}  // namespace dict
