#include "platform/widgets/FileDialogs.h"

#include "platform/widgets/Application.h"

#include <QAbstractFileIconProvider>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The columns of QFileSystemModel.
enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The file model behind a row of the dialog's views, through any proxy, and
// the row's index in it.
std::pair<const QFileSystemModel*, QModelIndex> fileModelOf(QModelIndex index) {
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    return {qobject_cast<const QFileSystemModel*>(index.model()), index};
}

QString shownDate(const QDateTime& time) {
    return QLocale().toString(time, QLocale::ShortFormat);
}

QString shownSize(qint64 bytes) {
    return QLocale().formattedDataSize(bytes);
}

// QFileSystemModel writes sizes and dates in QLocale::system(), which the
// environment decides (LANG=C gives "1,023.98 KiB" and "26 Dec 2026
// 21:30:00"); the program's follow its regional settings, the default locale.
class RegionalFileDataDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto [files, at] = fileModelOf(index);
        if (!files)
            return;
        if (at.column() == DateColumn)
            option->text = shownDate(files->lastModified(at));
        else if (at.column() == SizeColumn && !option->text.isEmpty()) // none for a folder
            option->text = shownSize(files->size(at));
    }
};

// The types the program's file dialogs list: folders, pictures and the
// print dialog's PDF file.
QStringList shownTypeNames() {
    QStringList names{QAbstractFileIconProvider().type(QFileInfo(QDir::homePath()))};
    const QMimeDatabase mimeTypes;
    for (const char* extension : {"jpg", "png", "bmp", "gif", "ico", "pdf"})
        names << mimeTypes
                     .mimeTypeForFile(QStringLiteral("datei.") + QLatin1String(extension),
                                      QMimeDatabase::MatchExtension)
                     .comment();
    return names;
}

// The width a cell of the view needs for the widest of the texts.
int cellWidth(const QTreeView* view, const QStringList& texts) {
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(text));
    return widest + 2 * margin;
}

int titleWidth(const QHeaderView* header, int column) {
    const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(title) + 2 * margin;
}

// The texts of a column at their widest.
QStringList widestTexts(FileColumn column) {
    switch (column) {
    case SizeColumn: // as wide as any size below a TiB
        return {shownSize(1024 * 1024 - 1)};
    case TypeColumn:
        return shownTypeNames();
    case DateColumn:
        return {shownDate(QDateTime(QDate(2000, 12, 28), QTime(23, 59)))};
    default:
        return {};
    }
}

// Qt sizes the detail columns for English ("mp3Folder"), which cuts German
// types such as "Verzeichnis". Widens the columns to what they show, and the
// dialog so far as they need, room for a scroll bar included (a picture folder
// often has more rows than fit).
void fitDetailColumns(QFileDialog* dialog, QTreeView* details) {
    QHeaderView* header = details->header();
    for (const FileColumn column : {SizeColumn, TypeColumn, DateColumn}) {
        const int needed =
            std::max(cellWidth(details, widestTexts(column)), titleWidth(header, column));
        header->resizeSection(column, std::max(header->sectionSize(column), needed));
    }
    const int wanted = header->length() + 2 * details->frameWidth() +
                       details->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, details);
    const int missing = wanted - details->width();
    if (missing > 0)
        dialog->resize(
            std::max(dialog->width(), std::min(dialog->width() + missing, Screen().WorkAreaWidth)),
            dialog->height());
}

// Sets up each Qt file dialog when it is first shown: Qt builds the widgets
// of its own dialog at construction, or on show when a native one fails to
// open; a native dialog has none to adjust.
class RegionalFileDialogs : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                setUp(dialog);
        return false;
    }

private:
    static void setUp(QFileDialog* dialog) {
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!details || details->itemDelegateForColumn(DateColumn))
            return;
        auto* regional = new RegionalFileDataDelegate(details);
        details->setItemDelegateForColumn(SizeColumn, regional);
        details->setItemDelegateForColumn(DateColumn, regional);
        fitDetailColumns(dialog, details);
    }
};

} // namespace

void installRegionalFileDialogs() {
    static QPointer<RegionalFileDialogs> installed;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = new RegionalFileDialogs(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

} // namespace platform
