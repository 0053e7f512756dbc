/*
 * A label that paints its own caption, and two edit controls that each wrap a Qt editor filling
 * their whole area. The wrappers filter their editor's events, so the key handlers run before the
 * editor acts and can drop or replace a character. Text changes come back through the editor's
 * textChanged signal and end in OnChange.
 */
#include "platform/widgets/TextControls.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ControlHelpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace platform {

using detail::displayText;
using detail::FlagGuard;
using detail::horizontalOf;
using detail::initControl;
using detail::isClick;
using detail::paintedTextChanged;

namespace {

// The characters that reach KeyPress: what the key types, and the control
// characters Return, Escape, Backspace and Tab; Delete types nothing.
bool typesCharacter(const QKeyEvent* key) {
    // Arrow and function keys come with an empty text, Delete with the character 0x7F.
    const QString text = key->text();
    return !text.isEmpty() && text.at(0) != QChar(0x7F);
}

// The key handlers of an edit control for one key press: OnKeyDown with
// the virtual key, then OnKeyPress with the character. Returns true when
// the event is consumed (dropped, or sent on with another character).
bool editKeyPress(QObject* sender, QWidget* editor, QKeyEvent* key, const TKeyEvent& onKeyDown,
                  const TKeyPressEvent& onKeyPress, bool& sendingKey) {
    if (onKeyDown) {
        // The code is also the handler's answer. Setting it to 0 stops an arrow key here, but a
        // key that types a character still goes on to OnKeyPress, which has to drop it itself.
        Word code = virtualKeyOf(key->key());
        if (code != 0) {
            runHandler([&] { onKeyDown(sender, code, shiftStateOf(key->modifiers())); });
            // Key = 0 keeps the control from acting on a key without a character.
            if (code == 0 && !typesCharacter(key))
                return true;
        }
    }
    if (!onKeyPress || !typesCharacter(key))
        return false;
    const QString text = key->text();
    const QChar original = text.at(0);
    // Three outcomes: a null character drops the key, an unchanged one leaves the event to the
    // editor, and another one replaces it. If the handler turns "." into ",", the editor gets a
    // new event with "," and the original is consumed.
    QChar character = original;
    runHandler([&] { onKeyPress(sender, character); });
    if (character.isNull())
        return true;
    if (character == original)
        return false;
    const std::unique_ptr<QKeyEvent> replaced = detail::keyWithCharacter(*key, character);
    {
        // The new event passes the same event filter; the flag lets it through, or the handlers
        // would run again for the replaced character.
        FlagGuard guard(sendingKey);
        detail::sendControlKey(editor, replaced.get());
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    resize(65, 13);
    initControl(this);
}

void TLabel::SetCaption(const QString& value) {
    caption = value;
    autoSize();
    paintedTextChanged(this);
    update();
}

void TLabel::SetFont(const TFont& value) {
    TControl::SetFont(value);
    autoSize();
}

void TLabel::autoSize() {
    if (!AutoSize)
        return;
    const QFontMetrics metrics(TControl::font.toQFont());
    const QString text = displayText(caption);
    // Measured with the same mnemonic flag that paintEvent draws with, so an "&" marking a
    // shortcut adds no width.
    QSize size = metrics.size(Qt::TextShowMnemonic, text);
    // An empty caption has no width but keeps the height of one line.
    if (text.isEmpty())
        size = QSize(0, metrics.height());
    if (size != this->size()) {
        resize(size);
        sizeChanged();
    }
}

void TLabel::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(), colorSet ? toQColor(color) : palette().color(QPalette::Window));
    painter.setFont(TControl::font.toQFont());
    painter.setPen(isEnabled() ? toQColor(TControl::font.Color)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), int(horizontalOf(Alignment) | Qt::AlignTop) | Qt::TextShowMnemonic,
                     displayText(caption));
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    // An accepted press makes Qt send the release to this label too; an ignored one would pass to
    // the parent and no click would arrive.
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

// ---------------------------------------------------------------------------
// TEdit

TEdit::TEdit(QWidget* parent) : QWidget(parent), line(new QLineEdit(this)) {
    setFocusProxy(line);
    line->installEventFilter(this);
    // The signal comes for typing and for SetText alike, so this is the one place that fires
    // OnChange.
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    resize(121, 21);
    line->setGeometry(rect());
    initControl(this);
}

QString TEdit::Text() const {
    return line->text();
}

void TEdit::SetText(const QString& value) {
    // Setting an equal text again would move the cursor to the end and clear the selection and the
    // undo history.
    if (value == line->text())
        return;
    line->setText(value); // textChanged runs OnChange
}

int TEdit::MaxLength() const {
    // 32767 is QLineEdit's own default and stands for no limit, which callers see as 0: a limit of
    // 10 reads back as 10, while 0 and 40000 both read back as 0.
    const int length = line->maxLength();
    return length >= 32767 ? 0 : length;
}

void TEdit::SetMaxLength(int value) {
    line->setMaxLength(value > 0 ? value : 32767);
}

void TEdit::SetReadOnly(bool value) {
    line->setReadOnly(value);
}

void TEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    line->setGeometry(rect());
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only a key press can be consumed here; key releases and focus changes run their handler and
    // still reach the editor.
    if (watched == line && !sendingKey) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return editKeyPress(this, line, static_cast<QKeyEvent*>(event), OnKeyDown, OnKeyPress,
                                sendingKey);
        case QEvent::KeyRelease:
            if (OnKeyUp) {
                auto* key = static_cast<QKeyEvent*>(event);
                Word code = virtualKeyOf(key->key());
                if (code != 0)
                    runHandler([&] { OnKeyUp(this, code, shiftStateOf(key->modifiers())); });
            }
            break;
        case QEvent::FocusIn:
            fire(OnEnter);
            break;
        case QEvent::FocusOut:
            fire(OnExit);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TMemo

namespace {

QString toEditorText(const QString& text) {
    QString result = text;
    // The pairs go first; otherwise "a\r\nb" would become "a\n\nb", with an extra empty line.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QStringList editorLines(const QPlainTextEdit* editor) {
    QStringList lines;
    // An empty document still has one block, so the list then holds one empty line.
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QWidget(parent), memo(new QPlainTextEdit(this)) {
    setFocusProxy(memo);
    memo->setTabChangesFocus(true); // Tab moves on, as in a desktop memo
    memo->installEventFilter(this);
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        // SetText fires OnChange itself, once, after the whole text is in place.
        if (settingText)
            return;
        const QString now = Text();
        // QPlainTextEdit also sends textChanged for changes of format; the comparison keeps those
        // from OnChange.
        if (now == lastText)
            return;
        // Stored before the handler runs: a handler that calls SetText leaves a newer value here,
        // which must not be overwritten afterwards.
        lastText = now;
        fire(OnChange);
    });
    resize(185, 89);
    memo->setGeometry(rect());
    initControl(this);
}

QString TMemo::Text() const {
    return editorLines(memo).join(QLatin1String("\r\n"));
}

void TMemo::SetText(const QString& value) {
    const QString text = toEditorText(value);
    // Compared with plain "\n" breaks on both sides, so a text that differs only in its kind of
    // line break changes nothing and fires nothing.
    if (text == editorLines(memo).join(QLatin1Char('\n')))
        return;
    {
        FlagGuard guard(settingText);
        memo->setPlainText(text);
    }
    lastText = Text();
    fire(OnChange);
}

QStringList TMemo::Lines() const {
    // "a\r\n" gives the single line "a", "a\r\n\r\n" gives "a" and one empty line, and an empty
    // memo gives no lines.
    QStringList lines = editorLines(memo);
    // The empty line after a final line break is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TMemo::SetReadOnly(bool value) {
    memo->setReadOnly(value);
}

void TMemo::SetWordWrap(bool value) {
    memo->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    memo->setGeometry(rect());
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    // The empty argument stands for OnKeyDown, so a memo's key press runs OnKeyPress only.
    if (watched == memo && !sendingKey && event->type() == QEvent::KeyPress)
        return editKeyPress(this, memo, static_cast<QKeyEvent*>(event), {}, OnKeyPress, sendingKey);
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
