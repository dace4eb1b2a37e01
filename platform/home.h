// Where the program's files live on Linux. The program keeps its one program directory (its
// configuration, and the data files it names); here that directory is either a folder the user
// chose (portable) or the user's own state folder, with the data directories behind it, in
// the order the XDG Base Directory rules give.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pc {

// The program directory and what lies behind it: a file the program reads from its directory
// that is not there is looked for in each data directory in turn, and a directory search there
// lists theirs too (dos_dir.h). Every path ends in '/'; an empty program_dir is the current
// directory. No data directories: the program directory alone, as on a PC.
struct ProgramHome {
  std::string program_dir;
  std::vector<std::string> data_dirs{};
  // A directory that must already be there before program_dir is made (KESTRAVO_HOME's own,
  // or HOME below which the default state directory goes), and the variable that named it;
  // empty: none.
  std::string required_dir{};
  std::string required_by{};
};

// What the home is worked out from. env answers like getenv (null: not set).
struct HomeSources {
  std::function<const char*(const char*)> env;
  std::string program_path;  // the executable's own path ("" when unknown)
  std::string installed_data_dir;
};

// The home, in this order of choice:
//  - KESTRAVO_HOME set and not empty: that directory alone, which must be an absolute path
//    (a relative one is refused, as relative XDG paths are ignored) and already there;
//  - a KESTRAVO.CFG (any case) beside the executable: the executable's directory alone;
//  - else the program directory is $XDG_STATE_HOME/kestravo/ (default ~/.local/state), and the
//    data directories are $XDG_DATA_HOME/kestravo/ (default ~/.local/share), each entry of
//    $XDG_DATA_DIRS + kestravo/ (default /usr/local/share:/usr/share), then the installed data
//    directory; a directory named twice is searched once. The state directory is made only
//    below a HOME that is there (a set XDG_STATE_HOME is made as it is).
// Relative XDG paths are ignored, as the XDG rules say (a list left with none takes its
// default). False, with a message in problem, when no state directory can be named (neither
// XDG_STATE_HOME nor HOME is an absolute path), or KESTRAVO_HOME is relative.
// It names directories only; make_program_dir checks and makes them.
bool find_program_home(const HomeSources& sources, ProgramHome& home, std::string& problem);

// The sources of the running process: its environment, its own executable and the installed
// data directory.
HomeSources process_home_sources();

// Where the user's own data files go: the first data directory, or in a portable home the
// program directory itself. A file put there is the one the program finds first.
std::string own_data_dir(const ProgramHome& home);

// The data directory the build installs to (the CMake option's full DATADIR + "/kestravo").
std::string installed_data_dir();

// Creates dir and its missing parents as mkdir -p does, each 0700 (less the umask) as the
// XDG rules ask: the state it holds is the user's alone; true when it is a directory
// afterwards. False, with a message naming dir and why, when it cannot be made.
bool make_program_dir(const std::string& dir, std::string& problem);
// The home's program directory made: first its required directory must be there (false, with
// a message naming the variable, the directory and why, before anything is made), then
// make_program_dir.
bool make_program_dir(const ProgramHome& home, std::string& problem);

}  // namespace pc
