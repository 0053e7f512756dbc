#pragma once
// The one-record settings files: options, print settings, personal data
// and the version record.

#include "store/Store.h"

namespace store {

// The data panel's design size: the first start's, and the size window's
// "Grundeinstellung".
constexpr int dataPanelDesignWidth = 940;
constexpr int dataPanelDesignHeight = 600;

// The backup folder used when none is set: Kulmet_Backup in the home folder.
QString defaultBackupFolder();

// settings files
void opt_speichern();
void opt_lesen();
// The first start's options, with which a new user can work at once, written.
void opt_anlegen();
// Groups t, k, f, d, b of the print settings at their defaults; e, s and u
// keep what they hold.
void setDruckDefaults(Drucker& drucke);
void druck_anlegen();
void druck_lesen();
void druck_speichern();
void stamminh_lesen();
void stamminh_speichern();
void version_lesen();
void version_speichern();
void version_anlegen();

} // namespace store
