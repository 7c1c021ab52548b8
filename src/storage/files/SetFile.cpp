/*
 * Reads and writes the system data snapshot file in the program folder as one layout of exactly
 * kSetFileBytes. Loading sorts every outcome: a missing file is only told to the operator, a file
 * of another size is reported as of unknown size, and a failed read is reported as an input/output
 * error. In each of these cases LoadSetFile returns without a further attempt. Saving writes the
 * same layout and reports a failure the same way.
 */
#include "storage/files/SetFile.h"

#include "platform/Operator.h"
#include "storage/ErrorReporter.h"
#include "storage/SettingsRegistry.h"
#include "storage/files/FileLayouts.h"
#include "storage/files/ShowFileReports.h"

namespace wl {

namespace {

constexpr const char* kSetName = "Wavelumina.set";

// The snapshot has no older layouts.
const ShowFileKind kSetKind{"system data file", "LoadSetFile", "", nullptr, kSetFileBytes, nullptr};

}  // namespace

std::string setFilePath(const std::string& programDir) {
    // Plain concatenation: no separator is added between programDir and the file name.
    return programDir + kSetName;
}

bool ReadSetData(const std::string& path, ShowTables& tables, std::string& failure) {
    // A wrong size returns false with failure still empty, which LoadSetFile tells apart from an
    // input/output error.
    if (fileSize(path) != kSetFileBytes) return false;
    failure = readLayoutFile(path, setLayout(), tables);
    // Clamped even when the read failed part way, so whatever reached the settings record is
    // brought into range.
    ClampSettingsRecord(tables.settings);
    return failure.empty();
}

std::string WriteSetData(const std::string& path, ShowTables& tables) {
    return writeLayoutFile(path, setLayout(), tables);
}

void SaveSetFile(ShowFileSession& session, ShowTables& tables) {
    const std::string path = setFilePath(session.ProgramDir);
    if (const std::string failure = WriteSetData(path, tables); !failure.empty()) {
        session.errors.ReportError("ReadSave", "SaveSetFile",
                                   "input/output error in " + path + ": " + failure);
    }
}

void LoadSetFile(ShowFileSession& session, ShowTables& tables) {
    const std::string path = setFilePath(session.ProgramDir);
    if (!fileExists(path)) {
        session.op.tell(BoxKind::Plain, "No Exists File " + session.ProgramDir + kSetName);
        return;
    }
    std::string failure;
    if (ReadSetData(path, tables, failure)) return;
    // An empty failure after a false return can only mean the size check refused the file.
    if (failure.empty()) {
        reportUnknownSize(session, kSetKind, path, fileSize(path));
    } else {
        session.errors.ReportError("ReadSave", "LoadSetFile",
                                   "input/output error in " + path + ": " + failure);
    }
}

}  // namespace wl
