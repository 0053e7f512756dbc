#pragma once
// The rows of the main table: the recipes of one section of a book, each
// row its number, name, persons, costs, times and calories as the table
// shows them. Shared by the table's fill and the first fill read ahead.

#include "platform/core/AnsiText.h"
#include "platform/core/SysUtils.h"
#include "platform/widgets/FilterGrid.h"
#include "search/ListRowCells.h"
#include "store/BookReader.h"

#include <QString>
#include <array>

namespace mainwindow {

// The table needs only the fields up to the calories.
constexpr int tableFieldsBytes = 435;

// Walks the records with walk(head, visit, part, test) and hands each row of
// the section to take(row), in the book's order. The rows are made on the
// walk's threads.
template <class Walk, class Take>
void readMainTableRows(const QString& section, Walk&& walk, Take&& take) {
    store::dateien head;
    // Only the rows of the chosen section are decoded.
    const platform::StoredTextMatch<decltype(head.Rubrik)::Capacity> chosenSection(section);
    const store::PureTest inSection{[&chosenSection](const uint8_t* bytes) {
        return chosenSection(bytes + store::dateien::RubrikOffset);
    }};
    // Padded as Format's "%10d", "%-30s" and "%10s" pad, without parsing a
    // format for each of the thousands of cells; the values after the name
    // repeat from row to row and share their texts, within each thread.
    store::PerWalkThread<std::array<search::CellTexts, 5>> repeatedBySlot;
    const auto right10 = [](QByteArrayView value, QByteArrayView suffix = {}) {
        return search::paddedCell(value, 10, search::Blanks::Before, suffix);
    };
    const auto makeRow = [&](const store::dateien& rec, int index, int slot) {
        auto& repeated = repeatedBySlot.of(slot);
        const auto shared = [&](int column, QByteArrayView value, QByteArrayView suffix = {}) {
            return repeated[size_t(column)].text(value, [&] { return right10(value, suffix); });
        };
        return platform::TGridRow{
            search::numberCell(index + 1, 10),
            search::paddedCell(rec.name.view(), 30, search::Blanks::After),
            shared(0, rec.anzahl.view()),
            repeated[1].text(search::bytesOf(rec.preis),
                             [&] { return platform::Format("%6.2m", {rec.preis}); }),
            shared(2, rec.zeit.view(), " Min"),
            shared(3, rec.k_zeit.view(), " Min"),
            shared(4, rec.kalorien.view(), " ")};
    };
    store::PreparedVisit visit{makeRow,
                               [&take](platform::TGridRow row, int) { take(std::move(row)); }};
    walk(head, visit, store::RecordPart(tableFieldsBytes), inSection);
}

} // namespace mainwindow
