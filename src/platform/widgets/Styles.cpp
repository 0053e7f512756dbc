#include "platform/widgets/Styles.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

// The colours of a style's palette; an empty table keeps the Qt style's own.
struct PaletteColors {
    QRgb window, windowText, base, alternateBase, text, button, buttonText, highlight,
        highlightedText, toolTipBase, toolTipText, light, midlight, mid, dark, shadow, link,
        disabledText;
};

struct NamedStyle {
    const char16_t* name;
    const char* qtStyle;
    bool ownPalette; // false: the Qt style's standard palette
    PaletteColors colors;
};

// One row per style the program offers.
const NamedStyle styles[] = {
    {u"Windows", "Windows", false, {}},
    {u"Aqua Light Slate",
     "Fusion",
     true,
     {0xE4E9F0, 0x1E2A38, 0xF7F9FC, 0xEAEFF5, 0x1E2A38, 0xD5DEEA, 0x1E2A38, 0x5B7DB1, 0xFFFFFF,
      0xFFFFE8, 0x1E2A38, 0xFFFFFF, 0xEDF1F6, 0xA7B4C6, 0x7A8899, 0x3C4654, 0x2F5C9E, 0x8C96A3}},
};

const NamedStyle* findStyle(const QString& name) {
    for (const NamedStyle& style : styles)
        if (QString::compare(QString::fromUtf16(style.name), name, Qt::CaseInsensitive) == 0)
            return &style;
    return nullptr;
}

QPalette paletteOf(const PaletteColors& c) {
    QPalette p;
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

QStringList TStyleManager::StyleNames() {
    QStringList names;
    for (const NamedStyle& style : styles)
        names << QString::fromUtf16(style.name);
    return names;
}

bool TStyleManager::TrySetStyle(const QString& name) {
    const NamedStyle* style = findStyle(name);
    if (!style || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QStyle* qtStyle = QStyleFactory::create(QString::fromLatin1(style->qtStyle));
    if (!qtStyle)
        return false;
    const QPalette palette =
        style->ownPalette ? paletteOf(style->colors) : qtStyle->standardPalette();
    QApplication::setStyle(qtStyle); // the application takes the style
    QApplication::setPalette(palette);
    activeName() = QString::fromUtf16(style->name);
    return true;
}

void TStyleManager::SetStyle(const QString& name) {
    if (!TrySetStyle(name))
        MessageDlg(QStringLiteral("Der Stil '%1' wurde nicht gefunden.").arg(name),
                   TMsgDlgType::mtError, mbOK);
}

QString TStyleManager::ActiveStyleName() {
    return activeName();
}

} // namespace platform
