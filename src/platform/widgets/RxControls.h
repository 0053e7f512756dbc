#pragma once
// The number and date fields of the entry, settings and search windows:
// a spin field whose text may be empty, a currency field, a calculator field
// and a date field with a calendar. Their Text is what the user sees; the
// windows read and write the text.

#include "platform/widgets/Controls.h"

class QLineEdit;
class QToolButton;

namespace platform {

// A line edit with two step buttons for whole numbers. The arrows step the
// value by Increment (within MinValue..MaxValue when MaxValue > MinValue,
// never below 0 unless MinValue is negative) and then run OnTopClick /
// OnBottomClick; OnChange runs on every change of the text, also one set by
// code. The user's typing and pasting leave digits only (a leading minus
// where MinValue is negative) or an empty text. A text set by code is shown
// as it is; stepping a text that is no number starts from 0.
class TRxSpinEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TRxSpinEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value);
    // The integer in the text, within the bounds; EConvertError when it is
    // none.
    int AsInteger() const;
    void SetValue(int value);
    int Increment = 1;
    int MinValue = 0;
    int MaxValue = 0; // MaxValue <= MinValue: no bounds
    TAlignment Alignment = taLeftJustify;
    void SetAlignment(TAlignment value);
    TNotifyEvent OnChange, OnTopClick, OnBottomClick;
    TKeyPressEvent OnKeyPress;
    // The user's arrow clicks (tests).
    void clickUp();
    void clickDown();
    QLineEdit* edit() const { return line; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);
    bool negativeAllowed() const;
    long long withinBounds(long long value) const;
    void holdTypedValueInBounds();
    void applyAlignment();
    QLineEdit* line;
    QToolButton *up, *down;
    int wheelRest = 0;       // wheel turns short of one step
    bool sendingKey = false; // a replaced character on its way into the editor
};

// An amount field: its text is a plain number in the regional format
// ("3,5"), empty for 0; typing accepts digits, the decimal mark and a minus.
// Without the focus it shows the amount in the money format ("3,50 €").
class TCurrencyEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value);
    // What the field shows without the focus: the money form of the amount;
    // an empty text, or one that is no number, as it stands.
    QString DisplayText() const;
    double Value() const;        // 0 for an empty text; EConvertError for a bad one
    void SetValue(double value); // FloatToStr; empty for 0
    TNotifyEvent OnChange;
    QLineEdit* edit() const { return line; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line;
};

// A number field with a calculator drop-down; the program never reads it.
// The user types and pastes numbers (with the regional decimal mark), the
// four operators and parentheses only. The calculator starts from the
// field's value, or from an unfinished expression as it stands.
class TRxCalcEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TRxCalcEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value);
    double Value() const;
    // Evaluates a calculator expression ("2+3*4" with the decimal comma);
    // EConvertError when it is none.
    static double evaluate(const QString& expression);
    QLineEdit* edit() const { return line; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCalculator();
    QLineEdit* line;
    QToolButton* button;
};

// A date field with the mask "dd.mm.yyyy" and a calendar drop-down. Any
// text set by code is shown as it is; the cleared field reads "  .  .    ".
// When the user leaves the field, a short day, month or year is completed
// ("3.4.26" becomes "03.04.2026"; no year: this year) and what is no date
// is refused with a notice, the field keeping the focus.
//
// A two-digit year falls in the hundred years that end ten years after
// today: in 2027, 00 to 37 are 2000 to 2037 and 38 to 99 are 1938 to 1999.
class TDateEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    static constexpr const char* BlankText = "  .  .    ";
    explicit TDateEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value);
    void Clear() { SetText(QString()); }
    TDateTime Date() const; // StrToDate of the text
    void SetDate(TDateTime value);
    TNotifyEvent OnChange;
    QLineEdit* edit() const { return line; }
    // The calendar's choice (tests).
    void chooseDate(const QDate& day);
    // Completes a short date, or refuses what is no date with the notice and
    // gives the field the focus. True when the field holds a whole date or
    // is empty. A window that stores the field calls it first.
    bool FinishInput();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCalendar();
    QLineEdit* line;
    QToolButton* button;
    bool refusing = false; // its notice is up
};

// The open-picture dialog. A test answers it instead of the user.
class TOpenPictureDialog {
public:
    QString FileName;
    QString Filter; // empty: every picture format the program reads
    QString InitialDir;
    // True when the user chose a file (FileName then holds it).
    bool Execute(QWidget* owner = nullptr);
};
namespace file_dialog_test {
// The next Execute returns true with this name (empty: the user cancels).
void answerNext(const QString& fileName);
void reset();
} // namespace file_dialog_test

} // namespace platform
