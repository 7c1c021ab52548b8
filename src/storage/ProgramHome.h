#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wl {

// Thread: the main thread, at start. Allocates (paths).
//
// Where the program keeps its settings file, event log, "Projects/" folder and default show
// files. In order of preference: the --home option, $WAVELUMINA_HOME, the executable's folder
// when it is writable and the program is not the installed one, then the user's data folder
// ($XDG_DATA_HOME/wavelumina/, else ~/.local/share/wavelumina/). An installed program never
// writes beside its executable, even when run by root, who may write into /usr/bin.
struct ProgramHomeChoices {
    std::optional<std::string> homeOption;
    std::optional<std::string> homeVariable;
    std::filesystem::path executableDir;
    bool executableDirWritable = false;
    std::optional<std::string> userHome;
    bool executableInstalled = false;  // the executable lies in the folder it was installed to
    std::optional<std::string> dataHomeVariable;  // $XDG_DATA_HOME
};

// The folder, always ending in exactly one "/" (a given trailing "/" gets no second one).
std::string resolveProgramDir(const ProgramHomeChoices& choices);

// Reads the choices of this process: its environment and the folder of its executable.
ProgramHomeChoices programHomeChoices(std::optional<std::string> homeOption);

std::string withTrailingSlash(std::string folder);

}  // namespace wl
