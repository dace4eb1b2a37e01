// Where --install puts a data file, and writing it so that neither an old file in use nor an
// interrupt leaves the user with a broken one.
#pragma once

#include <string>
#include <string_view>

namespace dict {

// The path --install gives NAME.DAY: the user's own data directory (made when missing), where
// the program finds it first. False with a reason when the directory cannot be named or made,
// or, without force, when a file of that name is there already or is the data file that the
// program's KESTRAVO.CFG names (replacing it would leave the stored position pointing into
// other text); the reason then says how to go on.
bool install_path(const std::string& name, bool force, std::string& path, std::string& error);

// Writes bytes to path as pc::write_output does, with SIGINT and SIGTERM held back until the
// new file is whole in its place (or abandoned), so that an interrupt never leaves a half
// written file beside it. False when it cannot be written, with error naming the file and why.
bool write_uninterrupted(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace dict
