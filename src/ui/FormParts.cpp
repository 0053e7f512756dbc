#include "ui/FormParts.h"

#include "ui/MadeAhead.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <map>

namespace ui {

using namespace platform;

TPanel* makeColumn(QWidget* parent, TAlign align, int width) {
    auto* column = new TPanel(parent);
    column->SetAlign(align);
    column->SetWidth(width);
    column->SetBevel(false);
    return column;
}

TPanel* makeBottomBar(QWidget* parent, int height) {
    auto* bar = new TPanel(parent);
    bar->SetAlign(alBottom);
    bar->SetHeight(height);
    return bar;
}

TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, height);
    return button;
}

TGroupBox* makeGroup(QWidget* parent, const QString& caption, TAlign align, int height) {
    auto* group = new TGroupBox(parent);
    group->SetCaption(caption);
    group->SetAlign(align);
    group->SetHeight(height);
    return group;
}

TLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    // The caption has to be set before this line, because the label's current width and height are
    // read and handed back unchanged; only the position is new.
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

TEdit* makeEdit(QWidget* parent, int left, int top, int width) {
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, width, 21);
    return edit;
}

TComboBox* makeCombo(QWidget* parent, const QStringList& items) {
    auto* box = new TComboBox(parent);
    box->SetStyle(csDropDown);
    box->Items().Assign(items);
    return box;
}

TRxSpinEdit* makeSpin(QWidget* parent, int left, int top, int width) {
    auto* spin = new TRxSpinEdit(parent);
    spin->SetBounds(left, top, width, 21);
    return spin;
}

TEdit* makeNameEdit(TGroupBox* group) {
    auto* edit = new TEdit(group);
    edit->SetAlign(alTop);
    edit->SetHeight(24);
    TFont font = pixelFont("Book Antiqua", 16, fsBold);
    font.Color = clMaroon;
    edit->SetFont(font);
    edit->edit()->setAlignment(Qt::AlignCenter);
    return edit;
}

TMemo* makeMemo(TWinControl* parent) {
    // The memo becomes a child of the parent's client widget, not of the parent itself, so
    // alClient fills that inner area.
    auto* memo = new TMemo(parent->clientWidget());
    memo->SetAlign(alClient);
    memo->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QImage magnifierGlyph() {
    QImage glyph(24, 24, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting or the area
    // around the lens would show garbage.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.setBrush(QColor(200, 225, 255));
    painter.drawEllipse(QRectF(3, 3, 12, 12));
    // The lens is centred at (9, 9) with radius 6, and its 2 pixel pen reaches out to 7. The
    // handle starts at (14, 14), about 7.07 from that centre, and its round cap of radius 2 laps
    // over the rim, so no gap shows. At the other end the cap reaches 23, still inside the 24
    // pixel image.
    painter.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 14), QPointF(21, 21));
    return glyph;
}

PictureGroup makePictureGroup(QWidget* column) {
    PictureGroup parts{};
    parts.group = makeGroup(column, "Bild", alBottom, 300);
    parts.image = new TImage(parts.group);
    // The picture spans 10 to 258 across, and the two buttons below keep to the same edges: 10 to
    // 130 and 138 to 258. They end at 258 down, 4 pixels above the zoom button, which ends at 294
    // within the group's height of 300.
    parts.image->SetBounds(10, 20, 248, 200);
    parts.image->SetStretch(true);
    parts.add = makeButton(parts.group, "Bild hinzufügen", 10, 230, 120, 28);
    parts.remove = makeButton(parts.group, "Bild löschen", 138, 230, 120, 28);
    parts.zoom = new TSpeedButton(parts.group);
    parts.zoom->SetBounds(112, 262, 36, 32);
    parts.zoom->SetGlyph(magnifierGlyph());
    parts.zoom->setToolTip("Bild vergrößern");
    return parts;
}

// The picture the style's standard icon shows at 32 pixels. Without an icon
// theme, or with only Qt's fallback theme (as on X without a desktop, whose
// fallback holds no such icons), the style takes most of the toolbar's
// glyphs from Qt's own files (three of them at 16 pixels only); read as PNG
// outright, they spare the theme lookup of each icon, the icon's asking
// every image plug-in and its decoding of every size.
namespace {
// A message box's picture, which the style draws itself at 32 pixels once
// the theme has none: asked without the desktop's settings, the style skips
// the theme lookup that would find none anyway.
QImage drawnByTheStyle(QStyle::StandardPixmap glyph) {
    const bool aware = QGuiApplication::desktopSettingsAware();
    QGuiApplication::setDesktopSettingsAware(false);
    const QPixmap picture = QApplication::style()->standardPixmap(glyph);
    QGuiApplication::setDesktopSettingsAware(aware);
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const std::pair<QStyle::StandardPixmap, const char*> qtPictures[] = {
    {QStyle::SP_FileIcon, "file-32"},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed-32"},
    {QStyle::SP_BrowserReload, "refresh-32"},
    {QStyle::SP_FileDialogContentsView, "filecontents-32"},
    {QStyle::SP_FileDialogListView, "viewlist-32"},
    {QStyle::SP_DriveHDIcon, "harddrive-16"},
    {QStyle::SP_ComputerIcon, "computer-16"},
    {QStyle::SP_DesktopIcon, "desktop-16"},
    {QStyle::SP_DialogHelpButton, "standardbutton-help-32"},
    {QStyle::SP_DialogCloseButton, "standardbutton-close-32"},
};

bool drawnByTheIconTheme() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QIcon::fallbackThemeName();
}

QImage fromTheIconTheme(QStyle::StandardPixmap glyph) {
    return QApplication::style()->standardIcon(glyph).pixmap(32, 32).toImage();
}

// Qt's own file of the glyph, decoded; null when it has none. Safe on any
// thread.
QImage fromQtsFile(QStyle::StandardPixmap glyph) {
    for (const auto& [known, name] : qtPictures) {
        if (known != glyph)
            continue;
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

using GlyphPictures = std::map<QStyle::StandardPixmap, QImage>;

MadeAhead<GlyphPictures>& glyphsAhead() {
    static MadeAhead<GlyphPictures> ahead;
    return ahead;
}

// The pictures decoded ahead, kept once taken (main thread only).
GlyphPictures& decodedGlyphs() {
    static GlyphPictures decoded;
    return decoded;
}
} // namespace

std::function<void()> standardGlyphsAhead(const std::vector<QStyle::StandardPixmap>& glyphs) {
    if (drawnByTheIconTheme())
        return {};
    return glyphsAhead().work([glyphs] {
        GlyphPictures pictures;
        for (const QStyle::StandardPixmap glyph : glyphs)
            if (QImage picture = fromQtsFile(glyph); !picture.isNull())
                pictures.emplace(glyph, std::move(picture));
        return pictures;
    });
}

QImage standardGlyph(QStyle::StandardPixmap glyph) {
    if (drawnByTheIconTheme())
        return fromTheIconTheme(glyph);
    if (glyph == QStyle::SP_MessageBoxInformation)
        return drawnByTheStyle(glyph);
    if (std::optional<GlyphPictures> ahead = glyphsAhead().take())
        decodedGlyphs().merge(*ahead);
    if (const auto decoded = decodedGlyphs().find(glyph); decoded != decodedGlyphs().end())
        return decoded->second;
    const QImage picture = fromQtsFile(glyph);
    return picture.isNull() ? fromTheIconTheme(glyph) : picture;
}

} // namespace ui
