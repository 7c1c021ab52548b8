/*
 * Opens a file and picks its layout by its size: the current layout for exactly currentBytes,
 * otherwise an older one that oldLayout finds for that size. The outcome carries the size, the
 * older version when one matched, and a status. The status is Failed on an open or read error,
 * UnreadableOlder for a known older size that cannot be read, and Loaded after a good read.
 */
#include "storage/files/SizedRead.h"

#include <QFile>

#include "storage/SettingsRegistry.h"

namespace wl {

ReadOutcome readBySize(const std::string& path, const Layout& current, std::int64_t currentBytes,
                       OldLayoutLookup oldLayout, ShowTables& tables) {
    ReadOutcome outcome;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.status = ReadOutcome::Status::Failed;
        outcome.failure = file.errorString().toStdString();
        return outcome;
    }
    outcome.size = file.size();
    const Layout* layout = nullptr;
    if (outcome.size == currentBytes) {
        layout = &current;
    } else if (const OldLayout* old = oldLayout(outcome.size)) {
        outcome.version = old->version;
        if (!old->readable) {
            outcome.status = ReadOutcome::Status::UnreadableOlder;
            return outcome;
        }
        layout = &old->blocks;
    } else {
        // No layout fits: the status stays as ReadOutcome starts it, with the size filled in for
        // the caller to report.
        return outcome;
    }
    outcome.failure = readBlocks(file, *layout, tables);
    // Whatever the file held, the record's entries are used as indices only within their ranges.
    ClampSettingsRecord(tables.settings);
    outcome.status =
        outcome.failure.empty() ? ReadOutcome::Status::Loaded : ReadOutcome::Status::Failed;
    return outcome;
}

}  // namespace wl
