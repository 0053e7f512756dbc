/*
 * Checks compareGerman by the sign of its result and TStringList by its contents, its return
 * values and the changes it reports. The comparison tests walk a table of text pairs, and the list
 * tests run short sequences of edits and compare the whole list afterwards. A list may be sorted
 * from construction or later through SetSorted, and several tests depend on where a sorted list
 * puts entries that compare equal.
 */
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform;

namespace {

// Reduces a comparison result to -1, 0 or 1, so a test depends on the sign and not on the size: 7
// gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

struct Order {
    const char16_t* a;
    const char16_t* b;
    // Each pair is also compared the other way round, where the negated value must come out, so a
    // pair needs just one row.
    int expected; // sign of compareGerman(a, b)
};

// The rows rank the criteria: base letters first, then umlauts, then the spelling of ss. "Äpfel"
// stands before "Apfelb" because the extra b already decides, while "Apfel" and "Äpfel" tie on
// letters and only then differ by the umlaut. Case alone gives 0.
const Order orders[] = {
    {u"a", u"A", 0},
    {u"ab", u"AB", 0},
    {u"ä", u"Ä", 0},
    {u"A", u"Ä", -1},
    {u"Ä", u"B", -1},
    {u"Apfel", u"Äpfel", -1},
    {u"Äpfel", u"Apfelb", -1}, // the letters decide before the umlaut
    {u"Öl", u"Ol", 1},
    {u"Öl", u"Om", -1},
    {u"Übel", u"Vase", -1},
    {u"Zucker", u"Äpfel", 1},
    {u"ß", u"st", -1}, // ß as ss
    {u"Straße", u"Strassf", -1},
    {u"Strasse", u"Straßf", -1},
    {u"ßa", u"ssä", -1}, // the umlaut decides before the spelling of ss
    {u"Ei", u"Eier", -1},
    {u"", u"a", -1},
};

} // namespace

TEST(CompareGerman, OrdersLikeAGermanDictionary) {
    for (const Order& o : orders) {
        const QString a = QString::fromUtf16(o.a), b = QString::fromUtf16(o.b);
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        EXPECT_EQ(sign(compareGerman(a, b)), o.expected);
        EXPECT_EQ(sign(compareGerman(b, a)), -o.expected);
    }
}

TEST(CompareGerman, SharpSAndDoubleSAreDifferentTexts) {
    // Both words have the same letters once ß counts as ss, so only the last criterion is left.
    // Which word comes first is left open; the result just has to be nonzero and flip with the
    // arguments.
    const int c = compareGerman(u"Straße"_qs, u"Strasse"_qs);
    EXPECT_NE(c, 0);
    EXPECT_EQ(sign(compareGerman(u"Strasse"_qs, u"Straße"_qs)), -sign(c));
}

TEST(TStrings, SetSortedSortsInGermanOrder) {
    TStringList list;
    // Assigned while the list is still unsorted, so SetSorted has to reorder entries that are
    // already there. "Öl" then precedes "Oliven", as "ol" is a prefix of "oliven".
    list.Assign(
        {u"Zwiebel"_qs, u"äpfel"_qs, u"Oliven"_qs, u"Apfel"_qs, u"Öl"_qs, u"Bohnen"_qs, u"Ei"_qs});
    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.list(), QStringList({u"Apfel"_qs, u"äpfel"_qs, u"Bohnen"_qs, u"Ei"_qs, u"Öl"_qs,
                                        u"Oliven"_qs, u"Zwiebel"_qs}));
}

TEST(TStrings, SortKeepsTheOrderOfEqualEntries) {
    // Enough entries that an unstable sort would mix the case variants.
    const QStringList words = {u"salz"_qs, u"mehl"_qs, u"ei"_qs};
    QStringList input;
    // i % 3 picks the word and i / 3, from 0 to 15, is a bit mask of the letters to raise. i = 15
    // gives "salz" with mask 5 (binary 101), so letters 0 and 2 change: "SaLz".
    for (int i = 0; i < 48; ++i) {
        QString word = words[i % 3];
        for (int bit = 0; bit < word.size(); ++bit)
            if ((i / 3) & (1 << bit))
                word[bit] = word[bit].toUpper();
        input << word;
    }
    // Collects, word by word in alphabetical order, the entries in their input order, which is the
    // result a stable sort must give.
    QStringList expected;
    for (const QString& word : {u"ei"_qs, u"mehl"_qs, u"salz"_qs})
        for (const QString& entry : input)
            if (entry.compare(word, Qt::CaseInsensitive) == 0)
                expected << entry;

    TStringList list;
    list.Assign(input);
    list.SetSorted(true);
    EXPECT_EQ(list.list(), expected);
}

TEST(TStrings, AddInSortedListGoesAfterEqualEntries) {
    TStringList list(true);
    EXPECT_EQ(list.Add(u"c"_qs), 0);
    EXPECT_EQ(list.Add(u"a"_qs), 0);
    // The list is a, c at this point, so "b" goes to 1. "B" and the second "b" compare equal to it
    // and land behind it, at 2 and 3.
    EXPECT_EQ(list.Add(u"b"_qs), 1);
    EXPECT_EQ(list.Add(u"B"_qs), 2);
    EXPECT_EQ(list.Add(u"b"_qs), 3); // duplicates are kept
    EXPECT_EQ(list.Add(u"ä"_qs), 1);
    EXPECT_EQ(list.list(), QStringList({u"a"_qs, u"ä"_qs, u"b"_qs, u"B"_qs, u"b"_qs, u"c"_qs}));
}

TEST(TStrings, UnsortedListAppendsAndInserts) {
    TStringList list;
    EXPECT_EQ(list.Add(u"z"_qs), 0);
    EXPECT_EQ(list.Add(u"a"_qs), 1);
    list.Insert(0, u"m"_qs);
    // An index equal to the count is allowed and appends. The steps run m,z,a; then m,z,a,end;
    // then m,Z,a,end; then m,Z,end.
    list.Insert(3, u"end"_qs);
    list.Put(1, u"Z"_qs);
    list.Delete(2);
    EXPECT_EQ(list.list(), QStringList({u"m"_qs, u"Z"_qs, u"end"_qs}));
    EXPECT_EQ(list[1], u"Z"_qs);
    EXPECT_EQ(list.Strings(2), u"end"_qs);
}

TEST(TStrings, SortedListKeepsItsOrderOnInsertAndPut) {
    TStringList list(true);
    list.Assign({u"c"_qs, u"a"_qs, u"b"_qs});
    EXPECT_EQ(list.list(), QStringList({u"a"_qs, u"b"_qs, u"c"_qs}));
    // In a sorted list the index given to Insert does not place the entry: "d" ends up last
    // although 0 was passed.
    list.Insert(0, u"d"_qs);
    list.Put(0, u"e"_qs); // replaces "a"
    EXPECT_EQ(list.list(), QStringList({u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}));
}

TEST(TStrings, IndexOutsideTheListRaisesListError) {
    TStringList list;
    list.Assign({u"a"_qs, u"b"_qs});
    // Returns the message of the error the body raised. The fallback text makes a call that raised
    // nothing fail the comparison.
    const auto messageOf = [](auto&& body) -> QString {
        try {
            body();
        } catch (const EListError& e) {
            return e.Message;
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(messageOf([&] { (void)list[2]; }),
              u"Listenindex außerhalb des gültigen Bereichs (2)"_qs);
    EXPECT_EQ(messageOf([&] { (void)list[-1]; }),
              u"Listenindex außerhalb des gültigen Bereichs (-1)"_qs);
    EXPECT_EQ(messageOf([&] { list.Put(2, u"x"_qs); }),
              u"Listenindex außerhalb des gültigen Bereichs (2)"_qs);
    EXPECT_EQ(messageOf([&] { list.Delete(5); }),
              u"Listenindex außerhalb des gültigen Bereichs (5)"_qs);
    // Insert accepts 0 to 2 on two entries, so 3 is the first index too high, whereas Put already
    // refuses 2.
    EXPECT_EQ(messageOf([&] { list.Insert(3, u"x"_qs); }),
              u"Listenindex außerhalb des gültigen Bereichs (3)"_qs);
    // A refused call must leave the entries as they were.
    EXPECT_EQ(list.list(), QStringList({u"a"_qs, u"b"_qs}));
}

TEST(TStrings, IndexOfFindsTheFirstWholeTextWithoutRegardToCase) {
    TStringList list;
    list.Assign({u"Pfeffer"_qs, u"Salz"_qs, u"äpfel"_qs, u"salz"_qs});
    EXPECT_EQ(list.IndexOf(u"SALZ"_qs), 1);
    EXPECT_EQ(list.IndexOf(u"ÄPFEL"_qs), 2);
    // Case is ignored for umlauts too, but ä and a remain different letters here, and neither a
    // prefix nor an added blank matches.
    EXPECT_EQ(list.IndexOf(u"Apfel"_qs), -1);
    EXPECT_EQ(list.IndexOf(u"Sal"_qs), -1);
    EXPECT_EQ(list.IndexOf(u"Salz "_qs), -1);
}

TEST(TStrings, AddIfAbsentAddsOnlyNewTexts) {
    TStringList list;
    list.Add(u"Salz"_qs);
    int changes = 0;
    // Set after the first Add, so the count covers the AddIfAbsent calls alone.
    list.setObserver([&](TStrings::Change, int) { ++changes; });
    list.AddIfAbsent(u"SALZ"_qs);
    EXPECT_EQ(changes, 0);
    list.AddIfAbsent(u"Zucker"_qs);
    EXPECT_EQ(list.list(), QStringList({u"Salz"_qs, u"Zucker"_qs}));
    EXPECT_EQ(changes, 1);
}

TEST(TStrings, AddAllIfAbsentAddsAsAddIfAbsentInTurnWould) {
    // "äPFEL" repeats a text from the same batch, so entries added earlier in the call must count
    // as present. "zucker " is new because of its trailing blank.
    const QStringList texts{u"SALZ"_qs, u"Äpfel"_qs, u"äPFEL"_qs, u"Zucker"_qs, u"zucker "_qs};
    TStringList one, all;
    for (TStringList* list : {&one, &all})
        list->Add(u"Salz"_qs);
    for (const QString& text : texts)
        one.AddIfAbsent(text);
    all.AddAllIfAbsent(texts);
    EXPECT_EQ(all.list(), one.list());
    EXPECT_EQ(all.list(), QStringList({u"Salz"_qs, u"Äpfel"_qs, u"Zucker"_qs, u"zucker "_qs}));
}

TEST(TStrings, ObserverSeesEveryChange) {
    using C = TStrings::Change;
    TStringList list;
    std::vector<std::pair<C, int>> seen;
    list.setObserver([&](C kind, int index) { seen.emplace_back(kind, index); });

    list.Add(u"b"_qs);
    list.Add(u"a"_qs);
    list.Insert(0, u"c"_qs);
    list.Put(2, u"x"_qs);
    list.Delete(1);
    list.SetSorted(true);
    list.Add(u"d"_qs); // sorted: c, d, x
    list.Assign({u"q"_qs});
    list.Clear();

    // Sorting, Assign and Clear each report one Reset with index -1. The sorted Add reports the
    // index where the entry landed: "d" between c and x is 1.
    const std::vector<std::pair<C, int>> expected = {
        {C::Inserted, 0}, {C::Inserted, 1}, {C::Inserted, 0}, {C::Replaced, 2}, {C::Removed, 1},
        {C::Reset, -1},   {C::Inserted, 1}, {C::Reset, -1},   {C::Reset, -1},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStrings, TextEndsEveryEntryWithCrLf) {
    TStringList list;
    EXPECT_EQ(list.Text(), QString());
    // The empty entry still gets its line end, which gives the two successive CR LF pairs.
    list.Assign({u"Suppe"_qs, u""_qs, u"Brot"_qs});
    EXPECT_EQ(list.Text(), u"Suppe\r\n\r\nBrot\r\n"_qs);
}
