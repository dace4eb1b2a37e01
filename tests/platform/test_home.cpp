// Where the program's files live: the home worked out from the environment and the executable's
// place, and the program directory made as mkdir -p makes it.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/home.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;

using HomeTest = PlatformTest;

using Env = std::map<std::string, std::string>;

// Given without a closing slash, while the directories found end in one. It is also the first
// entry of system_dirs, so the default cases expect a directory named by both sources to be listed
// once.
constexpr const char* installed = "/usr/local/share/kestravo";

// The lookup holds env by reference, so the map must outlive the returned sources. A map written
// inside the call to find_program_home lasts just long enough, until that whole expression ends.
pc::HomeSources sources_of(const Env& env, const std::string& program_path = "/opt/kestravo/bin/kestravo",
                           const std::string& installed_dir = installed) {
  return {[&env](const char* name) {
            const auto it = env.find(name);
            // An absent variable gives null, as getenv does, and one set to nothing gives a
            // pointer to "". The cases with empty variables depend on that difference.
            return it == env.end() ? nullptr : it->second.c_str();
          },
          program_path, installed_dir};
}

// The data directories of ann's default home, after the user's own.
const std::vector<std::string> system_dirs = {"/usr/local/share/kestravo/", "/usr/share/kestravo/"};

// The list is taken by value, so putting the user's directory in front leaves the shared
// system_dirs as it was. The order counts, because the lists are compared entry by entry.
std::vector<std::string> with_user(const std::string& user_dir, std::vector<std::string> rest = system_dirs) {
  rest.insert(rest.begin(), user_dir);
  return rest;
}

TEST_F(HomeTest, TheEnvironmentNamesTheDirectories) {
  struct Case {
    const char* label;
    Env env;
    std::string program_dir;
    std::vector<std::string> data_dirs;
    // Kept last and with a default, so that a row names it only when the installed directory
    // differs from the usual one.
    std::string installed_dir = installed;
  };
  const std::string ann_state = "/home/ann/.local/state/kestravo/";
  const std::string ann_data = "/home/ann/.local/share/kestravo/";
  // A worked row: "/a::rel:/b/:" splits into "/a", "", "rel", "/b/" and "". The two empty entries
  // and "rel" drop out, the other two become "/a/kestravo/" and "/b/kestravo/", and the installed
  // directory follows because neither of them is the same.
  const std::vector<Case> cases = {
      {"HOME alone: the defaults", {{"HOME", "/home/ann"}}, ann_state, with_user(ann_data)},
      {"HOME with a slash behind", {{"HOME", "/home/ann/"}}, ann_state, with_user(ann_data)},
      {"every XDG variable set",
       {{"HOME", "/home/ann"},
        {"XDG_STATE_HOME", "/st"},
        {"XDG_DATA_HOME", "/data/"},
        {"XDG_DATA_DIRS", "/opt/s:/srv"}},
       "/st/kestravo/",
       {"/data/kestravo/", "/opt/s/kestravo/", "/srv/kestravo/", "/usr/local/share/kestravo/"}},
      {"relative XDG paths are ignored",
       {{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "st"}, {"XDG_DATA_HOME", "./data"}, {"XDG_DATA_DIRS", "s:usr"}},
       ann_state,
       with_user(ann_data)},
      {"empty XDG variables take their defaults",
       {{"HOME", "/home/ann"}, {"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
       ann_state,
       with_user(ann_data)},
      {"empty and relative entries of XDG_DATA_DIRS are skipped",
       {{"HOME", "/home/ann"}, {"XDG_DATA_DIRS", "/a::rel:/b/:"}},
       ann_state,
       with_user(ann_data, {"/a/kestravo/", "/b/kestravo/", "/usr/local/share/kestravo/"})},
      {"an installed directory of its own comes last",
       {{"HOME", "/home/ann"}},
       ann_state,
       with_user(ann_data, {"/usr/local/share/kestravo/", "/usr/share/kestravo/", "/usr/share/games/kestravo/"}),
       "/usr/share/games/kestravo"},
      {"no HOME, but the XDG directories", {{"XDG_STATE_HOME", "/st"}}, "/st/kestravo/", system_dirs},
      {"KESTRAVO_HOME: that directory alone", {{"HOME", "/home/ann"}, {"KESTRAVO_HOME", "/k"}}, "/k/", {}},
      {"an empty KESTRAVO_HOME is not set",
       {{"HOME", "/home/ann"}, {"KESTRAVO_HOME", ""}},
       ann_state,
       with_user(ann_data)},
  };
  kt::each_case(cases, [&](const Case& c) {
    pc::ProgramHome home;
    std::string problem;
    ASSERT_TRUE(pc::find_program_home(sources_of(c.env, "/opt/kestravo/bin/kestravo", c.installed_dir), home, problem))
        << problem;
    // Compared as exact text, closing slash included: HOME as "/home/ann" or "/home/ann/" must
    // give the same string, with no doubled slash.
    EXPECT_EQ(home.program_dir, c.program_dir);
    EXPECT_EQ(home.data_dirs, c.data_dirs);
  });
}

TEST_F(HomeTest, AHomeThatCannotBeNamedIsAProblemThatSaysWhy) {
  // Nothing set, a relative HOME, and an empty HOME with a relative XDG_STATE_HOME: a value that
  // is empty or relative counts as no value, so all three end in the same message.
  const Env unnamed[] = {Env{}, Env{{"HOME", "ann"}}, Env{{"HOME", ""}, {"XDG_STATE_HOME", "st"}}};
  kt::each_case(unnamed, [&](const Env& env) {
    pc::ProgramHome home;
    std::string problem;
    EXPECT_FALSE(pc::find_program_home(sources_of(env), home, problem));
    EXPECT_NE(problem.find("XDG_STATE_HOME nor HOME"), std::string::npos) << problem;
    EXPECT_NE(problem.find("KESTRAVO_HOME"), std::string::npos) << problem;
  });
  // A relative KESTRAVO_HOME is refused, as relative XDG paths are ignored: never a folder
  // taken from wherever the program was started.
  const std::string relatives[] = {"mine", "./mine", "../k"};
  kt::each_case(relatives, [&](const std::string& relative) {
    pc::ProgramHome home;
    std::string problem;
    // HOME is good here, so the refusal also shows that a bad KESTRAVO_HOME does not fall back to
    // the default directories.
    EXPECT_FALSE(
        pc::find_program_home(sources_of({{"HOME", "/home/ann"}, {"KESTRAVO_HOME", relative}}), home, problem));
    EXPECT_EQ(problem, "KESTRAVO_HOME must be an absolute path: " + relative);
  });
}

// The program directory is made only below what must already be there: KESTRAVO_HOME itself,
// or the HOME of the default state directory (a set XDG_STATE_HOME is made whole).
TEST_F(HomeTest, AHomeIsMadeOnlyWhereItIsMeant) {
  // This path must stay absent through all the cases, since the expected messages and the check
  // after each case rely on it.
  const std::string missing = (scratch() / "nothere").string();
  const std::string file = write_file("afile", "not a folder");
  struct Case {
    const char* label;
    Env env;
    std::string problem;  // "": made
  };
  // Not there at the start either; the case that sets XDG_STATE_HOME has it made together with its
  // "kestravo" folder, which is checked after the loop.
  const std::string state = (scratch() / "st").string();
  const std::vector<Case> cases = {
      {"KESTRAVO_HOME missing",
       {{"KESTRAVO_HOME", missing}},
       "KESTRAVO_HOME is not an existing directory: " + missing + ": No such file or directory"},
      {"KESTRAVO_HOME a file",
       {{"KESTRAVO_HOME", file}},
       "KESTRAVO_HOME is not an existing directory: " + file + ": Not a directory"},
      {"HOME missing",
       {{"HOME", missing}},
       "HOME is not an existing directory: " + missing + ": No such file or directory"},
      {"HOME missing, XDG_STATE_HOME set", {{"HOME", missing}, {"XDG_STATE_HOME", state}}, ""},
      {"KESTRAVO_HOME there", {{"KESTRAVO_HOME", scratch().string()}}, ""},
  };
  kt::each_case(cases, [&](const Case& c) {
    pc::ProgramHome home;
    std::string problem;
    // Finding the home succeeds even for a missing directory or a file. Whether the place exists
    // is asked only by make_program_dir, which is where the expected problem comes from.
    ASSERT_TRUE(pc::find_program_home(sources_of(c.env), home, problem)) << problem;
    EXPECT_EQ(pc::make_program_dir(home, problem), c.problem.empty());
    EXPECT_EQ(problem, c.problem);
    EXPECT_FALSE(fs::exists(missing)) << "nothing made below what is not there";
  });
  EXPECT_TRUE(fs::is_directory(state + "/kestravo"));
}

TEST_F(HomeTest, AConfigurationBesideTheProgramMakesItPortable) {
  struct Case {
    const char* label;
    const char* beside;  // what lies beside the program ("" nothing; a name ending in '/' a folder)
    Env env;
    bool portable;
  };
  // The row without HOME would fail outright if the configuration beside the program were not
  // looked for before the environment's defaults.
  const std::vector<Case> cases = {
      {"KESTRAVO.CFG", "KESTRAVO.CFG", {{"HOME", "/home/ann"}}, true},
      {"kestravo.cfg, in another case", "kestravo.cfg", {{"HOME", "/home/ann"}}, true},
      {"even without HOME", "KESTRAVO.CFG", {}, true},
      {"a folder of that name", "KESTRAVO.CFG/", {{"HOME", "/home/ann"}}, false},
      {"nothing", "", {{"HOME", "/home/ann"}}, false},
  };
  kt::each_case(cases, [&](const Case& c) {
    // Made anew for each case, or a configuration left by an earlier row would make the later ones
    // portable too.
    fs::remove_all(scratch() / "bin");
    fs::create_directory(scratch() / "bin");
    const std::string beside = c.beside;
    if (beside.ends_with('/')) fs::create_directory(scratch() / "bin" / beside);
    else if (!beside.empty()) write_file("bin/" + beside, "00000000\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");
    pc::ProgramHome home;
    std::string problem;
    // No executable is put in the folder: the program's path serves only to tell which directory
    // to look in.
    ASSERT_TRUE(pc::find_program_home(sources_of(c.env, (scratch() / "bin" / "kestravo").string()), home, problem));
    if (c.portable) {
      EXPECT_EQ(home.program_dir, (scratch() / "bin").string() + "/");
      // A portable program has no data directories behind its own, so the system's files are not
      // seen.
      EXPECT_TRUE(home.data_dirs.empty());
    } else {
      EXPECT_EQ(home.program_dir, "/home/ann/.local/state/kestravo/");
    }
  });
  // KESTRAVO_HOME is chosen before a configuration beside the program.
  pc::ProgramHome home;
  std::string problem;
  // The last case left the folder in place and empty, so this file alone would make the program
  // portable; "/k/" below shows that the variable wins.
  write_file("bin/KESTRAVO.CFG", "");
  ASSERT_TRUE(pc::find_program_home(sources_of({{"KESTRAVO_HOME", "/k"}}, (scratch() / "bin" / "kestravo").string()),
                                    home, problem));
  EXPECT_EQ(home.program_dir, "/k/");
}

TEST_F(HomeTest, TheProgramDirectoryIsMadeWithItsParentsForTheUserAlone) {
  // Under this mask a folder made with the usual 0777 would come out as 0755, so finding 0700
  // shows that the narrow mode was asked for. The mask belongs to the whole process and is put
  // back before any assertion can leave the test.
  const mode_t before = ::umask(022);
  const std::string dir = (scratch() / "home" / ".local" / "state" / "kestravo").string() + "/";
  std::string problem;
  const bool made = pc::make_program_dir(dir, problem);
  ::umask(before);
  ASSERT_TRUE(made) << problem;
  // The outermost and innermost of the new folders: parents made on the way get the same mode as
  // the last one.
  for (const fs::path& part : {scratch() / "home", scratch() / "home" / ".local" / "state" / "kestravo"}) {
    struct stat st {};
    ASSERT_EQ(::stat(part.c_str(), &st), 0) << part;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
  }
  EXPECT_TRUE(pc::make_program_dir(dir, problem)) << "a directory already there is fine";
}

TEST_F(HomeTest, ADirectoryThatCannotBeMadeIsNamedWithWhy) {
  // The file blocks the very first folder to be made, yet the message names the whole directory
  // asked for.
  write_file("home", "a file where the home folder should be");
  const std::string dir = (scratch() / "home" / ".local" / "state" / "kestravo").string() + "/";
  std::string problem;
  EXPECT_FALSE(pc::make_program_dir(dir, problem));
  EXPECT_EQ(problem, "cannot create the directory " + dir + ": Not a directory");
  // Here the last part itself is taken by a file. Something already there is accepted only if it
  // is a directory, and the message replaces the earlier text in problem.
  write_file("kestravo", "a file where the program directory should be");
  EXPECT_FALSE(pc::make_program_dir((scratch() / "kestravo").string() + "/", problem));
  EXPECT_EQ(problem, "cannot create the directory " + (scratch() / "kestravo").string() + "/: Not a directory");
}

}  // namespace
