// Choosing a new data file.
#pragma once

// The new-data-file dialog: lists the data files, reads a name and stores it with position 0
// in the configuration. Gives nothing back; a configuration that cannot be written ends the
// run as write_config does.
void choose_data_file();
