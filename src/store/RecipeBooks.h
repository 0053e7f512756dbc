#pragma once
// The recipe books of the program folder: the active book created, read into
// the windows' lists, appended to and rewritten.

#include "store/Store.h"

namespace store {

// recipe books
void kulmet_anlegen1();
void datei_anlegen();
void datei_lesen();
void Rubriken_erkennen();
void Rubriken_oeffnen();
void Daten_einsortieren();
void datei_speichern();
void datei_speichern_aendern();
void datei_loeschen();

} // namespace store
