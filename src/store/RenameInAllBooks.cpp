// Carries a changed section or category name into every recipe book of the
// program folder. Each book keeps its previous content as book + ".Aul"; the
// new book is written into a temporary file that replaces the book only when
// it is complete, so a failure leaves the book as it was.

#include "store/RenameInAllBooks.h"
#include "platform/core/Errors.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
#include "store/OverwriteJournal.h"
#include "store/SettingsFiles.h"

#include <exception>

namespace store {

using platform::FileExists;

namespace {

// The record as the pass writes it: the whole record, with the section or
// the category replaced where it equals the old name exactly.
void convertRecord(SharedState& s) {
    s.datei = s.datei_a;
    if (s.konv == 2 && s.datei_a.kategorie.str() == s.konvert)
        s.datei.kategorie = s.konvert_K; // a longer name is cut by the field
    if (s.konv == 1 && s.datei_a.Rubrik.str() == s.konvert)
        s.datei.Rubrik = s.konvert_R;
}

// The books of the program folder, folders named like a book left out.
QStringList bookNames() {
    auto& s = state();
    QStringList names;
    platform::TSearchRec found;
    for (int result = platform::FindFirst(s.lpf + "*.Kul", platform::faAnyFile, found); result == 0;
         result = platform::FindNext(found))
        if (FileExists(s.lpf + found.Name))
            names << found.Name.chopped(4);
    platform::FindClose(found);
    return names;
}

} // namespace

void requireRenamableBooks() {
    auto& s = state();
    for (const QString& name : bookNames()) {
        for (const QString& extension : {QStringLiteral(".kul"), QStringLiteral(".Aul")}) {
            const QString file = platform::pathInFolder(s.lpf, name + extension);
            if (FileExists(file) && platform::FileIsReadOnly(file))
                throw platform::Exception(
                    QStringLiteral("Das Kulmetbuch \"%1\" ist schreibgeschützt (%2). Die "
                                   "Umbenennung wurde nicht ausgeführt.")
                        .arg(name, name + extension));
        }
    }
}

void konvertieren() {
    auto& s = state();
    const QString book = bookFile(".kul");
    if (!FileExists(book)) { // also a folder named like a book
        Copy1();
        return;
    }
    const QString copy = bookFile(".Aul");
    try {
        completePendingOverwrite(book, dateien::Size); // the copy holds the book as it is
        // The new book first: a book that cannot be written stops the pass
        // before anything changed.
        s.dat.Assign(book);
        s.dat.Rewrite();

        // The copy replaces the previous one only once it is complete.
        if (!platform::CopyFileW(book, copy))
            throw platform::EInOutError(platform::GetLastError());

        // Not in the guarded block: any failure of the walk, a read past
        // the end too, abandons the new book.
        s.dat_a.Assign(copy);
        s.dat_a.Reset();
        walkRecords(s.dat_a, s.datei_a, [&](const dateien&, int) {
            convertRecord(s);
            s.dat.Write(s.datei);
        });
        s.dat_a.Close();
        s.dat.Close(); // the complete new book replaces the old one
    } catch (...) {
        s.dat.Abandon();
        s.dat_a.Abandon();
        throw;
    }
    Copy1();
}

void Dir_daten_konvertieren() {
    auto& s = state();
    requireRenamableBooks(); // before any book changes
    const QString activeBook = s.kulmetbuch;
    // The active book again and the main window refreshed, on every path.
    const auto finish = [&] {
        platform::FindClose(s.SearchRec);
        s.kulmetbuch = activeBook; // stays when Kulmet.opt is missing
        opt_lesen();
        Copy1();
    };
    try {
        s.Result = platform::FindFirst(s.lpf + "*.Kul", platform::faAnyFile, s.SearchRec);
        while (s.Result == 0) {
            s.kulmetbuch = s.SearchRec.Name.chopped(4);
            konvertieren();
            s.Result = platform::FindNext(s.SearchRec);
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            finish();
        } catch (...) {
            // The failure of the pass is the one the user sees.
        }
        std::rethrow_exception(failure);
    }
    finish();
}

} // namespace store
