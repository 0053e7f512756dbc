#pragma once
// The installed font families as the font lists offer them, and the family
// a stored font name stands for. Font names are stored cut to their record
// field (20 or 30 characters), and fontconfig tags a family installed by
// several foundries ("Nimbus Sans [urw]"), so a stored name need not be a
// family name as it stands.

#include <QString>
#include <QStringList>

namespace platform {

// The installed families, each once and without its foundry tag, sorted
// without regard to case.
QStringList fontFamilies();

// The installed family a stored name stands for: the family of that name
// (without regard to case, with or without a foundry tag), else the
// shortest family whose name begins with it, else empty (no family).
QString resolveFontFamily(const QString& stored);

// Forgets the names looked up so far; after fonts were added.
void fontFamiliesChanged();

// The same two rules over a given list of installed names, as Qt's font
// database lists them (a name may carry a foundry tag).
QStringList distinctFamilies(const QStringList& installed);
QString resolveFontFamilyIn(const QStringList& installed, const QString& stored);

} // namespace platform
