#include "platform/widgets/RxControls.h"
#include "platform/widgets/ControlHelpers.h"

#include "platform/core/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FileDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

using detail::FlagGuard;

namespace {

// The width of the button column beside the text.
constexpr int ButtonWidth = 17;

// The characters that reach KeyPress: what the key types, and the control
// characters Return, Escape, Backspace and Tab; Delete types nothing.
bool typesCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0) != QChar(0x7F);
}

Qt::Alignment qtAlignmentOf(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QToolButton* makeButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    // Leaves the focus in the line edit when a button is clicked; losing it would count as the end
    // of editing and emit editingFinished.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Places the line edit left of a button column of the widget's height.
void layoutWithButtons(QWidget* owner, QLineEdit* line, QToolButton* first,
                       QToolButton* second = nullptr) {
    // At 121 by 21 the text gets 104 pixels and the buttons 17; of two buttons the upper is 10
    // high and the lower 11, as the odd pixel goes down. A widget narrower than the column gives
    // it the whole width and the text none.
    const QRect area = owner->rect();
    const int buttonWidth = std::min(ButtonWidth, area.width());
    line->setGeometry(0, 0, area.width() - buttonWidth, area.height());
    const int x = area.width() - buttonWidth;
    if (!second) {
        first->setGeometry(x, 0, buttonWidth, area.height());
        return;
    }
    const int upper = area.height() / 2;
    first->setGeometry(x, 0, buttonWidth, upper);
    second->setGeometry(x, upper, buttonWidth, area.height() - upper);
}

// Shows a pop-up below its owner, kept on the owner's screen.
void showBelow(QWidget* popup, QWidget* owner) {
    // Sized first, because the placing below needs the final width and height.
    popup->adjustSize();
    QPoint pos = owner->mapToGlobal(QPoint(0, owner->height()));
    if (QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        // With a screen area ending at 1079, a pop-up 200 high under an owner at 1000 with height
        // 21 would reach 1021 + 200 = 1221, so it goes above the owner, to 1000 - 200 = 800.
        if (pos.y() + popup->height() > area.bottom())
            pos.setY(owner->mapToGlobal(QPoint(0, 0)).y() - popup->height());
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow, when the pop-up is wider than the screen. It then starts at the left
        // edge.
        pos.setX(
            std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
        // A pop-up too tall for the room above its owner starts at the top of the screen area.
        pos.setY(std::max(pos.y(), area.top()));
    }
    popup->move(pos);
    popup->show();
}

// Refuses every edit whose text the judge does not take: typing, pasting,
// dropping and deleting alike. A text set by code stays as it is, and from
// such a text any edit passes until the text is one the judge takes.
class TextValidator : public QValidator {
public:
    TextValidator(QObject* parent, std::function<bool(const QString&)> takes)
        : QValidator(parent), takes(std::move(takes)) {}
    State validate(QString& input, int&) const override {
        return takes(input) ? Acceptable : Invalid;
    }

private:
    std::function<bool(const QString&)> takes;
};

// Digits only, with a minus in front where negative numbers are allowed.
bool isWholeNumberText(const QString& text, bool negativeAllowed) {
    qsizetype start = 0;
    if (negativeAllowed && text.startsWith(u'-'))
        start = 1;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// TRxSpinEdit

TRxSpinEdit::TRxSpinEdit(QWidget* parent)
    : QWidget(parent), line(new QLineEdit(this)), up(makeButton(this)), down(makeButton(this)) {
    setFocusProxy(line);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        button->installEventFilter(this);
    }
    line->installEventFilter(this);
    line->setValidator(new TextValidator(
        line, [this](const QString& text) { return isWholeNumberText(text, negativeAllowed()); }));
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    // A typed value beyond the bounds is held at them, as the arrows do.
    QObject::connect(line, &QLineEdit::editingFinished, this,
                     [this] { runHandler([this] { holdTypedValueInBounds(); }); });
    QObject::connect(up, &QToolButton::clicked, this, [this] { step(1); });
    QObject::connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    resize(121, 21);
    layoutWithButtons(this, line, up, down);
    setFont(Font().toQFont());
}

QString TRxSpinEdit::Text() const {
    return line->text();
}

void TRxSpinEdit::SetText(const QString& value) {
    // QLineEdit::setText moves the cursor and forgets the selection and the undo history, so an
    // equal text is not set again.
    if (value == line->text())
        return;
    line->setText(value); // textChanged runs OnChange
}

int TRxSpinEdit::AsInteger() const {
    // Until editing ends the text may lie beyond the bounds. With bounds of 0 and 100 and 500 just
    // typed, this returns 100 while the field still shows 500.
    return withinBounds(StrToInt(Trim(line->text())));
}

bool TRxSpinEdit::negativeAllowed() const {
    return MinValue < 0;
}

long long TRxSpinEdit::withinBounds(long long value) const {
    if (MaxValue > MinValue)
        value = std::clamp<long long>(value, MinValue, MaxValue);
    else if (!negativeAllowed())
        value = std::max(0LL, value);
    return std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max());
}

void TRxSpinEdit::holdTypedValueInBounds() {
    bool isNumber = false;
    // Text that is no whole number, an empty field included, stays as typed. A number within the
    // bounds is not rewritten either, so "007" keeps its zeros.
    const long long typed = Trim(line->text()).toLongLong(&isNumber);
    if (isNumber && withinBounds(typed) != typed)
        SetValue(static_cast<int>(withinBounds(typed)));
}

void TRxSpinEdit::SetValue(int value) {
    SetText(IntToStr(value));
}

void TRxSpinEdit::SetAlignment(TAlignment value) {
    Alignment = value;
    applyAlignment();
}

void TRxSpinEdit::applyAlignment() {
    line->setAlignment(qtAlignmentOf(Alignment));
}

// Goes through the button, so it takes the same path as a mouse click and does nothing while the
// button is disabled.
void TRxSpinEdit::clickUp() {
    up->click();
}

void TRxSpinEdit::clickDown() {
    down->click();
}

void TRxSpinEdit::step(int direction) {
    // Text without a number steps from 0. The sum is formed in long long, so it cannot overflow
    // before it is clamped. With bounds of 0 and 10 and an Increment of 3, a 9 becomes 12 and is
    // held at 10.
    long long value = StrToIntDef(Trim(line->text()), 0);
    value += static_cast<long long>(direction) * Increment;
    SetText(IntToStr(withinBounds(value)));
    // Comes after the OnChange that SetText may cause, and fires even when a bound left the text
    // as it was.
    fire(direction > 0 ? OnTopClick : OnBottomClick);
}

void TRxSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutWithButtons(this, line, up, down);
}

bool TRxSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    // Alignment may have been assigned without SetAlignment.
    if (watched == line && event->type() == QEvent::Show)
        applyAlignment();
    if (event->type() == QEvent::Wheel && isEnabled()) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A turn in the other direction forgets the rest of the last one.
        if ((delta > 0) != (wheelRest > 0))
            wheelRest = 0;
        // Fine-grained wheels report parts of a step, which are collected here. At 120 units to a
        // step, three turns of 50 make 150: one step is taken and 30 are kept for the next turn.
        wheelRest += delta;
        while (std::abs(wheelRest) >= QWheelEvent::DefaultDeltasPerStep) {
            const int direction = wheelRest > 0 ? 1 : -1;
            wheelRest -= direction * QWheelEvent::DefaultDeltasPerStep;
            step(direction);
        }
        // Accepted and swallowed, so that a scrolling parent does not move along with the value.
        event->accept();
        return true;
    }
    // sendingKey is set while a replaced key is being delivered below. Without it that key would
    // come back through this filter and run OnKeyPress a second time.
    if (watched == line && !sendingKey && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both keys are swallowed even when the field is read-only, and OnKeyPress does not see
        // them.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            if (!line->isReadOnly())
                step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (OnKeyPress && typesCharacter(key)) {
            // The handler may change the character: a null drops the key, another character is
            // sent to the line edit as a new key event, and an unchanged one falls through to the
            // usual handling.
            const QChar original = key->text().at(0);
            QChar character = original;
            runHandler([&] { OnKeyPress(this, character); });
            if (character.isNull())
                return true;
            if (character != original) {
                const std::unique_ptr<QKeyEvent> replaced =
                    detail::keyWithCharacter(*key, character);
                FlagGuard guard(sendingKey);
                detail::sendControlKey(line, replaced.get());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TCurrencyEdit

namespace {

// Whether typing the character over the selection keeps the text a plain
// number: digits anywhere but before a minus, one decimal mark, a minus in
// front only. Control characters (Backspace, Return) always pass.
bool currencyAccepts(const QLineEdit* line, QChar character) {
    if (character.unicode() < 0x20)
        return true;
    // Judges the text as it will be once the selection is replaced. With all of "-12" selected a
    // new minus is accepted; with the cursor in front of it and nothing selected it is refused.
    QString rest = line->text();
    int pos = line->cursorPosition();
    if (line->hasSelectedText()) {
        pos = line->selectionStart();
        rest.remove(pos, line->selectedText().size());
    }
    // True with the cursor at the start of "-12", where a typed 5 would give "5-12".
    const bool beforeMinus = pos < rest.size() && rest.at(pos) == u'-';
    if (character >= u'0' && character <= u'9')
        return !beforeMinus;
    if (character == FormatSettings().DecimalSeparator)
        return !beforeMinus && !rest.contains(character);
    if (character == u'-')
        return pos == 0 && !rest.startsWith(u'-');
    return false;
}

// The whole text an amount field takes, however it came: a minus in front
// only, digits and one regional decimal mark.
bool isAmountText(const QString& text) {
    const QChar mark = FormatSettings().DecimalSeparator;
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    bool markSeen = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == mark && !markSeen)
            markSeen = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The text of an amount field, which without the focus paints the amount in
// the money format over its plain number, as the text stays.
class MoneyLineEdit : public QLineEdit {
public:
    MoneyLineEdit(QWidget* parent, std::function<QString()> shown)
        : QLineEdit(parent), shown(std::move(shown)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // Asked for at each paint, so the money text needs no storing or updating. With the focus
        // the plain number is painted, so that cursor and selection match the characters being
        // edited.
        const QString money = shown();
        if (hasFocus() || money == text()) {
            QLineEdit::paintEvent(event);
            return;
        }
        // A QLineEdit paints only the text it holds, and setting the money text would change
        // Text() and fire OnChange. So the style draws the frame and the amount is drawn into the
        // area meant for the contents.
        QPainter painter(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
        area = area.marginsRemoved(textMargins());
        area.adjust(textSideMargin, 0, -textSideMargin, 0);
        const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                           : isActiveWindow() ? QPalette::Active
                                                              : QPalette::Inactive;
        painter.setPen(palette().color(group, QPalette::Text));
        painter.drawText(area, static_cast<int>(alignment()), money);
    }

private:
    static constexpr int textSideMargin = 2; // Qt's line edit keeps it beside its text
    std::function<QString()> shown;
};

} // namespace

TCurrencyEdit::TCurrencyEdit(QWidget* parent)
    : QWidget(parent), line(new MoneyLineEdit(this, [this] { return DisplayText(); })) {
    setFocusProxy(line);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->installEventFilter(this);
    line->setValidator(new TextValidator(line, isAmountText)); // pasting and dropping too
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    resize(121, 21);
    line->setGeometry(rect());
    setFont(Font().toQFont());
}

QString TCurrencyEdit::Text() const {
    return line->text();
}

void TCurrencyEdit::SetText(const QString& value) {
    if (value == line->text())
        return;
    line->setText(value); // textChanged runs OnChange
}

// Blank text and text that is no number come back as they stand, so a conversion error does not
// escape into the painting that calls this.
QString TCurrencyEdit::DisplayText() const {
    const QString text = line->text();
    if (Trim(text).isEmpty())
        return text;
    try {
        return FormatCurr2(StrToFloat(text));
    } catch (const EConvertError&) {
        return text;
    }
}

// An empty field counts as 0, matching SetValue, which shows 0 as empty text. For other text a
// conversion error goes to the caller.
double TCurrencyEdit::Value() const {
    const QString text = line->text();
    if (Trim(text).isEmpty())
        return 0;
    return StrToFloat(text);
}

void TCurrencyEdit::SetValue(double value) {
    SetText(value == 0 ? QString() : FloatToStr(value));
}

void TCurrencyEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    line->setGeometry(rect());
}

bool TCurrencyEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts (Ctrl+C, Ctrl+V, Ctrl+A) type nothing of their own.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Returning true drops the key before the line edit sees it. Only the first character of
        // the key's text is judged.
        if (!shortcut && typesCharacter(key) && !currencyAccepts(line, key->text().at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TRxCalcEdit

namespace {

// Recursive descent over + - * / with the usual precedence, unary signs and
// parentheses; numbers use the regional decimal mark.
class ExpressionParser {
public:
    // The text is held by reference, so the string must outlive the parser; evaluate() creates and
    // uses the parser within one statement. The decimal mark is read once, so it stays the same
    // for the whole parse.
    explicit ExpressionParser(const QString& text)
        : text(text), mark(FormatSettings().DecimalSeparator) {}

    double parse() {
        // What is left after a complete sum is an error: "1 2" reads the 1, stops at the 2 and
        // fails here instead of returning 1.
        const double value = sum();
        skipBlanks();
        if (pos != text.size())
            fail();
        return value;
    }

private:
    // Works from left to right, so 8-3-2 gives 3. Each operand is a whole product(), which makes *
    // and / bind tighter: 2+3*4 gives 14.
    double sum() {
        double value = product();
        for (;;) {
            if (take(u'+'))
                value += product();
            else if (take(u'-'))
                value -= product();
            else
                return value;
        }
    }

    double product() {
        double value = factor();
        for (;;) {
            if (take(u'*')) {
                value *= factor();
            } else if (take(u'/')) {
                const double divisor = factor();
                // Checked by hand, because dividing a double by 0 raises nothing and gives
                // infinity or NaN.
                if (divisor == 0)
                    throw EConvertError(QStringLiteral("Division durch Null"));
                value /= divisor;
            } else {
                return value;
            }
        }
    }

    double factor() {
        // Each sign and each parenthesis costs a level, so "-(5)" reaches depth 3. The limit turns
        // a very long chain of them into an ordinary error before the recursion can exhaust the
        // stack.
        if (++depth > MaxDepth)
            fail();
        // Lowers the depth again on return and on an exception, so only nesting counts and not
        // length: 1+1+1 stays at depth 1.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        if (take(u'-'))
            return -factor();
        if (take(u'+'))
            return factor();
        if (take(u'(')) {
            const double value = sum();
            if (!take(u')'))
                fail();
            return value;
        }
        return number();
    }

    // A second mark ends the number instead of failing here: with a comma as the mark, "1,2,3"
    // stops after 1.2 and parse() refuses the rest. Digits are counted apart from the mark, so a
    // lone mark is refused while ",5" gives 0.5.
    double number() {
        skipBlanks();
        QString digits;
        bool seenMark = false;
        int digitCount = 0;
        while (pos < text.size()) {
            const QChar c = text.at(pos);
            if (c >= u'0' && c <= u'9') {
                digits += c;
                ++digitCount;
            } else if (c == mark && !seenMark) {
                digits += u'.';
                seenMark = true;
            } else {
                break;
            }
            ++pos;
        }
        if (digitCount == 0)
            fail();
        return digits.toDouble(); // C locale: the mark was turned into "."
    }

    // Consumes the character only if it comes next, after any blanks. On false the caller can try
    // another character at the same place.
    bool take(QChar c) {
        skipBlanks();
        if (pos < text.size() && text.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }

    void skipBlanks() {
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
    }

    [[noreturn]] void fail() const {
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Ausdruck").arg(text));
    }

    static constexpr int MaxDepth = 200; // nesting of signs and parentheses
    const QString& text;
    const QChar mark;
    qsizetype pos = 0;
    int depth = 0;
};

// The calculator pop-up: digits, the four operators, the decimal mark, "="
// and "C", by its buttons or the keyboard. "=" hands the result on and
// closes the pop-up; an expression that has no value shows "Fehler".
class CalculatorPopup : public QFrame {
public:
    CalculatorPopup(QWidget* owner, const QString& start, std::function<void(double)> onResult)
        : QFrame(owner, Qt::Popup), onResult(std::move(onResult)) {
        setObjectName(QStringLiteral("calculator"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->setSpacing(3);
        display = new QLineEdit(this);
        display->setObjectName(QStringLiteral("display"));
        display->setReadOnly(true);
        display->setFocusPolicy(Qt::NoFocus);
        display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(display);
        auto* grid = new QGridLayout;
        grid->setSpacing(2);
        layout->addLayout(grid);
        const QString mark(FormatSettings().DecimalSeparator);
        const QString keys[4][4] = {{"7", "8", "9", "/"},
                                    {"4", "5", "6", "*"},
                                    {"1", "2", "3", "-"},
                                    {"0", mark, "=", "+"}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                grid->addWidget(keyButton(keys[row][column]), row, column);
        grid->addWidget(keyButton(QStringLiteral("C")), 4, 0, 1, 4);
        display->setText(startingText(start));
        // A number typed first replaces the field's value; an operator
        // goes on from it.
        fresh = !display->text().isEmpty();
        setFocusPolicy(Qt::StrongFocus);
    }

    void press(const QString& key) {
        if (key == u"C") {
            display->clear();
            return;
        }
        if (key == u"=") {
            try {
                const double result = TRxCalcEdit::evaluate(display->text());
                const auto handOn = onResult; // close() deletes the pop-up
                close();
                handOn(result);
            } catch (const EConvertError&) {
                display->setText(QStringLiteral("Fehler"));
                error = true;
            }
            return;
        }
        const bool isOperator = key.size() == 1 && QStringLiteral("+-*/").contains(key);
        if (error || (fresh && !isOperator)) {
            display->clear();
            error = false;
        }
        fresh = false;
        QString text = display->text();
        // A second operator replaces the first, except a minus as a sign.
        if (isOperator && key != u"-" && !text.isEmpty() &&
            QStringLiteral("+-*/").contains(text.back()))
            text.chop(1);
        display->setText(text + key);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Equal:
            press(QStringLiteral("="));
            return;
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Delete:
            press(QStringLiteral("C"));
            return;
        case Qt::Key_Backspace: {
            QString text = error ? QString() : display->text();
            text.chop(1);
            display->setText(text);
            error = false;
            fresh = false;
            return;
        }
        default:
            break;
        }
        const QString text = event->text();
        if (text.size() == 1) {
            const QChar c = text.at(0);
            if ((c >= u'0' && c <= u'9') || QStringLiteral("+-*/").contains(c) ||
                c == FormatSettings().DecimalSeparator) {
                press(text);
                return;
            }
            if (c == u'c' || c == u'C') {
                press(QStringLiteral("C"));
                return;
            }
        }
        QFrame::keyPressEvent(event);
    }

private:
    QToolButton* keyButton(const QString& key) {
        auto* button = new QToolButton(this);
        button->setText(key);
        button->setObjectName(QStringLiteral("key ") + key);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(24, 22);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The lambda copies the key, as the referenced string may be gone by the time of the
        // click.
        QObject::connect(button, &QToolButton::clicked, this, [this, key] { press(key); });
        return button;
    }

    // The field's value; an expression the user has not finished ("2+")
    // as it stands.
    static QString startingText(const QString& field) {
        if (Trim(field).isEmpty())
            return QString();
        try {
            return FloatToStr(TRxCalcEdit::evaluate(field));
        } catch (const EConvertError&) {
            return Trim(field);
        }
    }

    std::function<void(double)> onResult;
    QLineEdit* display;
    bool error = false;
    bool fresh = false; // the display shows the field's value, untouched
};

// Numbers with the regional decimal mark, the four operators and
// parentheses: what the calculator computes with.
bool isCalculatorText(const QString& text) {
    const QChar mark = FormatSettings().DecimalSeparator;
    return std::all_of(text.begin(), text.end(), [mark](QChar c) {
        return (c >= u'0' && c <= u'9') || c == mark || QStringLiteral("+-*/()").contains(c);
    });
}

} // namespace

TRxCalcEdit::TRxCalcEdit(QWidget* parent)
    : QWidget(parent), line(new QLineEdit(this)), button(makeButton(this)) {
    setFocusProxy(line);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->setValidator(new TextValidator(line, isCalculatorText));
    button->setText(QStringLiteral("="));
    button->setToolTip(QStringLiteral("Rechner"));
    QObject::connect(button, &QToolButton::clicked, this, [this] { showCalculator(); });
    resize(121, 21);
    layoutWithButtons(this, line, button);
    setFont(Font().toQFont());
}

QString TRxCalcEdit::Text() const {
    return line->text();
}

void TRxCalcEdit::SetText(const QString& value) {
    if (value != line->text())
        line->setText(value);
}

// Reads a finished number only. Expressions are evaluated in the pop-up, so "1+2" typed into the
// field reaches StrToFloat as it stands.
double TRxCalcEdit::Value() const {
    const QString text = line->text();
    if (Trim(text).isEmpty())
        return 0;
    return StrToFloat(text);
}

double TRxCalcEdit::evaluate(const QString& expression) {
    // The parser itself checks only divisors, so a product too large for a double arrives here as
    // infinity and is refused.
    const double value = ExpressionParser(expression).parse();
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Ausdruck").arg(expression));
    // 0*-1 gives a negative zero, which compares equal to 0 and is returned as plain 0.0.
    return value == 0 ? 0.0 : value; // no "-0"
}

void TRxCalcEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutWithButtons(this, line, button);
}

void TRxCalcEdit::showCalculator() {
    // The result arrives after the pop-up has closed. The QPointer turns null if the field has
    // been destroyed by then, and the result is dropped.
    QPointer<TRxCalcEdit> self(this);
    auto* popup = new CalculatorPopup(this, line->text(), [self](double result) {
        if (self)
            self->SetText(FloatToStr(result));
    });
    showBelow(popup, this);
    popup->setFocus();
}

// ---------------------------------------------------------------------------
// TDateEdit

namespace {

// The year a one- or two-digit year stands for: the one of the hundred years
// that end ten years after today's.
int fullYear(int shortYear) {
    constexpr int yearsAhead = 10;
    const int today = clock::today().year();
    const int year = today / 100 * 100 + shortYear;
    return year > today + yearsAhead ? year - 100 : year;
}

// The day, month and year slots of the shown text, blanks removed.
QStringList dateParts(const QString& shown) {
    QStringList parts = shown.split(u'.');
    for (QString& part : parts)
        part.remove(u' ');
    return parts;
}

// The shown text as a whole date: a short day, month or year completed, no
// year this year's. Empty for a text that is no date.
QString completedDate(const QString& shown) {
    const QStringList parts = dateParts(shown);
    if (parts.size() != 3)
        return {};
    const QString& day = parts[0];
    const QString& month = parts[1];
    const QString& year = parts[2];
    if (day.isEmpty() || day.size() > 2 || month.isEmpty() || month.size() > 2 ||
        year.size() == 3 || year.size() > 4)
        return {};
    int fullYearValue = clock::today().year();
    if (year.size() == 4)
        fullYearValue = year.toInt();
    else if (!year.isEmpty())
        fullYearValue = fullYear(year.toInt());
    const QDate date(fullYearValue, month.toInt(), day.toInt());
    if (!date.isValid())
        return {};
    return DateToStr(fromQDate(date));
}

// The refused text as the notice names it: day and month with two digits
// and the year in full, where the slots allow it.
QString refusedText(const QString& shown) {
    const QStringList parts = dateParts(shown);
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() ||
        (parts[2].size() != 2 && parts[2].size() != 4))
        return dateParts(shown).join(u'.');
    const QString year =
        parts[2].size() == 2 ? QString::number(fullYear(parts[2].toInt())) : parts[2];
    return parts[0].rightJustified(2, u'0') + u'.' + parts[1].rightJustified(2, u'0') + u'.' + year;
}

bool isBlankDate(const QString& shown) {
    return dateParts(shown).join(QString()).isEmpty();
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent), line(new QLineEdit(this)), button(makeButton(this)) {
    setFocusProxy(line);
    // Blanks stand for the missing digits, so the empty field reads
    // "  .  .    " as the stored records have it.
    line->setInputMask(QStringLiteral("99.99.9999; "));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Kalender"));
    // The mask keeps text() free of blanks; OnChange follows what is shown.
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    line->installEventFilter(this);
    QObject::connect(button, &QToolButton::clicked, this, [this] { showCalendar(); });
    resize(121, 21);
    layoutWithButtons(this, line, button);
    setFont(Font().toQFont());
}

void TDateEdit::showCalendar() {
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calendar"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    QDate shown = clock::today();
    try {
        shown = toQDate(Date());
    } catch (const EConvertError&) {
        // An empty or unreadable field opens the calendar on today.
    }
    calendar->setSelectedDate(shown);
    layout->addWidget(calendar);
    QPointer<TDateEdit> self(this);
    auto choose = [self, popup](QDate day) {
        popup->close();
        if (self)
            self->chooseDate(day);
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, choose);
    QObject::connect(calendar, &QCalendarWidget::activated, popup, choose);
    showBelow(popup, this);
    calendar->setFocus();
}

bool TDateEdit::FinishInput() {
    const QString shown = Text();
    if (isBlankDate(shown))
        return true;
    const QString completed = completedDate(shown);
    if (!completed.isEmpty()) {
        SetText(completed);
        return true;
    }
    // A leaving noticed while the notice is up (the click on "Speichern"
    // that also left the field) asks no second time.
    if (refusing)
        return false;
    refusing = true;
    MessageDlg(QStringLiteral("„%1“ ist kein gültiges Datum.").arg(refusedText(shown)),
               TMsgDlgType::mtInformation, mbOK);
    refusing = false;
    line->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line && event->type() == QEvent::FocusOut && isEnabled() &&
        !line->isReadOnly()) {
        // The calendar and another application taking the focus are no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const QString completed = completedDate(Text());
            if (!completed.isEmpty()) {
                SetText(completed); // a click on a button then finds the whole date
            } else if (!isBlankDate(Text())) {
                // The notice waits until the focus has moved on, then brings
                // it back, so a click that left the field presses nothing.
                QTimer::singleShot(0, this, [this] {
                    if (isVisible() && !isBlankDate(Text()) && completedDate(Text()).isEmpty() &&
                        !line->hasFocus())
                        runHandler([this] { FinishInput(); });
                });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TDateEdit::Text() const {
    // displayText() keeps the dots and blanks of the mask, so the result has ten characters even
    // for an empty field; text() would leave the blanks out.
    return line->displayText();
}

void TDateEdit::SetText(const QString& value) {
    line->setText(value); // textChanged runs OnChange when the shown text changes
}

// Converts the shown text on each call, so a partly filled field reaches StrToDate with its
// blanks.
TDateTime TDateEdit::Date() const {
    return StrToDate(Text());
}

void TDateEdit::SetDate(TDateTime value) {
    SetText(DateToStr(value));
}

// An invalid day leaves the field as it is.
void TDateEdit::chooseDate(const QDate& day) {
    if (day.isValid())
        SetDate(fromQDate(day));
}

void TDateEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutWithButtons(this, line, button);
}

// ---------------------------------------------------------------------------
// TOpenPictureDialog

namespace {

// Answers are used in the order they were queued, and an empty string stands for a cancelled
// dialog. Execute and the file_dialog_test functions share this one queue.
std::deque<QString>& queuedFileAnswers() {
    static std::deque<QString> answers;
    return answers;
}

// The name is looked up among the formats Qt can read; the extensions, written without a dot,
// supply the filter patterns.
struct PictureFormat {
    const char* name;
    const char* description;
    QStringList extensions;
};

// The picture formats offered, as far as this Qt reads them.
std::vector<PictureFormat> readablePictureFormats() {
    // Which formats Qt reads depends on its installed image plugins, so it is asked at run time.
    // The table below fixes the order of the filter entries.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const PictureFormat formats[] = {{"jpg", "JPEG-Bild", {"jpg", "jpeg"}},
                                     {"png", "PNG-Bild", {"png"}},
                                     {"bmp", "Bitmap", {"bmp"}},
                                     {"gif", "GIF-Bild", {"gif"}},
                                     {"ico", "Symbol", {"ico"}}};
    std::vector<PictureFormat> offered;
    for (const PictureFormat& format : formats)
        if (readable.contains(QByteArray(format.name)))
            offered.push_back(format);
    return offered;
}

QString pictureFilter() {
    QStringList all, allUpper, entries;
    for (const PictureFormat& format : readablePictureFormats()) {
        QStringList patterns;
        for (const QString& extension : format.extensions) {
            patterns << QStringLiteral("*.") + extension;
            // Linux names are case-sensitive; Windows pictures are often ".JPG".
            patterns << QStringLiteral("*.") + extension.toUpper();
        }
        // Lower and upper case are collected apart here, so the entry for all pictures lists the
        // lower-case patterns first. A format's own entry pairs them, as in "JPEG-Bild (*.jpg
        // *.JPG *.jpeg *.JPEG)".
        for (const QString& extension : format.extensions) {
            all << QStringLiteral("*.") + extension;
            allUpper << QStringLiteral("*.") + extension.toUpper();
        }
        entries << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(format.description),
                                                 patterns.join(u' '));
    }
    // Stands in front because the file dialog starts with the first filter selected.
    entries.prepend(QStringLiteral("Alle Bilder (%1)").arg((all + allUpper).join(u' ')));
    entries << QStringLiteral("Alle Dateien (*)");
    return entries.join(QStringLiteral(";;"));
}

// "Bilder|*.jpg;*.bmp|Alle|*.*" as Qt's "Bilder (*.jpg *.bmp);;Alle (*)".
QString qtFilterOf(const QString& filter) {
    // A filter without a bar is passed on unchanged, so one already in Qt's form works too.
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Takes description and patterns in pairs; a last part without a partner is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // On Linux "*.*" would match only names that contain a dot.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

bool TOpenPictureDialog::Execute(QWidget* owner) {
    std::deque<QString>& answers = queuedFileAnswers();
    // Queued answers are used even outside of the test mode. In the test mode an empty queue
    // cancels, so no real dialog opens and waits for a user.
    if (dialog_test::enabled() || !answers.empty()) {
        if (answers.empty())
            return false; // nothing queued: the user cancels
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty())
            return false;
        FileName = answer;
        return true;
    }
    // InitialDir takes precedence over the folder of the file chosen before.
    QString folder = InitialDir;
    if (folder.isEmpty() && !FileName.isEmpty())
        folder = QFileInfo(FileName).absolutePath();
    const QString filter = Filter.isEmpty() ? pictureFilter() : qtFilterOf(Filter);
    installRegionalFileDialogs();
    QString chosen;
    {
        EventLoopScope loop;
        chosen = QFileDialog::getOpenFileName(owner ? owner : QApplication::activeWindow(),
                                              QStringLiteral("Öffnen"), folder, filter);
    }
    // FileName changes only on success, so after a cancelled dialog it still names the earlier
    // file.
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

namespace file_dialog_test {

void answerNext(const QString& fileName) {
    queuedFileAnswers().push_back(fileName);
}

// The queue lasts as long as the program, so an answer left over from one test would be taken by
// the next Execute.
void reset() {
    queuedFileAnswers().clear();
}

} // namespace file_dialog_test

} // namespace platform
