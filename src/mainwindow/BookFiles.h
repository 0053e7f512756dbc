#pragma once
// What the book windows read from their file lists of "*.kul" entries.

#include "platform/widgets/FileControls.h"

#include <QString>

namespace mainwindow {

// The book of the selected entry, without folder and extension; empty when
// no entry is selected.
inline QString selectedBook(const platform::TFileListBox* list) {
    const int index = list->ItemIndex();
    if (index < 0 || !list->Selected(index))
        return QString();
    const QString file = list->Items(index);
    return file.left(file.size() - 4);
}

} // namespace mainwindow
