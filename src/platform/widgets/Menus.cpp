#include "platform/widgets/Menus.h"
#include "platform/widgets/Forms.h"

#include <QAction>
#include <QMenu>

namespace platform {

// ---------------------------------------------------------------------------
// TMenuItem, TMainMenu

TMenuItem::TMenuItem(const QString& caption, const QString& name) : Name(name), caption(caption) {}

TMenuItem::~TMenuItem() {
    for (TMenuItem* child : children)
        delete child;
    children.clear();
    release();
}

void TMenuItem::SetCaption(const QString& value) {
    caption = value;
    applyState();
}

void TMenuItem::SetChecked(bool value) {
    checked = value;
    applyState();
}

void TMenuItem::SetEnabled(bool value) {
    enabled = value;
    applyState();
}

void TMenuItem::SetVisible(bool value) {
    visible = value;
    applyState();
}

TMenuItem* TMenuItem::root() {
    TMenuItem* item = this;
    while (item->parentItem)
        item = item->parentItem;
    return item;
}

TMenuItem* TMenuItem::Add(const QString& caption, const QString& name) {
    auto* child = new TMenuItem(caption, name);
    child->parentItem = this;
    children.push_back(child);
    // A menu already on a form shows the new item at once.
    TMenuItem* top = root();
    if (top->builtInto)
        top->build(top->builtInto);
    return child;
}

TMenuItem* TMenuItem::find(const QString& name) {
    if (!Name.isEmpty() && Name.compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (TMenuItem* child : children)
        if (TMenuItem* found = child->find(name))
            return found;
    return nullptr;
}

void TMenuItem::Click() {
    if (!OnClick)
        return;
    QObject* sender = act.data();
    runHandler([&] { OnClick(sender); });
}

void TMenuItem::release() {
    for (TMenuItem* child : children)
        child->release();
    if (sub)
        delete sub.data(); // with its menu action
    else if (act)
        delete act.data();
    act = nullptr;
    sub = nullptr;
}

void TMenuItem::build(QWidget* owner) {
    release();
    if (!parentItem) {
        // The root: its items go onto the menu bar.
        builtInto = owner;
        for (TMenuItem* child : children)
            child->build(owner);
        return;
    }
    if (caption == QLatin1String("-")) {
        act = new QAction(owner);
        act->setSeparator(true);
    } else if (!children.empty()) {
        sub = new QMenu(caption, owner);
        act = sub->menuAction();
        // Opening a menu runs its item's OnClick, as it does on the designer's menus.
        QObject::connect(sub, &QMenu::aboutToShow, sub, [this] { Click(); });
        for (TMenuItem* child : children)
            child->build(sub);
    } else {
        act = new QAction(caption, owner);
        QObject::connect(act, &QAction::triggered, act, [this] {
            // Qt has toggled a checkable action; only code sets the mark.
            if (act && act->isChecked() != checked)
                act->setChecked(checked);
            Click();
        });
    }
    owner->addAction(act);
    applyState();
}

void TMenuItem::applyState() {
    if (!act)
        return;
    if (sub)
        sub->setTitle(caption);
    else if (!act->isSeparator())
        act->setText(caption);
    act->setEnabled(enabled);
    act->setVisible(visible);
    // Checkable only while checked: then Qt draws the mark, and a trigger
    // of an unchecked item has nothing to toggle.
    act->setCheckable(checked);
    act->setChecked(checked);
}

void TMainMenu::attach(TForm* form) {
    form->SetMenu(this);
}

} // namespace platform
