#pragma once
// Carrying a changed section or category name through every recipe book.

#include "store/Store.h"

namespace store {

// renaming a section (konv 1) or category (konv 2) in every book
void Dir_daten_konvertieren();
void konvertieren();

} // namespace store
