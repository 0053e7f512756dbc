#pragma once
// A fresh store working in its own temporary program folder.

#include "TestFolder.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RecordFile.h"
#include "platform/core/SysUtils.h"
#include "store/BookReader.h"
#include "store/Store.h"

#include <gtest/gtest.h>

// While it lives, walks read on one thread, or from a few records on on
// several threads in rounds of `round` records; the walk seams come back
// after it.
class WalkThreads {
public:
    static constexpr qint64 OneThread = 0;
    explicit WalkThreads(qint64 round)
        : usualFrom(store::detail::parallelWalkFrom()),
          usualRound(store::detail::parallelWalkRound()) {
        set(round);
    }
    ~WalkThreads() {
        store::detail::parallelWalkFrom() = usualFrom;
        store::detail::parallelWalkRound() = usualRound;
    }
    WalkThreads(const WalkThreads&) = delete;
    WalkThreads& operator=(const WalkThreads&) = delete;
    void set(qint64 round) {
        if (round == OneThread) {
            store::detail::parallelWalkFrom() = 1'000'000;
            return;
        }
        store::detail::parallelWalkFrom() = 8;
        store::detail::parallelWalkRound() = round;
    }

private:
    const qint64 usualFrom, usualRound;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store::resetState();
        s().lpf = folder.path();
        platform::clock::setToday(QDate(2026, 12, 15));
    }
    void TearDown() override {
        platform::RecordFile::failWritesAfter(-1);
        platform::copy_test::failCopiesAfter(-1);
        platform::RecordFile::failFlushes(false);
        platform::RecordFile::tearFailingWrites(false);
        platform::clock::reset();
        store::resetState();
    }
    static store::SharedState& s() { return store::state(); }

    // A recipe record's bytes with section, name and category set.
    static QByteArray recipeBytes(const QByteArray& section, const QByteArray& name,
                                  const QByteArray& category = "") {
        using namespace testing_support;
        // The record starts as zeros, so fields not written read as empty. The offsets must agree
        // with the record layout in the store.
        QByteArray rec(store::dateien::Size, 0);
        put(rec, 0, shortBytes(section));
        put(rec, 123, shortBytes(name));
        put(rec, 164, shortBytes(category));
        return rec;
    }
    static QByteArray listRecordBytes(const QByteArray& section, const QByteArray& category = "") {
        using namespace testing_support;
        QByteArray rec(store::rubriken::Size, 0);
        put(rec, 0, shortBytes(section));
        put(rec, 61, shortBytes(category));
        return rec;
    }

    // As a member it outlives TearDown, so the state is reset before the folder object is
    // destroyed.
    testing_support::TestFolder folder;
};
