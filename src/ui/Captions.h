#pragma once
// Captions built from the user's data (a section name, a picture's file
// name) show every "&" as it stands instead of marking a mnemonic.

#include <QString>

namespace ui {

inline QString literalCaption(QString text) {
    return text.replace(u'&', QLatin1String("&&"));
}

} // namespace ui
