/*
 * Keeps the visual style's name and the colour dialog's sixteen custom colours in two small text
 * files and applies them. The style passes through the shared global Style: style_lesen fills it,
 * applyStyle may swap it for the fallback, style_speichern stores it. Both dialog functions load
 * the custom colours before the dialog runs and store them only on confirm, so a cancel leaves
 * that file untouched.
 */
#include "appearance/VisualStyles.h"

#include "appearance/MainWindowLook.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Styles.h"
#include "store/Store.h"

#include <QFile>

namespace appearance {

QString Style;
int abbruch = 0;

namespace {

QString styleFile() {
    return platform::resolveCase(store::dataFile("Styledat.txt"));
}
QString customColourFile() {
    return platform::resolveCase(store::dataFile("farb.txt"));
}

// The file's bytes; empty for a missing file.
QByteArray readWhole(const QString& path) {
    // A missing file leads the callers to their defaults, while a file that exists but cannot be
    // opened throws, so saveCustomColours never takes it for an empty one and drops its lines.
    if (!platform::FileExists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::EInOutError(platform::io::AccessDenied);
    return file.readAll();
}

// Creates or empties the file and writes the bytes.
void writeWhole(const QString& path, const QByteArray& bytes) {
    if (platform::FileIsReadOnly(path))
        throw platform::EInOutError(platform::io::AccessDenied);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::EInOutError(platform::io::AccessDenied);
    if (file.write(bytes) != bytes.size())
        throw platform::EInOutError(platform::io::WriteFailed);
}

QString slotName(int slot) {
    return QStringLiteral("Color") + QChar(u'A' + slot);
}

// The lines of a text file, as a string list loads them.
QStringList linesOf(const QByteArray& bytes) {
    QString text = platform::fromAnsi(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // A final line end makes split return an extra empty entry; kept, it would add a blank line at
    // every save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The index of the line "name=...", the name without regard to case; -1.
int indexOfName(const QStringList& lines, const QString& name) {
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        // The first match wins for loading and saving alike, so a duplicate further down is
        // neither read nor changed.
        if (equals >= 0 && lines[i].left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int32_t colourOfValue(const QString& value) {
    bool ok = false;
    // The unsigned type lets "FFFFFFFF" come back as -1; a value beyond 32 bits fails and leaves
    // the slot empty.
    const uint32_t colour = value.trimmed().toUInt(&ok, 16);
    return ok ? static_cast<int32_t>(colour) : platform::TColorDialog::EmptySlot;
}

QString valueOfColour(int32_t colour) {
    // The cast holds a negative slot to eight digits: -1 becomes "FFFFFFFF", which colourOfValue
    // turns back into -1. 255 becomes "FF" and is padded to "0000FF".
    return QString::number(static_cast<uint32_t>(colour), 16).toUpper().rightJustified(6, u'0');
}

} // namespace

void style_speichern() {
    writeWhole(styleFile(), platform::toAnsi(Style));
}

void style_lesen() {
    const QByteArray bytes = readWhole(styleFile());
    const qsizetype end = bytes.indexOf('\n');
    QString firstLine = platform::fromAnsi(end < 0 ? bytes : bytes.left(end));
    // With a Windows line end the cut at '\n' leaves a '\r' behind, which would become part of the
    // style name.
    if (firstLine.endsWith(u'\r'))
        firstLine.chop(1);
    Style = firstLine.isEmpty() ? QStringLiteral("Windows") : firstLine;
    applyStyle();
    if (MainWindowLook* main = mainWindowLook())
        main->maximise();
}

void applyStyle() {
    if (platform::TStyleManager::SetStyle(Style))
        return;
    // Style must change before the save below, because style_speichern writes whatever Style
    // holds.
    Style = QStringLiteral("Windows");
    platform::TStyleManager::TrySetStyle(Style);
    // The file is repaired, so the name is reported once and not at every
    // later reading. A file that cannot be written stays as it was.
    try {
        style_speichern();
    } catch (const platform::EInOutError&) {
    }
}

void loadCustomColours(platform::TColorDialog& dialog) {
    const QStringList lines = linesOf(readWhole(customColourFile()));
    for (int slot = 0; slot < 16; ++slot) {
        const int at = indexOfName(lines, slotName(slot));
        dialog.CustomColors[slot] = at < 0
                                        ? platform::TColorDialog::EmptySlot
                                        : colourOfValue(lines[at].mid(lines[at].indexOf(u'=') + 1));
    }
}

void saveCustomColours(const platform::TColorDialog& dialog) {
    QStringList lines = linesOf(readWhole(customColourFile()));
    for (int slot = 0; slot < 16; ++slot) {
        const QString line = slotName(slot) + u'=' + valueOfColour(dialog.CustomColors[slot]);
        const int at = indexOfName(lines, slotName(slot));
        if (at < 0)
            lines << line;
        else
            lines[at] = line;
    }
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    writeWhole(customColourFile(), platform::toAnsi(text));
}

void colored(platform::TColorDialog& dialog) {
    abbruch = 0;
    loadCustomColours(dialog);
    if (dialog.Execute())
        saveCustomColours(dialog);
    else
        abbruch = 1;
}

bool Farben_auswaehlen(platform::TColorDialog& dialog, platform::TColor& cl) {
    loadCustomColours(dialog);
    dialog.Color = cl;
    if (!dialog.Execute())
        return false;
    // cl is set before the save, so when farb.txt cannot be written the exception leaves with the
    // chosen colour already in cl.
    cl = dialog.Color;
    saveCustomColours(dialog);
    return true;
}

} // namespace appearance
