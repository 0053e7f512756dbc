#pragma once
// Carrying a changed section or category name through every recipe book.

#include "store/Store.h"

namespace store {

// renaming a section (konv 1) or category (konv 2) in every book
void Dir_daten_konvertieren();
// Every book of the program folder and its previous copy can be rewritten;
// otherwise an Exception that names the book. A rename checks this before it
// changes anything, its list file included.
void requireRenamableBooks();
void konvertieren();

} // namespace store
