#pragma once
// The category editor: the section editor's list editor over kategorien.kat.

#include "mainwindow/SectionEditor.h"

namespace mainwindow {

class TCategoryEditor : public TListEditor {
    Q_OBJECT
public:
    TCategoryEditor();
    ~TCategoryEditor() override;
};

// The category list editor's traits.
const ListEditorTraits& categoryEditorTraits();

// The main menu's "Kategorieen erfassen/ändern", also the entry window's
// category button: shown modeless.
void openCategoryEditor();

namespace categoryeditor {
void list_speichern();
} // namespace categoryeditor

} // namespace mainwindow

extern mainwindow::TCategoryEditor* CategoryEditor;
