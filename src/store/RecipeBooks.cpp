// The recipe books: creating, reading, appending to and rewriting the active book.
#include "store/RecipeBooks.h"

#include "store/BookReader.h"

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
// Widens jahr_anf..jahr_end to the year of a recipe's date; an empty or
// damaged date leaves them.
void widenYearRange(const QString& date) {
    auto& s = state();
    int year = 0;
    try {
        year = platform::toQDate(platform::StrToDate(date)).year();
    } catch (const platform::EConvertError&) {
        return;
    }
    const QString text = QString::number(year).rightJustified(4, u'0');
    if (text < s.jahr_anf.str())
        s.jahr_anf = text;
    if (text > s.jahr_end.str())
        s.jahr_end = text;
}
// The index of record number `number` of the open book; a number outside
// the book as it stands now fails, so that nothing is written or deleted in
// its place.
qint64 recordIndexInBook(const platform::RecordFile& book, int number) {
    if (number < 1 || number > book.FileSize())
        throw platform::EInOutError(platform::io::SeekOutsideFile);
    return number - 1;
}
// After a save that is on disk: a side file that cannot be removed only
// writes the same record again at the next open, so the save stays a success.
void clearJournalQuietly(const QString& book) {
    try {
        clearJournal(book);
    } catch (const platform::EInOutError&) {
    }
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
    QStringList names;
    readBook(s.dat, s.datei, [&](const dateien& recipe, int) {
        if (!recipe.name.isEmpty())
            names << recipe.name;
        // The search's year field offers every year of the book's dates.
        if (recipe.erfasst_am.bytes() > "  .  .    ")
            widenYearRange(recipe.erfasst_am);
        ++s.daten;
    });
    s.windows.SearchDialog_ListBox4->AddAllIfAbsent(names);
}

void Rubriken_erkennen() {
    auto& s = state();
    s.windows.RecipeEditWindow_ListBox2->Clear();
    s.windows.RecipeEntryWindow_ListBox2->Clear();
    const QString entryCategory = s.windows.RecipeEntryWindow_ComboBox2_Text.get();
    readBook(s.dat, s.datei, [&](const dateien& recipe, int) {
        const QString category = recipe.kategorie;
        if (entryCategory == category)
            s.windows.RecipeEntryWindow_ListBox2->AddIfAbsent(recipe.name);
        if (s.kategorie == category)
            s.windows.RecipeEditWindow_ListBox2->AddIfAbsent(recipe.name);
    });
}

void Rubriken_oeffnen() {
    auto& s = state();
    s.windows.RecipeEditWindow_ListBox2->Clear();
    s.windows.RecipeEntryWindow_ListBox2->Clear();
    readBook(s.dat1, s.datei1, [&](const dateien& recipe, int) {
        if (s.rubrik == recipe.Rubrik.str()) {
            s.windows.RecipeEntryWindow_ListBox2->AddIfAbsent(recipe.name);
            s.windows.RecipeEditWindow_ListBox2->AddIfAbsent(recipe.name);
        }
    });
}

void Daten_einsortieren() {
    auto& s = state();
    if (FileExists(bookFile(".kul"))) {
        s.posi = 0;
        inOpenFile(s.dat, bookFile(".kul"), [&] {
            s.anz = static_cast<int>(s.dat.FileSize());
            walkRecords(s.dat, s.datei, [&](const dateien&, int) { ++s.posi; });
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
    const bool saved = inOpenFile(s.dat, bookFile(".kul"), [&] {
        s.datei = s.element1;
        s.dat.Seek(s.anz);
        s.dat.Write(s.datei);
    });
    // Only a save whose close succeeded too is a success.
    if (saved)
        s.windows.RecipeEntryWindow_Caption.set("Daten erfolgreich gespeichert.");
}

void datei_speichern_aendern() {
    auto& s = state();
    const QString book = bookFile(".kul");
    bool journaled = false;
    bool written = false;
    try {
        written = inOpenFile(s.dat, book, [&] {
            s.dat.Seek(recordIndexInBook(s.dat, s.satznum));
            writeJournaled(s.dat, s.datei, journaled);
        });
    } catch (...) {
        // The user is told the save failed: the book keeps the old recipe.
        if (journaled)
            rollBackOverwrite(book, dateien::Size);
        throw;
    }
    if (written)
        clearJournalQuietly(book);
    else if (journaled)
        rollBackOverwrite(book, dateien::Size);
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
        completePendingOverwrite(bookFile(".kul"), dateien::Size); // its index counts before
        s.dat.Reset();
        const qint64 deleted = recordIndexInBook(s.dat, s.satznum);
        s.dat1.Rewrite();
        walkRecords(s.dat, s.datei, [&](const dateien& rec, int index) {
            if (index != deleted)
                s.dat1.Write(rec);
        });
        s.dat.Close();
        s.dat1.Close();
    } catch (...) {
        s.dat.Abandon();
        s.dat1.Abandon();
        throw;
    }
}

} // namespace store
