/*
 * Opens and configures the editor for recipe categories. Its behaviour comes from the shared list
 * editor; what is special to categories stands in one table of traits handed to the base class.
 * The opener resets shared state, reads the categories, refills the entry window's drop-down and
 * then shows the window.
 */
#include "mainwindow/CategoryEditor.h"
#include "store/ListFiles.h"

mainwindow::TCategoryEditor* CategoryEditor = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

void emptyCategoryLists(store::WindowLinks& w) {
    w.RecipeEntryWindow_ListBox1->Clear();
}

// The entries for record, file and list are member pointers, not values: they name places in the
// shared state and its window links, so the table itself holds no data.
const ListEditorTraits categoryTraits{
    .formName = "CategoryEditor",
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
    .list = &store::WindowLinks::CategoryEditor_ListBox1,
    .append = &store::Kategorien_speichern,
    .read = &store::Kategorien_lesen,
    .emptyOtherLists = &emptyCategoryLists,
    .fillRecord = nullptr,
};

TCategoryEditor* categoryEditor() {
    return heldForm(::CategoryEditor);
}

} // namespace

TCategoryEditor::TCategoryEditor() : TListEditor(categoryTraits) {}

// Clears the global only while it names this window, so no later call works on a deleted one.
TCategoryEditor::~TCategoryEditor() {
    if (::CategoryEditor == this)
        ::CategoryEditor = nullptr;
}

const ListEditorTraits& categoryEditorTraits() {
    return categoryTraits;
}

void openCategoryEditor() {
    auto& s = S();
    auto& w = s.windows;
    TCategoryEditor* editor = categoryEditor();
    s.markiert = 0;
    if (store::MainWindowView* main = w.MainWindow)
        main->hideDataPanel(false);
    // The same value as .konv in the traits; set before the reader runs.
    s.konv = 2;
    store::Kategorien_lesen();
    // The entry window's category drop-down takes the items of its section
    // list, which the category reader has just emptied.
    const QStringList sections = w.RecipeEntryWindow_ListBox1->list();
    w.RecipeEntryWindow_ComboBox2->Assign(sections);
    editor->startIdle();
    editor->SetCaption(categoryTraits.caption);
    editor->Show();
}

namespace categoryeditor {
void list_speichern() {
    if (::CategoryEditor)
        ::CategoryEditor->list_speichern();
}
} // namespace categoryeditor

} // namespace mainwindow
