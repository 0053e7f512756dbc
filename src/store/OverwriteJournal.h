#pragma once
// Overwriting a record in place, journaled: the record as it is and the
// record that replaces it go first into a side file beside the record file
// (its name plus "~"), complete on disk before the record file is touched.
// The next open of the record file finishes what the side file says: the new
// record after a crash, the old one after a save that was reported as failed,
// so the file holds what the user was told, never a mix.
//
// A side file is applied only when it provably belongs to the file as it
// stands: whole and unchanged, the file's length as recorded, the record in
// range and every byte of it one of the old or the new record's. Any other
// side file is set aside under the name "<file>~verworfen" with a notice, and
// the file opens as it is.

#include "platform/core/Errors.h"
#include "platform/core/RecordFile.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace store {

// The side file of the record file at path.
QString journalOf(const QString& path);

// Writes the side file of an overwrite of record index with record: the
// record as the file holds it now, the new one and the file's length. A
// record outside the file fails with io::SeekOutsideFile.
void writeJournal(const QString& path, qint64 index, const std::vector<uint8_t>& record);

// Removes the side file once the overwrite is on disk.
void clearJournal(const QString& path);

// After an overwrite that failed once its side file was complete: the old
// record goes back and the side file goes; when the record cannot be
// written, the side file is turned so that the next open puts the old record
// back. Never fails.
void rollBackOverwrite(const QString& path, int recordSize);

// Finishes an overwrite that a failure or a crash interrupted (see above);
// nothing without a side file. Fails only when the record file cannot be
// written.
void completePendingOverwrite(const QString& path, int recordSize);

// The name a side file that could not be applied is set aside under.
QString setAsideNameOf(const QString& path);

// Overwrites the record at the file's position, which must lie in the file,
// journaled; journaled is set once the side file is complete. The caller
// clears the journal after the file closed, or rolls it back on failure.
template <class Rec>
void writeJournaled(platform::TypedFile<Rec>& file, const Rec& rec, bool& journaled) {
    std::vector<uint8_t> bytes(Rec::Size, 0);
    rec.save(bytes.data());
    const qint64 index = file.FilePos();
    if (index < 0 || index >= file.FileSize())
        throw platform::EInOutError(platform::io::SeekOutsideFile);
    writeJournal(file.path(), index, bytes);
    journaled = true;
    file.WriteBytes(bytes.data());
}

} // namespace store
