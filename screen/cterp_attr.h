// The character interpreter's handler of the '^' codes.
#pragma once

void cterp_attr(const char*& pos);
