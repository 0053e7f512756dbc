#pragma once
// The visual style manager: named styles, each a Qt style with a palette.

#include <QString>
#include <QStringList>

namespace platform {

class TStyleManager {
public:
    // The names the program offers ("Windows" is the plain system style).
    static QStringList StyleNames();
    // Makes the style current; false (and nothing changes) for an unknown name.
    static bool TrySetStyle(const QString& name);
    // As TrySetStyle, but an unknown name is reported in a dialog.
    static bool SetStyle(const QString& name);
    static QString ActiveStyleName();
};

} // namespace platform
