// Where the user's own data files live. One function in one place, so that the platform's own
// per-user path can take its place.
#pragma once

#include <string>

namespace dict {

// $XDG_DATA_HOME/kestravo, or ~/.local/share/kestravo when XDG_DATA_HOME is unset, empty or
// relative (the XDG base directory rules ignore a relative one). Empty when HOME is needed and
// unset too.
std::string user_data_directory();

}  // namespace dict
