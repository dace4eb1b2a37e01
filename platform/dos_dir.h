// MS-DOS directories, with Linux underneath: the directory search and the true name of a file,
// over the program directory as the Machine's home shows it (platform/home.h). A name in the
// program directory that is not there stands for the first of the data directories that has
// it, so the program sees one folder holding its configuration and every data file.
#pragma once

#include <string>
#include <vector>

#include "platform/home.h"

namespace pc {

// The names of the normal files (no directories, no hidden files) in the directory of the
// pattern that match its last component ('*' and '?', without regard to case), as the file
// system stores them, in name order: MS-DOS find-first and find-next. For the program
// directory (or a relative pattern) the data directories' files are listed as well; a name
// found twice, in any case, is listed once.
std::vector<std::string> find_files(const std::string& pattern);

// The file a reading open of path would read, as DOS's TRUENAME names it: the path with the
// case its names have on the disk, in the data directory it comes from. A file found nowhere
// is named where the user's own data directory would hold it (with no data directories, as
// given).
std::string true_name(const std::string& path);
// The same over a home of the caller's, for a tool that looks files up as the program will,
// with no machine running.
std::string true_name_in(const ProgramHome& home, const std::string& path);
// Every place, in order, that a reading open of path looks in over the home: the path itself,
// then (for a name in the program directory, or a relative one) each data directory; for a
// tool that says where it looked. Never empty.
std::vector<std::string> lookup_paths(const ProgramHome& home, const std::string& path);

}  // namespace pc
