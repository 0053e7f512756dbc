// The start-up's loads on threads of their own (fontconfig, the design fonts,
// the image plug-ins) serve the main thread as if it had loaded them itself.
// Each test runs in a process of its own, so the application is created here.

#include "platform/widgets/Desktop.h"
#include "platform/widgets/Graphics.h"

#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

int argc = 1;
char name[] = "kulmet-tests";
char* argv[] = {name, nullptr};

// A line of text drawn in the font, for comparing what two fonts draw.
QImage drawn(const QFont& font) {
    QImage image(420, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(4, 34, QStringLiteral("Kulmet-Vantor: Äpfel, Möhren & Soße 1,5 € – gut"));
    return image;
}

QFont sized(const QString& family, bool italic, bool bold) {
    QFont font(family);
    font.setPixelSize(15);
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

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
    platform::finishDesignFontRegistration();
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

TEST(StartUpLoadsTest, FamiliesTheDesktopLacksAreLookedUpAheadAndDrawnAsQtDrawsThem) {
    const std::vector<platform::FallbackRequest> missing = {
        {"Book Antiqua", false},    {"Georgia", true},        {"Arial", false},
        {"Times New Roman", true},  {"Comic Sans MS", false}, {"Helvetica", false},
        {"No Such Family 7", false}};
    std::vector<platform::FallbackRequest> requests = missing;
    requests.push_back({"DejaVu Sans", false});
    requests.push_back({"Tahoma", false}); // a design font: installed once registered
    platform::startFontConfigLoad();
    QApplication app(argc, argv);
    platform::startDesignFontRegistration(requests);
    ASSERT_TRUE(platform::registerDesignFonts().contains("Tahoma"));
    // Asked for at once, each answer is waited for.

    EXPECT_EQ(platform::fallbackFamily("DejaVu Sans", false), QString());
    EXPECT_EQ(platform::fallbackFamily("Tahoma", false), QString());
    EXPECT_EQ(platform::fallbackFamily("Georgia", false), QString()) << "only the style asked for";
    for (const auto& [family, italic] : missing) {
        const QString standIn = platform::fallbackFamily(family, italic);
        ASSERT_FALSE(standIn.isEmpty()) << qPrintable(family);
        EXPECT_EQ(platform::fallbackFamily(family.toUpper(), italic), standIn);
        for (const bool bold : {false, true})
            EXPECT_EQ(drawn(sized(standIn, italic, bold)), drawn(sized(family, italic, bold)))
                << qPrintable(family) << " in " << qPrintable(standIn) << (bold ? " bold" : "");
    }
    // The windows' fonts name the stand-in.
    platform::TFont georgia;
    georgia.Name = "Georgia";
    georgia.Style = platform::fsItalic;
    EXPECT_EQ(georgia.toQFont().family(), platform::fallbackFamily("Georgia", true));
    georgia.Style = 0;
    EXPECT_EQ(georgia.toQFont().family(), "Georgia") << "not looked up: Qt finds it";

    // Qt's default font of the desktop-neutral theme, too.
    const QFont before = QApplication::font();
    platform::drawDefaultFontInItsStandIn();
    if (before.family() == platform::genericDefaultFamily()) {
        EXPECT_NE(QApplication::font().family(), before.family());
        EXPECT_EQ(QApplication::font().pointSizeF(), before.pointSizeF());
        EXPECT_EQ(drawn(QApplication::font()), drawn(before));
    } else {
        EXPECT_EQ(QApplication::font(), before);
    }
    platform::finishDesignFontRegistration();
    platform::forgetFallbackFamilies();
}

TEST(StartUpLoadsTest, AStandInExpectedIsWaitedForAndOneNeverAskedForIsNotLookedUp) {
    platform::startFontConfigLoad();
    QApplication app(argc, argv);
    platform::registerDesignFonts();
    const std::vector<platform::FallbackRequest> later = {{"Georgia", false}};
    platform::expectFallbackFamilies(later);
    std::thread lookUp([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform::lookUpFallbackFamilies(later);
    });
    EXPECT_EQ(platform::fallbackFamily("Verdana", false), QString()) << "at once";
    const QString standIn = platform::fallbackFamily("Georgia", false);
    lookUp.join();
    EXPECT_FALSE(standIn.isEmpty());
    EXPECT_EQ(drawn(sized(standIn, false, false)), drawn(sized("Georgia", false, false)));
    platform::expectFallbackFamilies(later); // answered already: nothing to wait for
    EXPECT_EQ(platform::fallbackFamily("Georgia", false), standIn);
    platform::forgetFallbackFamilies();
}
