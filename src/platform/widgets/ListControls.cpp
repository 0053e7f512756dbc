#include "platform/widgets/ListControls.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ControlHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <utility>

namespace platform {

using detail::EventHook;
using detail::FlagGuard;
using detail::initControl;

// ---------------------------------------------------------------------------
// TListBox

TListBox::TListBox(QWidget* parent) : QWidget(parent), view(new QListWidget(this)) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false); // Items keeps the order
    setFocusProxy(view);
    items.setObserver([this](TStrings::Change kind, int index) { mirror(kind, index); });
    new EventHook(view->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress)
            selectionChangedSincePress = false;
    });
    new EventHook(view, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            startArrowKeysAtTheFirstEntry(static_cast<const QKeyEvent*>(event));
    });
    QObject::connect(view, &QListWidget::itemSelectionChanged, this, [this] {
        if (!programChange)
            userSelectionChanged();
    });
    QObject::connect(view, &QAbstractItemView::pressed, this,
                     [this] { pressSelected = selectionChangedSincePress; });
    QObject::connect(view, &QListWidget::itemClicked, this, [this] {
        // A click that selected an entry has run OnClick already.
        if (pressSelected) {
            pressSelected = false;
            return;
        }
        fire(OnClick);
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, this, [this] { fire(OnDblClick); });
    resize(121, 97);
    view->setGeometry(rect());
    initControl(this);
}

// Qt makes the first entry current, unchosen, when the list takes the focus,
// so the first Down would choose the second and Up none; with no entry
// chosen, an arrow key chooses the first.
void TListBox::startArrowKeysAtTheFirstEntry(const QKeyEvent* key) {
    const bool arrow = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
    if (arrow && view->selectionMode() == QAbstractItemView::SingleSelection &&
        view->selectedItems().isEmpty()) {
        FlagGuard guard(programChange);
        view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void TListBox::userSelectionChanged() {
    selectionChangedSincePress = true;
    fire(OnClick);
}

void TListBox::mirror(TStrings::Change kind, int index) {
    FlagGuard guard(programChange);
    switch (kind) {
    case TStrings::Change::Inserted:
        view->insertItem(index, items[index]);
        break;
    case TStrings::Change::Removed: {
        // Qt moves the selection to a neighbour; the list keeps it where it was.
        QList<QListWidgetItem*> selected = view->selectedItems();
        QListWidgetItem* current = view->currentItem();
        QListWidgetItem* removed = view->item(index);
        selected.removeAll(removed);
        delete view->takeItem(index);
        view->clearSelection();
        view->setCurrentItem(current == removed ? nullptr : current, QItemSelectionModel::NoUpdate);
        for (QListWidgetItem* item : selected)
            item->setSelected(true);
        break;
    }
    case TStrings::Change::Replaced:
        view->item(index)->setText(items[index]);
        break;
    case TStrings::Change::Reset:
        view->clear();
        view->addItems(items.list());
        break;
    }
}

int TListBox::ItemIndex() const {
    if (view->selectionMode() == QAbstractItemView::SingleSelection) {
        const QList<QListWidgetItem*> selected = view->selectedItems();
        return selected.isEmpty() ? -1 : view->row(selected.first());
    }
    return view->currentRow();
}

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count())
        throw EListError(index);
    FlagGuard guard(programChange);
    const bool single = view->selectionMode() == QAbstractItemView::SingleSelection;
    if (index < 0) {
        if (single)
            view->clearSelection();
        view->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return;
    }
    view->setCurrentRow(index, single ? QItemSelectionModel::ClearAndSelect
                                      : QItemSelectionModel::NoUpdate);
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return view->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count())
        throw EListError(index);
    FlagGuard guard(programChange);
    if (value && view->selectionMode() == QAbstractItemView::SingleSelection)
        view->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        view->item(index)->setSelected(value);
}

void TListBox::SetMultiSelect(bool value) {
    FlagGuard guard(programChange);
    view->setSelectionMode(value ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

int TListBox::SelCount() const {
    return static_cast<int>(view->selectedItems().size());
}

void TListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TComboBox

namespace {

// The text a QLineEdit keeps of text (at most 32767 characters unless told
// otherwise).
QString asLineEditText(const QString& text) {
    return text.left(32767);
}

} // namespace

// A QComboBox that tells the style option it is drawn with.
class TComboBox::Box : public QComboBox {
public:
    using QComboBox::initStyleOption;
    using QComboBox::QComboBox;
};

TComboBox::TComboBox(QWidget* parent) : QWidget(parent), box(new Box(this)) {
    setFocusProxy(box);
    box->setInsertPolicy(QComboBox::NoInsert); // typed text is no new entry
    items.setObserver([this](TStrings::Change kind, int index) { mirror(kind, index); });
    QObject::connect(box, qOverload<int>(&QComboBox::activated), this, [this] {
        if (programChange)
            return;
        fire(OnClick);
        fire(OnChange);
    });
    SetStyle(csDropDown);
    resize(145, 21);
    box->setGeometry(rect());
    initControl(this);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (value == style)
        return;
    style = value;
    if (value == csDropDownList) {
        dropEditor();
        return;
    }
    makePendingEditor();
    if (isVisible())
        attachEditor();
}

bool TComboBox::editorPending() const {
    return pending.edit != nullptr;
}

// What QComboBox::setEditable(true) does at once: the line edit, made now as
// the box would make it so that it takes part in the font, palette, enabled
// and focus changes of its box from here on, and the drop-down list's scroll
// bar, decided now as the box would decide it. The box gets the line edit
// and its list the scroll bar when it is shown: the completer it makes for
// the line edit then, and the list itself, are the costliest parts of the
// box.
void TComboBox::makePendingEditor() {
    const bool listScrollBar = listScrollBarChangesFor(true);
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    edit->setFocusProxy(box);
    pending = {edit, asLineEditText(box->currentText()), QString(), listScrollBar};
}

void TComboBox::applyPendingListScrollBar() {
    if (std::exchange(pending.listScrollBar, false))
        box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The rest of QComboBox::setEditable(true), with the line edit made before.
void TComboBox::attachEditor() {
    QLineEdit* edit = std::exchange(pending.edit, nullptr);
    if (!edit)
        return;
    FlagGuard guard(programChange);
    applyPendingListScrollBar();
    box->setLineEdit(edit);
    // The box chooses its drop-down list's item delegate for an editable box.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(box, &styleChange);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!programChange)
            fire(OnChange);
    });
    box->setEditText(pending.text);
    if (QCompleter* completer = edit->completer())
        completer->setCompletionPrefix(pending.completionPrefix);
}

void TComboBox::dropEditor() {
    FlagGuard guard(programChange);
    QLineEdit* edit = std::exchange(pending.edit, nullptr);
    if (!edit) {
        box->setEditable(false);
        return;
    }
    // As QComboBox::setEditable(false) drops a line edit of its own.
    applyPendingListScrollBar();
    setListScrollBarFor(false);
    edit->hide();
    edit->deleteLater();
}

// The drop-down list's scroll bar as QComboBox::setEditable sets it when
// the box becomes editable or stops being so.
void TComboBox::setListScrollBarFor(bool editable) {
    if (listScrollBarChangesFor(editable))
        box->view()->setVerticalScrollBarPolicy(editable ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
}

bool TComboBox::listScrollBarChangesFor(bool editable) const {
    QStyleOptionComboBox option;
    box->initStyleOption(&option);
    option.editable = !editable; // the box before the change
    return box->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, box);
}

QComboBox* TComboBox::combo() {
    attachEditor();
    return box;
}

void TComboBox::showEvent(QShowEvent* event) {
    attachEditor();
    QWidget::showEvent(event);
}

void TComboBox::setCurrentEntry(int index) {
    box->setCurrentIndex(index);
    followCurrentEntry();
}

// Whenever the box chooses an entry, its line edit shows the entry's text
// and the completer starts from it, unless the text is there already.
void TComboBox::followCurrentEntry() {
    if (!editorPending())
        return;
    const QString entry = box->currentText();
    if (pending.text == entry)
        return;
    pending.text = asLineEditText(entry);
    pending.completionPrefix = entry;
}

// When the current entry goes, Qt chooses its neighbour, or with the last
// entry gone it empties the line edit without telling the completer.
void TComboBox::loseCurrentEntry() {
    if (box->count() > 0)
        followCurrentEntry();
    else
        showInPendingEditor(QString());
}

void TComboBox::showInPendingEditor(const QString& text) {
    if (editorPending())
        pending.text = asLineEditText(text);
}

void TComboBox::setEditText(const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        showInPendingEditor(text);
}

QString TComboBox::Text() const {
    return editorPending() ? pending.text : box->currentText();
}

void TComboBox::SetText(const QString& value) {
    FlagGuard guard(programChange);
    const int index = items.IndexOf(value);
    if (style == csDropDownList) {
        box->setCurrentIndex(index);
        return;
    }
    if (index >= 0 && items[index] == value) {
        setCurrentEntry(index);
        return;
    }
    setCurrentEntry(-1);
    setEditText(value);
}

int TComboBox::ItemIndex() const {
    const int index = box->currentIndex();
    // Typed text that is no entry selects none.
    if (index >= 0 && style == csDropDown && box->itemText(index) != Text())
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) {
    FlagGuard guard(programChange);
    setCurrentEntry(index >= 0 && index < items.Count() ? index : -1);
}

void TComboBox::mirror(TStrings::Change kind, int index) {
    FlagGuard guard(programChange);
    const int oldIndex = ItemIndex();
    const QString oldText = Text();
    const bool wasEmpty = box->count() == 0;
    switch (kind) {
    case TStrings::Change::Inserted:
        box->insertItem(index, items[index]);
        if (wasEmpty)
            followCurrentEntry(); // Qt chooses the first entry of a box that was empty
        break;
    case TStrings::Change::Removed: {
        const bool current = index == box->currentIndex();
        box->removeItem(index);
        if (current)
            loseCurrentEntry();
        break;
    }
    case TStrings::Change::Replaced:
        // The line edit shows the new text of its entry.
        if (index == box->currentIndex())
            showInPendingEditor(items[index]);
        box->setItemText(index, items[index]);
        break;
    case TStrings::Change::Reset: {
        const bool hadEntry = box->currentIndex() >= 0;
        box->clear();
        if (hadEntry)
            loseCurrentEntry();
        box->addItems(items.list());
        if (box->count() > 0)
            followCurrentEntry();
        setCurrentEntry(-1);
        if (box->isEditable())
            box->clearEditText();
        return;
    }
    }
    // Qt selects the first entry of an empty box and moves the selection
    // off a deleted entry; the list keeps what was chosen instead.
    if (oldIndex < 0 || (kind == TStrings::Change::Removed && index == oldIndex)) {
        setCurrentEntry(-1);
        setEditText(oldText);
    }
}

void TComboBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

} // namespace platform
