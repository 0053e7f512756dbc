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

// The test looks at the bytes alone: a large book is read on a few threads.
auto storedTest(const StoredRecordTest& wanted) {
    return store::PureTest{[&wanted](const uint8_t* stored) { return !wanted || wanted(stored); }};
}
} // namespace

std::vector<platform::TGridRow> activeBookRows(store::RecordPart part, const RowMaker& row,
                                               const StoredRecordTest& wanted, int& firstNumber) {
    std::vector<platform::TGridRow> rows;
    firstNumber = 0;
    store::PerWalkThread<ListRowCells> cellsBySlot;
    store::PreparedVisit visit{[&](const store::dateien& rec, int index, int slot) {
                                   return row(index + 1, rec, cellsBySlot.of(slot));
                               },
                               [&](std::optional<platform::TGridRow> made, int index) {
                                   if (!made)
                                       return;
                                   if (rows.empty())
                                       firstNumber = index + 1;
                                   rows.push_back(std::move(*made));
                               }};
    store::dateien rec;
    store::readBook(store::state().dat, rec, visit, part, storedTest(wanted));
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
    withActiveBook([&](platform::TypedFile<store::dateien>& book) {
        count = static_cast<int>(book.FileSize());
    });
    return count;
}

} // namespace search
