#pragma once
// The list files: sections (Rubriken.rub), categories (kategorien.kat) and
// the shopping list (Einkaufsliste.Ekl).

#include "store/Store.h"

namespace store {

// section and category lists
void Rubriken_lesen();
void Rubriken_speichern();
void Rubriken_anlegen();
void Kategorien_lesen();
void Kategorien_speichern();
void Kategorien_anlegen();

// shopping list
void einkauflist_lesen();
void einkauflist_speichern();
void einkauflist_anlegen();
// The shopping list with a recipe's ingredients added after a line break; a
// list not shown yet (empty memo) is read first, so the ingredients join it.
QString einkauflist_mit(const QString& ingredients);

} // namespace store
