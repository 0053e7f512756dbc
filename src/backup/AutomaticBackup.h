#pragma once
// The automatic backup: copies the data files into a dated folder below the
// backup folder while a small window shows the file being copied.

#include "platform/widgets/Controls.h"

#include <functional>

namespace backup {

using namespace platform;

class TAutomaticBackup : public TForm {
    Q_OBJECT
public:
    TAutomaticBackup();
    ~TAutomaticBackup() override;
    TPanel* Panel1;
    TLabel *Label1, *Label2, *Label3, *Label4;
    TEdit *Edit1, *Edit2;

    // Runs the automatic backup when option.Backup is 1. A file that cannot
    // be copied raises EOSError, which stops the caller too.
    void Lesen(TObject* Sender);
    // Tests whether drive lw holds a readable disk.
    bool DiskInDrive(QChar lw, bool Statusanzeige);
    // Copies every file of von matching von + dat_end into nach.
    void Dir_lesen(TObject* Sender);
};

// The first character of the backup folder, upper case; 1 when the floppy
// test failed in this run.
extern QString lw;
extern int disk;

// The result code of a directory search for every entry of a drive's root
// (0 found, 2/18 empty, 3/21 no disk, else unreadable). There are no drive
// letters here, so the default finds no drive (3); a test may replace it.
using DriveSearch = std::function<int(QChar drive)>;
void setDriveSearch(DriveSearch search); // empty: back to the default

} // namespace backup

extern backup::TAutomaticBackup* AutomaticBackup;
