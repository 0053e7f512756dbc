/*
 * Turns the stored fields of a recipe into the padded texts of one table row. The row operators
 * put the number first, then appendRecipeCells adds nine cells, each looked up in the cache of its
 * own column and formatted only on a miss. The caches change during these calls, so threads must
 * not share a ListRowCells object.
 */
#include "search/ListRowCells.h"

#include "platform/core/Cp1252.h"
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

namespace search {

CellTexts::CellTexts() : kept(size_t(1) << SlotBits) {}

bool CellTexts::Slot::holds(QByteArrayView v) const {
    // An unused slot has size -1, which no view has, so it doesn't match even an empty value.
    return size == v.size() && std::memcmp(value.data(), v.data(), size_t(size)) == 0;
}

void CellTexts::Slot::keep(QByteArrayView v) {
    // Relies on text() having turned away values longer than the array; a colliding value simply
    // replaces the one held.
    std::memcpy(value.data(), v.data(), size_t(v.size()));
    size = v.size();
}

// A quick mix of the value's words: the values are short.
size_t CellTexts::slotOf(QByteArrayView value) {
    constexpr uint64_t mix = 0x9E3779B97F4A7C15ull;
    uint64_t hash = uint64_t(value.size()) * mix;
    for (qsizetype at = 0; at < value.size(); at += 8) {
        uint64_t word = 0;
        // A last piece shorter than 8 bytes leaves the rest of word zero.
        std::memcpy(&word, value.data() + at, size_t(std::min<qsizetype>(8, value.size() - at)));
        hash = (hash ^ word) * mix;
        hash ^= hash >> 29;
    }
    // The top 10 bits give an index from 0 to 1023, matching the size of kept.
    return size_t(hash >> (64 - SlotBits));
}

QString paddedCell(QByteArrayView ansi, qsizetype width, Blanks blanks, QByteArrayView suffix,
                   qsizetype limit) {
    const qsizetype ansiLength = std::min(ansi.size(), limit);
    // The suffix gets only what the text leaves of limit: with limit 15, a 12-character time keeps
    // just " Mi" of " Min.".
    const qsizetype suffixLength = std::min(suffix.size(), limit - ansiLength);
    const qsizetype length = ansiLength + suffixLength;
    // "20" with " Min." has length 7, so width 10 gives 3 blanks; a text longer than width gets
    // none and is not cut to it.
    const qsizetype padding = std::max<qsizetype>(0, width - length);
    // The characters start out uninitialized, so the fills and loops below must together write
    // exactly length + padding of them.
    QString cell(length + padding, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(cell.data());
    if (blanks == Blanks::Before)
        out = std::fill_n(out, padding, u' ');
    for (qsizetype i = 0; i < ansiLength; ++i)
        *out++ = platform::ansiToUnicode(static_cast<unsigned char>(ansi[i]));
    for (qsizetype i = 0; i < suffixLength; ++i)
        *out++ = platform::ansiToUnicode(static_cast<unsigned char>(suffix[i]));
    if (blanks == Blanks::After)
        std::fill_n(out, padding, u' ');
    return cell;
}

QString numberCell(int number, qsizetype width) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return paddedCell(QByteArrayView(digits, end - digits), width, Blanks::Before);
}

namespace {

QString left30(QByteArrayView ansi) {
    return paddedCell(ansi, 30, Blanks::After);
}
QString right10(QByteArrayView ansi) {
    return paddedCell(ansi, 10, Blanks::Before);
}

} // namespace

void ListRowCells::appendRecipeCells(platform::TGridRow& cells, const store::dateien& rec) {
    const auto cell = [&](int column, QByteArrayView value, auto&& make) {
        // One cache per column, because equal bytes are formatted differently from column to
        // column.
        cells.push_back(columns[size_t(column)].text(value, [&] { return make(value); }));
    };
    cell(0, rec.kategorie.view(), left30);
    cell(1, rec.Rubrik.view(), left30);
    cell(2, rec.name.view(), left30);
    cell(3, rec.personen.view(),
         [&](QByteArrayView) { return platform::Trim(rec.personen.str()); });
    cell(4, rec.zeit.view(),
         [](QByteArrayView time) { return paddedCell(time, 10, Blanks::Before, " Min.", 15); });
    cell(5, rec.schwer.view(), right10);
    cell(6, bytesOf(rec.preis), [&](QByteArrayView) { return platform::FormatCurr2(rec.preis); });
    cell(7, rec.kalorien.view(), right10);
    cell(8, rec.erfasst_am.view(), right10);
}

platform::TGridRow ListRowCells::operator()(int number, const store::dateien& rec) {
    platform::TGridRow cells;
    cells.reserve(10);
    cells.push_back(numberCell(number, 5));
    appendRecipeCells(cells, rec);
    return cells;
}

platform::TGridRow ListRowCells::operator()(const QString& bookCell, int number,
                                            const store::dateien& rec) {
    platform::TGridRow cells;
    cells.reserve(11);
    cells.push_back(numberCell(number, 5));
    // Moves the category from column 1 to column 2, which categoryColumn() of the window allows
    // for.
    cells.push_back(bookCell);
    appendRecipeCells(cells, rec);
    return cells;
}

} // namespace search
