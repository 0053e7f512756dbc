// Carries a changed section or category name into every recipe book of the
// program folder. Each book keeps its previous content as book + ".Aul"; the
// new book is written into a temporary file that replaces the book only when
// it is complete, so a failure leaves the book as it was.

#include "store/RenameInAllBooks.h"
#include "platform/core/Errors.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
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

} // namespace

void konvertieren() {
    auto& s = state();
    const QString book = bookFile(".kul");
    if (!FileExists(book)) { // also a folder named like a book
        Copy1();
        return;
    }
    const QString copy = bookFile(".Aul");
    try {
        // The new book first: a book that cannot be written stops the pass
        // before anything changed.
        s.dat.Assign(book);
        s.dat.Rewrite();

        if (FileExists(copy)) {
            s.dat_a.Assign(copy);
            s.dat_a.Reset(); // refuses a read-only copy
            s.dat_a.Close();
            s.dat_a.Erase();
        }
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
