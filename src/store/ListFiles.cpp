// The list files: sections, categories and the shopping list, appended record by record.
#include "store/ListFiles.h"

#include "store/BookReader.h"

namespace store {

using platform::FileExists;

// Fills the section lists of several windows from Rubriken.rub. Four lists are cleared first. The
// search dialog, the section editor and the edit window's ListBox1 are not, so they keep their
// entries and AddIfAbsent only joins new sections to them.
void Rubriken_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.RecipeEditWindow_ListBox2->Clear();
    w.RecipeEntryWindow_ListBox1->Clear();
    w.MainWindow_ListBox1->Clear();
    w.MainWindow_ListBox2->Clear();
    readRecords(s.r_dat, dataFile("Rubriken.rub"), s.r_daten, [&](const rubriken& entry, int) {
        const QString section = entry.rubrik;
        if (!section.isEmpty()) {
            w.SearchDialog_ListBox2->AddIfAbsent(section);
            w.RecipeEntryWindow_ListBox1->AddIfAbsent(section);
            w.SectionEditor_ListBox1->AddIfAbsent(section);
            w.RecipeEditWindow_ListBox1->AddIfAbsent(section);
        }
        // The name added comes from the shared recipe buffer s.datei, not from the entry being
        // read. Only s.kategorie is trimmed; the stored category is compared as it stands.
        if (platform::Trim(s.kategorie) == entry.kategorie.str())
            w.RecipeEditWindow_ListBox2->AddIfAbsent(s.datei.name);
        if (!section.isEmpty()) {
            w.MainWindow_ListBox1->AddIfAbsent(section);
            w.MainWindow_ListBox2->AddIfAbsent(section);
        }
    });
    if (w.MainWindow_FitColumns)
        w.MainWindow_FitColumns();
}

namespace {
// Appends the buffer to a list file; a missing file is created first.
template <class Rec>
void appendToList(TypedFile<Rec>& file, const QString& path, const Rec& buffer, void (*create)()) {
    // A missing file is left to create(), which writes the buffer and then calls back here, so the
    // first save leaves two equal records and the next save makes three.
    if (!FileExists(path)) {
        create();
        return;
    }
    inOpenFile(file, path, [&] {
        // Records count from 0, so the file size is the index just past the last one: with 3
        // records, Seek(3) makes the new record the fourth.
        file.Seek(file.FileSize());
        file.Write(buffer);
    });
}

// Creates a list file holding the buffer, then appends it once more.
template <class Rec>
void createList(TypedFile<Rec>& file, const QString& path, const Rec& buffer, void (*append)()) {
    file.Assign(path);
    guarded(file, [&] {
        file.Rewrite();
        file.Write(buffer);
        file.Close();
    });
    // This must follow the close: append() looks for the file by name, and if it were not there
    // yet, it would call the create function again instead of appending.
    append();
}
} // namespace

// Saves what s.r_daten holds at the call, so the caller fills that buffer first.
void Rubriken_speichern() {
    auto& s = state();
    appendToList(s.r_dat, dataFile("Rubriken.rub"), s.r_daten, &Rubriken_anlegen);
}

void Rubriken_anlegen() {
    auto& s = state();
    createList(s.r_dat, dataFile("Rubriken.rub"), s.r_daten, &Rubriken_speichern);
}

// RecipeEntryWindow_ListBox1 is cleared here but not refilled, and Rubriken_lesen fills the same
// list with sections. For sections to show there, Rubriken_lesen has to run after this function.
void Kategorien_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.RecipeEntryWindow_ListBox1->Clear();
    w.CategoryEditor_ListBox1->Clear();
    readRecords(s.k_dat, dataFile("kategorien.kat"), s.k_daten, [&](const kategorien& entry, int) {
        const QString category = entry.kategorie;
        // Sections and categories share one record type, so an entry may carry a section and no
        // category; it adds nothing here.
        if (category.isEmpty())
            return;
        w.SearchDialog_ListBox1->AddIfAbsent(category);
        w.CategoryEditor_ListBox1->AddIfAbsent(category);
        w.RecipeEntryWindow_ComboBox2->AddIfAbsent(category);
        w.RecipeEditWindow_ComboBox2->AddIfAbsent(category);
    });
}

void Kategorien_speichern() {
    auto& s = state();
    appendToList(s.k_dat, dataFile("kategorien.kat"), s.k_daten, &Kategorien_anlegen);
}

void Kategorien_anlegen() {
    auto& s = state();
    createList(s.k_dat, dataFile("kategorien.kat"), s.k_daten, &Kategorien_speichern);
}

// Each record replaces the memo text, so the last one in the file stays. Saves append, which makes
// that the newest list. A file without records leaves the memo unchanged.
void einkauflist_lesen() {
    auto& s = state();
    readRecords(s.e_dat, dataFile("Einkaufsliste.Ekl"), s.e_daten,
                [&](const Einkaufstliste& list, int) {
                    s.windows.ShoppingListWindow_Memo1_Text.set(list.e_liste);
                });
}

void einkauflist_speichern() {
    auto& s = state();
    appendToList(s.e_dat, dataFile("Einkaufsliste.Ekl"), s.e_daten, &einkauflist_anlegen);
}

QString einkauflist_mit(const QString& ingredients) {
    TextLink& list = state().windows.ShoppingListWindow_Memo1_Text;
    if (list.get().isEmpty())
        einkauflist_lesen();
    // The memo and the file stay as they are; the caller gets the joined text. "Milch" and "Eier"
    // give the two words with the break between them, and a list still empty after the read gives
    // a text that starts with the break.
    return list.get() + "\n\r" + ingredients;
}

void einkauflist_anlegen() {
    auto& s = state();
    createList(s.e_dat, dataFile("Einkaufsliste.Ekl"), s.e_daten, &einkauflist_speichern);
}
} // namespace store
