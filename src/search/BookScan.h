#pragma once
// Reading the active recipe book for the lists and the search: the one loop
// over its records, one record read whole, and its record count.

#include "store/BookReader.h"
#include "store/Records.h"

#include <functional>

namespace search {

using RecordVisitor = std::function<void(int number, const store::dateien& rec)>;
// Sees a record's stored bytes before it is decoded (see walkRecords); it
// looks at the bytes alone, as it may run on several threads at once.
using StoredRecordTest = std::function<bool(const uint8_t* stored)>;

// Visits the records of the active book in file order with their record
// numbers from 1. Only the part of each record is read; the fields outside
// it hold what an earlier record left. A record that wanted refuses is
// neither decoded nor visited. A missing book has no records; a failed read
// ends the walk quietly; a failed open reaches the caller.
void walkActiveBook(store::RecordPart part, const RecordVisitor& visit,
                    const StoredRecordTest& wanted = nullptr);

// Reads record number of the active book whole into rec; false when the book
// is missing or the record cannot be read (a failed open reaches the caller).
bool readActiveRecord(int number, store::dateien& rec);

// The number of records of the active book; 0 when it is missing.
int activeBookSize();

} // namespace search
