/*
 * Runs the automatic backup behind a small window that shows source and target while files are
 * copied. Lesen checks the drive, settles the target folder, adds a subfolder for the day and
 * hands copyDataFiles a callback to Dir_lesen. The paths travel through the shared store state
 * rather than through parameters, so they must be set before the copying starts.
 */
#include "backup/AutomaticBackup.h"

#include "backup/BackupWindow.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PageControl.h"
#include "store/Store.h"

backup::TAutomaticBackup* AutomaticBackup = nullptr;

namespace backup {

QString lw;
int disk = 0;

namespace {

store::SharedState& S() {
    return store::state();
}

int noDrive(QChar) {
    return 3; // path not found: no drive letter names a folder here
}

// Until setDriveSearch installs another search, a backup folder on A: counts as having no disk and
// Lesen skips the copying.
DriveSearch driveSearch = noDrive;

// "A:\..." (or "a:\..."): the only backup folder the floppy test is for.
bool onDriveA(const QString& folder) {
    return folder.size() >= 2 && folder[0].toUpper() == u'A' && folder[1] == u':';
}

} // namespace

void setDriveSearch(DriveSearch search) {
    driveSearch = search ? std::move(search) : DriveSearch(noDrive);
}

TAutomaticBackup::TAutomaticBackup() {
    Name = "AutomaticBackup";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Automatische Datensicherung");
    SetClientSize(366, 174);
    buildControls([this] {
        SetTop(115);

        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alClient);
        Panel1->SetBevel(true);
        QWidget* panel = Panel1->clientWidget();

        Label1 = new TLabel(panel);
        Label1->AutoSize = false;
        Label1->Alignment = taCenter;
        Label1->SetBounds(8, 10, 350, 16);
        Label1->SetCaption("Die automatische Datensicherung wird ausgeführt.");
        Label2 = new TLabel(panel);
        Label2->SetCaption("Quellverzeichniss");
        Label2->SetLeft(16);
        Label2->SetTop(36);
        Edit1 = new TEdit(panel);
        Edit1->SetBounds(16, 52, 334, 21);
        Edit1->SetReadOnly(true);
        Label4 = new TLabel(panel);
        Label4->SetCaption("Zielverzeichnis");
        Label4->SetLeft(16);
        Label4->SetTop(82);
        Edit2 = new TEdit(panel);
        Edit2->SetBounds(16, 98, 334, 21);
        Edit2->SetReadOnly(true);
        Label3 = new TLabel(panel);
        Label3->SetCaption("Bitte warten . . .");
        Label3->SetLeft(16);
        Label3->SetTop(134);
        created();
    });
}

TAutomaticBackup::~TAutomaticBackup() {
    // Only the registered window clears the global pointer; destroying another instance leaves it
    // alone.
    if (::AutomaticBackup == this)
        ::AutomaticBackup = nullptr;
}

void TAutomaticBackup::Lesen(TObject* Sender) {
    // The edits and the panel used below are created in the lambda given to buildControls, so
    // building has to come first.
    ensureBuilt();
    auto& s = S();
    disk = 0;
    lw = s.option.lwpf.str().left(1).toUpper();
    // The order of the tests matters: DiskInDrive can show a message, so it must run only for a
    // folder on A:.
    if (onDriveA(s.option.lwpf) && !DiskInDrive(u'A', true))
        disk = 1;

    if (disk == 0 && s.option.Backup == 1) {
        // The copies of a run by hand use the same paths.
        if (copyRunning())
            throw Exception("Eine Datensicherung läuft bereits.");

        const auto& c = s.colorx;
        // Centres the window horizontally: on a screen 1920 wide, a width of 366 gives (1920 -
        // 366) / 2 = 777. The cast below drops a half pixel.
        s.sw = (Screen().Width - Width()) / 2.0;
        SetLeft(int(s.sw));
        Edit1->SetColor(c.listb);
        Edit1->SetFontColor(c.listb_font);
        Edit2->SetColor(c.listb);
        Edit2->SetFontColor(c.listb_font);
        Show();
        Panel1->SetColor(c.form_umr);

        s.backup = 0;
        // Without a usable backup folder the copies go to the default one,
        // never to the file system's root.
        s.nach = usableBackupFolder(s.option.lwpf) ? s.option.lwpf.str() : defaultBackupFolder();
        s.von = s.lpf;
        s.Tag_date = Date();

        QString target = s.nach;
        if (!target.endsWith(u'/'))
            target += u'/';
        s.nach = target;
        // The option takes over the folder actually used, with its closing slash, so the default
        // folder replaces an unusable entry in the shared state. The date part is added to nach
        // only afterwards; otherwise each run would nest its folder inside the previous one.
        s.option.lwpf = target;

        if (!ForceDirectories(s.option.lwpf)) {
            ShowMessage("Beim Anlegen von " + s.option.lwpf.str() + " ist ein Fehler aufgetreten!");
        } else {
            s.nach = s.nach.str() + dateFolderText(s.Tag_date) + u'/';
            if (!DirectoryExists(s.nach))
                CreateDir(s.nach);
            // CreateDir's result is not looked at; whether the folder exists now decides. A folder
            // left by an earlier run on the same day is therefore used again.
            if (DirectoryExists(s.nach)) {
                copyDataFiles([&] { Dir_lesen(Sender); });
            } else {
                MessageBeep(2);
                MessageDlg("Verzeichnis " + s.nach.str() +
                               " kann nicht erstellt werden. \n\nLesen Sie bitte die "
                               "Hilfedatei über Datensicherung.\n",
                           TMsgDlgType::mtInformation, mbOK);
            }
        }
    }
    Hide();
}

// The parameter hides the global lw, so the answer depends only on the letter passed in.
// Statusanzeige switches the messages and does not change the result.
bool TAutomaticBackup::DiskInDrive(QChar lw, bool Statusanzeige) {
    // No error box asks for a disk first: the search only reports a code.
    const QString drive(lw);
    const int code = driveSearch(lw);
    switch (code) {
    case 0:
        return true;
    // An empty disk is still a usable target, so these codes report a message but return true, and
    // Lesen carries on.
    case 2:
    case 18:
        if (Statusanzeige)
            ShowMessage("Diskette im Laufwerk " + drive + " ist leer !");
        return true;
    case 3:
    case 21:
        if (Statusanzeige)
            ShowMessage("Keine Diskette im Laufwerk " + drive);
        return false;
    default:
        if (Statusanzeige)
            ShowMessage("Diskette nicht formatiert!" + QString::number(code));
        return false;
    }
}

// Source, target and dat_end are read from the shared state at each call, so every call copies
// what they describe at that moment.
void TAutomaticBackup::Dir_lesen(TObject*) {
    auto& s = S();
    copyMatchingFiles(s.von, s.nach, s.dat_end.str(), Edit1, Edit2);
}

} // namespace backup
