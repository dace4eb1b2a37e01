// The character interpreter's handlers of the control characters.
#pragma once

void cterp_bell(const char*& pos);
void cterp_backspace(const char*& pos);
void cterp_tab(const char*& pos);
void cterp_linefeed(const char*& pos);
void cterp_formfeed(const char*& pos);
void cterp_return(const char*& pos);
