// Choosing a new data file.
#pragma once

// The new-data-file dialog: the name typed, completed to a ".DAY" name, becomes data_file_name
// and is stored in the configuration (today, positions 0 and 0), so that the next runs start
// at the new file's beginning. A configuration that cannot be written ends the run.
void choose_data_file();
// The same dialog, storing nothing: for a data file that could not be opened, whose place in
// the configuration is kept until the chosen file has opened (the caller then stores it).
void ask_data_file();
