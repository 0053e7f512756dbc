#pragma once
// Controls that show a list of entries: the list box and the combo box.
// Their Items are a string list that mirrors each change into the widget.

#include "platform/core/StringList.h"
#include "platform/widgets/ControlBase.h"

class QListWidget;
class QComboBox;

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
    void userSelectionChanged();
    TStrings items;
    QListWidget* view;
    bool programChange = false;
    bool selectionChangedSincePress = false; // the press that started a click selected
    bool pressSelected = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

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
    void SetStyle(TComboBoxStyle style);
    void SetSorted(bool value) { items.SetSorted(value); }
    // OnChange: the user typed or chose; OnClick: the user chose an entry.
    TNotifyEvent OnChange;
    QComboBox* combo() const { return box; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mirror(TStrings::Change kind, int index);
    TStrings items;
    QComboBox* box;
    bool programChange = false;
};

} // namespace platform
