#pragma once
// A page control with tab sheets; each sheet is a container for controls.

#include "platform/widgets/Controls.h"

#include <vector>

class QTabBar;
class QScrollArea;

namespace platform {

class TPageControl;

// A page registers itself with its page control; it lives as long as the
// page control does.
class TTabSheet : public QFrame, public TWinControl {
    Q_OBJECT
public:
    TTabSheet(TPageControl* owner, const QString& caption);
    QWidget* widget() override { return this; }
    TPageControl* PageControl() const { return owner; }
    int PageIndex() const;
    void SetCaption(const QString& value) override; // the tab's text

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TPageControl* owner;
};

class TPageControl : public QWidget, public TWinControl {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent);
    QWidget* widget() override { return this; }
    TTabSheet* AddPage(const QString& caption);
    int PageCount() const { return static_cast<int>(pages.size()); }
    TTabSheet* Pages(int index) const { return pages.at(index); }
    TTabSheet* ActivePage() const;
    // Shows the page; no handler runs. A page of another control is ignored.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;        // -1 without pages
    void SetActivePageIndex(int index); // an index outside the pages is ignored
    // Runs only when the user switches the page.
    TNotifyEvent OnChange;
    QTabBar* tabBar() const { return tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Lays the tab bar across the top; the pages fill the area below it.
    QRect alignRect() override;

private:
    friend class TTabSheet;
    void layoutPages();
    QTabBar* tabs;
    std::vector<TTabSheet*> pages;
    bool programChange = false;
};

// A scrolling container: the client widget is as large as the visible area
// and grows to the right and bottom edges of its unaligned children.
class TScrollBox : public QWidget, public TWinControl {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent);
    QWidget* widget() override { return this; }
    QWidget* clientWidget() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* area;
    QWidget* inner;
};

// The message beep; a test can count the beeps. In the dialog test mode it
// is counted only, never sounded.
void MessageBeep(int type);
namespace beep_test {
int count();
void reset();
} // namespace beep_test

// The busy cursor while a long task runs: the application's override
// cursor, set once however often busy is asked for.
void SetBusyCursor(bool busy);
bool BusyCursor();

// The busy cursor for the lifetime of the scope, also when a failure ends it.
class BusyCursorScope {
public:
    BusyCursorScope() { SetBusyCursor(true); }
    ~BusyCursorScope() { SetBusyCursor(false); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

} // namespace platform
