// Screen image files: one full text screen of cells, read into screen memory.
#pragma once

#include <string>

// Where ~RIF looks for its files: empty (the program's way) for the current directory, or a
// directory that kestravo-sim and kestravo-pack's checker were given, set once the machine is
// switched on (screen_reset empties it).
extern std::string image_dir;

// The path ~RIF opens for the name it was given, the one place where the image's name becomes
// a file: the name as it is (relative to the current directory, no extension added), or under
// image_dir when one is set.
std::string image_path(const char* name);

// Fills the whole screen from the first 4000 bytes of the image file of that name; 0, the
// screen untouched, when the file cannot be opened or holds fewer bytes.
int read_image_file(const char* name);
