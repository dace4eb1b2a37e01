// Choosing a new data file.
#pragma once

// The new-data-file dialog: lists the data files, reads a name and stores it with position 0
// in the configuration. Gives nothing back; a configuration that cannot be written ends the
// run as write_config does.
void choose_data_file();
// The same dialog, storing nothing: for a data file that could not be opened, whose place in
// the configuration is kept until the chosen file has opened (the caller then stores it).
void ask_data_file();
