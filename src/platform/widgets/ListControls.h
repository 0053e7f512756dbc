#pragma once
// Controls that show a list of entries: the list box and the combo box.
// Their Items are a string list that mirrors each change into the widget.

#include "platform/core/StringList.h"
#include "platform/widgets/ControlBase.h"

class QListWidget;
class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace platform {

class TListBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent);
    QWidget* widget() override { return this; }
    TStrings& Items() { return items; }
    bool Sorted() const { return items.Sorted(); }
    void SetSorted(bool value) { items.SetSorted(value); }
    int Count() const { return items.Count(); }
    int ItemIndex() const;
    void SetItemIndex(int index); // -1 clears; outside the list raises EListError
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    void SetMultiSelect(bool value);
    int SelCount() const;
    // OnClick runs for the user's click on an entry (and Click()).
    QListWidget* list() const { return view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mirror(TStrings::Change kind, int index);
    void startArrowKeysAtTheFirstEntry(const QKeyEvent* key);
    void userSelectionChanged();
    TStrings items;
    QListWidget* view;
    bool programChange = false;
    bool selectionChangedSincePress = false; // the press that started a click selected
    bool pressSelected = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down box hands its line edit to the Qt box, which then makes the
// completer, the costliest part of the box, only when it is first shown or
// combo() hands the box out; until then the control keeps what the line edit
// would hold.
class TComboBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent);
    QWidget* widget() override { return this; }
    TStrings& Items() { return items; }
    QString Text() const;
    void SetText(const QString& value); // no handler runs
    int ItemIndex() const;
    void SetItemIndex(int index); // no handler runs
    void SetStyle(TComboBoxStyle value);
    void SetSorted(bool value) { items.SetSorted(value); }
    // OnChange: the user typed or chose; OnClick: the user chose an entry.
    TNotifyEvent OnChange;
    // The Qt box, with its line edit made for a drop-down box.
    QComboBox* combo();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Box;
    // The line edit not yet handed to the box, and what it would hold.
    struct PendingEditor {
        QLineEdit* edit = nullptr;
        QString text;
        QString completionPrefix;
        // The drop-down list's scroll bar shows as needed once attached.
        bool listScrollBar = false;
    };
    void mirror(TStrings::Change kind, int index);
    bool editorPending() const;
    void makePendingEditor();
    void attachEditor();
    void dropEditor();
    void setListScrollBarFor(bool editable);
    bool listScrollBarChangesFor(bool editable) const;
    void applyPendingListScrollBar();
    void setCurrentEntry(int index);
    void followCurrentEntry();
    void loseCurrentEntry();
    void showInPendingEditor(const QString& text);
    void setEditText(const QString& text);
    TStrings items;
    Box* box;
    TComboBoxStyle style = csDropDownList; // a new QComboBox has no line edit
    PendingEditor pending;
    bool programChange = false;
};

} // namespace platform
