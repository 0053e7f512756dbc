#pragma once
// Message dialogs. In a test the dialogs never block: the test queues the
// answers and reads what each dialog showed.

#include <QString>
#include <vector>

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
int MessageDlg(const QString& message, TMsgDlgType type, int buttons, int helpContext = 0);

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

// What one dialog showed.
struct ShownDialog {
    enum class Kind { MessageDlg, ShowMessage, MessageBox, ErrorBox } kind;
    QString text;
    QString caption;
    TMsgDlgType type = TMsgDlgType::mtCustom;
    int buttons = 0; // TMsgDlgBtn flags or MB_* flags
    int result = 0;
};

namespace dialog_test {
// Turns the test mode on: dialogs are recorded and answered, never shown.
void enable();
void disable();
bool enabled();
// The answer of the next dialog; without one, a dialog answers with its
// first button (OK or Yes).
void answerNext(int modalResult);
const std::vector<ShownDialog>& shown();
void clear();
} // namespace dialog_test

} // namespace platform
