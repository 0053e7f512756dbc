#pragma once
// The lists, texts and the one table action of other windows that the
// store's routines fill or read. Each window, when its controls are built,
// points the links at its own controls; until then (and in tests) the store's
// stand-ins take the entries, so every routine works without any window. A
// window built later takes over what its stand-in was given meanwhile, so it
// shows what it would show had it been built at start-up.

#include "platform/core/StringList.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace store {

// A text property of a control (a caption, a memo's text, a combo box's text).
class TextLink {
public:
    QString get() const { return getter ? getter() : standIn; }
    void set(const QString& text) {
        if (setter) {
            setter(text);
            return;
        }
        standIn = text;
        standInSet = true;
    }
    void bind(std::function<QString()> get, std::function<void(const QString&)> set) {
        getter = std::move(get);
        setter = std::move(set);
        if (standInSet)
            setter(standIn);
        standInSet = false; // taken over
    }
    void unbind() {
        getter = nullptr;
        setter = nullptr;
    }

private:
    QString standIn;
    bool standInSet = false; // given a text while unbound
    std::function<QString()> getter;
    std::function<void(const QString&)> setter;
};

// A list of another window: the window's own string list once bound.
class ListLink {
public:
    explicit ListLink(bool sorted) : standIn(sorted) {
        standIn.setObserver([this](platform::TStrings::Change, int) { standInChanged = true; });
    }
    ListLink(const ListLink&) = delete;
    ListLink& operator=(const ListLink&) = delete;
    platform::TStrings& operator*() const { return *current; }
    platform::TStrings* operator->() const { return current; }
    void bind(platform::TStrings& items) {
        current = &items;
        if (standInChanged)
            items.Assign(standIn.list());
        standInChanged = false; // taken over
    }
    void unbind() { current = &standIn; }

private:
    platform::TStrings standIn;
    bool standInChanged = false; // filled or emptied while unbound
    platform::TStrings* current = &standIn;
};

// The main window as the refresh routine brings it up to date.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void setColor(int32_t colour) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    // The data panel shown (logo hidden) or hidden (logo shown), with the
    // menu item's check mark and caption.
    virtual void showDataPanel(bool shown, const QString& menuCaption) = 0;
    // Rebuilds the recipe table and fits its columns.
    virtual void Kulmete_anzeigen() = 0;
    virtual void fitColumns() = 0;
    // What the openers of other windows do first: the data panel is hidden,
    // with the logo labels too when asked.
    virtual void hideDataPanel(bool alsoLogo) = 0;
    // The book list over the active book, as the menu item "Kulmete
    // bearbeiten" opens it (views that have no book list ignore it).
    virtual void openBookList() {}
};

struct WindowLinks {
    // the main window, once it exists
    MainWindowView* MainWindow = nullptr;

    // main window: the section list the user clicks and its hidden copy
    ListLink MainWindow_ListBox1{true}, MainWindow_ListBox2{false};
    // fits the main table's columns (ColSetMaxWidths False, False, True)
    std::function<void()> MainWindow_FitColumns;

    // recipe entry: sections, recipe names, categories, caption
    ListLink RecipeEntryWindow_ListBox1{true}, RecipeEntryWindow_ListBox2{false},
        RecipeEntryWindow_ComboBox2{false};
    TextLink RecipeEntryWindow_ComboBox2_Text, RecipeEntryWindow_Caption;

    // search: categories, sections, recipe names
    ListLink SearchDialog_ListBox1{false}, SearchDialog_ListBox2{false},
        SearchDialog_ListBox4{false};

    // recipe edit: sections, recipe names, categories, the category shown
    ListLink RecipeEditWindow_ListBox1{true}, RecipeEditWindow_ListBox2{true},
        RecipeEditWindow_ComboBox2{false};
    TextLink RecipeEditWindow_ComboBox2_Text;

    // section and category editors
    ListLink SectionEditor_ListBox1{false}, CategoryEditor_ListBox1{false};

    // shopping list memo
    TextLink ShoppingListWindow_Memo1_Text;
    // adds a recipe's ingredients to the list and shows the window; false
    // when the list would grow beyond what its record holds
    std::function<bool(const QString&)> ShoppingListWindow_AddIngredients;

    // shows the user a notice of the store (a message box once the program
    // runs); without it the notice goes unseen
    std::function<void(const QString&)> ShowNotice;
};

} // namespace store
