#pragma once
// Qt's own file dialogs in the program's regional settings. Qt's file model
// writes sizes and dates in the environment's locale (LANG=C gives
// "1,023.98 KiB" and "26 Dec 2026 21:30:00") and sizes the detail columns for
// English texts, which cuts German types such as "Verzeichnis". Once
// installed, every Qt file dialog the program opens (its own and those Qt's
// print dialog opens) shows sizes and dates in the default locale and widens
// its columns, and itself, until they read in full. Native dialogs are left
// as they are.

namespace platform {

// Idempotent; needs the application object.
void installRegionalFileDialogs();

} // namespace platform
