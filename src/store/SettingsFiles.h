#pragma once
// The one-record settings files: options, print settings, personal data
// and the version record.

#include "store/Store.h"

namespace store {

// settings files
void opt_speichern();
void opt_lesen();
void druck_anlegen();
void druck_lesen();
void druck_speichern();
void stamminh_lesen();
void stamminh_speichern();
void version_lesen();
void version_speichern();
void version_anlegen();

} // namespace store
