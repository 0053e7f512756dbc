#pragma once
// The file controls: a drive box, a folder list and a file list with a mask.
// There are no drive letters here: the drive box offers the file system's
// root and the user's home folder.

#include "platform/widgets/Controls.h"

class QListWidget;
class QComboBox;

namespace platform {

class TDirectoryListBox;
class TFileListBox;

class TDriveComboBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent);
    QWidget* widget() override { return this; }
    // The chosen "drive": "/" or the home folder (with a trailing "/").
    QString Drive() const;
    // A path chooses the drive it lies on (the home folder for a path inside
    // it, else the root); a linked DirList goes to the drive's top folder,
    // then OnChange runs. Nothing happens when the drive stays the same.
    void SetDrive(const QString& drive);
    QStringList Drives() const;
    // A linked folder list follows the chosen drive.
    TDirectoryListBox* DirList = nullptr;
    // Runs for the user's choice, SetDrive, and once when the box is first
    // shown, as when its window is made.
    TNotifyEvent OnChange;
    QComboBox* combo() const { return box; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QComboBox* box;
    bool firstShowDone = false;
};

// A folder list: the path from the root down to the current folder, then its
// sub-folders (hidden ones left out), sorted without regard to case. A
// double click (or Return) enters a folder; OnClick runs for a click and for
// a key that moves to another entry.
class TDirectoryListBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Directory() const; // with a trailing "/"
    // Changes the folder (found without regard to case) and, when it
    // changed, moves a linked FileList there and runs OnChange. A missing
    // folder or a path that is not absolute raises EInOutError(3) and keeps
    // the current one.
    void SetDirectory(const QString& folder);
    // Goes to a drive: nothing when the folder already lies on it, else to
    // the drive's top folder.
    void SetDrive(const QString& drive);
    // The folder of the entry under the cursor (the clicked one), with a
    // trailing "/"; Directory() when no entry is under the cursor.
    QString SelectedFolder() const;
    TFileListBox* FileList = nullptr; // follows the folder when set
    TNotifyEvent OnChange;
    QListWidget* list() const { return view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refill();
    QListWidget* view;
    QString folder;
};

// The files of a folder that match a mask of several patterns
// ("*.kul;*.opt;*.frb;*.sti;", without regard to case), sorted; several
// entries can be marked when MultiSelect is on. Hidden files (a leading
// ".") and anything but regular files are left out. OnClick runs for the
// user's click on an entry and for a key that moves to another entry or
// changes the marked ones.
class TFileListBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Mask() const { return mask; }
    void SetMask(const QString& value);
    QString Directory() const;                // with a trailing "/"
    void SetDirectory(const QString& folder); // a missing or empty folder lists nothing
    void Update();                            // reads the folder again; no entry stays marked
    int Count() const;
    QString Items(int index) const;
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString FileName() const; // full path of the entry under the cursor
    bool MultiSelect = true;
    QListWidget* list() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Until the entries are first asked for or shown, a new folder or mask is
    // only noted: a window sets both after making the list, and the folder it
    // starts with (the working folder) is never read for nothing. From then
    // on each change reads the folder at once.
    void changed();
    void listIfStale() const;
    QListWidget* view;
    QString folder;
    QString mask = QStringLiteral("*.*");
    mutable bool stale = true, seen = false;
};

} // namespace platform
