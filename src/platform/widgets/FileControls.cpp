/*
 * Lets the user narrow a choice from drive to folder to file through three controls, each wrapping
 * a Qt widget. A change runs down the chain: the drive box sets the folder of its linked DirList,
 * which in turn passes its own folder to its linked FileList. Each control hands the choice on
 * before it fires its own OnChange, so a handler finds the linked controls already up to date.
 * Folders are kept with a trailing slash, so an entry's path is the folder plus its name; an empty
 * folder in the file list lists nothing. The file list puts off reading the disk until something
 * looks at it.
 */
#include "platform/widgets/FileControls.h"
#include "platform/widgets/ControlHelpers.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <algorithm>
#include <functional>

namespace platform {

using detail::EventHook;
using detail::FlagGuard;

namespace {

QString withSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Without regard to case; names equal in that order by their bytes.
bool lessName(const QString& a, const QString& b) {
    // "a.txt" and "A.txt" compare equal here and are then ordered by their bytes, "A.txt" first.
    // Without the second step their order would hang on the order the file system returns them in,
    // as std::sort keeps no order among equals.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    return QFile::encodeName(a) < QFile::encodeName(b);
}

QString currentFolder() {
    return withSlash(QDir::currentPath());
}

// The drive a folder lies on: the home folder for a path inside it, else
// the root.
QString driveOf(const QString& path) {
    // The slash is added before comparing so that the home folder itself, given without one, still
    // matches a home that ends in one.
    const QString home = HomeFolder();
    if (home != u"/" && withSlash(path).startsWith(home))
        return home;
    return QStringLiteral("/");
}

// The entries of one kind, sorted; hidden ones (a leading ".") are not
// listed, as the file controls list no hidden files or folders.
QStringList visibleEntries(const QString& folder, QDir::Filters kind) {
    // Qt leaves out hidden entries unless QDir::Hidden is asked for. Its own sorting is off
    // because lessName sets the order.
    QStringList names = QDir(folder).entryList(kind | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), lessName);
    return names;
}

// The list of a folder or file list: a key that moves the entry under the
// cursor or changes the marked entries chooses as a click does, as in a
// list box.
class EntryList : public QListWidget {
public:
    EntryList(QWidget* parent, std::function<void()> onKeyChoice)
        : QListWidget(parent), onKeyChoice(std::move(onKeyChoice)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The state before the key is compared with the state after it. Up on the first row
        // changes nothing and stays silent, while Ctrl+Space can change the marks with the row
        // unmoved, hence both tests.
        const int row = currentRow();
        const QList<QListWidgetItem*> marked = selectedItems();
        QListWidget::keyPressEvent(event);
        if (currentRow() != row || selectedItems() != marked)
            onKeyChoice();
    }

private:
    std::function<void()> onKeyChoice;
};

} // namespace

// ---------------------------------------------------------------------------
// TDriveComboBox

TDriveComboBox::TDriveComboBox(QWidget* parent) : QWidget(parent), box(new QComboBox(this)) {
    setFocusProxy(box);
    box->setEditable(false);
    box->addItem(QStringLiteral("/"));
    // With the root as home, a second entry would repeat "/".
    if (HomeFolder() != u"/")
        box->addItem(HomeFolder());
    box->setCurrentIndex(box->findText(driveOf(QDir::currentPath())));
    // Qt emits activated for the user's choices, not for setCurrentIndex, so SetDrive does its own
    // notifying. It also comes when the current drive is picked again, which takes the folder list
    // back to the top of that drive.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), this, [this] {
        runHandler([this] {
            if (DirList)
                DirList->SetDirectory(Drive());
            fire(OnChange);
        });
    });
    resize(145, 22);
    // Qt holds back the resize event of a hidden widget until it is shown, so the inner box is
    // given its size here as well.
    box->setGeometry(rect());
    widget()->setFont(Font().toQFont());
}

QString TDriveComboBox::Drive() const {
    return box->currentText();
}

QStringList TDriveComboBox::Drives() const {
    QStringList drives;
    for (int i = 0; i < box->count(); ++i)
        drives << box->itemText(i);
    return drives;
}

void TDriveComboBox::SetDrive(const QString& drive) {
    if (!drive.startsWith(u'/'))
        return; // no drive of this file system
    // Any absolute path will do: it is reduced to the root or the home folder, the same two values
    // the constructor filled the box with, so findText finds it. A path on the drive already shown
    // changes nothing and fires nothing.
    const QString chosen = driveOf(drive);
    if (chosen == Drive())
        return;
    box->setCurrentIndex(box->findText(chosen));
    if (DirList)
        DirList->SetDirectory(chosen);
    fire(OnChange);
}

void TDriveComboBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstShowDone)
        return;
    // Set before the event fires, so that a handler that hides and shows the control again does
    // not set it off twice.
    firstShowDone = true;
    fire(OnChange);
}

void TDriveComboBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QWidget(parent), view(new EntryList(this, [this] { fire(OnClick); })),
      folder(currentFolder()) {
    setFocusProxy(view);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);
    QObject::connect(view, &QListWidget::itemClicked, this, [this] { fire(OnClick); });
    QObject::connect(view, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The path is copied out first: SetDirectory refills the list, which deletes the item the
        // signal passed in.
        const QString entered = item->data(Qt::UserRole).toString();
        runHandler([&] {
            SetDirectory(entered);
            fire(OnDblClick);
        });
    });
    // Return enters the entry under the cursor, as a double click does.
    new EventHook(view, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view->currentItem()) {
            const QString entered = SelectedFolder();
            runHandler([&] { SetDirectory(entered); });
        }
    });
    resize(145, 97);
    view->setGeometry(rect());
    widget()->setFont(Font().toQFont());
    refill();
}

QString TDirectoryListBox::Directory() const {
    return folder;
}

void TDirectoryListBox::SetDirectory(const QString& value) {
    // Both checks throw before anything is assigned, so a refused folder leaves the list, the
    // linked file list and Directory as they were.
    if (!value.startsWith(u'/') || isInvalidPath(value))
        throw EInOutError(io::PathNotFound);
    const QString resolved = resolveCase(QDir::cleanPath(value));
    if (!DirectoryExists(resolved))
        throw EInOutError(io::PathNotFound);
    const QString next = withSlash(resolved);
    const bool changed = next != folder;
    folder = next;
    // Setting the same folder again still rereads its subfolders, but neither the file list nor
    // OnChange hears of it.
    refill();
    if (!changed)
        return;
    if (FileList)
        FileList->SetDirectory(folder);
    fire(OnChange);
}

void TDirectoryListBox::SetDrive(const QString& drive) {
    if (!drive.startsWith(u'/'))
        return; // no drive of this file system
    // Moves to the top of the drive, not to the path given, and just when the drive differs: from
    // "/usr/lib/", SetDrive("/etc") stays put, as both lie on "/" when home is elsewhere.
    const QString chosen = driveOf(drive);
    if (driveOf(folder) != chosen)
        SetDirectory(chosen);
}

QString TDirectoryListBox::SelectedFolder() const {
    // A single click moves the cursor without entering the folder, so this can differ from
    // Directory until a double click or Return.
    const QListWidgetItem* item = view->currentItem();
    return item ? item->data(Qt::UserRole).toString() : folder;
}

void TDirectoryListBox::refill() {
    view->clear();
    QStyle* style = QApplication::style();
    const QIcon open = style ? style->standardIcon(QStyle::SP_DirOpenIcon) : QIcon();
    const QIcon closed = style ? style->standardIcon(QStyle::SP_DirClosedIcon) : QIcon();

    // The path from the root down to the folder, each with its full path.
    QString path = QStringLiteral("/");
    auto add = [this](const QString& text, const QString& itemPath, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, text, view);
        item->setData(Qt::UserRole, itemPath);
        return item;
    };
    QListWidgetItem* current = add(path, path, open);
    // For "/usr/lib/" this adds "usr" with "/usr/" and "lib" with "/usr/lib/" below the root, then
    // come the subfolders of lib. The cursor ends on "lib"; for "/" the loop adds nothing and the
    // root entry keeps it.
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += part + u'/';
        current = add(part, path, open);
    }
    for (const QString& name : visibleEntries(folder, QDir::Dirs))
        add(name, folder + name + u'/', closed);
    view->setCurrentItem(current);
}

void TDirectoryListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TFileListBox

TFileListBox::TFileListBox(QWidget* parent)
    : QWidget(parent), view(new EntryList(this, [this] { fire(OnClick); })),
      folder(currentFolder()) {
    setFocusProxy(view);
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // MultiSelect is a plain flag: the list takes it over before the user acts.
    auto applyMultiSelect = [this] {
        view->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
    };
    // Mouse presses reach an item view through its viewport, keys and focus through the view
    // itself, so each needs its own hook.
    new EventHook(view->viewport(), [this, applyMultiSelect](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress)
            applyMultiSelect();
    });
    new EventHook(view, [applyMultiSelect](QEvent* event) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)
            applyMultiSelect();
    });
    QObject::connect(view, &QListWidget::itemClicked, this, [this] { fire(OnClick); });
    QObject::connect(view, &QListWidget::itemDoubleClicked, this, [this] { fire(OnDblClick); });
    resize(145, 97);
    view->setGeometry(rect());
    widget()->setFont(Font().toQFont());
}

void TFileListBox::SetMask(const QString& value) {
    if (value == mask)
        return;
    mask = value;
    changed();
}

QString TFileListBox::Directory() const {
    return folder;
}

// Throws nothing for a bad folder, unlike the directory list. A relative path counts from the
// current folder: in "/data", "in/../out" is cleaned to "/data/out" and stored with its slash.
// Setting the same folder again lists it anew.
void TFileListBox::SetDirectory(const QString& value) {
    if (value.isEmpty()) {
        folder.clear(); // lists nothing
    } else if (isInvalidPath(value)) {
        folder = withSlash(value); // lists nothing
    } else {
        const QString absolute =
            value.startsWith(u'/') ? value : QDir::current().absoluteFilePath(value);
        folder = withSlash(resolveCase(QDir::cleanPath(absolute)));
    }
    changed();
}

// While nothing has looked at the list, a change just marks it stale, so setting Mask and then the
// directory costs one listing. Once seen is set, each change lists at once.
void TFileListBox::changed() {
    if (seen)
        Update();
    else
        stale = true;
}

// Members that read the list or its cursor must come through here first, or they would see entries
// of an earlier folder or mask. The cast lets const readers bring the list up to date.
void TFileListBox::listIfStale() const {
    seen = true;
    if (stale)
        const_cast<TFileListBox*>(this)->Update();
}

void TFileListBox::Update() {
    stale = false;
    view->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    view->clear();
    if (isInvalidPath(folder) || !DirectoryExists(folder))
        return;
    // "*.txt; *.log" gives two patterns, the blank trimmed off below. A file that matches both is
    // listed once, and an empty mask has no patterns and so lists nothing.
    const QStringList patterns = mask.split(u';', Qt::SkipEmptyParts);
    for (const QString& name : visibleEntries(folder, QDir::Files)) {
        const bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) {
            return matchesPattern(name, p.trimmed());
        });
        if (matches)
            view->addItem(name);
    }
}

int TFileListBox::Count() const {
    listIfStale();
    return view->count();
}

QString TFileListBox::Items(int index) const {
    // Count brings the list up to date before the bound is checked, so the item fetched next
    // exists.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return view->item(index)->text();
}

bool TFileListBox::Selected(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return view->item(index)->isSelected();
}

void TFileListBox::SetSelected(int index, bool value) {
    listIfStale();
    if (index < 0 || index >= Count())
        throw EListError(index);
    // In single selection, marking an entry also moves the cursor to it and unmarks the former
    // one; otherwise just the mark of this entry changes.
    if (value && !MultiSelect)
        view->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        view->item(index)->setSelected(value);
}

int TFileListBox::ItemIndex() const {
    listIfStale();
    return view->currentRow();
}

void TFileListBox::SetItemIndex(int index) {
    listIfStale();
    if (index < -1 || index >= Count())
        throw EListError(index);
    // -1 takes the cursor off the list. With MultiSelect the marks stay, as the cursor and the
    // marks are separate there; NoUpdate below moves the one without touching the other.
    if (index < 0) {
        if (!MultiSelect)
            view->clearSelection();
        view->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return;
    }
    view->setCurrentRow(index, MultiSelect ? QItemSelectionModel::NoUpdate
                                           : QItemSelectionModel::ClearAndSelect);
}

QString TFileListBox::FileName() const {
    listIfStale();
    // Goes by the cursor, not the marks: with several files marked it names the one under the
    // cursor, and it is empty when there is none.
    const QListWidgetItem* item = view->currentItem();
    return item ? folder + item->text() : QString();
}

void TFileListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view->setGeometry(rect());
}

void TFileListBox::showEvent(QShowEvent* event) {
    listIfStale();
    QWidget::showEvent(event);
}

QListWidget* TFileListBox::list() const {
    listIfStale();
    return view;
}

} // namespace platform
