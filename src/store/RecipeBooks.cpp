// The recipe books: creating, reading, appending to and rewriting the active book.
#include "store/RecipeBooks.h"

#include "store/FileGuard.h"

namespace store {

using platform::FileExists;

namespace {
// Creates the active book empty under the given extension's spelling.
void createBook(const QString& extension) {
    auto& s = state();
    s.dat.Assign(bookFile(extension));
    guarded(s.dat, [&] {
        s.dat.Rewrite();
        s.dat.Close();
    });
}
} // namespace

void kulmet_anlegen1() {
    createBook(".kul");
}

void datei_anlegen() {
    createBook(".Kul");
}

void datei_lesen() {
    auto& s = state();
    s.daten = 0;
    s.windows.RecipeEntryWindow_ListBox1->Clear();
    s.windows.RecipeEntryWindow_ListBox2->Clear();
    s.Tag_date = platform::Date();
    platform::DecodeDate(s.Tag_date, s.Year, s.Month, s.Day);
    s.jahr_end = QString::number(s.Year).rightJustified(4, u'0');
    s.jahr_anf = s.jahr_end.str();
    if (!FileExists(bookFile(".kul")))
        return;
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        while (!s.dat.Eof()) {
            s.dat.Read(s.datei);
            if (!s.datei.name.isEmpty())
                s.windows.SearchDialog_ListBox4->AddIfAbsent(s.datei.name);
            ++s.daten;
        }
        s.dat.Close();
    });
}

void Rubriken_erkennen() {
    auto& s = state();
    s.windows.RecipeEditWindow_ListBox2->Clear();
    s.windows.RecipeEntryWindow_ListBox2->Clear();
    if (!FileExists(bookFile(".kul")))
        return;
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        const QString entryCategory = s.windows.RecipeEntryWindow_ComboBox2_Text.get();
        while (!s.dat.Eof()) {
            s.dat.Read(s.datei);
            const QString category = s.datei.kategorie;
            if (entryCategory == category)
                s.windows.RecipeEntryWindow_ListBox2->AddIfAbsent(s.datei.name);
            if (s.kategorie == category)
                s.windows.RecipeEditWindow_ListBox2->AddIfAbsent(s.datei.name);
        }
        s.dat.Close();
    });
}

void Rubriken_oeffnen() {
    auto& s = state();
    s.windows.RecipeEditWindow_ListBox2->Clear();
    s.windows.RecipeEntryWindow_ListBox2->Clear();
    if (!FileExists(bookFile(".kul")))
        return;
    s.dat1.Assign(bookFile(".kul"));
    guarded(s.dat1, [&] {
        s.dat1.Reset();
        while (!s.dat1.Eof()) {
            s.dat1.Read(s.datei1);
            if (s.rubrik == s.datei1.Rubrik.str()) {
                s.windows.RecipeEntryWindow_ListBox2->AddIfAbsent(s.datei1.name);
                s.windows.RecipeEditWindow_ListBox2->AddIfAbsent(s.datei1.name);
            }
        }
        s.dat1.Close();
    });
}

void Daten_einsortieren() {
    auto& s = state();
    if (FileExists(bookFile(".kul"))) {
        s.dat.Assign(bookFile(".kul"));
        s.posi = 0;
        guarded(s.dat, [&] {
            s.dat.Reset();
            s.anz = static_cast<int>(s.dat.FileSize());
            while (!s.dat.Eof()) {
                s.dat.Read(s.datei);
                ++s.posi;
            }
            s.dat.Close();
        });
    } else {
        datei_anlegen();
        s.anz = 0;
        s.posi = 0;
    }
    datei_speichern();
}

void datei_speichern() {
    auto& s = state();
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        s.datei = s.element1;
        s.dat.Seek(s.anz);
        s.dat.Write(s.datei);
        s.windows.RecipeEntryWindow_Caption.set("Daten erfolgreich gespeichert.");
        s.dat.Close();
    });
}

void datei_speichern_aendern() {
    auto& s = state();
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        s.dat.Seek(s.satznum - 1);
        s.dat.Write(s.datei);
        s.dat.Close();
    });
}

// Deletes record satznum of the active book; the later records move one
// place forward. The shortened book goes into a temporary file that replaces
// the book only when it is complete, so a failure leaves the book as it was
// and reaches the caller with its I/O error.
void datei_loeschen() {
    auto& s = state();
    s.dat.Assign(bookFile(".kul"));
    s.dat1.Assign(bookFile(".kul"));
    try {
        s.dat.Reset();
        s.dat1.Rewrite();
        const qint64 count = s.dat.FileSize();
        for (qint64 index = 0; index < count; ++index) {
            s.dat.Read(s.datei);
            if (index != s.satznum - 1)
                s.dat1.Write(s.datei);
        }
        s.dat.Close();
        s.dat1.Close();
    } catch (...) {
        s.dat.Abandon();
        s.dat1.Abandon();
        throw;
    }
}

} // namespace store
