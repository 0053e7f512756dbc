/*
 * Reads and writes the recipe book, the section, category and shopping lists and the one-record
 * settings files, with one SharedState as the meeting point. A caller puts its values into a
 * record buffer or a field such as satznum or anz, then calls a routine that opens the file, moves
 * records through that buffer and fills the windows' lists. The file work runs inside guarded
 * blocks. lpf must be set before any path is built, and kulmetbuch before a book is opened.
 * Several routines walk the book through s.datei, so an edited recipe held there does not survive
 * them.
 */
#include "Unit4.h"

#include "FileGuard.h"

namespace store {

using platform::FileExists;

namespace {
std::unique_ptr<SharedState> instance = std::make_unique<SharedState>();
} // namespace

SharedState& state() {
    return *instance;
}

// The old state is destroyed here, so a reference obtained from state() before the call is no
// longer valid.
void resetState() {
    instance = std::make_unique<SharedState>();
}

QString dataFile(const QString& fileName) {
    return state().lpf + fileName;
}

QString bookFile(const QString& extension) {
    return platform::pathInFolder(state().lpf, state().kulmetbuch + extension);
}

void initialise(const QString& programFolder) {
    auto& s = state();
    // dataFile simply joins lpf and the file name, so the separator has to be there:
    // "/home/kulmet" becomes "/home/kulmet/", while a folder that already ends in "/" stays
    // unchanged.
    s.lpf = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    version_lesen();
    s.version = "1.10";
    s.versionsnum = 110;
    version_lesen();
    opt_lesen();
    stamminh_lesen();
    farben_lesen();
}

// ---------------------------------------------------------------- books

namespace {
// Creates the active book empty under the given extension's spelling.
void createBook(const QString& extension) {
    // Rewrite followed directly by Close leaves a book with no records, ready for datei_speichern
    // to write at position 0.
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

// Counts the records of the active book and collects the recipe names. daten is reset before the
// file check, so a missing book counts as 0. After the walk s.datei holds the last record read.
void datei_lesen() {
    auto& s = state();
    s.daten = 0;
    s.windows.Form2_ListBox1->Clear();
    s.windows.Form2_ListBox2->Clear();
    s.Tag_date = platform::Date();
    platform::DecodeDate(s.Tag_date, s.Year, s.Month, s.Day);
    // The year is padded to four digits, so 987 would give "0987". Both bounds get the same text,
    // which makes the current year the starting range of the search.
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
                s.windows.Form9_ListBox4->AddIfAbsent(s.datei.name);
            // A record without a name is not listed but still counted, because daten is the number
            // of records and not of names.
            ++s.daten;
        }
        s.dat.Close();
    });
}

// One walk over the book fills two lists by two different categories: the entry window's list by
// the text of its own combo box, the edit window's list by s.kategorie. The walk overwrites
// s.datei.
void Rubriken_erkennen() {
    auto& s = state();
    s.windows.Form13_ListBox2->Clear();
    s.windows.Form2_ListBox2->Clear();
    if (!FileExists(bookFile(".kul")))
        return;
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        const QString entryCategory = s.windows.Form2_ComboBox2_Text.get();
        while (!s.dat.Eof()) {
            s.dat.Read(s.datei);
            const QString category = s.datei.kategorie;
            if (entryCategory == category)
                s.windows.Form2_ListBox2->AddIfAbsent(s.datei.name);
            if (s.kategorie == category)
                s.windows.Form13_ListBox2->AddIfAbsent(s.datei.name);
        }
        s.dat.Close();
    });
}

// Lists the recipes of the chosen section in both windows. It reads through dat1 and datei1, so
// the current recipe in s.datei and the file variable dat stay untouched.
void Rubriken_oeffnen() {
    auto& s = state();
    s.windows.Form13_ListBox2->Clear();
    s.windows.Form2_ListBox2->Clear();
    if (!FileExists(bookFile(".kul")))
        return;
    s.dat1.Assign(bookFile(".kul"));
    guarded(s.dat1, [&] {
        s.dat1.Reset();
        while (!s.dat1.Eof()) {
            s.dat1.Read(s.datei1);
            if (s.rubrik == s.datei1.Rubrik.str()) {
                s.windows.Form2_ListBox2->AddIfAbsent(s.datei1.name);
                s.windows.Form13_ListBox2->AddIfAbsent(s.datei1.name);
            }
        }
        s.dat1.Close();
    });
}

// Adds the recipe in element1 to the end of the active book, creating the book first if it is
// missing. The walk counts records in posi; the append position comes from anz.
void Daten_einsortieren() {
    auto& s = state();
    if (FileExists(bookFile(".kul"))) {
        s.dat.Assign(bookFile(".kul"));
        s.posi = 0;
        guarded(s.dat, [&] {
            s.dat.Reset();
            // Positions count from 0, so the record count is also the position after the last
            // record: with 5 records anz is 5, and datei_speichern writes the sixth one there.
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

// Needs an existing book, the new recipe in element1 and the write position in anz, as
// Daten_einsortieren prepares them. An outdated anz below the record count would overwrite a
// recipe. Afterwards the new recipe is also the current one in s.datei.
void datei_speichern() {
    auto& s = state();
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        s.datei = s.element1;
        s.dat.Seek(s.anz);
        s.dat.Write(s.datei);
        s.windows.Form2_Caption.set("Daten erfolgreich gespeichert.");
        s.dat.Close();
    });
}

void datei_speichern_aendern() {
    auto& s = state();
    s.dat.Assign(bookFile(".kul"));
    guarded(s.dat, [&] {
        s.dat.Reset();
        // satznum counts from 1 but Seek from 0, so recipe 3 is written at position 2. satznum
        // must therefore be at least 1 and belong to the active book.
        s.dat.Seek(s.satznum - 1);
        s.dat.Write(s.datei);
        s.dat.Close();
    });
}

// ---------------------------------------------------------------- lists

void Rubriken_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.Form13_ListBox2->Clear();
    w.Form2_ListBox1->Clear();
    w.Form1_ListBox1->Clear();
    w.Form1_ListBox2->Clear();
    if (FileExists(dataFile("Rubriken.rub"))) {
        s.r_dat.Assign(dataFile("Rubriken.rub"));
        guarded(s.r_dat, [&] {
            s.r_dat.Reset();
            while (!s.r_dat.Eof()) {
                s.r_dat.Read(s.r_daten);
                const QString section = s.r_daten.rubrik;
                // Sections with an empty name stay out of the lists.
                if (!section.isEmpty()) {
                    w.Form9_ListBox2->AddIfAbsent(section);
                    w.Form2_ListBox1->AddIfAbsent(section);
                    w.Form27_ListBox1->AddIfAbsent(section);
                    w.Form13_ListBox1->AddIfAbsent(section);
                }
                if (platform::Trim(s.kategorie) == s.r_daten.kategorie.str())
                    w.Form13_ListBox2->AddIfAbsent(s.datei.name);
                if (!section.isEmpty()) {
                    w.Form1_ListBox1->AddIfAbsent(section);
                    w.Form1_ListBox2->AddIfAbsent(section);
                }
            }
            s.r_dat.Close();
        });
    }
    // The hook may be unset, hence the test. It runs even without a section file, since the main
    // window's lists were cleared above in that case too.
    if (w.Form1_FitColumns)
        w.Form1_FitColumns();
}

namespace {
// Appends the buffer to a list file; a missing file is created first.
template <class Rec>
void appendToList(TypedFile<Rec>& file, const QString& path, const Rec& buffer, void (*create)()) {
    // A missing file is handed to create, which writes the buffer and then calls the append
    // routine again; that second call finds the file and goes on below.
    if (!FileExists(path)) {
        create();
        return;
    }
    file.Assign(path);
    guarded(file, [&] {
        file.Reset();
        // FileSize is the position after the last record: with 4 records the new one goes to
        // position 4 and the existing ones stay.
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
    // The first save of a list thus leaves two equal records. The section and category readers add
    // names with AddIfAbsent, so their lists still show the name once.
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

// Fills the category lists of four windows from the file. Without the file, the two lists cleared
// here stay empty and the others keep their entries.
void Kategorien_lesen() {
    auto& s = state();
    auto& w = s.windows;
    w.Form2_ListBox1->Clear();
    w.Form28_ListBox1->Clear();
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
            w.Form9_ListBox1->AddIfAbsent(category);
            w.Form28_ListBox1->AddIfAbsent(category);
            w.Form2_ComboBox2->AddIfAbsent(category);
            w.Form13_ComboBox2->AddIfAbsent(category);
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

// ---------------------------------------------------------------- settings

namespace {
// Rewrites a one-record file with the buffer; false when the block failed
// quietly.
template <class Rec>
bool rewriteRecord(TypedFile<Rec>& file, const QString& path, const Rec& buffer) {
    file.Assign(path);
    return guarded(file, [&] {
        file.Rewrite();
        file.Write(buffer);
        file.Close();
    });
}

// Reads record 1 of a file into the buffer; false when the read failed.
template <class Rec> bool readFirstRecord(TypedFile<Rec>& file, const QString& path, Rec& buffer) {
    file.Assign(path);
    return guarded(file, [&] {
        file.Reset();
        file.Read(buffer);
        file.Close();
    });
}
} // namespace

void opt_speichern() {
    auto& s = state();
    rewriteRecord(s.neu, dataFile("Kulmet.opt"), s.option);
}

// The active book is taken from the options only when the read succeeded; otherwise kulmetbuch
// keeps its value.
void opt_lesen() {
    auto& s = state();
    if (!FileExists(dataFile("Kulmet.opt")))
        return;
    if (readFirstRecord(s.neu, dataFile("Kulmet.opt"), s.option))
        s.kulmetbuch = s.option.kulmetbuch;
}

void druck_anlegen() {
    auto& s = state();
    s.drucke.t.set(10, 1, 59, 0, 2, "Tahoma");
    s.drucke.k.set(8, 1, 32, 2, 2, "Verdana");
    s.drucke.f.set(8, 2, 30, 2, 2, "Verdana");
    s.drucke.d.set(8, 1, 50, 0, 0, "Tahoma");
    s.drucke.b.set(8, 1, 50, 0, 1, "Verdana");
    rewriteRecord(s.drucken, dataFile("Drucker.drk"), s.drucke);
}

// A read that reports false brings in the built-in settings, which are also written to the file.
void druck_lesen() {
    auto& s = state();
    if (!readFirstRecord(s.drucken, dataFile("Drucker.drk"), s.drucke))
        druck_anlegen();
}

void druck_speichern() {
    auto& s = state();
    rewriteRecord(s.drucken, dataFile("Drucker.drk"), s.drucke);
}

// Without a readable file the buffer in memory is written out as the new file, so its present
// content becomes the stored data.
void stamminh_lesen() {
    auto& s = state();
    if (!FileExists(dataFile("Stammdaten.sti"))) {
        stamminh_speichern();
        return;
    }
    if (!readFirstRecord(s.st_inh, dataFile("Stammdaten.sti"), s.st_inh1))
        stamminh_speichern();
}

void stamminh_speichern() {
    auto& s = state();
    s.st_inh.Assign(dataFile("Stammdaten.sti"));
    guarded(s.st_inh, [&] {
        s.st_inh.Rewrite();
        s.st_inh.Seek(s.st_inh.FileSize());
        s.st_inh.Write(s.st_inh1);
        s.st_inh.Close();
    });
}

// A missing file is not created here, and t_version keeps what it held.
void version_lesen() {
    auto& s = state();
    if (FileExists(dataFile("Version.ver")))
        readFirstRecord(s.t_versionen, dataFile("Version.ver"), s.t_version);
}

// Without a file, version_anlegen creates an empty one and calls back here; the second call then
// finds it and writes the record.
void version_speichern() {
    auto& s = state();
    if (!FileExists(dataFile("Version.ver"))) {
        version_anlegen();
        return;
    }
    s.t_versionen.Assign(dataFile("Version.ver"));
    guarded(s.t_versionen, [&] {
        s.t_versionen.Reset();
        s.t_version.version = s.versionsnum;
        // Written right after Reset, without a Seek, so the record goes to position 0: it replaces
        // the old version record or becomes the first one in a new, empty file.
        s.t_versionen.Write(s.t_version);
        s.t_versionen.Close();
    });
}

void version_anlegen() {
    auto& s = state();
    s.t_versionen.Assign(dataFile("Version.ver"));
    guarded(s.t_versionen, [&] {
        s.t_versionen.Rewrite();
        s.t_versionen.Close();
    });
    version_speichern();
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
            // Each record replaces the whole text, so after the walk the memo shows the last one.
            // Since einkauflist_speichern appends, that is the list saved most recently.
            s.windows.Form3_Memo1_Text.set(s.e_daten.e_liste);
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
