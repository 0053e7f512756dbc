/*
 * Turns a style name into a Qt style, a palette and a style sheet and applies them to the whole
 * application. The names and colours come from one constant table. TrySetStyle finds the row,
 * prepares the palette, installs style and palette, tells the TControl widgets and sets the sheet;
 * the name is recorded last. Until a first change succeeds, the active name is "Windows".
 */
#include "platform/widgets/Styles.h"

#include "platform/widgets/ControlBase.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

// The colours of a style's palette; an empty table keeps the Qt style's own.
struct PaletteColors {
    // The table rows fill these fields by position, from window to disabledText. A field added or
    // moved here needs the same change in each row that has colours, or the later colours land in
    // the wrong roles.
    QRgb window, windowText, base, alternateBase, text, button, buttonText, highlight,
        highlightedText, toolTipBase, toolTipText, light, midlight, mid, dark, shadow, link,
        disabledText;
};

struct NamedStyle {
    const char16_t* name;
    const char* qtStyle;
    // This flag alone makes the choice; when it is false, colors is not read.
    bool ownPalette; // false: the Qt style's standard palette
    PaletteColors colors;
    const char* styleSheet = ""; // drawn over the Qt style, e.g. rounded buttons
};

// Rounded buttons that keep a visible focus, default and disabled look.
constexpr const char* roundedButtons =
    "QPushButton { border: 1px solid #6FA9B5; border-radius: 6px; background-color: #C9E9EF;"
    " color: #12343B; padding: 1px 2px; }"
    "QPushButton:hover { background-color: #D9F1F5; }"
    "QPushButton:pressed { background-color: #A9D6DF; }"
    "QPushButton:default, QPushButton:focus { border: 2px solid #1F8A9E; }"
    "QPushButton:disabled { color: #55696E; background-color: #E3EEF0; border-color: #B5CDD2; }";

// One row per style the program offers.
const NamedStyle styles[] = {
    {u"Windows", "Windows", false, {}},
    {u"Aqua Light Slate",
     "Fusion",
     true,
     {0xE4E9F0, 0x1E2A38, 0xF7F9FC, 0xEAEFF5, 0x1E2A38, 0xD5DEEA, 0x1E2A38, 0x5B7DB1, 0xFFFFFF,
      0xFFFFE8, 0x1E2A38, 0xFFFFFF, 0xEDF1F6, 0xA7B4C6, 0x7A8899, 0x3C4654, 0x2F5C9E, 0x8C96A3}},
    {u"Sand Dune",
     "Fusion",
     true,
     {0xEFE6D6, 0x3A2E1F, 0xFFFBF3, 0xF5EDE0, 0x3A2E1F, 0xE2D4BC, 0x3A2E1F, 0xB5833E, 0xFFFFFF,
      0xFFF8E6, 0x3A2E1F, 0xFFFFFF, 0xF3EBDD, 0xBFAE92, 0x8C7A5E, 0x4A3C28, 0x8A5A12, 0x9C9080}},
    {u"Emerald Meadow",
     "Fusion",
     true,
     {0xE3F0E6, 0x183424, 0xF8FCF9, 0xE9F4EC, 0x183424, 0xCFE5D5, 0x183424, 0x2E8B57, 0xFFFFFF,
      0xF4FFF6, 0x183424, 0xFFFFFF, 0xEDF6EF, 0xA3C2AD, 0x6E8E78, 0x2C4434, 0x1D6B3F, 0x8DA396}},
    {u"Graphite Slate",
     "Fusion",
     true,
     {0xD9DCE0, 0x1C1F24, 0xF4F5F7, 0xE6E8EB, 0x1C1F24, 0xC8CCD2, 0x1C1F24, 0x3D5A80, 0xFFFFFF,
      0xF7F7E8, 0x1C1F24, 0xF7F8FA, 0xE3E5E8, 0x9BA1A9, 0x6B7179, 0x2D3137, 0x2B4C7E, 0x7F858D}},
    {u"Rounded Lagoon",
     "Fusion",
     true,
     {0xE0F2F5, 0x12343B, 0xFAFEFF, 0xEAF7F9, 0x12343B, 0xBFE3EA, 0x12343B, 0x1F8A9E, 0xFFFFFF,
      0xF2FCFD, 0x12343B, 0xFFFFFF, 0xEDF8FA, 0x9CCBD4, 0x5F9CA8, 0x24505A, 0x17707F, 0x8AA3A8},
     roundedButtons},
};

// Ignores case, so "sand dune" finds "Sand Dune". The result points into the constant table and
// stays valid; it is null for an unknown name.
const NamedStyle* findStyle(const QString& name) {
    for (const NamedStyle& style : styles)
        if (QString::compare(QString::fromUtf16(style.name), name, Qt::CaseInsensitive) == 0)
            return &style;
    return nullptr;
}

QPalette paletteOf(const PaletteColors& c) {
    QPalette p;
    // The colours are written as 0xRRGGBB; QColor ignores the missing alpha byte and makes them
    // opaque. Without a group, setColor fills the active, inactive and disabled groups alike.
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, QColor(c.windowText));
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternateBase));
    p.setColor(QPalette::Text, QColor(c.text));
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::ButtonText, QColor(c.buttonText));
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    p.setColor(QPalette::ToolTipBase, QColor(c.toolTipBase));
    p.setColor(QPalette::ToolTipText, QColor(c.toolTipText));
    p.setColor(QPalette::Light, QColor(c.light));
    p.setColor(QPalette::Midlight, QColor(c.midlight));
    p.setColor(QPalette::Mid, QColor(c.mid));
    p.setColor(QPalette::Dark, QColor(c.dark));
    p.setColor(QPalette::Shadow, QColor(c.shadow));
    p.setColor(QPalette::Link, QColor(c.link));
    p.setColor(QPalette::PlaceholderText, QColor(c.disabledText));
    // Must follow the calls above, which gave these three roles their normal colour in the
    // disabled group too.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(c.disabledText));
    return p;
}

QString& activeName() {
    static QString name = QStringLiteral("Windows");
    return name;
}

} // namespace

// In table order and in the spelling that ActiveStyleName returns, so a list filled from here can
// be matched with the active name.
QStringList TStyleManager::StyleNames() {
    QStringList names;
    for (const NamedStyle& style : styles)
        names << QString::fromUtf16(style.name);
    return names;
}

// Everything that can fail comes before the first change to the application, so a false result
// leaves style, palette and active name as they were.
bool TStyleManager::TrySetStyle(const QString& name) {
    const NamedStyle* style = findStyle(name);
    // The cast gives null without an application object, and also for one that is no QApplication
    // and so has no widgets to style.
    if (!style || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Null when Qt has no style under this key.
    QStyle* qtStyle = QStyleFactory::create(QString::fromLatin1(style->qtStyle));
    if (!qtStyle)
        return false;
    // The standard palette is copied here, so the adjustments below change neither the Qt style
    // nor the table.
    QPalette palette = style->ownPalette ? paletteOf(style->colors) : qtStyle->standardPalette();
    makeDisabledTextReadable(palette, palette);
    // A chosen entry keeps its text colour on a highlight dark enough for it.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight,
                         readableOn(palette.color(group, QPalette::Highlight),
                                    palette.color(group, QPalette::HighlightedText)));
    QApplication::setStyle(qtStyle); // the application takes the style
    // Set after the style, because a change of style may put the application's palette back to a
    // default.
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents(); // the widgets take the new palette first
    // Hidden and nested widgets are in this list too. TControl is a second base beside QWidget,
    // not derived from it, so only a dynamic_cast can cross over; plain Qt widgets give null and
    // are skipped.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* control = dynamic_cast<TControl*>(widget))
            control->styleChanged();
    // Fonts and colours the windows set still reach their controls under a sheet.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    // Set on each change, also for a style without rules of its own, so that the rules of the
    // style before do not stay.
    qApp->setStyleSheet(QString::fromLatin1(style->styleSheet));
    // Takes the table's spelling, not the caller's: after a call with "SAND DUNE" the active name
    // is "Sand Dune".
    activeName() = QString::fromUtf16(style->name);
    return true;
}

bool TStyleManager::SetStyle(const QString& name) {
    if (TrySetStyle(name))
        return true;
    // Reached on each false from TrySetStyle, also when the name is in the table but its Qt style
    // could not be created.
    MessageDlg(QStringLiteral("Stil '%1' nicht gefunden").arg(name), TMsgDlgType::mtError, mbOK);
    return false;
}

QString TStyleManager::ActiveStyleName() {
    return activeName();
}

} // namespace platform
