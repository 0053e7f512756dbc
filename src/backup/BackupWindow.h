#pragma once
// The backup and restore window: copies the data files into a backup folder
// and chosen files back into the program folder.

#include "platform/core/Errors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FileControls.h"
#include "platform/widgets/PageControl.h"

#include <functional>

namespace backup {

using namespace platform;

class TBackupWindow : public TForm {
    Q_OBJECT
public:
    TBackupWindow();
    ~TBackupWindow() override;

    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2;
    TPanel *Panel1, *Panel2;
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    TDriveComboBox *DriveComboBox1, *DriveComboBox2;
    TDirectoryListBox *DirectoryListBox1, *DirectoryListBox2;
    TFileListBox* FileListBox1;
    TCheckBox* CheckBox1;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4;
    TButton *Button1, *Button2, *Button3, *Button4;

    void FormCreate(TObject* Sender) override;
    // Refuses to close while a copy run is processing messages.
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void DriveComboBox1Change(TObject* Sender);
    void DriveComboBox2Change(TObject* Sender);
    void DirectoryListBox1Click(TObject* Sender);
    void DirectoryListBox2Click(TObject* Sender);
    void DirectoryListBox2Change(TObject* Sender);
    void FileListBox1Click(TObject* Sender);

    // Copies Dateivon to Zieldatei, replacing it; raises EOSError on failure
    // and ESameFileCopy when both name one file. Needs no window.
    static void KopiereDatei(TObject* Sender);

private:
    void backupRun();
    void restoreRun();
    // Hides the window and drops the held instance.
    void release();
};

// A copy whose source and target are one file, refused before anything is
// written: its message names the file.
class ESameFileCopy : public platform::Exception {
public:
    explicit ESameFileCopy(const QString& fileName);
};

// The file being copied: source and target path.
extern QString Dateivon, Zieldatei;
// 1 once a restore ran, "Beenden" closed restore mode, or a date was added.
extern int gesp;

// The two openers on the main window.
void openForBackup();  // TMainWindow.Datensicherung1Click
void openForRestore(); // TMainWindow.Datenwiederherstellung1Click

// The backup folder used when none is set: Kulmet_Backup in the home folder.
QString defaultBackupFolder();
// The name of a dated backup folder: dd_mm_yyyy.
QString dateFolderText(TDateTime day);
// The file patterns a backup copies, in their order.
const QStringList& backupPatterns();

// True while a copy run (by hand or automatic) lets pending messages through;
// no other run, page switch or closing of the backup window starts then.
bool copyRunning();
class CopyRunGuard {
public:
    CopyRunGuard();
    ~CopyRunGuard();
    CopyRunGuard(const CopyRunGuard&) = delete;
    CopyRunGuard& operator=(const CopyRunGuard&) = delete;
};

// A folder that may hold backups: not empty, not the root, not the program
// folder.
bool usableBackupFolder(const QString& folder);

// One copy run over the data files: counted as a copy run, beenden cleared,
// then copyPattern() once for every pattern of backupPatterns(), in order,
// with the pattern in dat_end.
void copyDataFiles(const std::function<void()>& copyPattern);
// Copies every file of the folder from that matches pattern into the folder
// to (both ending in "/") through KopiereDatei until beenden is set; folders
// named like a data file are skipped. Each file's source and target path are
// shown in the two fields, then pending messages are let through.
void copyMatchingFiles(const QString& from, const QString& to, const QString& pattern,
                       TEdit* sourceField, TEdit* targetField);

} // namespace backup

extern backup::TBackupWindow* BackupWindow;
