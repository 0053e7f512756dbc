// The start-up's loads on threads of their own (fontconfig, the design fonts,
// the image plug-ins) serve the main thread as if it had loaded them itself.
// Each test runs in a process of its own, so the application is created here.

#include "platform/widgets/Desktop.h"

#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

int argc = 1;
char name[] = "kulmet-tests";
char* argv[] = {name, nullptr};

} // namespace

TEST(StartUpLoadsTest, FontsAndPicturesLoadedOnTheirThreadsServeTheMainThread) {
    platform::startFontConfigLoad();
    QApplication app(argc, argv);
    platform::startDesignFontRegistration();
    platform::startImagePluginLoad();

    EXPECT_TRUE(platform::registerDesignFonts().contains("Tahoma"));
    EXPECT_EQ(QFontInfo(QFont("Tahoma")).family(), "Tahoma");
    EXPECT_EQ(platform::registerDesignFonts(), platform::registerDesignFonts());

    platform::finishImagePluginLoad();
    // A JPEG goes through a plug-in the helper thread loaded.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer out(&bytes);
    ASSERT_TRUE(QImageWriter(&out, "jpeg").write(picture));
    QBuffer in(&bytes);
    QImageReader reader(&in);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(8, 6));
}
