#pragma once
// The button, the speed button, the check box and the radio button.
// TCheckBox runs OnClick when Checked changes, TRadioButton OnClick when it
// becomes checked, also from code.

#include "platform/widgets/ControlBase.h"

#include <QImage>
#include <vector>

class QPushButton;
class QToolButton;
class QCheckBox;
class QRadioButton;

namespace platform {

class TButton : public QWidget, public TControl { /* a QPushButton inside */
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    int ModalResult = 0; // a button of a modal form ends it with this result
    bool Default = false;
    bool Cancel = false; // Escape in its window clicks it
    QPushButton* button() const { return push; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TControl;
    void clicked(); // sets the form's ModalResult, then runs OnClick
    QPushButton* push;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    void SetGlyph(const QImage& glyph);
    bool Flat = true;
    TButtonLayout Layout = blGlyphTop;
    QToolButton* button() const { return tool; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* tool;
};

class TCheckBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    bool Checked() const;
    void SetChecked(bool value); // runs OnClick when the state changes
protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* box;
    bool settingChecked = false; // SetChecked runs OnClick itself
};

// The radio buttons with one parent form a group, as on the desktop: Tab
// stops at the checked one (at each while none is checked), and the arrow
// keys move to the previous or next button of the group and check it.
class TRadioButton : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    bool Checked() const;
    // Runs OnClick when the button becomes checked, and unchecks the radio
    // buttons beside it (without running theirs).
    void SetChecked(bool value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setCheckedQuietly(bool value);
    void uncheckSiblings();
    std::vector<TRadioButton*> group() const; // the buttons beside it, itself included
    void updateTabStops();
    // The arrow keys: false when no other button of the group can take it.
    bool moveInGroup(bool forward);
    QRadioButton* radio;
    bool settingChecked = false; // SetChecked runs OnClick itself
};

} // namespace platform
