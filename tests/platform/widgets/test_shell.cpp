// The mail hand-off of the shell services, against a stand-in for
// xdg-email on the search path: the texts arrive as arguments of their own,
// untouched by any shell, and the program's end tells the outcome.

#include "QtAppEnvironment.h"
#include "TestFolder.h"
#include "platform/widgets/Shell.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::MailResult;

namespace {

class MailHandOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        savedPath = qgetenv("PATH");
        qputenv("PATH", (folder.path() + ":/usr/bin:/bin").toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // xdg-email that writes each argument NUL-ended into args and ends with code.
    void installMailer(int code) {
        folder.write("xdg-email", QStringLiteral("#!/bin/sh\n"
                                                 "for a in \"$@\"; do printf '%s\\0' \"$a\"; done"
                                                 " > \"%1\"\nexit %2\n")
                                      .arg(folder.file("args"))
                                      .arg(code)
                                      .toUtf8());
        QFile::setPermissions(folder.file("xdg-email"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QList<QByteArray> arguments() const {
        QList<QByteArray> args = folder.read("args").split('\0');
        args.removeLast(); // after the last NUL
        return args;
    }

    testing_support::TestFolder folder;
    QByteArray savedPath;
};

TEST_F(MailHandOffTest, SubjectAndBodyArriveAsTheyAre) {
    installMailer(0);
    const QString body = "Gulasch; $(touch x) `id` \"zitiert\" 'x'\n\nZutatenliste & mehr\r\n";
    EXPECT_EQ(platform::TShell().sendMail("Post von Anna Muster", body), MailResult::Sent);
    EXPECT_EQ(arguments(), (QList<QByteArray>{"--utf8", "--subject", "Post von Anna Muster",
                                              "--body", body.toUtf8()}));
    EXPECT_FALSE(folder.exists("x"));
}

TEST_F(MailHandOffTest, ADesktopWithoutMailProgramIsAFailure) {
    for (const int code : {3, 4, 1}) {
        installMailer(code);
        EXPECT_EQ(platform::TShell().sendMail("s", "b"), MailResult::Failed) << code;
    }
}

TEST_F(MailHandOffTest, AMissingHandOffProgramIsAFailure) {
    qputenv("PATH", folder.path().toLocal8Bit()); // nothing to run there
    EXPECT_EQ(platform::TShell().sendMail("s", "b"), MailResult::Failed);
}

} // namespace
