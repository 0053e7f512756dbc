#pragma once
// The one reader of the record files: a file is opened, read inside the
// guarded block and closed on every path. Recipe books and list files alike
// are walked record by record into a buffer the caller owns, so the shared
// state's buffers keep the last record read as they always have.

#include "store/FileGuard.h"
#include "store/OverwriteJournal.h"
#include "store/Store.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace store {

// Opens the file at path for reading and writing and runs body() inside the
// guarded block; the file is closed on every path. false when the block
// ended quietly on a read past the end.
template <class Rec, class Body>
bool inOpenFile(TypedFile<Rec>& file, const QString& path, Body&& body) {
    file.Assign(path);
    return guarded(file, [&] {
        completePendingOverwrite(path, Rec::Size);
        file.Reset();
        body();
        file.Close();
    });
}

// The bytes of each record a walk reads: the first head bytes but for the
// run from skipFrom up to skipTo, which holds no field the reader needs.
// With textFrom set, the part ends in a zero-ended text field from textFrom
// on, whose bytes past the zero are not read (see RecordFile::ReadHead).
// With tailTested, the walk's wanted test reads only the tail, the bytes
// from skipTo on: the bytes before skipFrom are read for the records it
// takes alone.
struct RecordPart {
    RecordPart(int head) : head(head) {} // NOLINT: a plain head converts
    RecordPart(int head, int skipFrom, int skipTo, int textFrom = noText, bool tailTested = false)
        : head(head), skipFrom(skipFrom), skipTo(skipTo), textFrom(textFrom),
          tailTested(tailTested) {}
    static constexpr int noText = -1;
    int head;
    int skipFrom = 0, skipTo = 0;
    int textFrom = noText;
    bool tailTested = false;

    // The part that holds this one and the first `bytes` bytes as well.
    RecordPart with(int bytes) const {
        const int from = std::max(skipFrom, bytes);
        // Bytes reaching into the text are read whole.
        const int text = bytes <= textFrom ? textFrom : noText;
        if (from >= skipTo)
            return text == noText ? std::max(head, bytes) : RecordPart(head, 0, 0, text);
        return {std::max(head, bytes), from, skipTo, text, tailTested};
    }
    bool skips() const { return skipFrom < skipTo; }
    bool operator==(const RecordPart&) const = default;
};

// Takes every record.
struct EveryRecord {
    bool operator()(const uint8_t*) const { return true; }
};

// Reads the records from the file's position to its end into rec and calls
// visit(rec, index) after each, index counting from 0. A visit that returns
// false stops the walk there. With a part short of the whole record only the
// fields within the part are read (the other fields of rec keep their
// values): the main table needs just the head of each recipe, the ingredient
// search just the head and the ingredients. wanted(bytes) sees each record's
// bytes as read first (the skipped run zero; past the end of a part's text,
// and the head of a part whose tail is tested, what earlier records left):
// a record it refuses is neither decoded into rec nor visited, so a reader
// that shows few of the records decodes only those. One buffer serves the
// whole walk.
template <class Rec, class Visit, class Wanted = EveryRecord>
void walkRecords(TypedFile<Rec>& file, Rec& rec, Visit&& visit, RecordPart part = Rec::Size,
                 Wanted&& wanted = {}) {
    const bool wholeRecords =
        part.head >= Rec::Size && !part.skips() && part.textFrom == RecordPart::noText;
    const bool tailFirst = part.tailTested && part.skips();
    std::vector<uint8_t> bytes(wholeRecords ? Rec::Size : part.head);
    for (int index = 0; !file.Eof(); ++index) {
        if (wholeRecords) {
            file.ReadBytes(bytes.data());
        } else if (tailFirst) {
            file.ReadWithin(bytes.data(), part.skipTo, part.head, part.textFrom);
            const bool taken = wanted(std::as_const(bytes).data());
            if (taken)
                file.ReadWithin(bytes.data(), 0, part.skipFrom);
            file.SkipRecord();
            if (!taken)
                continue;
        } else {
            file.RecordFile::ReadHead(bytes.data(), part.head, part.skipFrom, part.skipTo,
                                      part.textFrom);
        }
        if (!tailFirst && !wanted(std::as_const(bytes).data()))
            continue;
        if (wholeRecords)
            rec.load(bytes.data());
        else
            rec.loadHead(bytes.data(), part.head, part.skipFrom, part.skipTo);
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const Rec&, int>, bool>) {
            if (!visit(std::as_const(rec), index))
                return;
        } else {
            visit(std::as_const(rec), index);
        }
    }
}

// Walks the whole file at path (see walkRecords) inside the guarded block; a
// partial record at its end is not visited. false when the file does not
// exist or a read ran past its end; a visit that stops the walk still counts
// as read.
template <class Rec, class Visit, class Wanted = EveryRecord>
bool readRecords(TypedFile<Rec>& file, const QString& path, Rec& rec, Visit&& visit,
                 RecordPart part = Rec::Size, Wanted&& wanted = {}) {
    if (!platform::FileExists(path))
        return false;
    return inOpenFile(file, path, [&] { walkRecords(file, rec, visit, part, wanted); });
}

// Walks the active book, lpf + kulmetbuch + ".kul".
template <class Visit, class Wanted = EveryRecord>
bool readBook(TypedFile<dateien>& file, dateien& rec, Visit&& visit,
              RecordPart part = dateien::Size, Wanted&& wanted = {}) {
    return readRecords(file, bookFile(".kul"), rec, visit, part, wanted);
}

} // namespace store
