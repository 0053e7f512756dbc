#pragma once
// Message dialogs. In a test the dialogs never block: the test queues the
// answers and reads what each dialog showed.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QFont;

namespace platform {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets as flags.
enum TMsgDlgBtn {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64
};

// Modal results.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// A dialog with an icon of its type and German button captions ("Ja",
// "Nein", "OK", "Abbrechen"); returns the modal result of the button pressed.
// Its first button is the default one, which Return and Space press.
int MessageDlg(const QString& message, TMsgDlgType type, int buttons, int helpContext = 0);
// The same with the default button given: a question before erasing makes
// the button that keeps the data its default.
int MessageDlg(const QString& message, TMsgDlgType type, int buttons, int helpContext,
               TMsgDlgBtn defaultButton);

// The plain message box: the application title and OK.
void ShowMessage(const QString& message);

// The system message box with its own caption; flags as MB_* (icon, buttons).
constexpr int MB_OK = 0x0;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
int MessageBox(const QString& text, const QString& caption, int flags);

// The error box an escaped exception shows: application title, stop icon, OK.
void ShowErrorBox(const QString& message);

// The colour dialog: the colour it opens with and returns, and its 16
// custom colours. Colours are $00BBGGRR; -1 is an empty custom slot.
class TColorDialog {
public:
    static constexpr int32_t EmptySlot = -1;
    int32_t Color = 0;
    std::array<int32_t, 16> CustomColors;
    TColorDialog() { CustomColors.fill(EmptySlot); }
    // True when the user confirmed: Color and CustomColors hold the choice.
    // On cancel both stay as they were.
    bool Execute();
};

// The text a message box shows for a message. Qt's box wraps a text wider
// than 500 pixels at that width, breaking the lines a message lays out with
// its own line feeds and blanks; when every line fits the widest box the
// screen allows, its blanks become unbreakable and the box widens instead.
// A longer line is left to wrap. A carriage return ends a line too.
QString messageBoxText(const QString& message, const QFont& font, int screenWidth);

// What one dialog showed.
struct ShownDialog {
    enum class Kind { MessageDlg, ShowMessage, MessageBox, ErrorBox, ColorDialog } kind;
    QString text;
    QString caption;
    TMsgDlgType type = TMsgDlgType::mtCustom;
    int buttons = 0;       // TMsgDlgBtn flags or MB_* flags
    int defaultButton = 0; // the TMsgDlgBtn flag of the button that has the focus
    int result = 0;
    int32_t colour = 0; // a colour dialog: the colour it opened with
};

namespace dialog_test {
// Turns the test mode on: dialogs are recorded and answered, never shown.
void enable();
void disable();
bool enabled();
// The answer of the next dialog; without one, a dialog answers with its
// first button (OK or Yes).
void answerNext(int modalResult);
// The answer of the next colour dialog: the colour chosen (nullopt: the
// user cancels), and optionally one custom slot the user changed. Without
// one, a colour dialog is confirmed with the colour it opened with.
struct ColourAnswer {
    std::optional<int32_t> chosen;
    int customSlot = -1;
    int32_t customColour = 0;
};
void answerColourNext(ColourAnswer answer);
// Runs once while the next dialog is up, as the events of a modal dialog's
// loop run (queued timers, posted events).
void whileNextShown(std::function<void()> events);
const std::vector<ShownDialog>& shown();
void clear();
} // namespace dialog_test

} // namespace platform
