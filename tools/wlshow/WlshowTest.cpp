/*
 * Runs the built wlshow tool as a child process and checks its standard output and exit status.
 * Files are written by the same save and reset code the program uses. Status 0 means an answer, 1
 * a bad command line, and 2 a refused or unreadable file. Each fixture works in a temporary folder
 * named after the process id, removed when the fixture ends.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Export.h"
#include "LoadedShow.h"
#include "storage/ProgramVersion.h"
#include "storage/files/FileLayouts.h"
#include "storage/files/StoreReset.h"
#include "storage/files/TrackFile.h"

namespace wl::tool {
namespace {

class WlshowTest : public ::testing::Test {
  protected:
    WlshowTest() { std::filesystem::create_directories(dir_); }
    ~WlshowTest() override { std::filesystem::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    // Runs the tool; returns its exit status and standard output.
    std::pair<int, std::string> run(const std::string& args) const {
        // Error output is discarded, so only standard output is compared.
        const std::string command = std::string(WLSHOW_PATH) + " " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        // Reading continues until fread returns 0, so output of any length is collected before
        // pclose.
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
            out.append(buffer, got);
        }
        // WEXITSTATUS extracts the tool's exit code from the status pclose returns.
        return {WEXITSTATUS(pclose(pipe)), out};
    }

    std::unique_ptr<OwnedShowTables> freshTables() const {
        auto tables = std::make_unique<OwnedShowTables>();
        ShowTables view = tables->view();
        // Reset tables stand for a fresh show, so each export lists mainly the few values a test
        // changes.
        ResetStore(view, false);
        ResetTracks(tables->tracks, "Show header  ");
        return tables;
    }

  private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("wlshow-test-" + std::to_string(::getpid()));
};

TEST_F(WlshowTest, NamesAreTrimmedAndDecodedFromTheWindowsCodePage) {
    // Decoding stops at the first zero byte, so the spaces after it are never read; the trailing
    // space before it is trimmed.
    const char name[16] = {'\xCF', '\xE0', '\xF0', '\xEA', ' ', 0, ' ', ' '};
    EXPECT_EQ(nameText(name, sizeof name), "Парк");
    // The control byte 0x01 becomes a space, and the padding after 'B' is trimmed.
    EXPECT_EQ(nameText("A\x01"
                       "B             ",
                       16),
              "A B");
}

TEST_F(WlshowTest, TrackExportListsParamsEffectsAndRecordsInOrder) {
    auto tables = freshTables();
    tables->tracks.TrackNames[1] = {'J', 'e', 't', ' '};
    tables->tracks.TrackSeq.at(2, 40) = 7;
    tables->tracks.TrackScene.at(2, 40) = 3;
    tables->tracks.TrackLevel.at(2, 40) = 200;
    tables->tracks.TrackCmd.at(2, 40) = 2;
    tables->tracks.TrackAux.at(0, 5) = 1;
    tables->effects.EffectType[4] = kEffectRate;
    const std::string file = path("show.trk");
    LoadedShow saved;
    saved.kind = ShowKind::Trk;
    ASSERT_EQ(saveShow(file, saved, *tables), "");

    const auto [status, out] = run("export " + file);
    EXPECT_EQ(status, 0);
    EXPECT_NE(
        out.find(R"({"kind":"trk","size":9396608,"version":"current","header":"Show header")"),
        std::string::npos);
    // Records list only rows that differ from the reset, sorted by track and then row. That is why
    // (0,5) precedes (2,40). Each record gives track, row, seq, scene, level, command and aux, and
    // the reset row values 255 and 254 show up alongside the aux value 1.
    EXPECT_NE(out.find(R"("TrackTab":1,)"), std::string::npos);
    EXPECT_NE(out.find(R"({"track":1,"name":"Jet","advance":0,"offset":128,"sweep":128,)"),
              std::string::npos);
    EXPECT_NE(out.find(R"("effects":[{"effect":4,"name":"","type":1,"seq":4,"start":1,)"
                       R"("finish":1,"time":31,"level":0}])"),
              std::string::npos);
    EXPECT_NE(out.find(R"("records":[[0,5,255,254,0,0,1],[2,40,7,3,200,2,0]]})"),
              std::string::npos);
}

TEST_F(WlshowTest, SequencerExportShowsWhatDiffersFromReset) {
    auto tables = freshTables();
    // Channels 0, 1 and 9 are linked. Exported ranges are 1-based and inclusive, so they become
    // [1,2] and [10,10].
    tables->sequencer.LinkMask[3][0] = 1;
    tables->sequencer.LinkMask[3][1] = 1;
    tables->sequencer.LinkMask[3][9] = 1;
    tables->sequencer.SceneStore.setLevel(3, 1, 9, 44);
    tables->channels.ChannelMax[4096] = 100;
    const std::string file = path("show.seq");
    LoadedShow saved;
    ASSERT_EQ(saveShow(file, saved, *tables), "");

    const auto [status, out] = run("export " + file + " --levels 3");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(R"("sequences":[{"seq":3,"name":"","job":0,)"), std::string::npos);
    // Each scene lists only the levels of the linked channels in order. In scene 1, channel 9 is
    // the third linked channel, so 44 comes last.
    EXPECT_NE(out.find(R"("linked":[[1,2],[10,10]],"levels":{"0":[0,0,0],"1":[0,0,44],)"),
              std::string::npos);
    EXPECT_NE(out.find(R"("settingsRec":{"1":30,)"), std::string::npos);
    // Only channel 4096 appears, because only its max differs from the reset.
    EXPECT_NE(out.find(R"("channels":{"4096":{"name":"","min":0,"max":100,"level":0,"check":0}})"),
              std::string::npos);
}

TEST_F(WlshowTest, SingleSequenceAndSnapshotExportTheTablesTheyHold) {
    auto tables = freshTables();
    tables->sequencer.SeqNames[0] = {'F', 'a', 'n'};
    tables->sequencer.LinkMask[0][4095] = 1;
    tables->settings.SettingsFlags[10] = 1;
    LoadedShow frame;
    frame.kind = ShowKind::Sfr;
    ASSERT_EQ(saveShow(path("fan.sfr"), frame, *tables), "");
    LoadedShow snapshot;
    snapshot.kind = ShowKind::Set;
    ASSERT_EQ(saveShow(path("Wavelumina.set"), snapshot, *tables), "");

    const auto [frameStatus, frameJson] = run("export " + path("fan.sfr"));
    EXPECT_EQ(frameStatus, 0);
    // A frame file of 1,053,200 bytes exports one sequence; its control list starts with 500.
    EXPECT_NE(frameJson.find(R"({"kind":"sfr","size":1053200,"version":"current",)"
                             R"("sequences":[{"seq":0,"name":"Fan","control":[500,)"),
              std::string::npos);
    // LinkMask index 4095 is exported 1-based as [4096,4096].
    EXPECT_NE(frameJson.find(R"("linked":[[4096,4096]]}]})"), std::string::npos);
    const auto [setStatus, setJson] = run("export " + path("Wavelumina.set"));
    EXPECT_EQ(setStatus, 0);
    EXPECT_NE(setJson.find(R"({"kind":"set","size":370720,"version":"current","settingsRec":{)"),
              std::string::npos);
    // A snapshot lists only the flag that is set, and no channels.
    EXPECT_NE(setJson.find(R"("settingsFlags":{"10":1},"channels":{}})"), std::string::npos);
}

// Scripts and package checks ask for help and the version; both are answers, not mistakes.
TEST_F(WlshowTest, HelpAndVersionAnswerOnStandardOutputWithStatus0) {
    const auto [helpStatus, help] = run("--help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_NE(help.find("wlshow tags MUSICFILE"), std::string::npos);
    const auto [versionStatus, version] = run("--version");
    EXPECT_EQ(versionStatus, 0);
    EXPECT_EQ(version, std::string("wlshow ") + programVersion() + "\n");
    // An unknown option is a command line mistake and exits with 1.
    EXPECT_EQ(run("--bogus").first, 1);
}

TEST_F(WlshowTest, RefusedFilesExitWithStatus2) {
    const std::string odd = path("odd.seq");
    std::ofstream(odd) << "too short";
    const std::string older = path("old.seq");
    std::ofstream(older).close();
    // 101,306,912 bytes is recognised as sequencer version 7. info names the version but still
    // exits with 2, because that file cannot be read.
    std::filesystem::resize_file(older, 101'306'912);

    EXPECT_EQ(run("export " + odd).first, 2);
    const auto [status, out] = run("info " + older);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("seq: refused: older sequencer version 7"), std::string::npos);
    EXPECT_NE(out.find("cannot be read"), std::string::npos);
}

TEST_F(WlshowTest, SaysWhatAPathIsWhenItIsNoFile) {
    std::filesystem::create_directory(path("folder.seq"));
    // Each path exists but is not a regular file, except the missing one; two symbolic links that
    // point at each other form the loop.
    ASSERT_EQ(mkfifo(path("pipe.trk").c_str(), 0600), 0);
    std::filesystem::create_symlink(path("loop-b.seq"), path("loop-a.seq"));
    std::filesystem::create_symlink(path("loop-a.seq"), path("loop-b.seq"));
    const struct {
        std::string file;
        const char* said;
    } cases[] = {
        {path("missing.seq"), "refused: no such file"},
        {path("folder.seq"), "refused: a folder, not a file"},
        {path("pipe.trk"), "refused: a FIFO (named pipe), not a file"},
        {"/dev/null", "refused: a device, not a file"},
        {path("loop-a.seq"), "refused: a loop of symbolic links"},
    };
    for (const auto& c : cases) {
        const auto [status, out] = run("info " + c.file);
        EXPECT_EQ(status, 2) << c.file;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.file << ": " << out;
    }
}

TEST_F(WlshowTest, OnlyAFileOfExactlyOneSequenceIsASingleSequenceFile) {
    // Sizes one byte off in either direction, and exactly two sequences, are all refused with the
    // expected size stated.
    for (const std::int64_t size : {kSeqFrameBytes - 1, kSeqFrameBytes + 1, 2 * kSeqFrameBytes}) {
        const std::string frame = path("odd.sfr");
        std::ofstream(frame).close();
        std::filesystem::resize_file(frame, static_cast<std::uintmax_t>(size));
        const auto [status, out] = run("info " + frame);
        EXPECT_EQ(status, 2) << size;
        EXPECT_NE(out.find(std::to_string(size) +
                           " bytes is not the size of one sequence (1053200 bytes)"),
                  std::string::npos)
            << out;
    }
}

TEST_F(WlshowTest, UpgradeWritesOverNothingButARegularFile) {
    const std::string old = path("old.trk");
    std::ofstream(old).close();
    // 2,609,152 bytes is taken as an older track file that upgrade accepts.
    std::filesystem::resize_file(old, 2'609'152);
    const std::string pipe = path("out.trk");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder.trk"));

    // Under POSIX, opening a FIFO for writing with no reader blocks. The target's kind must
    // therefore be checked before it is opened, and the pipe and the folder are left as they were.
    EXPECT_EQ(run("upgrade " + old + " " + pipe).first, 2);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(run("upgrade " + old + " " + path("folder.trk")).first, 2);
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.trk")));
}

TEST_F(WlshowTest, UpgradeWritesTheCurrentLayout) {
    const std::string old = path("old.trk");
    std::ofstream(old).close();
    std::filesystem::resize_file(old, 2'609'152);
    const std::string upgraded = path("new.trk");
    EXPECT_EQ(run("upgrade " + old + " " + upgraded).first, 0);
    EXPECT_EQ(std::filesystem::file_size(upgraded), static_cast<std::uintmax_t>(kTrackFileBytes));
    const auto [status, out] = run("info " + upgraded);
    EXPECT_EQ(status, 0);
    // info on the upgraded file reports the current layout and the full 9,396,608 bytes.
    EXPECT_NE(out.find("trk, version current (9396608 bytes): 32 tracks with events"),
              std::string::npos);
}

TEST_F(WlshowTest, TagsPrintsTheTagBoxesAsJsonKeyedByTheirCaptions) {
    // An ID3v2.3 tag with a title, a track "3/12" and a genre "(17)Rock", then some sound.
    const auto frame = [](const std::string& id, const std::string& text) {
        const std::string content = '\0' + text;
        return id + std::string("\0\0\0", 3) + static_cast<char>(content.size()) +
               std::string(2, '\0') + content;
    };
    // The frames take 27 + 15 + 19 = 61 bytes, under 128, so the header's syncsafe size fits in
    // its last byte.
    const std::string frames =
        frame("TIT2", "Fountain \"Waltz\"") + frame("TRCK", "3/12") + frame("TCON", "(17)Rock");
    const std::string song = path("song.mp3");
    // The header is "ID3", major version 3, then five zero bytes for the revision, the flags and
    // three size bytes, then the size byte. The 0xFF bytes stand for the sound after the tag.
    std::ofstream(song, std::ios::binary)
        << "ID3" << '\3' << std::string(5, '\0') << static_cast<char>(frames.size()) << frames
        << std::string(32, '\xFF');

    const auto [status, out] = run("tags " + song);
    EXPECT_EQ(status, 0);
    // Every caption is printed in a fixed order, with an empty string for each absent tag. The
    // track "3/12" keeps only "3", the genre "(17)Rock" keeps only "Rock", and the quotes in the
    // title are escaped.
    EXPECT_EQ(out, R"({"Композиция":"Fountain \"Waltz\"","Артист":"","Альбом":"","Дорожка":"3",)"
                   R"("Год":"","Жанр":"Rock","Коментарий":"","Композитор":"","Кодек":"",)"
                   R"("Копирайт":"","Язык":"","Ссылка":""})"
                   "\n");

    const auto [missingStatus, missingOut] = run("tags " + path("missing.mp3"));
    // A missing music file exits with 2 and prints nothing on standard output.
    EXPECT_EQ(missingStatus, 2);
    EXPECT_EQ(missingOut, "");
}

}  // namespace
}  // namespace wl::tool
