/*
 * Chooses the folder the program keeps its files in. programHomeChoices gathers the inputs from
 * the --home value, the environment and /proc/self/exe. resolveProgramDir reads nothing itself and
 * picks the first usable input, so it can also be given hand-built choices.
 */
#include "storage/ProgramHome.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace wl {

namespace {

// Where `cmake --install` puts the program, given by the build.
constexpr const char* kInstalledExecutableDir = WAVELUMINA_INSTALL_BINDIR;

}  // namespace

std::string withTrailingSlash(std::string folder) {
    // An empty folder becomes "/", and "/opt/wl" becomes "/opt/wl/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string resolveProgramDir(const ProgramHomeChoices& choices) {
    // An empty option or variable counts as unset and falls through to the next choice.
    if (choices.homeOption && !choices.homeOption->empty()) {
        return withTrailingSlash(*choices.homeOption);
    }
    if (choices.homeVariable && !choices.homeVariable->empty()) {
        return withTrailingSlash(*choices.homeVariable);
    }
    if (choices.executableDirWritable && !choices.executableInstalled &&
        !choices.executableDir.empty()) {
        return withTrailingSlash(choices.executableDir.string());
    }
    // The data-folder rules: a relative $XDG_DATA_HOME is to be ignored.
    if (choices.dataHomeVariable && choices.dataHomeVariable->starts_with('/')) {
        return withTrailingSlash(*choices.dataHomeVariable) + "wavelumina/";
    }
    // Without $HOME the result is relative: "./.local/share/wavelumina/".
    const std::string home = choices.userHome.value_or(".");
    return withTrailingSlash(home) + ".local/share/wavelumina/";
}

ProgramHomeChoices programHomeChoices(std::optional<std::string> homeOption) {
    ProgramHomeChoices choices;
    choices.homeOption = std::move(homeOption);
    if (const char* value = std::getenv("WAVELUMINA_HOME")) choices.homeVariable = value;
    if (const char* value = std::getenv("HOME")) choices.userHome = value;
    if (const char* value = std::getenv("XDG_DATA_HOME")) choices.dataHomeVariable = value;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, executableDir stays empty and both flags stay false, so
    // resolveProgramDir skips the executable's folder.
    if (!error) {
        choices.executableDir = exe.parent_path();
        choices.executableDirWritable = access(choices.executableDir.c_str(), W_OK) == 0;
        choices.executableInstalled = choices.executableDir == kInstalledExecutableDir;
    }
    return choices;
}

}  // namespace wl
