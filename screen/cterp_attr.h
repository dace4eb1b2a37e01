// The character interpreter's handler of the '^' codes.
#pragma once

// The handler of '^': carries out the code letter after it (colours, video states, cursor
// placing, the base window); '^' before any other character is written as it is.
void cterp_attr(const char*& pos);
