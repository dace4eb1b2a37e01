// Screen image files: one full text screen of cells, read into screen memory.
#pragma once

int read_image_file(const char* name);
