#pragma once
// The category editor: the list editor of Unit27 over kategorien.kat.

#include "Unit27.h"

namespace mainwindow {

class TForm28 : public TListEditor {
    Q_OBJECT
public:
    TForm28();
    ~TForm28() override;
};

// The category list editor's traits.
const ListEditorTraits& categoryEditorTraits();

// The main menu's "Kategorieen erfassen/ändern", also the entry window's
// category button: shown modeless.
void openCategoryEditor();

namespace unit28 {
void list_speichern();
} // namespace unit28

} // namespace mainwindow

extern mainwindow::TForm28* Form28;
