// The character interpreter's handlers of the control characters.
#pragma once

// BEL: sounds the console's bell on the standard output; the window is not touched.
void cterp_bell(const char*& pos);
// BS: moves the cursor one column back, to the end of the row above from column 1.
void cterp_backspace(const char*& pos);
// TAB: moves the cursor to the next multiple of 8 columns plus 1, if that is in the window;
// otherwise it stays.
void cterp_tab(const char*& pos);
// The column a tab at column col moves to: the next multiple of 8 above col, plus 1 (whether
// the window has it or not).
int tab_stop(int col);
// LF: moves the cursor to the next row (row 1 after the last) at the indent's column; an
// indent past the window leaves it where it is.
void cterp_linefeed(const char*& pos);
// FF: clears the current window.
void cterp_formfeed(const char*& pos);
// CR: moves the cursor to the indent's column of its row.
void cterp_return(const char*& pos);
