/*
 * Binds the general list editor to the category file: a constant table of texts, file names and
 * member pointers goes to the base class, which works from it. Opening reads the categories, hands
 * the section list to the entry window's drop-down and shows the form modeless.
 */
#include "Unit28.h"

mainwindow::TForm28* Form28 = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

void emptyCategoryLists(store::WindowLinks& w) {
    w.Form2_ListBox1->Clear();
}

const ListEditorTraits categoryTraits{
    .formName = "Form28",
    .listFile = "kategorien.kat",
    .konv = 2,
    .helpContext = 500,
    .caption = "Kategorien ändern oder Neu erstellen",
    .designCaption = "Kategorie auswählen.",
    .focusOnNew = true,
    .readBeforeClosing = false,
    .readAgainAfterDelete = false,
    .record = &store::SharedState::k_daten,
    .file = &store::SharedState::k_dat,
    .nameField = &store::rubriken::kategorie,
    .newName = &store::SharedState::konvert_K,
    .list = &store::WindowLinks::Form28_ListBox1,
    .append = &store::Kategorien_speichern,
    .read = &store::Kategorien_lesen,
    .emptyOtherLists = &emptyCategoryLists,
    .fillRecord = nullptr,
};

TForm28* categoryEditor() {
    return heldForm(::Form28);
}

} // namespace

TForm28::TForm28() : TListEditor(categoryTraits) {}

TForm28::~TForm28() {
    // Only the registered form clears the global, so destroying another instance leaves the
    // pointer alone.
    if (::Form28 == this)
        ::Form28 = nullptr;
}

const ListEditorTraits& categoryEditorTraits() {
    return categoryTraits;
}

void openCategoryEditor() {
    auto& s = S();
    auto& w = s.windows;
    TForm28* editor = categoryEditor();
    s.markiert = 0;
    // The main window may be missing here, whereas the entry window's two controls are used below
    // without a test and must exist.
    if (store::MainWindowView* main = w.Form1)
        main->hideDataPanel(false);
    s.konv = 2;
    // Has to run before the copy below, or the drop-down would keep the items from before the
    // read.
    store::Kategorien_lesen();
    // The entry window's category drop-down takes the items of its section
    // list, which the category reader has just emptied.
    const QStringList sections = w.Form2_ListBox1->list();
    w.Form2_ComboBox2->Assign(sections);
    editor->startIdle();
    editor->SetCaption(categoryTraits.caption);
    editor->Show();
}

namespace unit28 {
void list_speichern() {
    if (::Form28)
        ::Form28->list_speichern();
}
} // namespace unit28

} // namespace mainwindow
