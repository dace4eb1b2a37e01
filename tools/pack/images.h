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

// The folder of path as image_home takes it: "" for a bare name, else the folder and a '/'.
std::string folder_of(const std::string& path);

}  // namespace pack
