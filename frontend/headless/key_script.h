// Key scripts: the keys of a headless run written as text, for the tests and kestravo-sim.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

namespace pc {

// Key scripts: the key bytes with the escapes \r \n \e \t \\ \xHH, and <Name> for an extended
// key (<F1>..<F10>, <Home>, <End>, <PgUp>, <PgDn>, <Up>, <Down>, <Left>, <Right>, <Ins>, <Del>).
// Returns false (and sets error) for a malformed script.
bool parse_key_script(std::string_view script, std::vector<Key>& keys, std::string& error);

}  // namespace pc
