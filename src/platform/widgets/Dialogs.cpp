#include "platform/widgets/Dialogs.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Graphics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <deque>
#include <utility>

namespace platform {

namespace {

struct TestMode {
    bool enabled = false;
    std::deque<int> answers;
    std::deque<dialog_test::ColourAnswer> colourAnswers;
    std::vector<ShownDialog> shown;
    std::function<void()> whileShown;
};

TestMode& testMode() {
    static TestMode mode;
    return mode;
}

// One button of a dialog: its flag, caption, role and result.
struct ButtonKind {
    int flag;
    const char16_t* caption;
    QMessageBox::ButtonRole role;
    int result;
};

// In the order the dialog shows them.
constexpr ButtonKind buttonKinds[] = {
    {mbYes, u"Ja", QMessageBox::YesRole, mrYes},
    {mbNo, u"Nein", QMessageBox::NoRole, mrNo},
    {mbOK, u"OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, u"Abbrechen", QMessageBox::RejectRole, mrCancel},
    {mbAbort, u"Abbrechen", QMessageBox::RejectRole, mrAbort},
    {mbRetry, u"Wiederholen", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, u"Ignorieren", QMessageBox::AcceptRole, mrIgnore},
};

// The answer of a dialog nobody answers: Yes, else OK, else the first button.
int firstButtonResult(int buttons) {
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbOK)
        return mrOk;
    for (const ButtonKind& kind : buttonKinds)
        if (buttons & kind.flag)
            return kind.result;
    return mrOk;
}

QMessageBox::Icon iconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString captionOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warnung");
    case TMsgDlgType::mtError:
        return QStringLiteral("Fehler");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Bestätigen");
    case TMsgDlgType::mtCustom:
        break;
    }
    return Application()->Title;
}

// Room the box's icon and margins take beside its text.
constexpr int MessageBoxFrame = 100;

// The widest box Qt's message box grows to on a screen of this width.
int widestMessageBox(int screenWidth) {
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// Room the window manager takes beside the title: the window's icon and its
// buttons.
constexpr int titleBarExtras = 100;

// A box is as wide as its text needs; a short text ("Fehler") under a longer
// title would leave the title cut off in the title bar. The title bar's font
// is the window manager's: the bold application font stands in for it.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarExtras;
    // Over the first row, which it leaves as high as it is.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1,
                  grid->columnCount());
}

// The button the dialog shows first.
int firstButtonFlag(int buttons) {
    for (const ButtonKind& kind : buttonKinds)
        if (buttons & kind.flag)
            return kind.flag;
    return mbOK;
}

// The default button asked for when the dialog has it, else the first one.
int defaultButtonFlag(int buttons, int wanted) {
    return (buttons & wanted) ? wanted : firstButtonFlag(buttons);
}

// Shows one dialog, or in the test mode records it and answers it.
int present(ShownDialog::Kind kind, const QString& text, const QString& caption, TMsgDlgType type,
            int recordedButtons, int buttons, int defaultButton = 0) {
    const int defaultFlag = defaultButtonFlag(buttons, defaultButton);
    TestMode& mode = testMode();
    if (mode.enabled) {
        int result = firstButtonResult(buttons);
        if (!mode.answers.empty()) {
            result = mode.answers.front();
            mode.answers.pop_front();
        }
        mode.shown.push_back(
            ShownDialog{kind, text, caption, type, recordedButtons, defaultFlag, result});
        if (auto events = std::exchange(mode.whileShown, nullptr))
            events();
        return result;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return firstButtonResult(buttons);

    QMessageBox box(iconOf(type), caption, QString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setText(messageBoxText(text, box.font(), box.screen()->availableGeometry().width()));
    std::vector<std::pair<QAbstractButton*, int>> results;
    QAbstractButton* escape = nullptr;
    QPushButton* defaultOne = nullptr;
    for (const ButtonKind& kindOfButton : buttonKinds) {
        if (!(buttons & kindOfButton.flag))
            continue;
        QPushButton* button =
            box.addButton(QString::fromUtf16(kindOfButton.caption), kindOfButton.role);
        results.emplace_back(button, kindOfButton.result);
        if (kindOfButton.flag == mbCancel || kindOfButton.flag == mbAbort ||
            (kindOfButton.flag == mbNo && !escape))
            escape = button;
        if (kindOfButton.flag == defaultFlag)
            defaultOne = button;
    }
    if (results.empty()) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        results.emplace_back(ok, mrOk);
    }
    // The default button also takes the focus, so Return and Space press it.
    box.setDefaultButton(defaultOne ? defaultOne
                                    : static_cast<QPushButton*>(results.front().first));
    box.setEscapeButton(escape ? escape : (results.size() == 1 ? results.front().first : nullptr));
    makeRoomForTitle(box);
    EventLoopScope loop;
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return mrCancel;
}

TMsgDlgType typeOfBoxFlags(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        return TMsgDlgType::mtError;
    case MB_ICONQUESTION:
        return TMsgDlgType::mtConfirmation;
    case MB_ICONWARNING:
        return TMsgDlgType::mtWarning;
    case MB_ICONINFORMATION:
        return TMsgDlgType::mtInformation;
    default:
        return TMsgDlgType::mtCustom;
    }
}

// The buttons of the MB_* button sets.
int buttonsOfBoxFlags(int flags) {
    switch (flags & 0x0F) {
    case 1: // MB_OKCANCEL
        return mbOK | mbCancel;
    case 2: // MB_ABORTRETRYIGNORE
        return mbAbort | mbRetry | mbIgnore;
    case 3: // MB_YESNOCANCEL
        return mbYes | mbNo | mbCancel;
    case MB_YESNO:
        return mbYes | mbNo;
    case 5: // MB_RETRYCANCEL
        return mbRetry | mbCancel;
    default:
        return mbOK;
    }
}

// Qt's dialog knows no empty slot: an empty one shows white, and a slot the
// user left alone keeps what it held.
bool runQtColourDialog(TColorDialog& dialog) {
    const QColor white(Qt::white);
    for (int i = 0; i < 16; ++i) {
        const int32_t slot = dialog.CustomColors[i];
        QColorDialog::setCustomColor(i, slot == TColorDialog::EmptySlot ? white : toQColor(slot));
    }
    QColorDialog box(toQColor(dialog.Color), QApplication::activeWindow());
    EventLoopScope loop;
    if (box.exec() != QDialog::Accepted)
        return false;
    dialog.Color = fromQColor(box.selectedColor());
    for (int i = 0; i < 16; ++i) {
        const int32_t before = dialog.CustomColors[i];
        const QColor shown = before == TColorDialog::EmptySlot ? white : toQColor(before);
        if (QColorDialog::customColor(i) != shown)
            dialog.CustomColors[i] = fromQColor(QColorDialog::customColor(i));
    }
    return true;
}

bool answerColourDialog(TColorDialog& dialog) {
    TestMode& mode = testMode();
    dialog_test::ColourAnswer answer{dialog.Color};
    if (!mode.colourAnswers.empty()) {
        answer = mode.colourAnswers.front();
        mode.colourAnswers.pop_front();
    }
    const bool confirmed = answer.chosen.has_value();
    ShownDialog shownDialog{
        ShownDialog::Kind::ColorDialog, {}, {}, TMsgDlgType::mtCustom, mbOK | mbCancel, mbOK,
        confirmed ? mrOk : mrCancel};
    shownDialog.colour = dialog.Color;
    mode.shown.push_back(shownDialog);
    if (!confirmed)
        return false;
    dialog.Color = *answer.chosen;
    if (answer.customSlot >= 0 && answer.customSlot < 16)
        dialog.CustomColors[answer.customSlot] = answer.customColour;
    return true;
}

} // namespace

bool TColorDialog::Execute() {
    if (testMode().enabled)
        return answerColourDialog(*this);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    return runQtColourDialog(*this);
}

QString messageBoxText(const QString& message, const QFont& font, int screenWidth) {
    const int room = widestMessageBox(screenWidth) - MessageBoxFrame;
    const QFontMetrics metrics(font);
    // A carriage return, alone or before a line feed, ends a line of a
    // message as it does in the messages the windows were written with.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    const bool fits = std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        return metrics.horizontalAdvance(line) <= room;
    });
    if (!fits)
        return text;
    text.replace(u' ', QChar(0x00A0));
    return text;
}

int MessageDlg(const QString& message, TMsgDlgType type, int buttons, int helpContext) {
    (void)helpContext; // the dialogs have no help button
    return present(ShownDialog::Kind::MessageDlg, message, captionOf(type), type, buttons, buttons);
}

int MessageDlg(const QString& message, TMsgDlgType type, int buttons, int helpContext,
               TMsgDlgBtn defaultButton) {
    (void)helpContext;
    return present(ShownDialog::Kind::MessageDlg, message, captionOf(type), type, buttons, buttons,
                   defaultButton);
}

void ShowMessage(const QString& message) {
    present(ShownDialog::Kind::ShowMessage, message, Application()->Title, TMsgDlgType::mtCustom,
            mbOK, mbOK);
}

int MessageBox(const QString& text, const QString& caption, int flags) {
    // The IDOK.. IDNO results have the values of the modal results.
    return present(ShownDialog::Kind::MessageBox, text, caption, typeOfBoxFlags(flags), flags,
                   buttonsOfBoxFlags(flags));
}

void ShowErrorBox(const QString& message) {
    present(ShownDialog::Kind::ErrorBox, message, Application()->Title, TMsgDlgType::mtError, mbOK,
            mbOK);
}

namespace dialog_test {

void enable() {
    testMode().enabled = true;
}

void disable() {
    testMode().enabled = false;
    testMode().answers.clear();
    testMode().colourAnswers.clear();
}

bool enabled() {
    return testMode().enabled;
}

void answerNext(int modalResult) {
    testMode().answers.push_back(modalResult);
}

void whileNextShown(std::function<void()> events) {
    testMode().whileShown = std::move(events);
}

void answerColourNext(ColourAnswer answer) {
    testMode().colourAnswers.push_back(answer);
}

const std::vector<ShownDialog>& shown() {
    return testMode().shown;
}

void clear() {
    testMode().shown.clear();
    testMode().whileShown = nullptr;
    testMode().answers.clear();
    testMode().colourAnswers.clear();
}

} // namespace dialog_test

} // namespace platform
