#pragma once
// How a group of the print settings (Drucker.drk) is printed. The file keeps
// whatever bytes it holds; only their use is made safe: a font name that is
// empty or not installed prints in the group's default font, and sizes,
// line counts, spacings and margins are held to ranges in which composing a
// page cannot overflow.

#include "store/Records.h"

#include <QString>

namespace printing {

// The groups in the order Drucker.drk holds them.
enum PrintGroup { GroupT, GroupK, GroupF, GroupD, GroupB, GroupE, GroupS, GroupU };

// The family every print font is drawn in: the installed family the stored
// name stands for (a name cut to its field included), else the group's
// default. Never empty.
QString printFontFamily(const QString& storedName, int groupIndex);

// A group's values as a printout uses them.
struct PrintStyle {
    QString family;
    int size;      // body size in points
    int lineCount; // lines a page holds; 0: as many as fit
    int margin;    // left offset in page pixels
    int spacing;   // added to every line step, in page pixels
};

// The ranges the stored values are held to: the body's column stays on the
// page (it begins 26 pixels right of the offset), a line step within a
// page's height either way.
constexpr int MaxPrintFontSize = 96;
constexpr int MaxPrintLineCount = 1000;
constexpr int MinPrintMargin = -26, MaxPrintMargin = 600;
constexpr int MaxPrintSpacing = 1056;

PrintStyle printStyle(const store::DruckGruppe& group, int groupIndex);

} // namespace printing
