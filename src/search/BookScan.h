#pragma once
// Reading the active recipe book for the lists and the search: the one loop
// over its records, one record read whole, and its record count.

#include "search/ListRowCells.h"
#include "store/BookReader.h"
#include "store/Records.h"

#include <functional>
#include <optional>
#include <vector>

namespace search {

// Sees a record's stored bytes before it is decoded (see walkRecords); it
// looks at the bytes alone, as it may run on several threads at once.
using StoredRecordTest = std::function<bool(const uint8_t* stored)>;

// Walks the records of the active book: what make(number, rec, slot) makes
// of each is made on the walk's threads (it looks at the record alone; slot
// tells the threads apart for caches of their own) and handed to
// take(made, number) in file order, record numbers from 1. Only the part of
// each record is read; the fields outside it hold what an earlier record
// left. A record that wanted refuses on its stored bytes is neither decoded
// nor made. A missing book has no records; a failed read ends the walk
// quietly; a failed open reaches the caller.
template <class Make, class Take>
void walkActiveBookMaking(store::RecordPart part, Make&& make, Take&& take,
                          const StoredRecordTest& wanted = nullptr) {
    store::PreparedVisit visit{
        [&](const store::dateien& rec, int index, int slot) { return make(index + 1, rec, slot); },
        [&](auto made, int index) { take(std::move(made), index + 1); }};
    store::dateien rec;
    // The test looks at the bytes alone: a large book is read on a few threads.
    store::readBook(
        store::state().dat, rec, visit, part,
        store::PureTest{[&wanted](const uint8_t* stored) { return !wanted || wanted(stored); }});
}

// What a list makes of a record: its row, or none for a record it leaves
// out. It runs on the walk's threads, each with cells of its own, so it
// looks at the record and the cells alone.
using RowMaker = std::function<std::optional<platform::TGridRow>(
    int number, const store::dateien& rec, ListRowCells& cells)>;

// The rows row makes of the records of the active book that wanted lets
// through (it refuses a record on its stored bytes, which are then neither
// decoded nor made into a row), in file order, as walkActiveBookMaking
// walks; firstNumber is the record number of the first row, 0 without rows.
std::vector<platform::TGridRow> activeBookRows(store::RecordPart part, const RowMaker& row,
                                               const StoredRecordTest& wanted, int& firstNumber);

// Reads record number of the active book whole into rec; false when the book
// is missing or the record cannot be read (a failed open reaches the caller).
bool readActiveRecord(int number, store::dateien& rec);

// The number of records of the active book; 0 when it is missing.
int activeBookSize();

} // namespace search
