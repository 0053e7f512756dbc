/*
 * Keeps a second copy of a record on disk while the original is overwritten, so that a write cut
 * short can be repeated. The functions share no state in memory, only the name from journalOf and
 * the layout of an entry, an index followed by the record's bytes. Writing and completing must
 * therefore agree on both, and on the record size.
 */
#include "store/OverwriteJournal.h"

#include "platform/core/FileSystem.h"

#include <cstring>

namespace store {

namespace {
constexpr int IndexBytes = 8; // little-endian record index before the record

// The lowest byte goes first: index 258 is stored as 2, 1 and six zeros.
void putIndex(uint8_t* at, qint64 index) {
    for (int i = 0; i < IndexBytes; ++i)
        at[i] = uint8_t(quint64(index) >> (8 * i));
}

qint64 indexAt(const uint8_t* at) {
    quint64 value = 0;
    for (int i = 0; i < IndexBytes; ++i)
        value |= quint64(at[i]) << (8 * i);
    return qint64(value);
}
} // namespace

QString journalOf(const QString& path) {
    return platform::resolveCase(path) + u'~';
}

void writeJournal(const QString& path, qint64 index, const std::vector<uint8_t>& record) {
    std::vector<uint8_t> entry(IndexBytes + record.size());
    putIndex(entry.data(), index);
    std::memcpy(entry.data() + IndexBytes, record.data(), record.size());
    // A rewrite is complete on disk before it appears under its name.
    platform::RecordFile journal(static_cast<int>(entry.size()));
    journal.Assign(journalOf(path));
    try {
        journal.Rewrite();
        journal.WriteBytes(entry.data());
        journal.Close();
    } catch (...) {
        // The rethrow stops the caller before it touches the record file.
        journal.Abandon();
        throw;
    }
}

void clearJournal(const QString& path) {
    const QString journal = journalOf(path);
    if (platform::FileExists(journal))
        platform::EraseFile(journal);
}

void completePendingOverwrite(const QString& path, int recordSize) {
    const QString journalPath = journalOf(path);
    if (!platform::FileExists(journalPath))
        return;
    platform::RecordFile journal(IndexBytes + recordSize);
    journal.Assign(journalPath);
    std::vector<uint8_t> entry(size_t(IndexBytes + recordSize));
    journal.Reset();
    // The file is opened with entries of index plus record, so exactly one entry means a side file
    // of the expected length.
    const bool whole = journal.FileSize() == 1;
    if (whole)
        journal.ReadBytes(entry.data());
    journal.Close();
    if (whole) {
        platform::RecordFile file(recordSize);
        file.Assign(path);
        try {
            file.Reset();
            file.Seek(indexAt(entry.data()));
            file.WriteBytes(entry.data() + IndexBytes);
            file.Close();
        } catch (...) {
            // The side file is still there at this point, so the next call can repeat the same
            // write.
            file.Abandon();
            throw;
        }
    }
    // A side file of another size was never one of ours completed.
    platform::EraseFile(journalPath);
}

} // namespace store
