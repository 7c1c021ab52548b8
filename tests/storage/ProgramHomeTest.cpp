/*
 * Checks that resolveProgramDir takes the first choice that applies. The order is an option, then
 * a variable, then the executable's folder when it is writable, then a data folder under the home.
 * Every result ends in exactly one slash, so a trailing slash in the input is never doubled.
 */
#include "storage/ProgramHome.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// One table row: name becomes the test's suffix, choices feed resolveProgramDir, and expected is
// the folder it must return.
struct HomeCase {
    const char* name;
    ProgramHomeChoices choices;
    const char* expected;
};

class ProgramHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ProgramHomeTest, TakesTheFirstChoiceThatApplies) {
    EXPECT_EQ(resolveProgramDir(GetParam().choices), GetParam().expected);
}

// Each case's name is turned into its test suffix, so names must be unique identifiers. The rows
// show the precedence: an empty option counts as absent. A sixth flag set to true keeps the
// program out of its own folder even when that folder is writable. An absolute seventh value, such
// as "/data/op", replaces "home/.local/share" with "/data/op/wavelumina/", while a relative one
// such as "data" falls back to the home.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramHomeTest,
    ::testing::Values(
        HomeCase{"OptionFirst", {"/opt/show", "/env", "/usr/bin", true, "/home/op"}, "/opt/show/"},
        HomeCase{"OptionWithSlashGetsNoSecond", {"/opt/show/", {}, {}, false, {}}, "/opt/show/"},
        HomeCase{"ThenVariable", {{}, "/env/", "/usr/bin", true, "/home/op"}, "/env/"},
        HomeCase{"ThenWritableExecutableFolder", {{}, {}, "/srv/wl", true, "/home/op"}, "/srv/wl/"},
        HomeCase{"ThenUserData",
                 {{}, {}, "/usr/bin", false, "/home/op"},
                 "/home/op/.local/share/wavelumina/"},
        HomeCase{"EmptyOptionIsIgnored",
                 {"", {}, "/usr/bin", false, "/home/op/"},
                 "/home/op/.local/share/wavelumina/"},
        HomeCase{"InstalledProgramRunByRootKeepsOutOfItsFolder",
                 {{}, {}, "/usr/bin", true, "/root", true},
                 "/root/.local/share/wavelumina/"},
        HomeCase{"DataHomeVariable",
                 {{}, {}, "/usr/bin", true, "/home/op", true, "/data/op"},
                 "/data/op/wavelumina/"},
        HomeCase{"RelativeDataHomeVariableIsIgnored",
                 {{}, {}, "/usr/bin", false, "/home/op", false, "data"},
                 "/home/op/.local/share/wavelumina/"}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace wl
