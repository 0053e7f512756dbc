/*
 * Keeps a tab bar and a list of page widgets in step, so that one page at a time shows below the
 * tabs, and sizes the client of a scrolling container from its children. A tab and its page share
 * one index, which ties the bar to the page list. A tab change, a new page or a resize leads to
 * layoutPages, which aligns the pages and then shows the active one. The scroll box works by
 * watching events on its client, the client's children and the viewport. The beep counter and busy
 * flag at the end are process-wide state.
 */
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ControlHelpers.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTabBar>
#include <algorithm>

namespace platform {

using detail::EventHook;
using detail::FlagGuard;

namespace {} // namespace

// ---------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TPageControl* owner, const QString& caption) : QFrame(owner), owner(owner) {
    setFrameStyle(QFrame::NoFrame);
    align = alClient; // fills the page area of its control
    this->caption = caption;
    setFont(Font().toQFont());
    // The page joins the list before its tab exists: adding the first tab makes it current and
    // emits currentChanged at once, and the layout run from there looks the page up by index.
    owner->pages.push_back(this);
    {
        FlagGuard guard(owner->programChange);
        // The guard keeps OnChange quiet when the bar selects its first tab.
        owner->tabs->addTab(caption);
    }
    // Later tabs do not change the current index, so no signal comes; this call places the new
    // page and hides it behind the active one.
    owner->layoutPages();
}

int TTabSheet::PageIndex() const {
    const auto& pages = owner->pages;
    const auto found = std::find(pages.begin(), pages.end(), this);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void TTabSheet::SetCaption(const QString& value) {
    caption = value;
    const int index = PageIndex();
    if (index >= 0)
        owner->tabs->setTabText(index, value);
}

void TTabSheet::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AlignControls();
}

// ---------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), tabs(new QTabBar(this)) {
    tabs->setExpanding(false);
    tabs->setDrawBase(true);
    setFocusProxy(tabs);
    // The layout comes first, so an OnChange handler already finds the new page showing.
    QObject::connect(tabs, &QTabBar::currentChanged, this, [this] {
        layoutPages();
        if (!programChange)
            fire(OnChange);
    });
    resize(289, 193);
    setFont(Font().toQFont());
    layoutPages();
}

TTabSheet* TPageControl::AddPage(const QString& caption) {
    return new TTabSheet(this, caption);
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = tabs->currentIndex();
    // The bar gives -1 without tabs; the upper bound covers a tab that has no page in the list.
    return index >= 0 && index < PageCount() ? pages[index] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    const auto found = std::find(pages.begin(), pages.end(), page);
    if (found == pages.end())
        return;
    SetActivePageIndex(static_cast<int>(found - pages.begin()));
}

int TPageControl::ActivePageIndex() const {
    return ActivePage() ? tabs->currentIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount())
        return;
    FlagGuard guard(programChange);
    tabs->setCurrentIndex(index);
    // currentChanged stays silent when the index is already current, so the layout is also asked
    // for here.
    layoutPages();
}

// Places the tab bar as a side effect and returns the rest. With a size of 289 by 193 and tabs 25
// high, the pages get x 2, y 27, width 285 and height 164. A control lower than its tabs would
// give a negative height, which becomes 0.
QRect TPageControl::alignRect() {
    const int tabHeight = tabs->sizeHint().height();
    tabs->setGeometry(0, 0, width(), tabHeight);
    // The page area below the tabs, inside a frame of 2 pixels.
    const QRect area = QRect(0, tabHeight, width(), height() - tabHeight).adjusted(2, 2, -2, -2);
    return QRect(area.topLeft(), QSize(std::max(0, area.width()), std::max(0, area.height())));
}

void TPageControl::layoutPages() {
    // The pages are aligned to the client: AlignControls places them, also
    // while the control is hidden (and gets no resize event).
    AlignControls();
    const int active = ActivePageIndex();
    for (int i = 0; i < PageCount(); ++i)
        pages[i]->setVisible(i == active);
}

void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

// ---------------------------------------------------------------------------
// TScrollBox

namespace {

// The client widget of a scroll box: its aligned children are laid out in
// it, and a change of a child's Align finds it as their container.
class ScrollClient : public QWidget, public TWinControl {
public:
    ScrollClient() { setFont(Font().toQFont()); }
    QWidget* widget() override { return this; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        AlignControls();
    }
};

// The client widget is as large as the visible area and reaches the right
// and bottom edges of the unaligned children; aligned ones share its area.
void updateExtent(QScrollArea* area, QWidget* inner) {
    // Starting from the viewport's size means the client never gets smaller than the visible area.
    QSize extent = area->viewport()->size();
    for (QObject* child : inner->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isHidden asks about the child itself, so a child shown inside a box that is not yet on
        // screen still counts.
        if (!w || w->isWindow() || w->isHidden())
            continue;
        // An aligned child takes its size from the client; if it counted, a client once 500 wide
        // could not shrink again when the viewport narrows to 200.
        if (auto* control = dynamic_cast<TControl*>(w); control && control->Align() != alNone)
            continue;
        // QRect::right() is left + width - 1, hence the + 1: a child at 10 with width 50 has
        // right() 59 and needs 60.
        extent = extent.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
    }
    // Resizing the client realigns its children, whose events lead back here; an unchanged extent
    // ends that round.
    if (inner->size() != extent)
        inner->resize(extent);
}

} // namespace

TScrollBox::TScrollBox(QWidget* parent)
    : QWidget(parent), area(new QScrollArea(this)), inner(new ScrollClient) {
    // The extent is computed here, so the scroll area must not resize the client itself.
    area->setWidgetResizable(false);
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area->setWidget(inner);
    // A child's place decides the extent; watch every child put into the client.
    auto watchChild = [this](QObject* child) {
        new EventHook(child, [this](QObject* watched, QEvent* event) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                // The hook can outlast the child's stay in the client, so events after a move to
                // another parent are ignored.
                if (watched->parent() == inner)
                    updateExtent(area, inner);
                break;
            default:
                break;
            }
        });
    };
    new EventHook(inner, [this, watchChild](QObject*, QEvent* event) {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // The child may still be under construction when this event arrives, so it is only
            // watched here; its later move, resize or show brings the measuring.
            if (child->isWidgetType())
                watchChild(child);
            break;
        }
        case QEvent::ChildRemoved:
        case QEvent::Show:
            updateExtent(area, inner);
            break;
        default:
            break;
        }
    });
    // The viewport also changes size when a scroll bar appears or goes, without a resize of the
    // box itself.
    new EventHook(area->viewport(), [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::Resize)
            updateExtent(area, inner);
    });
    resize(185, 41);
    area->setGeometry(rect());
    setFont(Font().toQFont());
    updateExtent(area, inner);
}

QWidget* TScrollBox::clientWidget() {
    return inner;
}

void TScrollBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    area->setGeometry(rect());
    updateExtent(area, inner);
    AlignControls();
}

// ---------------------------------------------------------------------------
// Beep and busy cursor

namespace {
int beeps = 0;
bool busy = false;
} // namespace

void MessageBeep(int type) {
    (void)type; // one sound for every type
    // Counted before the checks, so a beep that makes no sound is still counted.
    ++beeps;
    if (!dialog_test::enabled() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

namespace beep_test {

int count() {
    return beeps;
}

void reset() {
    beeps = 0;
}

} // namespace beep_test

void SetBusyCursor(bool value) {
    // Qt stacks override cursors, and each one set needs its own restore. Ignoring a repeated
    // value keeps at most one on the stack.
    if (value == busy)
        return;
    busy = value;
    // Without a GUI application only the flag changes, and BusyCursor still reports it.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (value)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor() {
    return busy;
}

} // namespace platform
