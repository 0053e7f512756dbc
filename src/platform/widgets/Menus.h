#pragma once
// The main menu of a form and its items.

#include "platform/widgets/ControlBase.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <vector>

namespace platform {

class TForm;

// A menu item: a command, or a sub-menu when it has items. The check mark is
// set only by code; a click never toggles it.
class TMenuItem {
public:
    explicit TMenuItem(const QString& caption = {}, const QString& name = {});
    ~TMenuItem();
    QString Name;
    QString Caption() const { return caption; }
    void SetCaption(const QString& value);
    bool Checked() const { return checked; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    TNotifyEvent OnClick;
    // Adds a sub-item (the menu item owns it); a caption "-" is a separator.
    TMenuItem* Add(const QString& caption, const QString& name = {});
    int Count() const { return static_cast<int>(children.size()); }
    TMenuItem* Items(int index) const { return children.at(index); }
    TMenuItem* find(const QString& name); // by Name, in the whole tree
    // Runs OnClick as the user's click would.
    void Click();
    QAction* action() const { return act; }
    QMenu* menu() const { return sub; }

private:
    friend class TMainMenu;
    friend class TForm;
    void build(QWidget* owner);
    void release(); // removes the built action and menu
    void applyState();
    TMenuItem* root();
    QString caption;
    bool checked = false, enabled = true, visible = true;
    std::vector<TMenuItem*> children;
    TMenuItem* parentItem = nullptr;
    QPointer<QWidget> builtInto; // the menu bar, for the root item
    QPointer<QAction> act;
    QPointer<QMenu> sub;
};

class TMainMenu {
public:
    TMenuItem Items;
    // Builds the menu bar of the form from the item tree.
    void attach(TForm* form);
};

} // namespace platform
