/*
 * Puts one Qt button inside each control and turns that button's signals into the control's
 * OnClick. The inner widget draws and holds the checked state, and each resize stretches it over
 * the whole outer rectangle. Clicks travel from Qt's signal to fire(), which runs the handler
 * under the exception guard. When code sets the state of a check box or radio button,
 * settingChecked silences the toggled slot during the Qt call and the setter runs OnClick itself,
 * so one change gives one OnClick.
 */
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ControlHelpers.h"
#include "platform/widgets/Forms.h"

#include <QCheckBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace platform {

using detail::FlagGuard;
using detail::initControl;

// ---------------------------------------------------------------------------
// TButton

namespace {

// Return presses the focused button, as it does on the desktop the windows
// were made for; Qt's button takes Return only inside a QDialog. Shift,
// Ctrl or Alt held with it leave the key to others.
class ReturnPressedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (isPlainReturn(*event)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

TButton::TButton(QWidget* parent) : QWidget(parent), push(new ReturnPressedButton(this)) {
    // Focus given to the outer widget lands on the inner button, and hasFocus() follows the proxy,
    // so TControl::SetFocus() and Focused() work unchanged.
    setFocusProxy(push);
    QObject::connect(push, &QPushButton::clicked, this, [this] { clicked(); });
    resize(75, 25);
    // Set by hand because a widget that is not shown yet gets no resize event, and the inner
    // button would keep its own default size.
    push->setGeometry(rect());
    initControl(this);
}

void TButton::SetCaption(const QString& value) {
    caption = value;
    push->setText(value);
}

// Runs for the inner button's signal and for TControl::Click(). A ModalResult of 0 leaves the
// form's result alone, and outside a TForm just OnClick runs.
void TButton::clicked() {
    // As the designer's buttons do: the form's result first, then OnClick
    // (which may set the result back to 0 to keep the form open).
    if (ModalResult != 0)
        if (auto* form = dynamic_cast<TForm*>(window()))
            form->SetModalResult(ModalResult);
    fire(OnClick);
}

void TButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    push->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TSpeedButton

namespace {

// Must run again after the text, icon, Layout or Flat change, as the style depends on all four.
// Layout counts only when both icon and text are there: blGlyphRight then puts them side by side
// and reverses the direction, which moves the icon to the right.
void applyButtonLayout(QToolButton* tool, TButtonLayout layout, bool flat) {
    tool->setAutoRaise(flat);
    if (tool->icon().isNull()) {
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    if (tool->text().isEmpty()) {
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return;
    }
    tool->setToolButtonStyle(layout == blGlyphTop || layout == blGlyphBottom
                                 ? Qt::ToolButtonTextUnderIcon
                                 : Qt::ToolButtonTextBesideIcon);
    tool->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// A bitmap glyph without an alpha channel is transparent where it has the
// colour of its bottom left pixel, as the designer's glyphs are.
QPixmap glyphPixmap(const QImage& glyph) {
    if (glyph.hasAlphaChannel() || glyph.isNull())
        return QPixmap::fromImage(glyph);
    // One QRgb a pixel makes the cast of the scan line below valid and gives the image an alpha
    // channel to write to.
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent), tool(new QToolButton(this)) {
    tool->setFocusPolicy(Qt::NoFocus);
    QObject::connect(tool, &QToolButton::clicked, this, [this] { fire(OnClick); });
    resize(23, 22);
    tool->setGeometry(rect());
    applyButtonLayout(tool, Layout, Flat);
    initControl(this);
}

void TSpeedButton::SetCaption(const QString& value) {
    caption = value;
    tool->setText(value);
    applyButtonLayout(tool, Layout, Flat);
}

// A 32 by 16 image counts as two 16 by 16 pictures; the third and fourth of a longer strip are not
// used. A 40 by 16 image does not divide evenly and an 80 by 16 one gives five parts, so both are
// taken whole. A null image has height 0, skips the division and clears the icon.
void TSpeedButton::SetGlyph(const QImage& glyph) {
    QIcon icon;
    QSize size = glyph.size();
    // A strip of 2 to 4 square pictures holds the normal and the disabled look.
    const int parts = glyph.height() > 0 && glyph.width() % glyph.height() == 0
                          ? glyph.width() / glyph.height()
                          : 1;
    if (parts >= 2 && parts <= 4) {
        size = QSize(glyph.height(), glyph.height());
        // Cut out before glyphPixmap() sees it, so each picture takes its transparent colour from
        // its own bottom left pixel.
        icon.addPixmap(glyphPixmap(glyph.copy(QRect(QPoint(0, 0), size))), QIcon::Normal);
        icon.addPixmap(glyphPixmap(glyph.copy(QRect(QPoint(size.width(), 0), size))),
                       QIcon::Disabled);
    } else if (!glyph.isNull()) {
        icon.addPixmap(glyphPixmap(glyph), QIcon::Normal);
    }
    tool->setIcon(icon);
    tool->setIconSize(size);
    applyButtonLayout(tool, Layout, Flat);
}

void TSpeedButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout and Flat are plain fields without a setter; a change to them reaches the inner button
    // here or with the next caption or glyph.
    applyButtonLayout(tool, Layout, Flat);
    tool->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(QWidget* parent) : QWidget(parent), box(new QCheckBox(this)) {
    setFocusProxy(box);
    QObject::connect(box, &QCheckBox::toggled, this, [this] {
        if (!settingChecked)
            fire(OnClick);
    });
    resize(97, 17);
    box->setGeometry(rect());
    initControl(this);
}

void TCheckBox::SetCaption(const QString& value) {
    caption = value;
    box->setText(value);
}

bool TCheckBox::Checked() const {
    return box->isChecked();
}

void TCheckBox::SetChecked(bool value) {
    if (value == box->isChecked())
        return;
    {
        FlagGuard guard(settingChecked);
        box->setChecked(value);
    }
    // Run here and not from the toggled slot, so an exception passed on to an outer handler does
    // not unwind through Qt's signal code.
    fire(OnClick);
}

void TCheckBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TRadioButton

namespace {

// A click checks a radio button, never unchecks it; TRadioButton unchecks
// the buttons beside it and takes the arrow keys.
class RadioInner : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    std::function<bool(bool forward)> onArrow; // true: the key is taken

protected:
    // With autoExclusive off, Qt's own version would uncheck a checked button on a second click.
    // Here that click changes nothing, so toggled is not emitted and OnClick does not run.
    void nextCheckState() override {
        if (!isChecked())
            setChecked(true);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool arrow =
            key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
        if (arrow && noModifierHeld(*event) && onArrow &&
            onArrow(key == Qt::Key_Down || key == Qt::Key_Right)) {
            event->accept();
            return;
        }
        QRadioButton::keyPressEvent(event);
    }
};

} // namespace

TRadioButton::TRadioButton(QWidget* parent) : QWidget(parent) {
    // Each button sits in its own container, so Qt's grouping would never
    // see its siblings: the control does it.
    auto* inner = new RadioInner(this);
    inner->onArrow = [this](bool forward) { return moveInGroup(forward); };
    radio = inner;
    radio->setAutoExclusive(false);
    setFocusProxy(radio);
    QObject::connect(radio, &QRadioButton::toggled, this, [this](bool on) {
        // Needed for quiet changes too: when a sibling is unchecked below, its own slot runs this
        // again, and the tab stops end up matching the new state.
        updateTabStops();
        if (settingChecked || !on)
            return;
        uncheckSiblings();
        fire(OnClick);
    });
    resize(113, 17);
    radio->setGeometry(rect());
    initControl(this);
    updateTabStops();
}

void TRadioButton::SetCaption(const QString& value) {
    caption = value;
    radio->setText(value);
}

bool TRadioButton::Checked() const {
    return radio->isChecked();
}

void TRadioButton::setCheckedQuietly(bool value) {
    FlagGuard guard(settingChecked);
    radio->setChecked(value);
}

std::vector<TRadioButton*> TRadioButton::group() const {
    QWidget* parent = parentWidget();
    if (!parent)
        return {const_cast<TRadioButton*>(this)};
    std::vector<TRadioButton*> buttons;
    for (QObject* child : parent->children())
        if (auto* button = qobject_cast<TRadioButton*>(child))
            buttons.push_back(button);
    return buttons;
}

void TRadioButton::uncheckSiblings() {
    for (TRadioButton* other : group())
        if (other != this)
            other->setCheckedQuietly(false);
}

// Sets the policy of the whole group, so a call from one button is enough. With B checked among A,
// B and C, B gets StrongFocus and the others ClickFocus, which Tab passes over.
void TRadioButton::updateTabStops() {
    const std::vector<TRadioButton*> buttons = group();
    const bool anyChecked = std::any_of(buttons.begin(), buttons.end(),
                                        [](const TRadioButton* b) { return b->Checked(); });
    for (TRadioButton* button : buttons)
        button->radio->setFocusPolicy(!anyChecked || button->Checked() ? Qt::StrongFocus
                                                                       : Qt::ClickFocus);
}

bool TRadioButton::moveInGroup(bool forward) {
    const std::vector<TRadioButton*> buttons = group();
    const int count = static_cast<int>(buttons.size());
    const int own =
        static_cast<int>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
    for (int step = 1; step < count; ++step) {
        // In C++ % keeps the sign, so the count is added and the remainder taken again: backwards
        // from button 0 of 3, -1 % 3 is -1, plus 3 is 2, the last button.
        TRadioButton* next = buttons[((own + (forward ? step : -step)) % count + count) % count];
        if (next->isVisibleTo(window()) && next->isEnabled()) {
            // The focus first, then the check, as the desktop's group does.
            next->radio->setFocus(Qt::TabFocusReason);
            next->radio->click();
            return true;
        }
    }
    return false;
}

// The siblings are unchecked before OnClick, so the handler sees the group in its final state.
// Setting false runs no OnClick and leaves the siblings as they are.
void TRadioButton::SetChecked(bool value) {
    if (value == radio->isChecked())
        return;
    setCheckedQuietly(value);
    if (value) {
        uncheckSiblings();
        fire(OnClick);
    }
}

void TRadioButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    radio->setGeometry(rect());
}

} // namespace platform
