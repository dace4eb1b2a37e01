// The dictionaries installed on this machine: dictd's databases by the names its configuration
// gives them ("fd-fra-eng", as dictd lists them) and by their files' names ("freedict-fra-eng"),
// their languages, and the Debian package that installs one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dict {

// A database of a dictd configuration: its name and its index file.
struct Database {
  std::string name;
  std::string index;
};

// The databases a dictd configuration text declares ("database NAME { data PATH index PATH }"),
// in its order; the files it includes ("include /var/lib/dictd/db.list") are read through
// include(path, text), which is false when one cannot be read (it is then left out).
std::vector<Database> parse_dictd_config(std::string_view text,
                                         bool (*include)(const std::string& path, std::string& text));

// The databases of this machine's dictd configuration (/etc/dictd/dictd.conf, else
// /var/lib/dictd/db.list); none when neither can be read.
std::vector<Database> dictd_databases();

// The index files of the dictd dictionaries in the directories Debian puts them in, and those
// the configuration names elsewhere, each once, by name.
std::vector<Database> installed_dictd();

// "apt install PACKAGE" for the Debian package that installs the dictionary of that name
// (freedict-fra-eng and fd-fra-eng are dict-freedict-fra-eng, gcide is dict-gcide, wordnet is
// wordnet-base), or empty when the name is no package's.
std::string install_hint(const std::string& name);

// The languages a dictionary's name says ("French to English"), or empty when it says none.
std::string languages_of(const std::string& name);

}  // namespace dict
