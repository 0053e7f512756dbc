// The list files: sections, categories and the shopping list, appended record by record.
#include "store/ListFiles.h"

#include "store/FileGuard.h"

namespace store {

using platform::FileExists;

void Rubriken_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.RecipeEditWindow_ListBox2->Clear();
    w.RecipeEntryWindow_ListBox1->Clear();
    w.MainWindow_ListBox1->Clear();
    w.MainWindow_ListBox2->Clear();
    if (FileExists(dataFile("Rubriken.rub"))) {
        s.r_dat.Assign(dataFile("Rubriken.rub"));
        guarded(s.r_dat, [&] {
            s.r_dat.Reset();
            while (!s.r_dat.Eof()) {
                s.r_dat.Read(s.r_daten);
                const QString section = s.r_daten.rubrik;
                if (!section.isEmpty()) {
                    w.SearchDialog_ListBox2->AddIfAbsent(section);
                    w.RecipeEntryWindow_ListBox1->AddIfAbsent(section);
                    w.SectionEditor_ListBox1->AddIfAbsent(section);
                    w.RecipeEditWindow_ListBox1->AddIfAbsent(section);
                }
                if (platform::Trim(s.kategorie) == s.r_daten.kategorie.str())
                    w.RecipeEditWindow_ListBox2->AddIfAbsent(s.datei.name);
                if (!section.isEmpty()) {
                    w.MainWindow_ListBox1->AddIfAbsent(section);
                    w.MainWindow_ListBox2->AddIfAbsent(section);
                }
            }
            s.r_dat.Close();
        });
    }
    if (w.MainWindow_FitColumns)
        w.MainWindow_FitColumns();
}

namespace {
// Appends the buffer to a list file; a missing file is created first.
template <class Rec>
void appendToList(TypedFile<Rec>& file, const QString& path, const Rec& buffer, void (*create)()) {
    if (!FileExists(path)) {
        create();
        return;
    }
    file.Assign(path);
    guarded(file, [&] {
        file.Reset();
        file.Seek(file.FileSize());
        file.Write(buffer);
        file.Close();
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
    append();
}
} // namespace

void Rubriken_speichern() {
    auto& s = state();
    appendToList(s.r_dat, dataFile("Rubriken.rub"), s.r_daten, &Rubriken_anlegen);
}

void Rubriken_anlegen() {
    auto& s = state();
    createList(s.r_dat, dataFile("Rubriken.rub"), s.r_daten, &Rubriken_speichern);
}

void Kategorien_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.RecipeEntryWindow_ListBox1->Clear();
    w.CategoryEditor_ListBox1->Clear();
    if (!FileExists(dataFile("kategorien.kat")))
        return;
    s.k_dat.Assign(dataFile("kategorien.kat"));
    guarded(s.k_dat, [&] {
        s.k_dat.Reset();
        while (!s.k_dat.Eof()) {
            s.k_dat.Read(s.k_daten);
            const QString category = s.k_daten.kategorie;
            if (category.isEmpty())
                continue;
            w.SearchDialog_ListBox1->AddIfAbsent(category);
            w.CategoryEditor_ListBox1->AddIfAbsent(category);
            w.RecipeEntryWindow_ComboBox2->AddIfAbsent(category);
            w.RecipeEditWindow_ComboBox2->AddIfAbsent(category);
        }
        s.k_dat.Close();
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

void einkauflist_lesen() {
    auto& s = state();
    if (!FileExists(dataFile("Einkaufsliste.Ekl")))
        return;
    s.e_dat.Assign(dataFile("Einkaufsliste.Ekl"));
    guarded(s.e_dat, [&] {
        s.e_dat.Reset();
        while (!s.e_dat.Eof()) {
            s.e_dat.Read(s.e_daten);
            s.windows.ShoppingListWindow_Memo1_Text.set(s.e_daten.e_liste);
        }
        s.e_dat.Close();
    });
}

void einkauflist_speichern() {
    auto& s = state();
    appendToList(s.e_dat, dataFile("Einkaufsliste.Ekl"), s.e_daten, &einkauflist_anlegen);
}

void einkauflist_anlegen() {
    auto& s = state();
    createList(s.e_dat, dataFile("Einkaufsliste.Ekl"), s.e_daten, &einkauflist_speichern);
}
} // namespace store
