#pragma once
// The colour and font record in farben.frb.

#include "store/Store.h"

namespace store {

// the colour record (farben.frb)
void farben_lesen();
void farben_speichern();
void Farben_anlegen(Tcolor1& record);

} // namespace store
