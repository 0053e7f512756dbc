// The one reader of the record files: every record visited once, in order;
// the file closed on every way out of the walk.

#include "StoreFixture.h"
#include "store/BookReader.h"

#include <QSet>
#include <mutex>
#include <stdexcept>

using namespace testing_support;

namespace {

// The tests walk a small book, Familie.kul, and note what the visitor is given. Two things are
// checked throughout: which records and fields arrive, and that the file is closed again however
// the walk ends.
class BookReaderTest : public StoreTest {
protected:
    void SetUp() override {
        // The base class goes first because it resets the state; the book name set below would be
        // lost the other way round.
        StoreTest::SetUp();
        s().kulmetbuch = "Familie";
    }
    // A recipe whose picture name lies just past the main table's head.
    static QByteArray recipe(const QByteArray& name, const QByteArray& picture) {
        QByteArray rec = recipeBytes("Suppen", name);
        // The picture starts at byte 435, so a read of 435 bytes ends right before it. That lets
        // the tests tell a field that was read from one that was left alone.
        put(rec, 435, shortBytes(picture));
        return rec;
    }
    void writeBook(const QByteArray& bytes) { folder.write("Familie.kul", bytes); }

    struct Visit {
        QString name, picture;
        int index;
        bool operator==(const Visit&) const = default;
    };
    // Walks the book, noting each record's name, picture and index.
    bool readInto(QList<Visit>& seen, int headBytes = store::dateien::Size, int stopAfter = -1) {
        // The result tells whether the book could be read, not whether the walk reached its end; a
        // visitor that stops early still yields true.
        return store::readBook(
            s().dat, s().datei,
            [&](const store::dateien& rec, int index) {
                // Name and picture are copied out because each record is decoded into the same
                // buffer, s().datei, and overwrites the one before.
                seen.append({rec.name, rec.bild, index});
                // Returning false ends the walk. The default of -1 equals no list size, so the
                // walk then runs to the end.
                return int(seen.size()) != stopAfter;
            },
            headBytes);
    }
};

TEST_F(BookReaderTest, VisitsEveryRecordInOrderAndLeavesTheLastInTheBuffer) {
    writeBook(recipe("Linsen", "l.jpg") + recipe("Bohnen", "b.jpg") + recipe("Erbsen", "e.jpg"));
    QList<Visit> seen;
    EXPECT_TRUE(readInto(seen));
    EXPECT_EQ(seen, (QList<Visit>{
                        {"Linsen", "l.jpg", 0}, {"Bohnen", "b.jpg", 1}, {"Erbsen", "e.jpg", 2}}));
    EXPECT_EQ(s().datei.name.str(), "Erbsen");
    EXPECT_FALSE(s().dat.isOpen());
}

TEST_F(BookReaderTest, HeadReadLeavesTheFieldsPastTheHeadAsTheyWere) {
    writeBook(recipe("Linsen", "l.jpg") + recipe("Bohnen", "b.jpg"));
    // The preset value makes the difference visible: had the picture been decoded, the names from
    // the file would stand in its place.
    s().datei.bild = "vorher.jpg";
    QList<Visit> seen;
    EXPECT_TRUE(readInto(seen, 435));
    EXPECT_EQ(seen, (QList<Visit>{{"Linsen", "vorher.jpg", 0}, {"Bohnen", "vorher.jpg", 1}}));
}

TEST_F(BookReaderTest, RefusedRecordsAreNeitherDecodedNorVisitedAndIndicesCountThemAll) {
    writeBook(recipe("Linsen", "l.jpg") + recipe("Bohnen", "b.jpg") + recipe("Erbsen", "e.jpg"));
    QList<Visit> seen;
    const auto notBeans = [](const uint8_t* bytes) {
        // The name field begins at 123 with its length byte, so its characters start at 124.
        return QByteArray(reinterpret_cast<const char*>(bytes) + 124, 6) != "Bohnen";
    };
    EXPECT_TRUE(store::readBook(
        s().dat, s().datei,
        [&](const store::dateien& rec, int index) {
            seen.append({rec.name, rec.bild, index});
        },
        435, notBeans));
    // The refused record keeps its number: Erbsen is still 2. The pictures are empty because the
    // head of 435 bytes ends before them and the buffer held none.
    EXPECT_EQ(seen, (QList<Visit>{{"Linsen", "", 0}, {"Erbsen", "", 2}}));
    EXPECT_EQ(s().datei.name.str(), "Erbsen");
    EXPECT_FALSE(s().dat.isOpen());
}

// The part covers 476 bytes but leaves out those from 100 up to 200. The name at 123 lies in that
// gap and keeps its preset value, while the section at 0 before it and the picture at 435 behind
// it are read.
TEST_F(BookReaderTest, APartWithASkippedRunLeavesTheFieldsInTheRunAsTheyWere) {
    writeBook(recipe("Linsen", "l.jpg") + recipe("Bohnen", "b.jpg"));
    s().datei.name = "vorher";
    s().datei.Rubrik = "";
    QList<Visit> seen;
    EXPECT_TRUE(store::readBook(
        s().dat, s().datei,
        [&](const store::dateien& rec, int index) {
            seen.append({rec.name, rec.bild, index});
        },
        store::RecordPart(476, 100, 200))); // the name lies within the run
    EXPECT_EQ(seen, (QList<Visit>{{"vorher", "l.jpg", 0}, {"vorher", "b.jpg", 1}}));
    EXPECT_EQ(s().datei.Rubrik.str(), "Suppen");
}

// The three numbers are the end of the part and the start and end of the skipped run. Asking for a
// head of 476 moves the start of a run from 0 to 476 and leaves its end at 6141. A head of 7000
// reaches past the run, so nothing is left to skip. A part that ends before the head, such as 400,
// is lengthened to 476.
TEST(RecordPart, WithAHeadGrowsTheHeadAndShrinksTheRunPastIt) {
    using store::RecordPart;
    EXPECT_EQ(RecordPart(200).with(476), RecordPart(476));
    EXPECT_EQ(RecordPart(500).with(476), RecordPart(500));
    EXPECT_EQ(RecordPart(11142, 0, 6141).with(476), RecordPart(11142, 476, 6141));
    EXPECT_EQ(RecordPart(11142, 500, 6141).with(476), RecordPart(11142, 500, 6141));
    EXPECT_EQ(RecordPart(11142, 0, 6141).with(7000), RecordPart(11142));
    EXPECT_EQ(RecordPart(400, 0, 300).with(476), RecordPart(476));
    EXPECT_FALSE(RecordPart(400).skips());
    EXPECT_TRUE(RecordPart(400, 0, 300).skips());
}

// The ingredient text of a record, up to its zero byte when it has one.
QByteArray withIngredients(QByteArray rec, const QByteArray& text) {
    // The text is written without a zero byte of its own. A shorter one is ended by the zeros
    // already in the record; one as long as the field has no end mark at all.
    put(rec, store::dateien::ZutatenOffset, text);
    return rec;
}

TEST_F(BookReaderTest, APartEndingInATextReadsEachTextUpToItsZeroWhateverItsLength) {
    const int field = decltype(store::dateien::zutaten)::StoredSize;
    // The order matters: "Salz" follows a text of 3004 bytes and the empty one follows a full
    // field, so bytes left from the record before would show up in the result. The full field
    // checks that a text without a zero ends where the field ends.
    const QByteArray texts[] = {QByteArray(3000, 'a') + "Zimt", "Salz", QByteArray(field, 'b'), "",
                                QByteArray(1023, 'c') + "Ende"};
    QByteArray book;
    for (const QByteArray& text : texts)
        book += withIngredients(recipe("Linsen", ""), text);
    writeBook(book);
    QList<QByteArray> seen;
    const int start = store::dateien::ZutatenOffset;
    // The bytes before the ingredients are skipped altogether, and the last argument marks where
    // the text begins.
    EXPECT_TRUE(store::readBook(
        s().dat, s().datei,
        [&](const store::dateien& rec, int) { seen.append(rec.zutaten.bytes()); },
        store::RecordPart(start + field, 0, start, start)));
    EXPECT_EQ(seen, QList<QByteArray>(std::begin(texts), std::end(texts)));
}

// The test looks at the ingredients only, while the visitor needs name and picture from the first
// 476 bytes. Each record taken must come with its own head, so Erbsen may not show the name or
// picture of Linsen. The partial record is 500 bytes long and would hold a complete head, yet it
// is not visited.
TEST_F(BookReaderTest, ATestOfTheTailAloneReadsTheHeadOfTheRecordsItTakes) {
    // a partial record at the end ends the walk as it does for any part
    writeBook(withIngredients(recipe("Linsen", "l.jpg"), "Zimt") +
              withIngredients(recipe("Bohnen", "b.jpg"), "Salz") +
              withIngredients(recipe("Erbsen", "e.jpg"), "Zimt") + QByteArray(500, 'x'));
    const int start = store::dateien::ZutatenOffset;
    const int end = start + decltype(store::dateien::zutaten)::StoredSize;
    const auto withCinnamon = [&](const uint8_t* bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes) + start, 4) == "Zimt";
    };
    QList<Visit> seen;
    EXPECT_TRUE(store::readBook(
        s().dat, s().datei,
        [&](const store::dateien& rec, int index) {
            seen.append({rec.name, rec.bild, index});
        },
        store::RecordPart(end, 476, start, start, true), withCinnamon));
    EXPECT_EQ(seen, (QList<Visit>{{"Linsen", "l.jpg", 0}, {"Erbsen", "e.jpg", 2}}));
    EXPECT_FALSE(s().dat.isOpen());
}

TEST_F(BookReaderTest, VisitThatStopsEndsTheWalkThereAndClosesTheBook) {
    writeBook(recipe("Linsen", "") + recipe("Bohnen", "") + recipe("Erbsen", ""));
    QList<Visit> seen;
    // The visitor returns false on its second call, so Erbsen is not visited, and the walk still
    // counts as a success.
    EXPECT_TRUE(readInto(seen, store::dateien::Size, 2));
    EXPECT_EQ(seen.size(), 2);
    EXPECT_FALSE(s().dat.isOpen());
}

TEST_F(BookReaderTest, PartialRecordAtTheEndIsNotVisited) {
    // The shorter head is the harder case: the 500 bytes left over are enough for a read of 435,
    // but without a whole record behind them they must not count.
    for (const int head : {int(store::dateien::Size), 435}) {
        SCOPED_TRACE(head);
        writeBook(recipe("Linsen", "") + recipe("Bohnen", "") + QByteArray(500, 'x'));
        QList<Visit> seen;
        EXPECT_TRUE(readInto(seen, head));
        EXPECT_EQ(seen.size(), 2);
        EXPECT_FALSE(s().dat.isOpen());
    }
}

TEST_F(BookReaderTest, MissingBookIsNotVisited) {
    QList<Visit> seen;
    EXPECT_FALSE(readInto(seen));
    EXPECT_TRUE(seen.isEmpty());
    // Trying to read a book that does not exist must not create its file.
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST_F(BookReaderTest, FailingVisitClosesTheBookAndReachesTheCaller) {
    const QByteArray book = recipe("Linsen", "") + recipe("Bohnen", "");
    writeBook(book);
    const auto failing = [](const store::dateien&, int) { throw std::runtime_error("Abbruch"); };
    // An exception from the visitor is passed on unchanged, not turned into a false result, and
    // the file is closed on the way.
    EXPECT_THROW(store::readBook(s().dat, s().datei, failing), std::runtime_error);
    EXPECT_FALSE(s().dat.isOpen());
    EXPECT_EQ(folder.read("Familie.kul"), book);

    QList<Visit> seen; // the file variable serves the next walk
    EXPECT_TRUE(readInto(seen));
    EXPECT_EQ(seen.size(), 2);
}

// Three ways out of the block are tried: a normal end gives true, a failed file access gives
// false, and a foreign exception goes through to the caller. The file is closed after each.
TEST_F(BookReaderTest, OpenFileBlockClosesTheFileOnEveryPath) {
    writeBook(recipe("Linsen", ""));
    const QString book = folder.file("Familie.kul");
    EXPECT_TRUE(store::inOpenFile(s().dat, book, [&] { EXPECT_TRUE(s().dat.isOpen()); }));
    EXPECT_FALSE(s().dat.isOpen());
    EXPECT_FALSE(store::inOpenFile(s().dat, book, [&] {
        // The book has the single record 0, so record 1 is its end and the Read that follows finds
        // nothing there.
        s().dat.Seek(1);
        s().dat.Read(s().datei);
    }));
    EXPECT_FALSE(s().dat.isOpen());
    EXPECT_THROW(store::inOpenFile(s().dat, book, [] { throw std::runtime_error("Abbruch"); }),
                 std::runtime_error);
    EXPECT_FALSE(s().dat.isOpen());
}

// The same walk twice: plain, then with its test pure on threads in rounds of
// `round` records, for comparing the two; the walk seams are restored.
template <class Walk, class Test> auto plainAndShared(Walk&& walk, Test test, qint64 round) {
    WalkThreads walks(WalkThreads::OneThread);
    auto plain = walk(test);
    walks.set(round);
    auto shared = walk(store::PureTest{test});
    return std::pair{plain, shared};
}

} // namespace

// A walk whose test is pure reads a large book's heads on several threads in
// rounds; it visits, decodes, stops and leaves the position as the plain walk.
TEST_F(BookReaderTest, AWalkWithAPureTestOnThreadsVisitsAsThePlainWalk) {
    QByteArray book;
    for (int i = 0; i < 37; ++i)
        book +=
            recipe(QByteArray(i % 3 == 0 ? "Bohnen " : "Linsen ") + QByteArray::number(i), "b.jpg");
    writeBook(book + QByteArray(500, 'x')); // a partial record at the end
    const auto beans = [](const uint8_t* bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes) + 124, 6) == "Bohnen";
    };
    // The visits and the position after the walk; stopAfter visits at most.
    const auto walk = [&](auto wanted, int stopAfter) {
        QList<Visit> seen;
        qint64 position = -1;
        store::inOpenFile(s().dat, store::bookFile(".kul"), [&] {
            store::walkRecords(
                s().dat, s().datei,
                [&](const store::dateien& rec, int index) {
                    seen.append({rec.name, rec.bild, index});
                    return int(seen.size()) != stopAfter;
                },
                435, wanted);
            position = s().dat.FilePos();
        });
        return std::pair{seen, position};
    };
    for (const int stopAfter : {-1, 1, 5, 13}) {
        SCOPED_TRACE(stopAfter);
        const auto [plain, shared] =
            plainAndShared([&](auto wanted) { return walk(wanted, stopAfter); }, beans, 5);
        EXPECT_EQ(shared, plain);
        EXPECT_EQ(plain.first.size(), stopAfter < 0 ? 13 : stopAfter);
        EXPECT_EQ(s().datei.name.str(), plain.first.last().name);
    }
}

// A prepared visit makes its values on the threads that read the records
// and takes them in the book's order, as the plain walk makes and takes
// each record in turn.
TEST_F(BookReaderTest, APreparedVisitOnThreadsTakesInTheBooksOrderAsThePlainWalk) {
    QByteArray book;
    for (int i = 0; i < 41; ++i)
        book += recipe(QByteArray(i % 3 == 0 ? "Bohnen " : "Linsen ") + QByteArray::number(i), "");
    writeBook(book);
    const auto beans = [](const uint8_t* bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes) + 124, 6) == "Bohnen";
    };
    std::mutex slotsSeen;
    QSet<int> slotsUsed;
    const auto walk = [&](auto wanted) {
        QStringList taken;
        store::PreparedVisit visit{
            [&](const store::dateien& rec, int index, int slot) {
                {
                    const std::lock_guard lock(slotsSeen);
                    slotsUsed.insert(slot);
                }
                return QString("%1:%2").arg(index).arg(rec.name.str());
            },
            [&](QString made, int index) { taken << QString("%1 %2").arg(index).arg(made); }};
        store::inOpenFile(s().dat, store::bookFile(".kul"),
                          [&] { store::walkRecords(s().dat, s().datei, visit, 435, wanted); });
        return taken;
    };
    const auto [plain, shared] = plainAndShared(walk, beans, 7);
    EXPECT_EQ(shared, plain);
    ASSERT_EQ(plain.size(), 14);
    EXPECT_EQ(plain[1], "3 3:Bohnen 3");
    for (const int slot : slotsUsed)
        EXPECT_TRUE(slot >= 0 && slot < store::MaxWalkThreads) << slot;
}

// A failure on one of the threads fails the walk after the records before it
// were visited, with the position where the plain walk leaves it.
TEST_F(BookReaderTest, AFailureOnAThreadOfTheSharedWalkEndsItAsThePlainWalkEnds) {
    QByteArray book;
    for (int i = 0; i < 23; ++i)
        book += recipe("Bohnen " + QByteArray::number(i), "");
    writeBook(book);
    // Fails at the record named "Bohnen 17".
    const auto failsAt17 = [](const uint8_t* bytes) {
        if (QByteArray(reinterpret_cast<const char*>(bytes) + 124, 9) == "Bohnen 17")
            throw std::runtime_error("kaputt");
        return true;
    };
    const auto walk = [&](auto wanted) {
        QList<Visit> seen;
        qint64 position = -1;
        store::inOpenFile(s().dat, store::bookFile(".kul"), [&] {
            EXPECT_THROW(store::walkRecords(
                             s().dat, s().datei,
                             [&](const store::dateien& rec, int index) {
                                 seen.append({rec.name, rec.bild, index});
                             },
                             435, wanted),
                         std::runtime_error);
            position = s().dat.FilePos();
        });
        return std::pair{seen, position};
    };
    const auto [plain, shared] = plainAndShared(walk, failsAt17, 10);
    EXPECT_EQ(shared, plain);
    EXPECT_EQ(plain.first.size(), 17);
    EXPECT_EQ(plain.second, 18); // the failing record was read before its test
}

// A walk over a part that ends in the ingredients goes on threads too, also
// when its pure test reads only them (the tail): the hits carry their own
// head and ingredients, and a failing test ends it where the plain walk ends.
TEST_F(BookReaderTest, AWalkUpToTheIngredientsOnThreadsVisitsAndFailsAsThePlainWalk) {
    constexpr int ingredients = store::dateien::ZutatenOffset;
    QByteArray book;
    for (int i = 0; i < 29; ++i) {
        QByteArray rec = recipe("Gericht " + QByteArray::number(i), "");
        const QByteArray text = (i % 4 == 0 ? "1 TL Zimt " : "Salz ") + QByteArray::number(i);
        rec.replace(ingredients, text.size(), text);
        book += rec;
    }
    writeBook(book);
    const auto field = [](const uint8_t* bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes) + ingredients);
    };
    const auto cinnamon = [&](const uint8_t* bytes) {
        if (field(bytes) == "Salz 21")
            throw std::runtime_error("kaputt");
        return field(bytes).contains("Zimt");
    };
    for (const bool tailTested : {true, false}) {
        SCOPED_TRACE(tailTested);
        const store::RecordPart part(ingredients + 5001, 476, ingredients, ingredients, tailTested);
        const auto walk = [&](auto wanted) {
            QStringList seen;
            qint64 position = -1;
            store::inOpenFile(s().dat, store::bookFile(".kul"), [&] {
                EXPECT_THROW(store::walkRecords(
                                 s().dat, s().datei,
                                 [&](const store::dateien& rec, int index) {
                                     seen << QString("%1 %2 %3")
                                                 .arg(index)
                                                 .arg(rec.name.str(), rec.zutaten.str());
                                 },
                                 part, wanted),
                             std::runtime_error);
                position = s().dat.FilePos();
            });
            return std::pair{seen, position};
        };
        const auto [plain, shared] = plainAndShared(walk, cinnamon, 6);
        EXPECT_EQ(shared, plain);
        EXPECT_EQ(plain.first,
                  (QStringList{"0 Gericht 0 1 TL Zimt 0", "4 Gericht 4 1 TL Zimt 4",
                               "8 Gericht 8 1 TL Zimt 8", "12 Gericht 12 1 TL Zimt 12",
                               "16 Gericht 16 1 TL Zimt 16", "20 Gericht 20 1 TL Zimt 20"}));
        // the failing record is passed where its head was read before its test
        EXPECT_EQ(plain.second, tailTested ? 21 : 22);
    }
}
