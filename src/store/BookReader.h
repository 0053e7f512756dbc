#pragma once
// The one reader of the record files: a file is opened, read inside the
// guarded block and closed on every path. Recipe books and list files alike
// are walked record by record into a buffer the caller owns, so the shared
// state's buffers keep the last record read as they always have.

#include "store/FileGuard.h"
#include "store/OverwriteJournal.h"
#include "store/Store.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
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

// A walk's wanted test that looks at the given bytes alone, so that it may
// run on several threads at once: a walk over a large book with such a test
// reads the record heads on a few threads (see walkRecords).
template <class Test> struct PureTest {
    Test test;
    bool operator()(const uint8_t* bytes) const { return test(bytes); }
};
template <class Test> PureTest(Test) -> PureTest<Test>;

// The most threads a walk reads on, the walking thread among them.
constexpr int MaxWalkThreads = 4;

// A visit in two steps, so that a walk on several threads also shares the
// work of turning the records it takes into what the visit keeps:
// make(rec, index, slot) runs on whichever thread read the record (slot,
// below MaxWalkThreads, tells the threads apart for caches of their own),
// take(value, index) gets the values in the book's order on the walking
// thread. A walk on one thread makes and takes each record in turn.
template <class Make, class Take> struct PreparedVisit {
    Make make;
    Take take;
    template <class Rec> void operator()(const Rec& rec, int index) {
        take(make(rec, index, 0), index);
    }
};
template <class Make, class Take> PreparedVisit(Make, Take) -> PreparedVisit<Make, Take>;

// One T for each slot of a walk's threads (see PreparedVisit), made by the
// thread that first asks for it: a slot is one thread's at a time.
template <class T> class PerWalkThread {
public:
    T& of(int slot) {
        std::optional<T>& kept = perSlot[size_t(slot)];
        if (!kept)
            kept.emplace();
        return *kept;
    }

private:
    std::array<std::optional<T>, MaxWalkThreads> perSlot;
};

namespace detail {
template <class T> struct IsPureTest : std::false_type {};
template <class T> struct IsPureTest<PureTest<T>> : std::true_type {};
template <class T> struct IsPreparedVisit : std::false_type {};
template <class M, class T> struct IsPreparedVisit<PreparedVisit<M, T>> : std::true_type {};

// The slot of the walk's thread running now (0 on the walking thread).
inline int& walkSlot() {
    thread_local int slot = 0;
    return slot;
}

// From how many records on a walk with a pure test reads on several threads,
// and how many records each round reads (test seams may lower both).
inline qint64& parallelWalkFrom() {
    static qint64 from = 4096;
    return from;
}
inline qint64& parallelWalkRound() {
    static qint64 round = 16384;
    return round;
}

// Calls read(i) for i in [0, count) on up to MaxWalkThreads threads, the
// calling thread among them (walkSlot() tells which); the first failure (by
// i) ends its thread's share and is returned with its i, count when none
// failed.
template <class Read> std::pair<qint64, std::exception_ptr> readShared(qint64 count, Read&& read) {
    const qint64 threads =
        std::clamp<qint64>(std::thread::hardware_concurrency(), 1, MaxWalkThreads);
    const qint64 share = (count + threads - 1) / threads;
    std::vector<std::pair<qint64, std::exception_ptr>> failures(size_t(threads), {count, nullptr});
    const auto run = [&](qint64 t) {
        walkSlot() = int(t);
        for (qint64 i = t * share; i < std::min(count, (t + 1) * share); ++i) {
            try {
                read(i);
            } catch (...) {
                failures[size_t(t)] = {i, std::current_exception()};
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (qint64 t = 1; t < threads && t * share < count; ++t)
        helpers.emplace_back(run, t);
    run(0);
    for (std::thread& helper : helpers)
        helper.join();
    return *std::min_element(failures.begin(), failures.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
}
} // namespace detail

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
// Visits rec with the head of record `index` as the walk read it; false
// when the visit stops the walk.
template <class Rec, class Visit>
bool visitHead(Rec& rec, Visit& visit, const uint8_t* bytes, const RecordPart& part, int index) {
    rec.loadHead(bytes, part.head, part.skipFrom, part.skipTo);
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const Rec&, int>, bool>)
        return visit(std::as_const(rec), index);
    else
        visit(std::as_const(rec), index);
    return true;
}

// The walk of walkRecords over record heads with a pure test, in rounds: the
// parts of a round's records (for a part whose tail is tested, the tail and,
// for the records taken, the head) are read and tested on a few threads,
// then the records taken are decoded and visited in order here. Reading a
// part of each of thousands of 21 KB records is a read or two per record,
// which threads share well; the rounds keep the memory to a round's parts. A failing read
// fails after the records before it were visited, the position at it, as
// the plain walk does (after it, when the test failed).
template <class Rec, class Visit, class Test>
void walkHeadsShared(TypedFile<Rec>& file, Rec& rec, Visit& visit, const RecordPart& part,
                     const PureTest<Test>& wanted) {
    const qint64 first = file.FilePos(), end = file.FileSize();
    // A round's heads take a few megabytes at most, however long the part.
    constexpr qint64 roundBytes = qint64(16) << 20;
    const qint64 round = std::min(
        {detail::parallelWalkRound(), std::max<qint64>(1, roundBytes / part.head), end - first});
    const bool tailFirst = part.tailTested && part.skips();
    // Each read's call would cost more than its few hundred bytes.
    struct Mapping {
        TypedFile<Rec>& file;
        ~Mapping() { file.UnmapRecords(); }
    } mapping{file};
    file.MapRecords();
    std::vector<char> taken(static_cast<size_t>(round)); // 1: taken, 0: not
    constexpr char testing = 2;                          // read, being tested
    // A prepared visit's values, made on the threads that read the records.
    constexpr bool prepared = detail::IsPreparedVisit<std::decay_t<Visit>>::value;
    // A prepared visit is done with a record's part once its value is made:
    // each thread reads into a part of its own, as the plain walk reads into
    // one (the skipped run zero, past a text's end what the thread's earlier
    // records left). Otherwise the round's parts wait for the visits here,
    // each in its own place; those start zeroed only where the part skips a
    // run or ends in a text read to its end, since zeroing megabytes that the
    // reads overwrite took a tenth of a walk.
    const size_t headBytes = prepared ? 0 : size_t(round * part.head);
    const bool readWhole = !part.skips() && part.textFrom == RecordPart::noText;
    const std::unique_ptr<uint8_t[]> heads =
        readWhole ? std::unique_ptr<uint8_t[]>(new uint8_t[headBytes])
                  : std::make_unique<uint8_t[]>(headBytes);
    std::vector<std::vector<uint8_t>> slotHeads(prepared ? size_t(MaxWalkThreads) : 0,
                                                std::vector<uint8_t>(size_t(part.head)));
    const auto headOf = [&](qint64 i) {
        return prepared ? slotHeads[size_t(detail::walkSlot())].data()
                        : heads.get() + i * part.head;
    };
    auto made = [&] {
        if constexpr (prepared) {
            using Value =
                std::decay_t<std::invoke_result_t<decltype(visit.make), const Rec&, int, int>>;
            return std::vector<Value>(static_cast<size_t>(round));
        } else {
            return 0;
        }
    }();
    std::vector<Rec> slotRecs(prepared ? size_t(MaxWalkThreads) : 0);
    const auto make = [&](qint64 i, qint64 start, const uint8_t* bytes) {
        if constexpr (prepared) {
            Rec& local = slotRecs[size_t(detail::walkSlot())];
            local.loadHead(bytes, part.head, part.skipFrom, part.skipTo);
            made[size_t(i)] =
                visit.make(std::as_const(local), int(start + i - first), detail::walkSlot());
        }
    };
    for (qint64 start = first; start < end; start += round) {
        const qint64 count = std::min(round, end - start);
        // Each thread reads a run of records in order: every few hundred, the
        // memory of the ones behind it goes back, so the walk's memory stays
        // the same however long the book. (Each give-back stops the other
        // threads' address translations a moment: a few hundred records
        // between them keep that cost small.)
        constexpr qint64 releaseEvery = 512;
        const auto releaseBehind = [&](qint64 i) {
            if (i > 0 && i % releaseEvery == 0)
                file.ReleaseMappedRecords(start + i - releaseEvery, start + i);
        };
        const auto [failedAt, failure] = detail::readShared(count, [&](qint64 i) {
            uint8_t* bytes = headOf(i);
            taken[size_t(i)] = 0;
            releaseBehind(i);
            if (tailFirst) {
                // As the plain walk: the tail tested first, the head read
                // for a record taken; a failure leaves the record unpassed.
                file.ReadWithinAt(start + i, bytes, part.skipTo, part.head, part.textFrom);
                if (wanted(bytes)) {
                    file.ReadWithinAt(start + i, bytes, 0, part.skipFrom);
                    taken[size_t(i)] = 1;
                    make(i, start, bytes);
                }
                return;
            }
            // As RecordFile::ReadHead reads the record's part.
            const int skipFrom = std::clamp(part.skipFrom, 0, part.head);
            const int skipTo = std::clamp(part.skipTo, skipFrom, part.head);
            if (skipFrom > 0)
                file.ReadWithinAt(start + i, bytes, 0, skipFrom);
            file.ReadWithinAt(start + i, bytes, skipTo, part.head, part.textFrom);
            taken[size_t(i)] = testing;
            taken[size_t(i)] = wanted(bytes) ? 1 : 0;
            if (taken[size_t(i)])
                make(i, start, bytes);
        });
        for (qint64 i = 0; i < failedAt; ++i) {
            if (!taken[size_t(i)])
                continue;
            if constexpr (prepared) {
                visit.take(std::move(made[size_t(i)]), int(start + i - first));
            } else if (!visitHead(rec, visit, heads.get() + i * part.head, part,
                                  int(start + i - first))) {
                file.Seek(start + i + 1);
                return;
            }
        }
        if (failure) {
            // A record read in full is passed, as the plain walk passes it
            // before its test.
            const bool wasRead = taken[size_t(failedAt)] == testing;
            file.Seek(start + failedAt + (wasRead ? 1 : 0));
            std::rethrow_exception(failure);
        }
    }
    file.Seek(std::max(first, end));
}

template <class Rec, class Visit, class Wanted = EveryRecord>
void walkRecords(TypedFile<Rec>& file, Rec& rec, Visit&& visit, RecordPart part = Rec::Size,
                 Wanted&& wanted = {}) {
    const bool wholeRecords =
        part.head >= Rec::Size && !part.skips() && part.textFrom == RecordPart::noText;
    const bool tailFirst = part.tailTested && part.skips();
    if constexpr (detail::IsPureTest<std::decay_t<Wanted>>::value) {
        if (!wholeRecords && (!part.tailTested || tailFirst) &&
            file.FileSize() - file.FilePos() >= detail::parallelWalkFrom()) {
            walkHeadsShared(file, rec, visit, part, wanted);
            return;
        }
    }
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
