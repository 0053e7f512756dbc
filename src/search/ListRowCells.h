#pragma once
// The cells of the book list's rows, made from the stored fields of each
// listed recipe.

#include "platform/widgets/FilterGrid.h"
#include "store/Records.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <limits>
#include <vector>

namespace search {

// Where a cell's padding blanks go.
enum class Blanks { After, Before };

// The Windows-1252 text ansi + suffix, cut to limit characters, decoded and
// padded with blanks to width: as fromAnsi, QString::left and leftJustified
// or rightJustified make it (Format's "%-30s" and "%10s" pad the same way),
// in one allocation.
QString paddedCell(QByteArrayView ansi, qsizetype width, Blanks blanks, QByteArrayView suffix = {},
                   qsizetype limit = std::numeric_limits<qsizetype>::max());
// The number padded with blanks before it to width, as "%<width>d" pads it.
QString numberCell(int number, qsizetype width);

// A number's stored bytes, by which CellTexts keeps the text made from it.
inline QByteArrayView bytesOf(const double& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// Texts made from short values, kept by the value's bytes in a bounded
// number of slots: a value that repeats from row to row is made once and its
// text shared by the rows (the grid's fit then measures it once as well).
class CellTexts {
public:
    CellTexts();
    template <class Make> QString text(QByteArrayView value, Make&& make) {
        if (value.size() > MaxValueBytes)
            return make();
        Slot& slot = kept[slotOf(value)];
        if (!slot.holds(value)) {
            slot.text = make();
            slot.keep(value);
        }
        return slot.text;
    }

private:
    static constexpr qsizetype MaxValueBytes = 40; // the longest short string
    static constexpr int SlotBits = 10;
    struct Slot {
        std::array<char, MaxValueBytes> value{};
        qsizetype size = -1; // none held yet
        QString text;
        bool holds(QByteArrayView v) const;
        void keep(QByteArrayView v);
    };
    static size_t slotOf(QByteArrayView value);
    std::vector<Slot> kept;
};

// Makes the ten cells of listed recipes (see listRowCells) for one fill.
class ListRowCells {
public:
    platform::TGridRow operator()(int number, const store::dateien& rec);
    // The cells with bookCell after the number, as the list over every book
    // shows them.
    platform::TGridRow operator()(const QString& bookCell, int number, const store::dateien& rec);

private:
    void appendRecipeCells(platform::TGridRow& cells, const store::dateien& rec);
    std::array<CellTexts, 9> columns; // the columns after the number
};

} // namespace search
