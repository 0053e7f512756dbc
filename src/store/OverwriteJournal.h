#pragma once
// Overwriting a record in place, journaled: the new record goes first into a
// side file beside the record file (its name plus "~"), complete on disk
// before the record file is touched. A write that fails or is interrupted
// leaves the side file, and the next open of the record file completes the
// overwrite from it, so the file holds the old or the new record, never a mix.

#include "platform/core/RecordFile.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace store {

// The side file of the record file at path.
QString journalOf(const QString& path);

// Writes the side file: the record index and the record's bytes.
void writeJournal(const QString& path, qint64 index, const std::vector<uint8_t>& record);

// Removes the side file once the overwrite is on disk.
void clearJournal(const QString& path);

// Finishes an overwrite that a failure or a crash interrupted: the side file's
// record is written at its index, then the side file goes. Nothing without a
// side file.
void completePendingOverwrite(const QString& path, int recordSize);

// Overwrites the record at the file's position (or appends at its end) with
// rec; an overwrite is journaled. The caller clears the journal after the
// file closed.
template <class Rec> void writeJournaled(platform::TypedFile<Rec>& file, const Rec& rec) {
    std::vector<uint8_t> bytes(Rec::Size, 0);
    rec.save(bytes.data());
    const qint64 index = file.FilePos();
    // An append needs none: a torn one leaves a partial tail that readers
    // pass over.
    if (index < file.FileSize())
        writeJournal(file.path(), index, bytes);
    file.WriteBytes(bytes.data());
}

} // namespace store
