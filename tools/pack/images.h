// Where the tools look for a data file's screen images: where the program will look.
#pragma once

#include <string>

#include "platform/home.h"

namespace pack {

// The home that ~RIF's images are looked up over for a data file or source in folder dir
// (ending in '/'; "" for the current directory): dir stands for the program directory, then
// come the user's and the system's data directories as the environment names them (none in a
// portable home, or when no home can be worked out).
pc::ProgramHome image_home(const std::string& dir);

// The machine's home for a run of the data file or source at data_path from program_dir (a
// scratch copy's folder): images are then found as the program finds them beside its data
// file, in the current directory, the data file's own folder, then the user's and the
// system's data directories.
pc::ProgramHome data_file_home(const std::string& program_dir, const std::string& data_path);

// The folder of path as image_home takes it: "" for a bare name, else the folder and a '/'.
std::string folder_of(const std::string& path);

}  // namespace pack
