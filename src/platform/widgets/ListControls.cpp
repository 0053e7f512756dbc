#include "platform/widgets/ListControls.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ControlHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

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

TComboBox::TComboBox(QWidget* parent) : QWidget(parent), box(new QComboBox(this)) {
    setFocusProxy(box);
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

void TComboBox::SetStyle(TComboBoxStyle style) {
    FlagGuard guard(programChange);
    box->setEditable(style == csDropDown);
    QLineEdit* edit = box->lineEdit();
    if (!edit || edit->property("kulmetTyping").toBool())
        return;
    box->setInsertPolicy(QComboBox::NoInsert); // typed text is no new entry
    edit->setProperty("kulmetTyping", true);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!programChange)
            fire(OnChange);
    });
}

QString TComboBox::Text() const {
    return box->currentText();
}

void TComboBox::SetText(const QString& value) {
    FlagGuard guard(programChange);
    const int index = items.IndexOf(value);
    if (!box->isEditable()) {
        box->setCurrentIndex(index);
        return;
    }
    if (index >= 0 && items[index] == value) {
        box->setCurrentIndex(index);
        return;
    }
    box->setCurrentIndex(-1);
    box->setEditText(value);
}

int TComboBox::ItemIndex() const {
    const int index = box->currentIndex();
    // Typed text that is no entry selects none.
    if (index >= 0 && box->isEditable() && box->itemText(index) != box->currentText())
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) {
    FlagGuard guard(programChange);
    box->setCurrentIndex(index >= 0 && index < items.Count() ? index : -1);
}

void TComboBox::mirror(TStrings::Change kind, int index) {
    FlagGuard guard(programChange);
    const int oldIndex = ItemIndex();
    const QString oldText = box->currentText();
    switch (kind) {
    case TStrings::Change::Inserted:
        box->insertItem(index, items[index]);
        break;
    case TStrings::Change::Removed:
        box->removeItem(index);
        break;
    case TStrings::Change::Replaced:
        box->setItemText(index, items[index]);
        break;
    case TStrings::Change::Reset:
        box->clear();
        box->addItems(items.list());
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
        return;
    }
    // Qt selects the first entry of an empty box and moves the selection
    // off a deleted entry; the list keeps what was chosen instead.
    if (oldIndex < 0 || (kind == TStrings::Change::Removed && index == oldIndex)) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(oldText);
    }
}

void TComboBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

} // namespace platform
