/*
 * Copies the data files from the program folder into a backup folder and chosen ones back, both
 * from one window with two pages. The openers set the mode in the shared state (backup is 0 for a
 * backup, 1 for a restore), and the handlers read it to pick their branch. A backup goes through
 * copyDataFiles() and copyMatchingFiles(), a restore through the marked entries of the file list;
 * both put their paths into Dateivon and Zieldatei and call KopiereDatei(). Both loops let
 * messages through between files, so they hold a CopyRunGuard, and whatever could start a run,
 * switch the page or close the window asks copyRunning() first.
 */
#include "backup/BackupWindow.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "store/ColourFile.h"
#include "store/MainWindowRefresh.h"
#include "store/OverwriteJournal.h"
#include "store/Records.h"
#include "store/SettingsFiles.h"
#include "ui/ButtonRow.h"
#include "ui/FormParts.h"

#include <QDir>
#include <QFileInfo>

// Belongs together with back in the shared state: heldInstance() sets both, release() and the
// destructor clear both. Changing one alone makes heldInstance() build a second window.
backup::TBackupWindow* BackupWindow = nullptr;

namespace backup {

using ui::makeEdit;
using ui::makeLabel;

// KopiereDatei() takes its paths from here and not from parameters, so both must be set before
// each call. There is one pair for all runs, a further reason why two runs must not overlap.
QString Dateivon, Zieldatei;
// While this is 0, a backup run stores its target a second time once the folder could be created,
// then with the trailing slash.
int gesp = 0;

namespace {

store::SharedState& S() {
    return store::state();
}

// Narrower than backupPatterns(): *.kat, *.rub, *.Drk and *.Ekl files are backed up but not
// offered in the restore list.
const QString restoreMask = QStringLiteral("*.kul;*.opt;*.frb;*.sti;");

// A counter and not a flag, so that the end of an inner guard does not report an outer run as
// finished.
int runningCopies = 0;

// Paths are built by plain joining, folder + name, so the slash must be there exactly once: "/a"
// and "/a/" both give "/a/". An empty text gives "/".
QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The folder part of a path, without its trailing "/" (the root stays "/").
QString folderPart(const QString& path) {
    // "/home/u/a.kul" gives "/home/u", "/a.kul" gives "/", and "a.kul" gives an empty text, which
    // isProgramFolder() answers with false.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool isProgramFolder(const QString& folder) {
    if (folder.isEmpty() || !folder.startsWith(u'/'))
        return false;
    const QString programFolder = S().lpf;
    // The canonical path resolves links and "..", so the program folder is recognised under
    // another spelling too. Qt returns an empty canonical path for a missing entry, and two
    // missing folders would then look equal; hence both must exist.
    const QFileInfo a(platform::resolveCase(folder)), b(programFolder);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    // With one of the folders missing only the text can be compared, after cleaning: "/a/b/../c/"
    // equals "/a/c".
    return QDir::cleanPath(folder) == QDir::cleanPath(programFolder);
}

// Cleaning first catches spellings such as "/a/..", which also name the root.
bool isRootFolder(const QString& folder) {
    return folder.startsWith(u'/') && QDir::cleanPath(folder) == QStringLiteral("/");
}

// An unusable candidate is refused: the previous backup folder stays, or the
// default when that is unusable too.
void takeBackupFolder(const QString& candidate) {
    auto& option = S().option;
    // This changes only the option in memory; a caller that wants the choice kept calls
    // store::opt_speichern() afterwards.
    if (usableBackupFolder(candidate)) {
        option.lwpf = candidate;
        return;
    }
    if (!usableBackupFolder(option.lwpf))
        option.lwpf = defaultBackupFolder();
}

// The folder a run by hand copies into: the typed one, the default for an
// empty field, the backup folder for a typed one that is unusable.
QString backupRunTarget(const QString& typed) {
    // An empty field means the default here, while takeBackupFolder() keeps the previous folder
    // for it. With "/b" stored and nothing typed, the run therefore goes to the default folder and
    // not to "/b".
    if (typed.isEmpty())
        return defaultBackupFolder();
    return usableBackupFolder(typed) ? typed : S().option.lwpf.str();
}

// The buttons all start at left 0; FormCreate() hands them to ui::placeButtonRow() with half the
// window width.
TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 7, 100, 30);
    return button;
}

// Colours of both openers.
void applyColours(TBackupWindow* w) {
    const auto& c = S().colorx;
    w->SetColor(c.form_umr);
    w->Panel1->SetColor(c.D_bs_fa);
    w->Panel2->SetColor(c.listb);
    w->Panel2->SetFontColor(c.listb_font);
    for (TControl* control : std::initializer_list<TControl*>{
             w->Edit1, w->Edit2, w->FileListBox1, w->DirectoryListBox1, w->DriveComboBox1}) {
        control->SetColor(c.listb);
        control->SetFontColor(c.listb_font);
    }
}

// Reads the settings files that a restore put back into the program folder,
// so that later saves write them and not the values held before.
void readRestoredSettings(const QStringList& restored) {
    // Failed restores call this too, with the files copied up to then: those have already replaced
    // their originals, and the values in memory would overwrite them at the next save.
    auto& s = S();
    auto restoredFile = [&](const QString& name) {
        // The names come from the folder listing, so "KULMET.OPT" has to count as "Kulmet.opt".
        return restored.contains(name, Qt::CaseInsensitive);
    };
    if (restoredFile("Kulmet.opt")) {
        // The restore page's choice of backup folder outlives the read.
        const QString backupFolder = s.option.lwpf;
        store::opt_lesen();
        s.option.lwpf = backupFolder;
    }
    if (restoredFile("farben.frb"))
        store::farben_lesen();
    if (restoredFile("Stammdaten.sti"))
        store::stamminh_lesen();
}

// Reuses the open window, so switching between backup and restore keeps one instance. A new one is
// built after release() or the destructor has cleared the pointer and back.
TBackupWindow* heldInstance() {
    auto& s = S();
    if (s.back == 0 || !::BackupWindow)
        ::BackupWindow = new TBackupWindow();
    s.back = 1;
    return ::BackupWindow;
}

void hideMainDataPanel() {
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(true);
}

} // namespace

// A type of its own lets restoreRun() tell this refusal from a real copy error and ask for another
// file; backupRun() passes it on like any other error.
ESameFileCopy::ESameFileCopy(const QString& fileName)
    : platform::Exception(QStringLiteral("Die Datei „%1“ kann nicht auf sich selbst kopiert "
                                         "werden: Quelle und Ziel sind dieselbe Datei.")
                              .arg(fileName)) {}

QString defaultBackupFolder() {
    return store::defaultBackupFolder();
}

// The folder need not exist yet, since backupRun() creates it. A folder below the program folder
// is accepted; only the program folder itself is refused.
bool usableBackupFolder(const QString& folder) {
    // The program folder is the source of every backup; the root would
    // scatter the data files over the file system.
    return !folder.isEmpty() && !isRootFolder(folder) && !isProgramFolder(folder);
}

// Day and month are padded to two digits and the year to four: 5 March 2024 gives "05_03_2024".
QString dateFolderText(TDateTime day) {
    Word year, month, dayOfMonth;
    platform::DecodeDate(day, year, month, dayOfMonth);
    return QStringLiteral("%1_%2_%3")
        .arg(dayOfMonth, 2, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(year, 4, 10, QChar(u'0'));
}

const QStringList& backupPatterns() {
    static const QStringList patterns{"*.kul", "*.kat", "*.rub", "*.Sti",
                                      "*.Opt", "*.Frb", "*.Drk", "*.Ekl"};
    return patterns;
}

bool copyRunning() {
    return runningCopies > 0;
}

// The count is tied to a scope so that an exception out of a copy lowers it as well. A count left
// above 0 would block every later run and keep the window from closing.
CopyRunGuard::CopyRunGuard() {
    ++runningCopies;
}

CopyRunGuard::~CopyRunGuard() {
    --runningCopies;
}

void copyDataFiles(const std::function<void()>& copyPattern) {
    auto& s = S();
    CopyRunGuard running;
    // Cleared once per run and not per pattern: when beenden is set during "*.kul",
    // copyMatchingFiles() finds it set for the seven patterns that follow and copies nothing more.
    s.beenden = 0;
    for (const QString& pattern : backupPatterns()) {
        // The callback takes no argument; it reads the current pattern from dat_end.
        s.dat_end = pattern;
        copyPattern();
    }
}

void copyMatchingFiles(const QString& from, const QString& to, const QString& pattern,
                       TEdit* sourceField, TEdit* targetField) {
    auto& s = S();
    // A pattern without a match gives a Result other than 0, so the loop is not entered and the
    // run goes on with the next pattern.
    s.Result = platform::FindFirst(from + pattern, platform::faAnyFile, s.SearchRec);
    // Ends the search on every way out, also when KopiereDatei() throws. A local class cannot use
    // the local reference s, so it asks S() again.
    struct Close {
        ~Close() { platform::FindClose(S().SearchRec); }
    } closeScan;
    // Result and SearchRec are shared state and live across ProcessMessages(); another search
    // started there on the same record would derail this loop.
    for (; s.Result == 0 && s.beenden == 0; s.Result = platform::FindNext(s.SearchRec)) {
        // The continue still runs FindNext() in the loop head, so a skipped folder does not stall
        // the search.
        if (s.SearchRec.Attr & platform::faDirectory)
            continue; // a folder named like a data file
        s.dateiname = s.SearchRec.Name;
        Dateivon = from + s.dateiname;
        Zieldatei = to + s.dateiname;
        sourceField->SetText(Dateivon);
        targetField->SetText(Zieldatei);
        // Lets the two fields repaint and clicks take effect. beenden is tested only in the loop
        // head: set while the third file is shown, it still lets that file be copied and stops
        // before the fourth.
        Application()->ProcessMessages();
        TBackupWindow::KopiereDatei(nullptr);
    }
}

// ---------------------------------------------------------------- layout

TBackupWindow::TBackupWindow() {
    Name = "BackupWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetClientSize(496, 373);
    SetCaption("Kulmet-Vantor Datensicherung");

    Panel1 = new TPanel(clientWidget());
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(45);
    Button1 = makeButton(Panel1->clientWidget(), "Daten sichern >>");
    Button2 = makeButton(Panel1->clientWidget(), "Beenden");
    Button3 = makeButton(Panel1->clientWidget(), "Hilfe ?");

    Panel2 = new TPanel(clientWidget());
    Panel2->SetAlign(alClient);
    PageControl1 = new TPageControl(Panel2->clientWidget());
    PageControl1->SetAlign(alClient);
    TabSheet1 = PageControl1->AddPage("Datensicherung");
    TabSheet2 = PageControl1->AddPage("Datenwiederherstellung");
    TabSheet1->SetColor(clMoneyGreen);
    TabSheet2->SetColor(clMoneyGreen);

    constexpr int left = 8, fullWidth = 472;

    QWidget* page = TabSheet1->clientWidget();
    Label2 = makeLabel(page, "Bitte wählen Sie bei Bedarf ein neues Zielverzeichnis:", left, 8);
    DriveComboBox1 = new TDriveComboBox(page);
    DriveComboBox1->SetBounds(left, 26, fullWidth, 21);
    DirectoryListBox1 = new TDirectoryListBox(page);
    DirectoryListBox1->SetBounds(left, 52, fullWidth, 96);
    DriveComboBox1->DirList = DirectoryListBox1;
    CheckBox1 = new TCheckBox(page);
    CheckBox1->SetCaption("Automatische Datensicherung nach Programmende.");
    CheckBox1->SetBounds(left, 158, 300, 17);
    Button4 = new TButton(page);
    Button4->SetCaption("Datum anfügen");
    Button4->SetBounds(380, 154, 100, 25);
    Label3 = makeLabel(page, "Kopiere Dateien von Quellverzeichnis:", left, 188);
    Edit1 = makeEdit(page, left, 204, fullWidth);
    // The source of a backup is the program folder set by openForBackup(); only the target can be
    // typed.
    Edit1->SetReadOnly(true);
    Label4 = makeLabel(page, "Kopiere Dateien nach Zielverzeichnis:", left, 232);
    Edit2 = makeEdit(page, left, 248, fullWidth);

    page = TabSheet2->clientWidget();
    // Left empty here; openForRestore() fills in the text.
    Label1 = makeLabel(page, QString(), left, 8);
    DriveComboBox2 = new TDriveComboBox(page);
    DriveComboBox2->SetBounds(left, 26, 184, 21);
    DirectoryListBox2 = new TDirectoryListBox(page);
    DirectoryListBox2->SetBounds(left, 52, 184, 117);
    FileListBox1 = new TFileListBox(page);
    FileListBox1->SetBounds(200, 26, 280, 143);
    // restoreRun() copies every selected entry, so several files can be restored in one go.
    FileListBox1->MultiSelect = true;
    Label5 = makeLabel(page, "Kopiere Dateien von Backup Verzeichnis:", left, 180);
    Edit3 = makeEdit(page, left, 196, fullWidth);
    Edit3->SetReadOnly(true);
    Label6 = makeLabel(page, "Kopiere Dateien nach Zielverzeichnis:", left, 224);
    Edit4 = makeEdit(page, left, 240, fullWidth);

    // The pages from the top, the bottom row last.
    TabOrder = {PageControl1, DriveComboBox1, DirectoryListBox1, CheckBox1,         Button4,
                Edit1,        Edit2,          DriveComboBox2,    DirectoryListBox2, FileListBox1,
                Edit3,        Edit4,          Button1,           Button2,           Button3};

    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    DriveComboBox1->OnChange = [this](TObject* s) { DriveComboBox1Change(s); };
    DriveComboBox2->OnChange = [this](TObject* s) { DriveComboBox2Change(s); };
    DirectoryListBox1->OnClick = [this](TObject* s) { DirectoryListBox1Click(s); };
    DirectoryListBox2->OnClick = [this](TObject* s) { DirectoryListBox2Click(s); };
    DirectoryListBox2->OnChange = [this](TObject* s) { DirectoryListBox2Change(s); };
    FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
    created();
}

TBackupWindow::~TBackupWindow() {
    // release() deletes the window later, and a new one may be held by then. Without this test the
    // old window's end would clear the pointer and back of the new one.
    if (::BackupWindow == this) {
        ::BackupWindow = nullptr;
        S().back = 0;
    }
}

// Centres the window and moves it 50 down: a window of 500 by 400 on a screen of 1920 by 1080 gets
// left 710 and top 340 + 50 = 390. breit is half the width, here 250.
void TBackupWindow::FormCreate(TObject*) {
    auto& s = S();
    const TScreen& screen = Screen();
    s.sw = (screen.Width - Width()) / 2.0;
    s.sh = (screen.Height - Height()) / 2.0 + 50;
    SetLeft(int(s.sw));
    SetTop(int(s.sh));
    s.breit = Width() / 2.0;
    ui::placeButtonRow(s.breit, Button1, Button2, Button3);
}

// A running copy writes each file's paths into fields of the window, so the window has to outlive
// the run.
void TBackupWindow::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = !copyRunning();
}

// Called from the window's own button handlers, which are still running; deleteLater() therefore
// leaves the destruction to the event loop. The pointer and back are cleared at once, so an opener
// called before that builds a new window.
void TBackupWindow::release() {
    Close();
    if (::BackupWindow == this) {
        ::BackupWindow = nullptr;
        S().back = 0;
    }
    deleteLater();
}

// ---------------------------------------------------------------- openers

void openForBackup() {
    if (copyRunning())
        return;
    auto& s = S();
    hideMainDataPanel();
    SetBusyCursor(true);
    // Set before any control is touched, because the handlers read the mode; with a 1 left from a
    // restore they would take the restore branch.
    s.backup = 0;
    TBackupWindow* w = heldInstance();
    // Replaces the options in memory with the stored ones, so the folder check and the check box
    // below work on what was last saved.
    store::opt_lesen();
    // Drops the mark of an earlier click in the restore list, so a restore after this needs a new
    // click there.
    s.markiert = 0;
    w->PageControl1->SetActivePage(w->TabSheet1);
    s.von = s.lpf;
    if (!usableBackupFolder(s.option.lwpf))
        s.option.lwpf = defaultBackupFolder();
    s.nach = s.option.lwpf.str();
    w->SetCaption("Kulmet-Vantor Datensicherung");
    applyColours(w);
    w->Edit1->SetText(s.von);
    w->Edit2->SetText(s.nach);
    w->Edit1->SetReadOnly(true);
    w->Edit2->SetReadOnly(false);
    // Makes the next drive change count as the first one since opening, which
    // DriveComboBox1Change() treats differently.
    s.clicke = 0;
    w->Button4->SetEnabled(true);
    w->Button1->SetCaption("Daten sichern >>");
    w->Button1->SetEnabled(true);
    w->DirectoryListBox1->SetDirectory(s.lpf);
    // Any value other than 0 and 1 leaves the box as it stands.
    if (s.option.Backup == 1)
        w->CheckBox1->SetChecked(true);
    else if (s.option.Backup == 0)
        w->CheckBox1->SetChecked(false);
    w->Show();
    w->PageControl1->SetActivePage(w->TabSheet1);
    SetBusyCursor(false);
}

void openForRestore() {
    if (copyRunning())
        return;
    auto& s = S();
    hideMainDataPanel();
    SetBusyCursor(true);
    s.backup = 1;
    // With backbox at 0, CheckBox1Click() does not save, so setting the box below cannot write the
    // options file.
    s.backbox = 0;
    TBackupWindow* w = heldInstance();
    s.backup = 1;
    s.von = s.option.lwpf.str();
    w->Edit3->SetText(s.von);
    w->PageControl1->SetActivePage(w->TabSheet2);
    if (s.option.Backup == 1)
        w->CheckBox1->SetChecked(true);
    else if (s.option.Backup == 0)
        w->CheckBox1->SetChecked(false);
    applyColours(w);
    w->SetCaption("Kulmet-Vantor Datenwiederherstellung");
    w->Button1->SetCaption("Wiederherstellen");
    s.nach = s.lpf;
    w->Label1->SetCaption("Wählen Sie bei Bedarf ein anderes Quellverzeichnis.");
    w->Label5->SetFontColor(clBlack);
    w->Label6->SetFontColor(clBlack);
    s.clicke = 0;
    if (platform::DirectoryExists(s.von)) {
        // A folder that exists but cannot be read is reported, and the window still opens, so that
        // another source can be chosen.
        try {
            w->DirectoryListBox2->SetDirectory(s.von);
        } catch (const platform::EInOutError&) {
            MessageDlg("    Datei-Ein/Ausgabe-Fehler \n Legen Sie bitte eine Diskette ein.\n",
                       TMsgDlgType::mtError, mbOK);
        }
    } else {
        // Without its source folder the list offers nothing: not the files
        // of whatever folder it showed before.
        w->FileListBox1->SetDirectory(QString());
    }
    w->Show();
    w->FileListBox1->SetVisible(true);
    w->FileListBox1->SetEnabled(true);
    w->Button1->SetEnabled(true);
    w->FileListBox1->SetMask(restoreMask);
    SetBusyCursor(false);
}

// ---------------------------------------------------------------- handlers

void TBackupWindow::Button1Click(TObject*) {
    // Needed besides disabling the button: restoreRun() leaves Button1 enabled while it copies,
    // and a second click would arrive through its ProcessMessages().
    if (copyRunning())
        return;
    if (S().backup == 1)
        restoreRun();
    else
        backupRun();
}

// Settles the target, saves it, creates the folder and copies. On success the window is released;
// on an error it stays open with its fields put back.
void TBackupWindow::backupRun() {
    auto& s = S();
    takeBackupFolder(Edit2->Text());
    // Comes after takeBackupFolder(), which has made sure of a fallback: an unusable typed folder
    // is replaced by the backup folder just settled.
    Edit2->SetText(backupRunTarget(Edit2->Text()));
    s.nach = Edit2->Text();
    store::opt_speichern();

    // During the run Edit2 shows the target path of each file, so the folder is kept here to be
    // put back after an error.
    const QString typedTarget = Edit2->Text();
    SetBusyCursor(true);
    s.nach = withSlash(ShortString<250>(typedTarget).str());
    if (!platform::ForceDirectories(s.nach)) {
        ShowMessage("Beim Anlegen von " + s.nach.str() + " ist ein Fehler aufgetreten!");
    } else {
        s.von = withSlash(s.von);
        s.nach = withSlash(s.nach);
        if (gesp == 0) {
            takeBackupFolder(s.nach);
            store::opt_speichern();
        }
    }
    Button1->SetEnabled(false);

    try {
        // Local copies fix the folders of this run, whatever a handler does to von and nach while
        // messages are let through.
        const QString from = s.von, to = s.nach;
        copyDataFiles([&] { copyMatchingFiles(from, to, s.dat_end.str(), Edit1, Edit2); });
    } catch (...) {
        // The window stays usable: the fields show the run's folders again.
        Edit1->SetText(s.von);
        Edit2->SetText(typedTarget);
        SetBusyCursor(false);
        Button1->SetEnabled(true);
        // Skips release() and store::Copy1(), so the window stays open for another try.
        throw;
    }

    SetBusyCursor(false);
    Button1->SetEnabled(true);
    // Nothing after this may rely on the window being held: the global pointer is already cleared
    // and the deletion is pending.
    release();
    store::Copy1();
}

// Copies the selected files one by one, then has restored settings read again. The source folder
// is derived from the path in Edit3, the target from Edit4.
void TBackupWindow::restoreRun() {
    auto& s = S();
    if (s.markiert != 1) {
        MessageDlg(
            "  Markieren Sie bitte mit der Maus die Datei,     \n      die wieder hergestellt "
            "werden soll.         \n",
            TMsgDlgType::mtInformation, mbOK);
        return;
    }
    Label5->SetCaption("Kopiere Dateien von:");
    Label6->SetCaption("Kopiere Dateien nach:");
    gesp = 1;
    s.nach = withSlash(ShortString<250>(Edit4->Text()).str());
    s.von = folderPart(Edit3->Text());
    // The parent of the source becomes the backup folder, so a dated folder leads back to the one
    // above it: with "/b/05_03_2024/a.kul" in Edit3, von is "/b/05_03_2024" and the option becomes
    // "/b". This must precede withSlash(), since folderPart("/b/05_03_2024/") would only strip the
    // slash.
    takeBackupFolder(folderPart(s.von));
    s.von = withSlash(s.von);

    SetBusyCursor(true);
    QStringList restored;
    // During the run the fields show the paths being copied. Afterwards they go back to the list's
    // current file, because the next run takes its source folder from Edit3.
    auto showCursorEntry = [&] {
        Edit3->SetText(FileListBox1->FileName());
        Edit4->SetText(s.lpf);
    };
    try {
        // Declared inside the try block, so the run has ended before a catch block or the closing
        // message opens a dialog.
        CopyRunGuard running;
        const QString from = s.von, to = s.nach;
        for (int i = 0; i < FileListBox1->Count(); ++i) {
            if (!FileListBox1->Selected(i))
                continue;
            s.dateiname = FileListBox1->Items(i);
            Dateivon = from + s.dateiname;
            Zieldatei = to + s.dateiname;
            Edit3->SetText(from + s.dateiname);
            Edit4->SetText(to + s.dateiname);
            Application()->ProcessMessages();
            KopiereDatei(this);
            // Reached only when KopiereDatei() returned, so a file that failed is not read as
            // restored.
            restored << s.dateiname;
        }
    } catch (const ESameFileCopy& refused) {
        // Nothing of that file was written; the user chooses again.
        readRestoredSettings(restored);
        showCursorEntry();
        SetBusyCursor(false);
        Button1->SetEnabled(true);
        MessageDlg(refused.Message + " Wählen Sie bitte die Datei in einem Sicherungsordner.",
                   TMsgDlgType::mtInformation, mbOK);
        return;
    } catch (...) {
        readRestoredSettings(restored);
        showCursorEntry();
        SetBusyCursor(false);
        Button1->SetEnabled(true);
        throw;
    }
    readRestoredSettings(restored);

    showCursorEntry();
    MessageDlg("   Der Kopiervorgang wurde erfolgreich abgeschlossen.  \n     Falls Sie eine "
               "weitere Datei kopieren möchten,    \n         treffen Sie bitte eine neue "
               "Auswahl.          \n",
               TMsgDlgType::mtInformation, mbOK);
    SetBusyCursor(false);
    // The next run needs a new choice in the list: the focus goes there, not
    // on to "Beenden".
    const bool focusOnStart = Button1->Focused();
    // Qt moves the focus on when a focused widget is disabled, so the focus had to be asked for
    // first. A click in the file list enables the button again.
    Button1->SetEnabled(false);
    if (focusOnStart)
        FileListBox1->SetFocus();
}

// Settles the backup folder, saves the options and lets the window go. In backup mode the folder
// comes from the target field, with the default for an empty one.
void TBackupWindow::Button2Click(TObject*) {
    if (copyRunning())
        return;
    auto& s = S();
    if (s.backup == 1) {
        gesp = 1;
        // The stored folder is its own candidate here: a usable one stays, an unusable one gives
        // way to the default.
        takeBackupFolder(s.option.lwpf);
    } else if (!Edit2->Text().isEmpty()) {
        takeBackupFolder(Edit2->Text());
    } else {
        s.option.lwpf = defaultBackupFolder();
        Edit2->SetText(defaultBackupFolder());
    }
    store::opt_speichern();
    release();
    SetBusyCursor(false);
    store::Copy1();
}

void TBackupWindow::Button3Click(TObject*) {
    Application()->HelpContext(S().backup == 1 ? 900 : 850);
}

// Only changes the text: "/b" becomes "/b/05_03_2024" on 5 March 2024. The folder itself is
// created when the backup runs.
void TBackupWindow::Button4Click(TObject*) {
    auto& s = S();
    s.Tag_date = platform::Date();
    store::opt_speichern();
    gesp = 1;
    // With no target yet, the date goes below the default backup folder.
    QString target = Edit2->Text();
    if (target.isEmpty())
        target = defaultBackupFolder();
    Edit2->SetText(withSlash(target) + dateFolderText(s.Tag_date));
}

void TBackupWindow::CheckBox1Click(TObject*) {
    auto& s = S();
    if (CheckBox1->Checked()) {
        s.option.Backup = 1;
        // The target field belongs to the backup page; the restore opener
        // only sets the box and leaves the backup folder alone.
        if (s.backup == 0) {
            takeBackupFolder(Edit2->Text());
            Button1->SetEnabled(true);
            // takeBackupFolder() keeps the old folder for an empty text; here the default replaces
            // it, so that field and option agree.
            if (Edit2->Text().isEmpty()) {
                s.option.lwpf = defaultBackupFolder();
                Edit2->SetText(defaultBackupFolder());
                Button1->SetEnabled(true);
            }
        }
    } else {
        s.option.Backup = 0;
    }
    // Before a drive box has changed, the choice stays in memory and reaches the file with the
    // next save, such as the one by Button2Click().
    if (s.backbox == 1)
        store::opt_speichern();
}

void TBackupWindow::PageControl1Change(TObject*) {
    auto& s = S();
    if (copyRunning()) {
        // The page of the running copy stays in front.
        PageControl1->SetActivePage(s.backup == 1 ? TabSheet2 : TabSheet1);
        return;
    }
    // A page switch runs the same opener as the main window does, so mode, folders, caption and
    // buttons are set in one place.
    if (PageControl1->ActivePage() == TabSheet1) {
        openForBackup();
    } else if (PageControl1->ActivePage() == TabSheet2) {
        openForRestore();
        Edit3->SetText(s.von);
        Edit4->SetText(s.lpf);
    }
}

// The first change after opening puts the list back on the program folder, provided the current
// target exists; later ones stay on the chosen drive. clicke counts the changes, and backbox = 1
// lets the check box save from now on.
void TBackupWindow::DriveComboBox1Change(TObject*) {
    auto& s = S();
    s.backbox = 1;
    if (s.backup == 0) {
        DirectoryListBox1->SetDrive(DriveComboBox1->Drive());
        if (platform::DirectoryExists(s.nach) && s.clicke == 0)
            DirectoryListBox1->SetDirectory(s.lpf);
    }
    ++s.clicke;
}

// The counterpart for the restore page: the first change after opening returns the list to the
// source folder von if it exists.
void TBackupWindow::DriveComboBox2Change(TObject*) {
    auto& s = S();
    s.backbox = 1;
    if (s.backup == 1) {
        DirectoryListBox2->SetDrive(DriveComboBox2->Drive());
        if (platform::DirectoryExists(s.von) && s.clicke == 0)
            DirectoryListBox2->SetDirectory(s.von);
    }
    ++s.clicke;
}

// A usable folder is stored and saved at once, without waiting for a run. An unusable one leaves
// the target field and the option as they were.
void TBackupWindow::DirectoryListBox1Click(TObject*) {
    auto& s = S();
    const QString folder = DirectoryListBox1->SelectedFolder();
    FileListBox1->SetDirectory(folder);
    if (s.backup == 0 && usableBackupFolder(folder)) {
        Edit2->SetText(folder);
        s.option.lwpf = folder;
        store::opt_speichern();
    }
}

// The choice is kept in memory only; the fields follow through DirectoryListBox2Change().
void TBackupWindow::DirectoryListBox2Click(TObject*) {
    auto& s = S();
    const QString folder = DirectoryListBox2->SelectedFolder();
    FileListBox1->SetDirectory(folder);
    if (s.backup == 1)
        takeBackupFolder(folder);
}

void TBackupWindow::DirectoryListBox2Change(TObject*) {
    auto& s = S();
    // The list can change while the backup page is in use; the restore fields and the file list
    // are then left alone.
    if (s.backup != 1)
        return;
    const QString folder = DirectoryListBox2->Directory();
    FileListBox1->SetDirectory(folder);
    Edit3->SetText(folder);
    Edit4->SetText(s.lpf);
}

// Sets the mark restoreRun() insists on and enables the button it disabled after the last run.
// Edit3 receives the file's full path, from which the source folder is cut.
void TBackupWindow::FileListBox1Click(TObject*) {
    auto& s = S();
    s.markiert = 1;
    Edit3->SetText(FileListBox1->FileName());
    Edit4->SetText(s.lpf);
    Button1->SetEnabled(true);
}

// ---------------------------------------------------------------- copying

void TBackupWindow::KopiereDatei(TObject*) {
    // A relative path would land in the working folder: here it names no
    // folder at all.
    if (!Dateivon.startsWith(u'/') || !Zieldatei.startsWith(u'/'))
        throw platform::EOSError(3);
    // Has to come before the steps below, which may write to either file.
    if (platform::isSameFile(Dateivon, Zieldatei))
        throw ESameFileCopy(QFileInfo(Dateivon).fileName());
    // A pipe or device named like a data file holds no data: reading one
    // would wait for a writer. It is passed over.
    if (platform::isSpecialFile(Dateivon))
        return;
    // Side files belong to the program folder's books: an overwrite a
    // failure or crash left there is finished first, as the book's next open
    // would, so a backup holds the book as the program shows it and a
    // restore replaces a whole book. A side file in any other folder is no
    // concern of the copy, and nothing is written there but the target.
    const bool book = Dateivon.endsWith(QLatin1String(".kul"), Qt::CaseInsensitive);
    // Both pending overwrites are finished before the copy starts: the source must be whole when
    // it is read, and the target must not be changed afterwards by an older overwrite.
    if (book && isProgramFolder(folderPart(Dateivon)))
        store::completePendingOverwrite(Dateivon, store::dateien::Size);
    if (book && isProgramFolder(folderPart(Zieldatei)))
        store::completePendingOverwrite(Zieldatei, store::dateien::Size);
    // The false allows an existing target to be replaced. A failure raises here, before the
    // target's side file is cleared.
    if (!platform::CopyFileW(Dateivon, Zieldatei, false))
        platform::RaiseLastOSError();
    // A side file beside the target belonged to the file the copy replaced.
    if (book)
        store::clearJournal(Zieldatei);
}

} // namespace backup
