#pragma once
// The store: the process-wide state through which the windows hand requests
// to each other, and the file routines over the data files of the program
// folder. Routines take no parameters; they read and write the shared state.

#include "Records.h"
#include "WindowLinks.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RecordFile.h"
#include "platform/core/SysUtils.h"

#include <QString>
#include <memory>

namespace store {

using platform::TypedFile;
using platform::Word;

struct SharedState {
    // paths and the active book
    QString lpf;        // program folder with a trailing "/"
    QString kulmetbuch; // name of the active recipe book
    QString chmFile;    // the help's main page

    // record buffers
    dateien datei;     // the current recipe
    dateien element1;  // the new recipe to be added
    dateien datei1;    // the record Rubriken_oeffnen reads through dat1
    dateien datei_a;   // the record read from the copy in the renaming pass
    dateien speicher1; // spare recipe buffer
    optionen option;
    // the options record as last read or written, and the file then
    QByteArray optionOnDisk;
    std::optional<platform::FileStamp> optionFileStamp;
    Drucker drucke;
    Stamm_inh st_inh1;
    welcheversion t_version;
    rubriken r_daten;
    kategorien k_daten;
    Einkaufstliste e_daten;
    Tcolor1 colorx; // colours and fonts of every window

    // one file variable per file kind
    TypedFile<dateien> dat;   // the active book
    TypedFile<dateien> dat1;  // a second handle on the active book (Rubriken_oeffnen)
    TypedFile<dateien> dat_a; // the book's copy (".Aul") in the renaming pass
    TypedFile<rubriken> r_dat;
    TypedFile<kategorien> k_dat;
    TypedFile<Einkaufstliste> e_dat;
    TypedFile<Drucker> drucken;
    TypedFile<Stamm_inh> st_inh;
    TypedFile<welcheversion> t_versionen;
    TypedFile<optionen> neu; // Kulmet.opt
    TypedFile<Tcolor1> farb_dat;

    // current recipe, counts and choices
    int satznum = 0;           // record number (from 1) of the current recipe in the active book
    int daten = 0;             // number of records of the active book, counted by datei_lesen
    int anz = 0;               // record count of the active book before an append
    int posi = 0;              // records counted by Daten_einsortieren
    QString rubrik, kategorie; // the chosen section and category
    QString Gericht_name;      // recipe name clicked in the entry window's recipe list
    QString dat_name;          // recipe name the edit window looks up

    // flags between windows
    int zeile = 0;    // index of the entry last clicked in a list
    int markiert = 0; // 1 once an editor's entry was clicked or a file marked for restore
    int formular = 0; // window that asked for the section editor: 2 entry, 13 edit window
    int auswahl = 0;  // what the book list window was opened for; Copy1 clears it
    int konv = 0;     // kind of renaming pass: 1 section, 2 category, 0 none
    QString konvert;  // old name for the renaming pass
    QString konvert_R, konvert_K; // new section name, new category name
    int Button = 0;               // print-settings group shown by the print settings window
    int but = 0;                  // which settings the colours window's font panel edits
    int r_taste = 0;              // length of the book name being typed
    ShortString<10> version;
    int versionsnum = 0;

    // search state
    ShortString<70> objekt;                                  // text criterion
    double objekt_zahl = 0;                                  // number criterion
    double mask1date = 0;                                    // date criterion
    int was = 0;                                             // search mode
    double objekt1 = 0, objekt_zeit = 0, gekauft_amdate = 0; // values of the record under test
    QString objekt_neu;                                      // text of the record under test
    int rw = 0;                                              // number of hits
    int suchen = 0, spine = 0;         // search dialog flags; spine: the opener sets the year
    ShortString<4> jahr_anf, jahr_end; // bounds of the search dialog's year field
    double Tag_date = 0;               // today, set right before each use
    ShortString<10> tages_datum;       // today as text for print headers

    // layout scratch
    double sw = 0, sh = 0;  // left and top of a window being centred on the screen
    double breit = 0;       // half a window's width: the centre line of its button row
    double stw = 0;         // half the screen width: the main window's first status panel
    double hb = 0, hbh = 0; // half the screen width and height: the main window's logo
    double l1 = 0, l2 = 0;  // half the widths of the logo's two lines

    // backup runs and directory scans
    ShortString<250> von, nach; // source and target folder of the current copy run
    ShortString<250> dat_end;   // file pattern of the current copy run
    ShortString<70> namen;      // marked file name on restore
    QString dateiname;          // the file being copied
    int backup = 0;             // the backup window's mode: 0 backup, 1 restore
    int back = 0;               // 1 while the backup window instance is held
    int backbox = 0;            // 1 once a drive was chosen: the automatic-backup box saves at once
    int clicke = 0;             // drive choices since the backup window's opener
    int beenden = 0;            // not 0: a copy run stops before its next file
    int Result = 0;             // result of the last directory search: 0 an entry was found
    platform::TSearchRec SearchRec; // shared by every directory scan
    QString datei_kul;              // book name of the entry a scan found
    Word Year = 0, Month = 0, Day = 0;

    // other windows' lists and texts that the routines fill
    WindowLinks windows;
};

// The one instance.
SharedState& state();
// A fresh, all-zero state (tests, and the program before start-up).
void resetState();

// Start-up of the store, before any window exists: programFolder becomes lpf.
void initialise(const QString& programFolder);

// Paths of the data files.
QString dataFile(const QString& fileName);  // lpf + a fixed file name
QString bookFile(const QString& extension); // lpf + kulmetbuch + extension
// The help's main page: a folder of pages beside the program.
QString helpFile();

} // namespace store
