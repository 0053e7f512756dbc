/*
 * Drives input controls and a picture dialog as a user would, with key presses, pastes, wheel
 * turns and focus changes sent to real widgets, and reads back texts, values and change counts.
 * The controls are children of a host window that the fixture creates hidden and destroys after
 * each test; tests that depend on focus or visibility show it first. Notices and file dialogs are
 * recorded or answered by test hooks, which the fixture clears on both sides of a test. The last
 * part opens Qt's file dialog for real and captures the texts its detail view draws, to check
 * sizes and dates in German format.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/RxControls.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

// Sends one key per character. The upper-case code serves as key code because Qt numbers its
// letter keys like the capital letters, so 'a' goes out as Qt::Key_A with the text "a".
void type(QWidget* target, const QString& text) {
    for (const QChar c : text)
        sendKey(target, c.toUpper().unicode(), QString(c));
}

// Pastes text at the cursor as Ctrl+V does.
void paste(QWidget* target, const QString& text) {
    QApplication::clipboard()->setText(text);
    sendKey(target, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

void turnWheel(QWidget* target, int angle) {
    // The angle counts eighths of a degree, so 120 is one notch of a common wheel; a positive
    // angle turns away from the user.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

class RxControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        dialog_test::enable();
        dialog_test::clear();
        file_dialog_test::reset();
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
    }
    void TearDown() override {
        // Deleting the host deletes the controls still parented to it, while the test hooks are in
        // place. Controls that a loop deletes itself have already left the host.
        host.reset();
        file_dialog_test::reset();
        dialog_test::clear();
    }

    std::unique_ptr<QWidget> host;
};

// ---------------------------------------------------------------------------
// TRxSpinEdit

TEST_F(RxControlsTest, SpinArrowsStepTheTextFirstThenRunTheirHandler) {
    struct Case {
        const char* start;
        int increment, minValue, maxValue;
        bool up;
        const char* expected;
        bool changes; // OnChange runs
    };
    const Case cases[] = {
        {"", 1, 0, 0, true, "1", true},     // an empty text counts as 0
        {"abc", 1, 0, 0, true, "1", true},  // so does one that is no number
        {" 5 ", 2, 0, 0, true, "7", true},  // blanks around the number
        {"0", 1, 0, 0, false, "0", false},  // never below 0 without bounds
        {"0", 1, -5, 0, false, "-1", true}, // MaxValue <= MinValue: no bounds
        {"abc", 1, 0, 0, false, "0", true},
        {"9", 5, 0, 10, true, "10", true},                  // clamped to MaxValue
        {"1", 5, 0, 10, false, "0", true},                  // clamped to MinValue
        {"10", 1, 0, 10, true, "10", false},                // at the bound: the text stays
        {"-40", 1, 0, 10, true, "0", true},                 // outside the bounds: into them
        {"2147483647", 1, 0, 0, true, "2147483647", false}, // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        auto* spin = new TRxSpinEdit(host.get());
        spin->SetText(QString::fromUtf8(c.start));
        spin->Increment = c.increment;
        spin->MinValue = c.minValue;
        spin->MaxValue = c.maxValue;
        QStringList log;
        // Set after the text and the bounds, so the log holds only what the click causes.
        spin->OnChange = [&](TObject*) { log << "change " + spin->Text(); };
        spin->OnTopClick = [&](TObject*) { log << "top " + spin->Text(); };
        spin->OnBottomClick = [&](TObject*) { log << "bottom " + spin->Text(); };
        if (c.up)
            spin->clickUp();
        else
            spin->clickDown();
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(spin->Text(), expected);
        // The arrow's handler is expected even when the text stays at a bound. A change entry has
        // to come before it, so the handler already reads the new text. For "-40" with bounds 0
        // and 10, one step up gives -39, which is clamped to 0.
        QStringList expectedLog;
        if (c.changes)
            expectedLog << "change " + expected;
        expectedLog << (c.up ? "top " : "bottom ") + expected;
        EXPECT_EQ(log, expectedLog);
        delete spin;
    }
}

TEST_F(RxControlsTest, SpinStepsByArrowKeysAndWheel) {
    auto* spin = new TRxSpinEdit(host.get());
    spin->Increment = 3;
    spin->MinValue = -100;
    spin->MaxValue = 100;
    int top = 0, bottom = 0;
    spin->OnTopClick = [&](TObject*) { ++top; };
    spin->OnBottomClick = [&](TObject*) { ++bottom; };

    sendKey(spin->edit(), Qt::Key_Up);
    EXPECT_EQ(spin->Text(), "3");
    sendKey(spin->edit(), Qt::Key_Down);
    sendKey(spin->edit(), Qt::Key_Down);
    EXPECT_EQ(spin->Text(), "-3");
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 2);

    turnWheel(spin->edit(), 120);
    EXPECT_EQ(spin->Text(), "0");
    // A fine wheel steps once its turns add up to one notch.
    turnWheel(spin->edit(), 60);
    EXPECT_EQ(spin->Text(), "0");
    turnWheel(spin->edit(), 60);
    EXPECT_EQ(spin->Text(), "3");
    // Two notches back in one event make two steps, from 3 over 0 to -3, and run the bottom
    // handler twice.
    turnWheel(spin->edit(), -240);
    EXPECT_EQ(spin->Text(), "-3");
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 4);
}

TEST_F(RxControlsTest, SpinChangeRunsForTextFromCodeOnlyWhenItDiffers) {
    auto* spin = new TRxSpinEdit(host.get());
    int changes = 0;
    spin->OnChange = [&](TObject*) { ++changes; };
    spin->SetText("5");
    spin->SetText("5");
    // Setting the same text again does not count. SetValue and the empty text bring the count to
    // 3, and typing adds one for each character.
    EXPECT_EQ(changes, 1);
    spin->SetValue(7);
    EXPECT_EQ(spin->Text(), "7");
    spin->SetText("");
    EXPECT_EQ(spin->Text(), "");
    EXPECT_EQ(changes, 3);
    type(spin->edit(), "42");
    EXPECT_EQ(changes, 5);
}

TEST_F(RxControlsTest, SpinAsIntegerNeedsANumber) {
    auto* spin = new TRxSpinEdit(host.get());
    spin->SetText(" -12 ");
    EXPECT_EQ(spin->AsInteger(), 0); // a field without negative numbers holds at 0
    // The text is still " -12 ". Lowering the bound changes the result, so the value is worked out
    // from the text at each call and reading it does not rewrite the field.
    spin->MinValue = -100;
    EXPECT_EQ(spin->AsInteger(), -12);
    for (const char* text : {"", "abc", "1,5"}) {
        SCOPED_TRACE(text);
        spin->SetText(QString::fromUtf8(text));
        EXPECT_THROW(spin->AsInteger(), EConvertError);
    }
}

TEST_F(RxControlsTest, SpinHoldsATypedValueWithinItsBounds) {
    const struct {
        int min, max;
        const char* typed;
        int value;
        const char* textWhenDone;
    } table[] = {
        {0, 100, "100", 100, "100"},   {0, 100, "101", 100, "100"},
        {0, 100, "5000", 100, "100"},  {0, 100000, "100001", 100000, "100000"},
        {1, 100, "-3", 1, "1"},        {0, 0, "100001", 100001, "100001"}, // no bounds
        {0, 100, " 250 ", 100, "100"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed);
        auto* spin = new TRxSpinEdit(host.get());
        spin->MinValue = row.min;
        spin->MaxValue = row.max;
        int changes = 0;
        spin->OnChange = [&](TObject*) { ++changes; };
        spin->SetText(QString::fromUtf8(row.typed));
        // The clamped value is available at once, before the field is left, so code that reads it
        // early cannot get 5000 from a field that ends at 100.
        EXPECT_EQ(spin->AsInteger(), row.value);
        emit spin->edit()->editingFinished(); // the user leaves the field
        EXPECT_EQ(spin->Text(), QString::fromUtf8(row.textWhenDone));
        // Setting the text is the first change and a correction on leaving the second: "100"
        // counts 1, "101" counts 2. The std::string makes this a comparison of contents, not of
        // pointers.
        EXPECT_EQ(changes, row.textWhenDone == std::string(row.typed) ? 1 : 2);
        delete spin;
    }
}

TEST_F(RxControlsTest, SpinKeyPressReplacesOrDropsTypedCharacters) {
    auto* spin = new TRxSpinEdit(host.get());
    // The handler gets the character by reference: a null QChar drops the key, another character
    // takes its place. Of 1, x, 2, o that leaves 1, 2, 0.
    spin->OnKeyPress = [](TObject*, QChar& key) {
        if (key == u'x')
            key = QChar();
        else if (key == u'o')
            key = u'0';
    };
    type(spin->edit(), "1x2o");
    EXPECT_EQ(spin->Text(), "120");
}

TEST_F(RxControlsTest, SpinTakesDigitsOnlyFromTypingAndPasting) {
    // Typing is filtered character by character, so "3,20" leaves "320", while a paste is taken or
    // refused as a whole: "0 Min." adds nothing to "2", not even its 0. A minus is accepted only
    // in the rows with a MinValue below 0. SetText is not filtered, which is how the last row gets
    // its comma into the field.
    const struct {
        int minValue;
        const char* start;
        const char* typed;  // typed at the end of the text
        const char* pasted; // then pasted at the end
        const char* expected;
    } table[] = {
        {0, "", "3,20", "", "320"},    {0, "", "zehn", "", ""},     {0, "", "-5", "", "5"},
        {0, "", "1 2", "", "12"},      {0, "2", "", "0 Min.", "2"}, {0, "2", "", "05", "205"},
        {0, "", "", "-3", ""},         {-10, "", "-5-", "", "-5"},  {-10, "", "", "-3", "-3"},
        {-10, "4", "", "-3", "4"},     // a minus in front only
        {0, "3,20", "5", "", "3,205"}, // a stored text stays editable
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.start) + " + " + row.typed + " + " + row.pasted);
        auto* spin = new TRxSpinEdit(host.get());
        spin->MinValue = row.minValue;
        spin->SetText(QString::fromUtf8(row.start));
        spin->edit()->end(false);
        type(spin->edit(), QString::fromUtf8(row.typed));
        if (*row.pasted) {
            paste(spin->edit(), QString::fromUtf8(row.pasted));
        }
        EXPECT_EQ(spin->Text(), QString::fromUtf8(row.expected));
        delete spin;
    }
}

TEST_F(RxControlsTest, SpinAlignmentRightAlignsTheText) {
    auto* spin = new TRxSpinEdit(host.get());
    spin->SetAlignment(taRightJustify);
    EXPECT_TRUE(spin->edit()->alignment() & Qt::AlignRight);
    // Assigned without the setter, it takes effect when the field is shown.
    auto* other = new TRxSpinEdit(host.get());
    other->Alignment = taRightJustify;
    host->show();
    EXPECT_TRUE(other->edit()->alignment() & Qt::AlignRight);
}

// ---------------------------------------------------------------------------
// TCurrencyEdit

TEST_F(RxControlsTest, CurrencyTextIsAPlainRegionalNumberEmptyForZero) {
    struct Case {
        double value;
        const char* text;
    };
    // Zero is written as an empty text, and an empty text reads as 0, so both directions agree.
    // The text gets no thousands separator, as 1234,25 shows.
    const Case cases[] = {{0, ""}, {3.5, "3,5"}, {-2, "-2"}, {1234.25, "1234,25"}};
    auto* currency = new TCurrencyEdit(host.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        currency->SetValue(c.value);
        EXPECT_EQ(currency->Text(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(currency->Value(), c.value);
    }
    currency->SetText("  ");
    EXPECT_DOUBLE_EQ(currency->Value(), 0);
    currency->SetText("12,x");
    EXPECT_THROW(currency->Value(), EConvertError);
}

TEST_F(RxControlsTest, CurrencyShowsItsAmountInTheMoneyFormatWhileItsTextStaysPlain) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Only the display is formatted; the stored text has to come back exactly as it was set. The
    // text "0" is shown as an amount, whereas SetValue(0) leaves the field empty.
    const Case cases[] = {
        {"4,2", "4,20 €"}, {"1234,5", "1.234,50 €"}, {"-2", "-2,00 €"}, {"0", "0,00 €"}, {"", ""},
        {"  ", "  "},      {"12,5,0", "12,5,0"}}; // no number: as typed
    auto* currency = new TCurrencyEdit(host.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        currency->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(currency->DisplayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(currency->Text(), QString::fromUtf8(c.text));
    }
}

TEST_F(RxControlsTest, CurrencyChangeRunsOnEveryTextChange) {
    auto* currency = new TCurrencyEdit(host.get());
    int changes = 0;
    currency->OnChange = [&](TObject*) { ++changes; };
    currency->SetValue(3.5);
    currency->SetValue(3.5);
    currency->SetValue(0);
    EXPECT_EQ(changes, 2);
    type(currency->edit(), "12");
    EXPECT_EQ(changes, 4);
}

TEST_F(RxControlsTest, CurrencyTypingTakesDigitsOneCommaAndALeadingMinus) {
    struct Case {
        const char* start;
        int cursor; // -1: the whole text selected
        const char* typed;
        const char* expected;
    };
    // Whether a character fits depends on the text it would produce, selection included: with
    // "-1,5" fully selected a new minus is accepted, since the old one is about to go. In the
    // first row 1, 2, the comma and 5 survive.
    const Case cases[] = {
        {"", 0, "1a2.,5,x", "12,5"}, // letters, a point and a second comma dropped
        {"", 0, "-3-", "-3"},        // a minus in front only
        {"12", 2, "-", "12"},        {"12", 0, "-", "-12"},
        {"-12", 0, "5,", "-12"},  // nothing before the minus
        {"-1,5", -1, "-7", "-7"}, // typing over the selection
        {"1,5", -1, ",5", ",5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
        auto* currency = new TCurrencyEdit(host.get());
        currency->SetText(QString::fromUtf8(c.start));
        if (c.cursor < 0)
            currency->edit()->selectAll();
        else
            currency->edit()->setCursorPosition(c.cursor);
        type(currency->edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(currency->Text(), QString::fromUtf8(c.expected));
        delete currency;
    }
}

TEST_F(RxControlsTest, CurrencyPastingTakesOnlyWhatTypingWould) {
    // A paste is judged by the whole text it would make: ",5" after "2" fits, but ",1" after "2,5"
    // would bring a second comma. "3,5 €" is refused whole and leaves the field empty.
    const struct {
        const char* start;
        const char* pasted; // at the end
        const char* expected;
    } table[] = {
        {"", "drei", ""},     {"", "3,5 €", ""}, {"", "3,50", "3,50"}, {"2", ",5", "2,5"},
        {"2,5", ",1", "2,5"}, {"2", "-1", "2"},  {"", "-1,5", "-1,5"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.start) + " + " + row.pasted);
        auto* currency = new TCurrencyEdit(host.get());
        currency->SetText(QString::fromUtf8(row.start));
        currency->edit()->end(false);
        paste(currency->edit(), QString::fromUtf8(row.pasted));
        EXPECT_EQ(currency->Text(), QString::fromUtf8(row.expected));
        delete currency;
    }
}

TEST_F(RxControlsTest, CurrencyKeepsBackspaceAndShortcuts) {
    auto* currency = new TCurrencyEdit(host.get());
    currency->SetText("12,5");
    currency->edit()->setCursorPosition(4);
    // Backspace and Ctrl+A arrive with control characters as their text, which the filter for
    // typed characters has to let through.
    sendKey(currency->edit(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(currency->Text(), "12,");
    sendKey(currency->edit(), Qt::Key_A, "\x01", Qt::ControlModifier);
    EXPECT_EQ(currency->edit()->selectedText(), "12,");
}

// ---------------------------------------------------------------------------
// TRxCalcEdit

TEST(RxCalcEdit, EvaluatesWithPrecedenceParenthesesAndTheDecimalComma) {
    struct Case {
        const char* expression;
        double value;
    };
    // Operators of the same rank work from the left, so "8/2/2" is 2 and " 7 - 2 - 1 " is 4. A
    // minus may also be a sign, so "2--3" is 2 - (-3) = 5.
    const Case cases[] = {
        {"2+3*4", 14}, {"(2+3)*4", 20},    {"1,5*2", 3}, {"-3+5", 2},       {"10/4", 2.5},
        {"2*-3", -6},  {" 7 - 2 - 1 ", 4}, {"8/2/2", 2}, {"2--3", 5},       {",5+1", 1.5},
        {"((1))", 1},  {"0*-1", 0},        {"12", 12},   {"1-2*3+4/2", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const double value = TRxCalcEdit::evaluate(QString::fromUtf8(c.expression));
        EXPECT_DOUBLE_EQ(value, c.value);
        // In floating point 0 * -1 is negative zero, which the comparison above takes as equal to
        // 0. Its sign is therefore checked separately.
        EXPECT_FALSE(std::signbit(value) && value == 0);
    }
}

TEST(RxCalcEdit, JunkAndDivisionByZeroAreConvertErrors) {
    for (const char* expression : {"", " ", "2+", "abc", "1/0", "1/(2-2)", "(1+2", "2)", "1,2,3",
                                   "1.5", "2 3", "*2", "()"}) {
        SCOPED_TRACE(expression);
        EXPECT_THROW(TRxCalcEdit::evaluate(QString::fromUtf8(expression)), EConvertError);
    }
    // Deep nesting is refused, not a stack overflow.
    EXPECT_THROW(TRxCalcEdit::evaluate(QString(100000, u'(') + "1"), EConvertError);
    // A row of signs can nest as deeply as parentheses do, so it has to be refused as well.
    EXPECT_THROW(TRxCalcEdit::evaluate(QString(100000, u'-') + "1"), EConvertError);
}

TEST_F(RxControlsTest, CalculatorWritesItsResultIntoTheField) {
    auto* calc = new TRxCalcEdit(host.get());
    calc->SetText("2,5");
    // Only direct children are searched, because the calculator's keys are tool buttons as well
    // and sit deeper, in the popup.
    auto* button = calc->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(button, nullptr);
    button->click();
    auto* popup = calc->findChild<QWidget*>("calculator");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    auto* display = popup->findChild<QLineEdit*>("display");
    EXPECT_EQ(display->text(), "2,5"); // starts from the field's value
    // Keys are found by object name, "key " followed by the label. A failed ASSERT leaves only
    // this lambda, not the test.
    auto press = [&](const char* key) {
        auto* keyButton = popup->findChild<QToolButton*>(QStringLiteral("key ") + key);
        ASSERT_NE(keyButton, nullptr) << key;
        keyButton->click();
    };
    for (const char* key : {"*", "+", "4", "/", "0", "="}) // "+" replaces "*"
        press(key);
    // The keys build "2,5+4/0", which cannot be evaluated: the display shows the error and the
    // field keeps its value.
    EXPECT_EQ(display->text(), "Fehler");
    EXPECT_EQ(calc->Text(), "2,5");
    // C clears the error; then 1,5*2-6 gives 3 - 6 = -3, which closes the popup and is written
    // into the field.
    for (const char* key : {"C", "1", ",", "5", "*", "2", "-", "6", "="})
        press(key);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(calc->Text(), "-3");
    EXPECT_DOUBLE_EQ(calc->Value(), -3);
}

TEST_F(RxControlsTest, CalculatorFieldTakesNumbersAndOperatorsOnly) {
    const struct {
        const char* typed;
        const char* pasted;
        const char* expected;
    } table[] = {
        {"12 Eier", "", "12"}, {"(2+3)*4/1,5", "", "(2+3)*4/1,5"},
        {"1.5", "", "15"},     {"zehn", "", ""},
        {"2", "+3", "2+3"},    {"2", " Stück", "2"}, // a paste with letters is refused whole
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.typed) + " + " + row.pasted);
        auto* calc = new TRxCalcEdit(host.get());
        type(calc->edit(), QString::fromUtf8(row.typed));
        if (*row.pasted) {
            paste(calc->edit(), QString::fromUtf8(row.pasted));
        }
        EXPECT_EQ(calc->Text(), QString::fromUtf8(row.expected));
        delete calc;
    }
}

TEST_F(RxControlsTest, CalculatorStartsFromTheFieldsValue) {
    // The first key decides what becomes of the start value: a digit replaces it, an operator
    // continues from it. "2+3*4" therefore opens as 14 and turns into "7" or "14+". With "2+" the
    // new plus takes the place of the old one.
    const struct {
        const char* field;
        const char* shown;      // when the calculator opens
        const char* afterSeven; // after the key "7"
        const char* afterPlus;  // when "+" is the first key instead
    } table[] = {
        {"2,5", "2,5", "7", "2,5+"},
        {"2+3*4", "14", "7", "14+"},
        {"2+", "2+", "7", "2+"}, // an unfinished expression as it stands
        {"", "", "7", "+"},
    };
    for (const auto& row : table) {
        for (const char* key : {"7", "+"}) {
            SCOPED_TRACE(std::string(row.field) + " then " + key);
            auto* calc = new TRxCalcEdit(host.get());
            calc->SetText(QString::fromUtf8(row.field));
            calc->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
            auto* popup = calc->findChild<QWidget*>("calculator");
            ASSERT_NE(popup, nullptr);
            auto* display = popup->findChild<QLineEdit*>("display");
            EXPECT_EQ(display->text(), QString::fromUtf8(row.shown));
            popup->findChild<QToolButton*>(QStringLiteral("key ") + key)->click();
            EXPECT_EQ(display->text(),
                      QString::fromUtf8(*key == '7' ? row.afterSeven : row.afterPlus));
            delete calc;
        }
    }
}

// ---------------------------------------------------------------------------
// TDateEdit

TEST_F(RxControlsTest, DateBlankTextIsTheEmptyMask) {
    auto* date = new TDateEdit(host.get());
    // Compared with the constant and then with the literal, so a change to the constant itself is
    // noticed too.
    EXPECT_EQ(date->Text(), QString::fromLatin1(TDateEdit::BlankText));
    EXPECT_EQ(date->Text(), "  .  .    ");
    int changes = 0;
    date->OnChange = [&](TObject*) { ++changes; };
    date->SetText("01.02.2024");
    date->Clear();
    EXPECT_EQ(date->Text(), "  .  .    ");
    EXPECT_EQ(changes, 2);
    date->Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(date->Date(), EConvertError);
}

TEST_F(RxControlsTest, DateKeepsAnyStoredText) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Storing does not judge the text; only reading Date() raises for 99.99.9999. An empty text
    // takes the shape of the mask.
    const Case cases[] = {
        {"31.12.1999", "31.12.1999"}, {"99.99.9999", "99.99.9999"}, // no date, still kept
        {"  .  .    ", "  .  .    "}, {"", "  .  .    "},           {"01.  .2024", "01.  .2024"},
    };
    auto* date = new TDateEdit(host.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        date->SetText(QString::fromUtf8(c.stored));
        EXPECT_EQ(date->Text(), QString::fromUtf8(c.shown));
    }
    date->SetText("31.12.1999");
    EXPECT_DOUBLE_EQ(date->Date(), EncodeDate(1999, 12, 31));
    date->SetText("99.99.9999");
    EXPECT_THROW(date->Date(), EConvertError);
}

TEST_F(RxControlsTest, DateTypedDigitsFillTheMask) {
    auto* date = new TDateEdit(host.get());
    int changes = 0;
    date->OnChange = [&](TObject*) { ++changes; };
    date->edit()->setCursorPosition(0);
    // The points belong to the mask and are skipped, so 2412 fills day and month. Eight digits
    // make eight changes.
    type(date->edit(), "2412");
    EXPECT_EQ(date->Text(), "24.12.    ");
    type(date->edit(), "2023");
    EXPECT_EQ(date->Text(), "24.12.2023");
    EXPECT_EQ(changes, 8);
    EXPECT_DOUBLE_EQ(date->Date(), EncodeDate(2023, 12, 24));
}

// The user leaves a field whose text was typed.
void leave(TDateEdit* date) {
    // The event goes straight to the edit, so no real window focus is needed. Pending events run
    // afterwards, so that work the control may have put off is done before the test looks.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(date->edit(), &out);
    QCoreApplication::processEvents();
}

TEST_F(RxControlsTest, DateTypedShortIsCompletedWhenTheFieldIsLeft) {
    // Two-digit years are completed relative to today, so the day is fixed: with 2027, 37 becomes
    // 2037 but 38 becomes 1938. The fixture does not reset the clock, so the test does it at its
    // end.
    clock::setToday(QDate(2027, 1, 2));
    const struct {
        const char* typed;
        const char* left; // the text once the field is left
    } table[] = {
        {"3.4.26", "03.04.2026"},  {"3.4.37", "03.04.2037"}, // up to ten years ahead
        {"3.4.38", "03.04.1938"},  {"1.10.99", "01.10.1999"},
        {"29.2.24", "29.02.2024"}, {"24.12.", "24.12.2027"}, // no year: this year
        {"3.4.6", "03.04.2006"},   {"01021999", "01.02.1999"},
        {"", "  .  .    "}, // an empty date stays empty
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed);
        dialog_test::clear();
        auto* date = new TDateEdit(host.get());
        date->edit()->setCursorPosition(0);
        type(date->edit(), QString::fromUtf8(row.typed));
        leave(date);
        EXPECT_EQ(date->Text(), QString::fromUtf8(row.left));
        EXPECT_TRUE(dialog_test::shown().empty());
        delete date;
    }
    clock::reset();
}

TEST_F(RxControlsTest, DateThatIsNoDateIsRefusedWithANotice) {
    clock::setToday(QDate(2027, 1, 2));
    host->show(); // a hidden field asks nothing
    // The notice names the date as completed, 31.2.26 as 31.02.2026. A three-digit year is left as
    // typed, and a lone 3 appears with the two points of the mask.
    const struct {
        const char* typed;
        const char* named; // in the notice
    } table[] = {
        {"31.2.26", "31.02.2026"},    {"29.2.25", "29.02.2025"}, {"12.13.2026", "12.13.2026"},
        {"00.01.2026", "00.01.2026"}, {"3.4.202", "3.4.202"},    {"3", "3.."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed);
        dialog_test::clear();
        auto* date = new TDateEdit(host.get());
        // A child added to a window that is already visible stays hidden until it is shown itself.
        date->show();
        date->edit()->setCursorPosition(0);
        type(date->edit(), QString::fromUtf8(row.typed));
        const QString typed = date->Text();
        leave(date);
        EXPECT_EQ(date->Text(), typed); // kept for the user to mend
        ASSERT_EQ(dialog_test::shown().size(), 1u);
        EXPECT_EQ(
            dialog_test::shown()[0].text,
            QStringLiteral("„%1“ ist kein gültiges Datum.").arg(QString::fromUtf8(row.named)));
        EXPECT_FALSE(date->FinishInput());
        delete date;
    }
    host->hide();
    // With the host hidden this field is hidden too, so an equally invalid date passes without a
    // notice.
    auto* hidden = new TDateEdit(host.get());
    hidden->SetText("31.02.2026");
    dialog_test::clear();
    leave(hidden); // its window was closed with the field in the focus
    EXPECT_TRUE(dialog_test::shown().empty());
    clock::reset();
}

TEST_F(RxControlsTest, DateRefusedKeepsTheFocusAndAStoredDateIsCompletedOnSaving) {
    auto* date = new TDateEdit(host.get());
    auto* other = new QLineEdit(host.get());
    other->move(0, 40);
    host->show();
    // Real focus changes need an active window, and activation arrives through the event loop.
    host->activateWindow();
    QCoreApplication::processEvents();
    date->setFocus();
    date->edit()->setCursorPosition(0);
    type(date->edit(), "31.2.26");
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_TRUE(date->edit()->hasFocus());

    // A window stores the field through FinishInput, also with a text set by code.
    dialog_test::clear();
    date->SetText("3 .4 .26  ");
    EXPECT_TRUE(date->FinishInput());
    // Only day and month are compared: the clock is not fixed in this test, and how 26 is
    // completed depends on the current date.
    EXPECT_EQ(date->Text().mid(0, 6), "03.04.");
    date->Clear();
    EXPECT_TRUE(date->FinishInput());
    EXPECT_EQ(date->Text(), "  .  .    ");
    EXPECT_TRUE(dialog_test::shown().empty());
}

// A click on a storing button leaves the field and stores it: the notice
// comes once, though the leaving is noticed while the notice is up.
TEST_F(RxControlsTest, DateRefusedByAStoringButtonIsNoticedOnce) {
    auto* date = new TDateEdit(host.get());
    auto* save = new QPushButton(QStringLiteral("Speichern"), host.get());
    save->move(0, 40);
    QObject::connect(save, &QPushButton::clicked, date, [date] { date->FinishInput(); });
    host->show();
    host->activateWindow();
    QCoreApplication::processEvents();
    date->setFocus();
    date->edit()->setCursorPosition(0);
    type(date->edit(), "31.2.26");
    dialog_test::clear();
    // Runs the event loop while the notice is up, which gives the pending loss of focus its chance
    // to raise a second one.
    dialog_test::whileNextShown([] { QCoreApplication::processEvents(); });
    // click() does not move the focus, so the focus change that a mouse press brings is made by
    // hand first.
    save->setFocus(Qt::MouseFocusReason); // the press
    save->click();                        // the release
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_TRUE(date->edit()->hasFocus());
}

TEST_F(RxControlsTest, DateTakesTheCalendarsChoice) {
    auto* date = new TDateEdit(host.get());
    int changes = 0;
    date->OnChange = [&](TObject*) { ++changes; };
    date->chooseDate(QDate(2024, 3, 5));
    EXPECT_EQ(date->Text(), "05.03.2024");
    EXPECT_EQ(changes, 1);
    date->SetDate(EncodeDate(2021, 11, 30));
    EXPECT_EQ(date->Text(), "30.11.2021");

    // The button's calendar opens on the field's date and writes the click.
    auto* button = date->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(button, nullptr);
    button->click();
    auto* popup = date->findChild<QWidget*>("calendar");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    auto* calendar = popup->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2021, 11, 30));
    // Emitting the signal stands for the user's click on a day. After chooseDate and SetDate this
    // is the third change.
    emit calendar->clicked(QDate(2023, 1, 9));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(date->Text(), "09.01.2023");
    EXPECT_EQ(changes, 3);
}

// ---------------------------------------------------------------------------
// TOpenPictureDialog

TEST_F(RxControlsTest, PictureDialogReturnsTheQueuedAnswers) {
    TOpenPictureDialog dialog;
    dialog.FileName = "alt.jpg";
    EXPECT_FALSE(dialog.Execute()); // nothing queued: cancelled
    EXPECT_EQ(dialog.FileName, "alt.jpg");

    // Answers are used in the order queued. The empty one stands for cancelling, which returns
    // false and leaves FileName as it was.
    file_dialog_test::answerNext("/bilder/torte.png");
    file_dialog_test::answerNext("");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/bilder/torte.png");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/bilder/torte.png");

    // reset throws away an answer not yet used, so this Execute is a cancelled one again.
    file_dialog_test::answerNext("weg.bmp");
    file_dialog_test::reset();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog_test::shown().empty());
}

TEST_F(RxControlsTest, PictureDialogAnswerNeedsNoTestMode) {
    dialog_test::disable();
    file_dialog_test::answerNext("/bilder/brot.jpg");
    TOpenPictureDialog dialog;
    // The result is kept in a variable so that test mode is back on before anything is checked.
    const bool chosen = dialog.Execute();
    dialog_test::enable();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName, "/bilder/brot.jpg");
}

// QFileSystemModel's columns "Size" and "Date Modified".
constexpr int SizeColumn = 1, DateColumn = 3;

// The texts the item views hand their style to draw, by file name and column.
class DrawnTexts : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // item->text is the text as it is about to be drawn, so it shows the locale that was
        // applied. The row is identified by the file name in column 0, whichever column is being
        // drawn.
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && element == CE_ItemViewItem)
            texts[{item->index.siblingAtColumn(0).data().toString(), item->index.column()}] =
                item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const. A later drawing of the same cell replaces the earlier
    // text.
    mutable QMap<std::pair<QString, int>, QString> texts;
};

// Qt's file dialog keeps its state in the user's settings; a test keeps its own.
class OwnQtSettings {
public:
    OwnQtSettings() {
        // setPath affects only QSettings objects made afterwards, so this has to exist before the
        // dialog does.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    ~OwnQtSettings() {
        // Members are destroyed after this body, so the usual place is set again before the
        // temporary folder goes.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    QTemporaryDir dir;
};

// A picture of 1,023.98 KiB, modified 26.12.2024 21:30, in a folder of its own.
class DatedPicture {
public:
    DatedPicture() {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // These are 1,048,552 bytes or about 1023.977 KiB, 24 bytes short of a MiB, so the size
        // shown needs both a thousands separator and decimals.
        file.write(QByteArray(1024 * 1023 + 1000, 'x'));
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it.
    const QString path = folder.filePath("torte.png");
    const QDateTime modified{QDate(2024, 12, 26), QTime(21, 30)};
};

// The texts the detail view of the file dialog that openDialog runs draws for
// the picture's row, by column; the dialog is cancelled. In the program's
// regional settings; the tests run with LC_ALL=C.UTF-8.
QMap<int, QString> detailTextsOf(const DatedPicture& picture,
                                 const std::function<void()>& openDialog) {
    OwnQtSettings settings;
    // A default-constructed QLocale is the current default, kept here to be put back below.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DrawnTexts drawn;
    // openDialog blocks in the dialog's own event loop, so the inspection is a timer started
    // beforehand that fires inside that loop. Rejecting the dialog lets openDialog return.
    QTimer inspect, rescue;
    inspect.setSingleShot(true);
    QObject::connect(&inspect, &QTimer::timeout, [&] {
        auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Without a file dialog only this lambda ends; the rescue timer then closes whatever modal
        // window is open.
        ASSERT_NE(open, nullptr);
        auto* details = open->findChild<QTreeView*>("treeView");
        auto* files = open->findChild<QFileSystemModel*>();
        if (details && files) {
            open->setViewMode(QFileDialog::Detail);
            // The model reads file details in the background, and until they arrive the row would
            // be drawn without its proper date.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return files->lastModified(files->index(picture.path)) == picture.modified;
            }));
            // Only this view gets the recording style, and grab paints at once. A widget does not
            // own its style, so it is taken off again before drawn goes out of scope.
            details->setStyle(&drawn);
            details->viewport()->grab();
            details->setStyle(nullptr);
        }
        open->reject();
    });
    bool rescued = false;
    // Closes a dialog still open after 10 seconds, so that a failed inspection ends as a test
    // failure and not as a hang.
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    inspect.start(0);
    rescue.start(10000);
    openDialog();
    QLocale::setDefault(savedLocale);
    EXPECT_FALSE(rescued);
    QMap<int, QString> texts;
    // A cell that was not drawn gives an empty text here, which fails the later comparison.
    for (const int column : {SizeColumn, DateColumn})
        texts[column] = drawn.texts.value({"torte.png", column});
    return texts;
}

void expectGermanSizeAndDate(const QMap<int, QString>& texts) {
    EXPECT_EQ(texts.value(SizeColumn), "1.023,98 KiB");
    const QString date = texts.value(DateColumn);
    EXPECT_EQ(date, "26.12.24 21:30");
    // Looks for English short names such as "Dec", which would point to a date formatted outside
    // the German locale.
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(
            date.contains(QLocale(QLocale::English).monthName(month, QLocale::ShortFormat)))
            << date.toStdString();
}

TEST_F(RxControlsTest, PictureDialogShowsSizesAndDatesInTheProgramsLocale) {
    const DatedPicture picture;
    TOpenPictureDialog dialog;
    dialog.FileName = picture.path; // the dialog opens on its folder
    // Starts as true, so false at the end proves that Execute ran and was cancelled.
    bool chosen = true;
    const QMap<int, QString> texts = detailTextsOf(picture, [&] {
        // Test mode is off only while the dialog runs; with it on and no answer queued, Execute
        // returns false without the real dialog.
        dialog_test::disable();
        chosen = dialog.Execute();
        dialog_test::enable();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog.FileName, picture.path);
    expectGermanSizeAndDate(texts);
}

// As the print dialog's file chooser opens one.
TEST_F(RxControlsTest, AnyQtFileDialogShowsSizesAndDatesInTheProgramsLocale) {
    // getSaveFileName makes its QFileDialog itself, so the caller never gets hold of it; the
    // regional format has to be installed beforehand.
    installRegionalFileDialogs();
    const DatedPicture picture;
    const QMap<int, QString> texts = detailTextsOf(picture, [&] {
        QFileDialog::getSaveFileName(nullptr, QString(), picture.folder.path(), QString(), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    });
    expectGermanSizeAndDate(texts);
}

} // namespace
