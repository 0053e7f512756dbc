#pragma once
// The one reader of the record files: a file is opened, read inside the
// guarded block and closed on every path. Recipe books and list files alike
// are walked record by record into a buffer the caller owns, so the shared
// state's buffers keep the last record read as they always have.

#include "store/FileGuard.h"
#include "store/OverwriteJournal.h"
#include "store/Store.h"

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

// Takes every record.
struct EveryRecord {
    bool operator()(const uint8_t*) const { return true; }
};

// Reads the records from the file's position to its end into rec and calls
// visit(rec, index) after each, index counting from 0. A visit that returns
// false stops the walk there. With headBytes below the record size only the
// fields within the first headBytes bytes are read (the other fields of rec
// keep their values): the main table needs just the head of each recipe.
// wanted(bytes) sees each record's bytes as read first: a record it refuses
// is neither decoded into rec nor visited, so a reader that shows few of the
// records decodes only those. One buffer serves the whole walk.
template <class Rec, class Visit, class Wanted = EveryRecord>
void walkRecords(TypedFile<Rec>& file, Rec& rec, Visit&& visit, int headBytes = Rec::Size,
                 Wanted&& wanted = {}) {
    const bool wholeRecords = headBytes >= Rec::Size;
    std::vector<uint8_t> bytes(wholeRecords ? Rec::Size : headBytes);
    for (int index = 0; !file.Eof(); ++index) {
        if (wholeRecords)
            file.ReadBytes(bytes.data());
        else
            file.RecordFile::ReadHead(bytes.data(), headBytes);
        if (!wanted(std::as_const(bytes).data()))
            continue;
        if (wholeRecords)
            rec.load(bytes.data());
        else
            rec.loadHead(bytes.data(), headBytes);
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
                 int headBytes = Rec::Size, Wanted&& wanted = {}) {
    if (!platform::FileExists(path))
        return false;
    return inOpenFile(file, path, [&] { walkRecords(file, rec, visit, headBytes, wanted); });
}

// Walks the active book, lpf + kulmetbuch + ".kul".
template <class Visit, class Wanted = EveryRecord>
bool readBook(TypedFile<dateien>& file, dateien& rec, Visit&& visit, int headBytes = dateien::Size,
              Wanted&& wanted = {}) {
    return readRecords(file, bookFile(".kul"), rec, visit, headBytes, wanted);
}

} // namespace store
