/*
 * Reads the active book through the file object in the shared store state, as list rows from a
 * full walk, one whole record or a record count, with record numbers starting at 1 and file
 * positions at 0.
 */
#include "search/BookScan.h"

#include "platform/core/FileSystem.h"
#include "store/BookReader.h"

namespace search {

namespace {
// Opens the active book in dat and runs body inside the guarded block;
// false when the book is missing or a read failed.
template <class Body> bool withActiveBook(Body&& body) {
    auto& s = store::state();
    const QString path = store::bookFile(".kul");
    return platform::FileExists(path) && store::inOpenFile(s.dat, path, [&] { body(s.dat); });
}
} // namespace

std::vector<platform::TGridRow> activeBookRows(store::RecordPart part, const RowMaker& row,
                                               const StoredRecordTest& wanted, int& firstNumber) {
    std::vector<platform::TGridRow> rows;
    firstNumber = 0;
    store::PerWalkThread<ListRowCells> cellsBySlot;
    walkActiveBookMaking(
        part,
        [&](int number, const store::dateien& rec, int slot) {
            // The slot picks the cells of the calling walk thread, so their caches need no lock.
            return row(number, rec, cellsBySlot.of(slot));
        },
        [&](std::optional<platform::TGridRow> made, int number) {
            if (!made)
                return;
            // Tested before the push, so only the first kept row sets it: with records 1 and 2
            // left out, record 3 gives 3.
            if (rows.empty())
                firstNumber = number;
            rows.push_back(std::move(*made));
        },
        wanted);
    return rows;
}

bool readActiveRecord(int number, store::dateien& rec) {
    return number >= 1 && withActiveBook([&](platform::TypedFile<store::dateien>& book) {
               book.Seek(number - 1);
               book.Read(rec);
           });
}

int activeBookSize() {
    int count = 0;
    // The result can be ignored: count keeps its 0 when the body never runs.
    withActiveBook([&](platform::TypedFile<store::dateien>& book) {
        count = static_cast<int>(book.FileSize());
    });
    return count;
}

} // namespace search
