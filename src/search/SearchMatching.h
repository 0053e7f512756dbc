#pragma once
// Which records of a recipe book are hits of a search. Both scans, over the
// active book and over every book, test each record with SearchMatch.

#include "search/BookScan.h"
#include "store/BookReader.h"
#include "store/Records.h"

#include <QByteArray>
#include <QByteArrayView>

namespace search {

// The record field a text search looks in: the search dialog's checked
// criterion.
enum class TextField { Category, Section, Name, Ingredients };

// Search modes held in was.
namespace mode {
constexpr int Text = 0;
constexpr int CostAtLeast = 1, CostAtMost = 2, CostEqual = 3;
constexpr int DateFrom = 4, DateUntil = 5, DateEqual = 6;
constexpr int TimeAtLeast = 7, TimeAtMost = 8, TimeEqual = 9;
constexpr int Year = 10;
constexpr int SameName = 11;
} // namespace mode

// One search: the store's search state with the dialog's text field and
// exact-match box as they stand when the scan starts.
struct Criterion {
    int was = 0;
    QByteArray objekt; // the term as stored (Windows-1252)
    double objekt_zahl = 0;
    double mask1date = 0;
    TextField field = TextField::Category;
    bool exact = false;
};

// The criterion of the search about to run.
Criterion currentCriterion();

class SearchMatch {
public:
    explicit SearchMatch(const Criterion& criterion);
    // Whether the record is a hit. A record whose time or date does not
    // convert, or whose date is empty, is no hit.
    bool isHit(const store::dateien& rec) const;
    // Whether a record, as stored (the part's bytes as walkRecords hands
    // them to its wanted test), can be a hit. A text search decides here on
    // the stored field, without decoding or copying it; the other searches
    // take every record and decide in isHit.
    bool storedMayHit(const uint8_t* stored) const;
    bool decidedOnStoredBytes() const { return criterion.was == mode::Text; }
    // The bytes of a record the test reads.
    store::RecordPart part() const;

private:
    bool textHit(QByteArrayView field) const;
    QByteArrayView textField(const store::dateien& rec) const;
    QByteArrayView storedTextField(const uint8_t* stored) const;

    Criterion criterion;
    QByteArray term; // trimmed; upper case for the text modes
};

// The rows row makes of the hits of match in the active book (see
// activeBookRows), the fields within the first rowBytes bytes read as well.
// Only the hits are decoded.
std::vector<platform::TGridRow> hitRows(const SearchMatch& match, int rowBytes, const RowMaker& row,
                                        int& firstNumber);

// The ingredient text alone.
store::RecordPart ingredientsPart();

// Text as the text match compares it: without the characters up to the
// blank at both ends, the letters a to z in upper case (umlauts and ß stay).
QByteArray matchForm(const QByteArray& ansi);

} // namespace search
