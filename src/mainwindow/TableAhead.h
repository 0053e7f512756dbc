#pragma once
// The main table's first fill, read ahead: while the start-up makes the main
// window and shows the splash window, a thread reads the rows of the active
// book's first section and measures their texts in the table's font, so that
// the first fill only takes them. Nothing is taken when the book, the
// section or the font is not the one the fill shows.

#include "platform/widgets/FilterGrid.h"

#include <QString>
#include <optional>
#include <vector>

namespace mainwindow {

struct TableAhead {
    std::vector<platform::TGridRow> rows;
    platform::TFilterGrid::MeasuredTexts widths;
};

// Starts the reading, once the store knows its folder and the design fonts
// are registered.
void readTableAhead();

// The rows read ahead for the book at path and the section, once: none when
// nothing was read ahead for them or the book changed since.
std::optional<TableAhead> takeTableAhead(const QString& path, const QString& section);

// Waits for a reading still under way and forgets its rows: the start-up
// ends with it, so that no reading outlives the application.
void dropTableAhead();

namespace table_ahead_test {
// Waits until the reading ahead has ended; its rows stay to be taken.
void waitUntilRead();
} // namespace table_ahead_test

} // namespace mainwindow
