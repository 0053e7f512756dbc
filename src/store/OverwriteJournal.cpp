#include "store/OverwriteJournal.h"

#include "platform/core/FileSystem.h"
#include "store/Store.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

// The side file: a header, then the record as it was and the new record.
//   0  8  mark "KVSEITE2"
//   8  8  record index
//  16  8  the record file's length in bytes
//  24  4  record size
//  32  1  what the next open writes: 'N' the new record, 'A' the old one
//  40  8  FNV-1a checksum of every byte but the direction and the checksum
// All numbers little-endian.
constexpr char Mark[] = "KVSEITE2";
constexpr int MarkBytes = 8;
constexpr int IndexAt = 8, LengthAt = 16, SizeAt = 24, DirectionAt = 32, ChecksumAt = 40;
constexpr int HeaderBytes = 48;
constexpr uint8_t WriteNew = 'N', WriteOld = 'A';

void putNumber(uint8_t* at, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

quint64 numberAt(const uint8_t* at, int bytes) {
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(at[i]) << (8 * i);
    return value;
}

quint64 checksumOf(const std::vector<uint8_t>& entry) {
    quint64 hash = 0xcbf29ce484222325ULL;
    auto add = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            hash = (hash ^ entry[i]) * 0x100000001b3ULL;
    };
    add(0, DirectionAt);
    add(HeaderBytes, entry.size());
    return hash;
}

size_t entryBytes(int recordSize) {
    return size_t(HeaderBytes) + 2 * size_t(recordSize);
}

struct Entry {
    qint64 index = 0;
    qint64 length = 0;
    uint8_t direction = WriteNew;
    std::vector<uint8_t> oldRecord, newRecord;
    const std::vector<uint8_t>& toWrite() const {
        return direction == WriteOld ? oldRecord : newRecord;
    }
};

// The side file's entry when it is whole and one of ours.
bool readEntry(const QString& journalPath, int recordSize, Entry& entry) {
    QFile file(platform::resolveCase(journalPath));
    const qint64 expected = qint64(entryBytes(recordSize));
    if (file.size() != expected || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray read = file.read(expected);
    if (read.size() != expected)
        return false;
    const std::vector<uint8_t> bytes(read.begin(), read.end());
    if (std::memcmp(bytes.data(), Mark, MarkBytes) != 0 ||
        numberAt(&bytes[ChecksumAt], 8) != checksumOf(bytes) ||
        qint64(numberAt(&bytes[SizeAt], 4)) != recordSize)
        return false;
    entry.direction = bytes[DirectionAt];
    if (entry.direction != WriteNew && entry.direction != WriteOld)
        return false;
    entry.index = qint64(numberAt(&bytes[IndexAt], 8));
    entry.length = qint64(numberAt(&bytes[LengthAt], 8));
    const auto records = bytes.begin() + HeaderBytes;
    entry.oldRecord.assign(records, records + recordSize);
    entry.newRecord.assign(records + recordSize, records + 2 * recordSize);
    return true;
}

// The record file's length in bytes and its record at index, read without
// changing anything; false when the file or the record is not there.
bool readRecordAt(const QString& path, int recordSize, qint64 index, qint64& length,
                  std::vector<uint8_t>& record) {
    QFile file(platform::resolveCase(path));
    if (!platform::FileExists(path) || !file.open(QIODevice::ReadOnly))
        return false;
    length = file.size();
    if (index < 0 || index >= length / recordSize || !file.seek(index * recordSize))
        return false;
    const QByteArray read = file.read(recordSize);
    record.assign(read.begin(), read.end());
    return read.size() == recordSize;
}

// Whether the entry was written for the record file as it stands: its
// length unchanged and the record, torn or not, made of the old and the new
// record's bytes alone.
bool belongsToFile(const QString& path, int recordSize, const Entry& entry) {
    qint64 length = 0;
    std::vector<uint8_t> current;
    if (!readRecordAt(path, recordSize, entry.index, length, current) || length != entry.length)
        return false;
    for (int i = 0; i < recordSize; ++i)
        if (current[size_t(i)] != entry.oldRecord[size_t(i)] &&
            current[size_t(i)] != entry.newRecord[size_t(i)])
            return false;
    return true;
}

void writeRecordAt(const QString& path, int recordSize, qint64 index,
                   const std::vector<uint8_t>& record) {
    platform::RecordFile file(recordSize);
    file.Assign(path);
    try {
        file.Reset();
        file.Seek(index);
        file.WriteBytes(record.data());
        file.Close();
    } catch (...) {
        file.Abandon();
        throw;
    }
}

// Turns the side file so that the next open writes the old record back: one
// byte written in place, which needs no new room on the disk.
bool markForRollBack(const QString& journalPath) {
    const QByteArray native = QFile::encodeName(platform::resolveCase(journalPath));
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const uint8_t direction = WriteOld;
    const bool written = ::pwrite(fd, &direction, 1, DirectionAt) == 1 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

void eraseQuietly(const QString& path) {
    try {
        platform::EraseFile(path);
    } catch (const platform::EInOutError&) {
    }
}

// The book's name for the notice: the file name less ".kul".
QString shownNameOf(const QString& path) {
    QString name = QFileInfo(platform::resolveCase(path)).fileName();
    if (name.endsWith(QLatin1String(".kul"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void setAside(const QString& path) {
    const QString journalPath = platform::resolveCase(journalOf(path));
    const QString aside = setAsideNameOf(path);
    try {
        platform::RenameFile(journalPath, aside);
    } catch (const platform::EInOutError&) {
        return; // it stays where it is; the record file opens all the same
    }
    const auto& notice = state().windows.ShowNotice;
    if (notice)
        notice(QStringLiteral("Eine unvollständige Änderung am Kulmetbuch „%1“ konnte nicht "
                              "sicher nachgetragen werden. Das Kulmetbuch bleibt, wie es ist; "
                              "die Änderung wurde als „%2“ beiseitegelegt.")
                   .arg(shownNameOf(path), QFileInfo(aside).fileName()));
}

} // namespace

QString journalOf(const QString& path) {
    return platform::resolveCase(path) + u'~';
}

QString setAsideNameOf(const QString& path) {
    const QString base = journalOf(path) + QStringLiteral("verworfen");
    QString name = base;
    for (int n = 2; QFileInfo::exists(platform::resolveCase(name)); ++n)
        name = base + QString::number(n);
    return name;
}

void writeJournal(const QString& path, qint64 index, const std::vector<uint8_t>& record) {
    const int recordSize = int(record.size());
    qint64 length = 0;
    std::vector<uint8_t> current;
    if (!readRecordAt(path, recordSize, index, length, current))
        throw platform::EInOutError(platform::io::SeekOutsideFile);
    std::vector<uint8_t> entry(entryBytes(recordSize), 0);
    std::memcpy(entry.data(), Mark, MarkBytes);
    putNumber(&entry[IndexAt], quint64(index), 8);
    putNumber(&entry[LengthAt], quint64(length), 8);
    putNumber(&entry[SizeAt], quint64(recordSize), 4);
    entry[DirectionAt] = WriteNew;
    std::memcpy(&entry[HeaderBytes], current.data(), current.size());
    std::memcpy(&entry[HeaderBytes + size_t(recordSize)], record.data(), record.size());
    putNumber(&entry[ChecksumAt], checksumOf(entry), 8);
    // A rewrite is complete on disk before it appears under its name.
    platform::RecordFile journal(static_cast<int>(entry.size()));
    journal.Assign(journalOf(path));
    try {
        journal.Rewrite();
        journal.WriteBytes(entry.data());
        journal.Close();
    } catch (...) {
        journal.Abandon();
        throw;
    }
}

void clearJournal(const QString& path) {
    const QString journal = journalOf(path);
    if (platform::FileExists(journal))
        platform::EraseFile(journal);
}

void rollBackOverwrite(const QString& path, int recordSize) {
    const QString journalPath = journalOf(path);
    Entry entry;
    if (!platform::FileExists(journalPath) || !readEntry(journalPath, recordSize, entry))
        return;
    // Turned first: a side file left behind by a failure below puts the old
    // record back at the next open, never the new one.
    markForRollBack(journalPath);
    try {
        writeRecordAt(path, recordSize, entry.index, entry.oldRecord);
        platform::EraseFile(journalPath);
    } catch (const platform::Exception&) {
    }
}

void completePendingOverwrite(const QString& path, int recordSize) {
    const QString journalPath = journalOf(path);
    if (!platform::FileExists(journalPath))
        return;
    Entry entry;
    if (!readEntry(journalPath, recordSize, entry) || !belongsToFile(path, recordSize, entry)) {
        setAside(path);
        return;
    }
    writeRecordAt(path, recordSize, entry.index, entry.toWrite());
    // Left behind, it only writes the same record again.
    eraseQuietly(journalPath);
}

} // namespace store
