/*
 * Supplies Qt's accessibility layer with names, roles and states for controls whose plain widget
 * would report them poorly. installAccessibility registers controlAccessible as a factory, which
 * Qt calls with an object and which picks a wrapper by the object's type. The wrappers keep no
 * copy of the text: each query for a name reads the control again. A control therefore only has to
 * call paintedTextChanged after its text has changed.
 */
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/TextControls.h"

#include <QAccessibleWidget>
#include <QRadioButton>

namespace platform::detail {

namespace {

// A caption as it is read out: "&&" is "&", a single "&" only marks the
// next letter; line breaks are blanks.
QString spokenText(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps over the marker, so the character after it is taken as it is: "&Ja"
        // gives "Ja" and "A && B" gives "A & B". A lone "&" at the end has nothing after it and
        // ends the loop.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        spoken += caption[i] == u'\r' || caption[i] == u'\n' ? u' ' : caption[i];
    }
    // A CR LF pair has become two blanks by now; simplified folds them into one and trims both
    // ends.
    return spoken.simplified();
}

// The name is what the control paints: its caption, or a status bar's
// panel texts one after the other.
QString paintedText(const QWidget* widget) {
    if (const auto* bar = qobject_cast<const TStatusBar*>(widget)) {
        QStringList texts;
        // Blank panels are left out so that they add no extra separators: "Bereit", "" and "3"
        // give "Bereit 3".
        for (int i = 0; i < bar->PanelCount(); ++i)
            if (!bar->PanelText(i).trimmed().isEmpty())
                texts << bar->PanelText(i).trimmed();
        return texts.join(u' ');
    }
    // Asked each time: the interface may outlive the control's own part.
    if (const auto* control = dynamic_cast<const TControl*>(widget))
        return spokenText(control->Caption());
    return {};
}

class PaintedTextAccessible : public QAccessibleWidget {
public:
    PaintedTextAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text kind) const override {
        // An accessible name set explicitly on the widget wins; the base class then returns it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return paintedText(widget());
        return QAccessibleWidget::text(kind);
    }
};

// TRadioButton keeps Qt's own exclusiveness off (it groups its buttons
// itself), which would make Qt call the button a check box.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The generic widget state knows nothing of checking, so both flags are added here.
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return spokenText(button()->text());
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }
    // click() takes the same path as a user's click, so the button's signals run; on a disabled
    // button it does nothing.
    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* controlAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Only the radio button inside a TRadioButton is wrapped; any other falls through to the null
    // result, which leaves it to Qt's own interface.
    if (auto* radio = qobject_cast<QRadioButton*>(widget);
        radio && qobject_cast<TRadioButton*>(radio->parentWidget()))
        return new RadioButtonAccessible(radio);
    if (qobject_cast<TLabel*>(widget))
        return new PaintedTextAccessible(widget, QAccessible::StaticText);
    if (qobject_cast<TGroupBox*>(widget))
        return new PaintedTextAccessible(widget, QAccessible::Grouping);
    if (qobject_cast<TPanel*>(widget))
        return new PaintedTextAccessible(widget, QAccessible::Pane);
    if (qobject_cast<TStatusBar*>(widget))
        return new PaintedTextAccessible(widget, QAccessible::StatusBar);
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static's initialiser runs on the first call only, so later calls add no second factory.
    static const bool installed = (QAccessible::installFactory(controlAccessible), true);
    (void)installed;
}

void paintedTextChanged(QWidget* widget) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform::detail
