#pragma once
// Fixture for window tests: one QApplication on the offscreen platform,
// dialogs answered by the test, a fixed screen and a fresh store in its own
// program folder.

#include "QtAppEnvironment.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Shell.h"
#include "store/StoreFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <memory>
#include <vector>

// Whether a caption fits a button of the given width as the user sees it:
// measured with the button's font, inside its style's frame.
inline bool captionFits(const QWidget* button, const QString& caption, int width) {
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return button->fontMetrics().horizontalAdvance(caption) <= width - 2 * frame;
}

// A caption as its control shows it: "&&" stands for "&", a single "&"
// marks the next letter and is not shown.
inline QString shownCaption(const QString& caption) {
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

// The captions of a window's shown buttons that do not lie whole inside it
// once the user has dragged its frame as far inwards as it goes.
inline QStringList buttonsCutOffWhenShrunk(QWidget* window) {
    window->resize(1, 1);
    QCoreApplication::processEvents();
    QStringList cut;
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!window->rect().contains(place))
            cut << button->text();
    }
    return cut;
}

// The group boxes of a window that cover a control beside them (one with
// the same parent) once the user has dragged its frame as far inwards as
// it goes, each as "group caption / covered control's class".
inline QStringList groupsCoveringWhenShrunk(QWidget* window) {
    window->resize(1, 1);
    QCoreApplication::processEvents();
    QStringList covering;
    for (platform::TGroupBox* group : window->findChildren<platform::TGroupBox*>()) {
        if (!group->isVisibleTo(window) || !group->parentWidget())
            continue;
        for (const QObject* child : group->parentWidget()->children()) {
            const auto* beside = qobject_cast<const QWidget*>(child);
            if (!beside || beside == group || !beside->isVisibleTo(window) || beside->isWindow())
                continue;
            if (group->geometry().intersects(beside->geometry()))
                covering << group->Caption() + " / " + beside->metaObject()->className();
        }
    }
    return covering;
}

// Records what the windows ask of the operating system.
struct FakeShell : platform::TShell {
    QStringList urls;
    QStringList started;
    std::vector<int> helpContexts;
    int startResult = 42;
    int taskbar = 1;
    struct Mail {
        QString subject, body;
    };
    std::vector<Mail> mails;
    platform::MailResult mailResult = platform::MailResult::Sent;

    void openUrl(const QString& url) override { urls << url; }
    int startProgram(const QString& path, const QString&) override {
        started << path;
        return startResult;
    }
    int taskbarPosition() override { return taskbar; }
    void showHelp(const QString&, int context) override { helpContexts.push_back(context); }
    platform::MailResult sendMail(const QString& subject, const QString& body) override {
        mails.push_back({subject, body});
        return mailResult;
    }
};

class GuiTest : public StoreTest {
protected:
    void SetUp() override {
        qtApp();
        StoreTest::SetUp();
        platform::dialog_test::enable();
        platform::dialog_test::clear();
        auto owned = std::make_unique<FakeShell>();
        shell = owned.get();
        platform::setShell(std::move(owned));
        platform::screen_test::set(1280, 1024, 1280, 984);
        platform::frame_test::set(QMargins()); // a frame of its own in a test that needs one
    }
    void TearDown() override {
        platform::setShell(nullptr);
        platform::screen_test::reset();
        platform::frame_test::reset();
        platform::dialog_test::clear();
        StoreTest::TearDown();
    }
    static QStringList dialogTexts() {
        QStringList texts;
        for (const auto& d : platform::dialog_test::shown())
            texts << d.text;
        return texts;
    }
    FakeShell* shell = nullptr;
};
