// Moving through a text being interpreted, for the interpreter's handlers.
#pragma once

// Steps the position up to n characters on, but never onto the text's terminating NUL: a code
// cut off by the end of the text leaves the position on its last character, so the
// interpreter's own step after the handler lands on the NUL and nothing past it is read.
// Returns how many characters it moved.
int step_within(const char*& pos, int n);
