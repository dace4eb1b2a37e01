// Choosing a new data file.
#pragma once

void choose_data_file();
