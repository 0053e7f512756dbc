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
    dateien datei;    // the current recipe
    dateien element1; // the new recipe to be added
    dateien datei1, datei_a, speicher1;
    optionen option;
    Drucker drucke;
    Stamm_inh st_inh1;
    welcheversion t_version;
    rubriken r_daten;
    kategorien k_daten;
    Einkaufstliste e_daten;
    Tcolor1 colorx; // colours and fonts of every window

    // one file variable per file kind
    TypedFile<dateien> dat, dat1, dat_a;
    TypedFile<rubriken> r_dat;
    TypedFile<kategorien> k_dat;
    TypedFile<Einkaufstliste> e_dat;
    TypedFile<Drucker> drucken;
    TypedFile<Stamm_inh> st_inh;
    TypedFile<welcheversion> t_versionen;
    TypedFile<optionen> neu;
    TypedFile<Tcolor1> farb_dat;

    // current recipe, counts and choices
    int satznum = 0, daten = 0, anz = 0, posi = 0;
    QString rubrik, kategorie, Gericht_name, dat_name;

    // flags between windows
    int zeile = 0, markiert = 0, formular = 0, auswahl = 0, konv = 0;
    QString konvert, konvert_R, konvert_K;
    int Button = 0, but = 0, r_taste = 0;
    ShortString<10> version;
    int versionsnum = 0;

    // search state
    ShortString<70> objekt;
    double objekt_zahl = 0, mask1date = 0;
    int was = 0;
    double objekt1 = 0, objekt_zeit = 0, gekauft_amdate = 0;
    QString objekt_neu;
    int rw = 0, suchen = 0, spine = 0;
    ShortString<4> jahr_anf, jahr_end;
    double Tag_date = 0;
    ShortString<10> tages_datum;

    // layout scratch
    double sw = 0, sh = 0, breit = 0, stw = 0, hb = 0, hbh = 0, l1 = 0, l2 = 0;

    // backup runs and directory scans
    ShortString<250> von, nach, dat_end;
    ShortString<70> namen;
    QString dateiname;
    int backup = 0, back = 0, backbox = 0, clicke = 0, beenden = 0;
    int Result = 0;
    platform::TSearchRec SearchRec;
    QString datei_kul;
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
