#pragma once
// Typed record files: a plain run of fixed-size records without a header.
// Record index k (from 0) lies at byte k * recordSize.
//
// Failures raise EInOutError: opening and creating with the code of the
// cause; a read past the end or of a partial record with io::ReadPastEnd; a
// failed write with io::WriteFailed or the cause's code.
//
// Rewrite never puts the old content at risk: it writes into a temporary file
// in the same folder, which Close renames over the target. A file closed by
// Abandon (after a failure) keeps its old content.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class RecordFile {
public:
    explicit RecordFile(int recordSize);
    ~RecordFile(); // abandons a file still open
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void Assign(const QString& path); // AssignFile
    const QString& path() const { return assigned; }
    int recordSize() const { return size; }

    void Reset();   // open an existing file for reading and writing at record 0
    void Rewrite(); // create or empty the file, open for reading and writing

    void ReadBytes(uint8_t* record);
    // Reads the first count bytes of the (whole) record at the position and
    // moves on by one record: for readers that need only the leading fields.
    // The bytes from skipFrom up to skipTo are left unread (head keeps what
    // it held there): for readers that need no field in between. With
    // textFrom at or past skipTo and short of count, the bytes from textFrom
    // up to count hold a zero-ended text: the bytes past its zero are left
    // unread too, as few texts fill their field.
    void ReadHead(uint8_t* head, int count, int skipFrom = 0, int skipTo = 0, int textFrom = -1);
    // Reads the bytes from `from` up to `to` of the (whole) record at the
    // position into record + from; the position stays. A zero-ended text
    // from textFrom on (within the range, up to its end) is read as by
    // ReadHead.
    void ReadWithin(uint8_t* record, int from, int to, int textFrom = -1);
    // Reads as ReadWithin does from the record at index, which must lie in
    // the file; the position stays. Safe to call from several threads at
    // once while nothing else uses the file.
    void ReadWithinAt(qint64 index, uint8_t* record, int from, int to, int textFrom = -1) const;
    // Maps the file's whole records into memory until UnmapRecords or the
    // close, so that ReadWithinAt copies them from there instead of asking
    // the file: for a walk that reads a small part of each of thousands of
    // records on several threads, where each read's call costs more than its
    // bytes. false when the file cannot be mapped; reads then ask the file.
    bool MapRecords();
    void UnmapRecords();
    // Gives back the memory the mapped records [from, to) took once read, so
    // that a walk holds a few of them at a time, not the book; they stay
    // readable. Safe beside ReadWithinAt on other threads.
    void ReleaseMappedRecords(qint64 from, qint64 to) const;
    void SkipRecord(); // moves on by one record
    void WriteBytes(const uint8_t* record);
    void Seek(qint64 index);
    qint64 FileSize() const; // whole records
    qint64 FilePos() const;
    bool Eof() const;

    void Close();   // commits a rewrite
    void Abandon(); // closes after a failure; a rewrite is discarded
    bool isOpen() const;

    void Erase();                        // the closed file
    void Rename(const QString& newPath); // the closed file; the binding follows

    // Test seam: the next `count` writes succeed, then every write fails as on
    // a full disk until reset with -1.
    static void failWritesAfter(int count);
    // Test seam: while on, Close fails to flush what was written, as on a
    // full disk.
    static void failFlushes(bool fail);
    // Test seam: a write the seam fails first puts down the record's first
    // half, as a write interrupted by a crash leaves it.
    static void tearFailingWrites(bool tear);

private:
    struct Handle;
    void requireOpen() const;
    qint64 askLength() const; // the file's length in bytes, from the file
    // Whether the whole record at index lies in the file.
    bool holdsRecord(qint64 index) const;

    int size;
    QString assigned;
    std::unique_ptr<Handle> handle;
};

// A record file of one record type. Rec provides Size, load and save.
template <class Rec> class TypedFile : public RecordFile {
public:
    TypedFile() : RecordFile(Rec::Size) {}

    void Read(Rec& rec) {
        buffer.resize(Rec::Size);
        ReadBytes(buffer.data());
        rec.load(buffer.data());
    }
    // Reads only the fields within the record's first count bytes; the other
    // fields of rec keep their values.
    void ReadHead(Rec& rec, int count) {
        buffer.resize(std::max(count, 0));
        RecordFile::ReadHead(buffer.data(), count);
        rec.loadHead(buffer.data(), count);
    }
    void Write(const Rec& rec) {
        std::vector<uint8_t> out(Rec::Size, 0);
        rec.save(out.data());
        WriteBytes(out.data());
    }

private:
    std::vector<uint8_t> buffer; // one record read, kept for the next
};

} // namespace platform
