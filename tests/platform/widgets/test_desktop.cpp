// The designed fonts and Qt's German texts. In a program of its own: the
// translation and the default locale stay for the rest of the process.

#include "QtAppEnvironment.h"
#include "platform/widgets/Desktop.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString resolvedFamily(const QString& family, bool bold = false) {
    QFont font(family);
    font.setPixelSize(11);
    font.setBold(bold);
    return QFontInfo(font).family();
}

TEST(DesignFonts, TheWindowsFontsResolveToTheirMetricCompatibleFiles) {
    qtApp();
    EXPECT_TRUE(platform::registerDesignFonts().contains("Tahoma"));
    const struct {
        const char* asked;
        bool bold;
        const char* resolved;
    } cases[] = {
        {"Tahoma", false, "Tahoma"},
        {"Tahoma", true, "Tahoma"},
        {"MS Sans Serif", false, "MS Sans Serif"},
        // fontconfig's aliases of fonts-liberation2
        {"Arial", false, "Liberation Sans"},
        {"Times New Roman", false, "Liberation Serif"},
        {"Courier New", false, "Liberation Mono"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvedFamily(c.asked, c.bold), c.resolved) << c.asked << " bold " << c.bold;
    // Tahoma Bold is a file of its own, not a thickened Tahoma.
    EXPECT_TRUE(QFontDatabase::styles("Tahoma").contains("Bold"));
}

// The dark pixels of a text drawn black on white.
int inkOf(const QFont& font, const QString& text) {
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 28, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

TEST(DesignFonts, BoldTahomaIsDrawnBoldInTheWidthsOfTahomaBold) {
    qtApp();
    platform::registerDesignFonts();
    const QString text = QString::fromUtf8("Zubereitung: Erstellt am");
    for (const int pixels : {11, 13, 16}) {
        SCOPED_TRACE(pixels);
        QFont regular("Tahoma"), bold("Tahoma");
        regular.setPixelSize(pixels);
        bold.setPixelSize(pixels);
        bold.setBold(true);
        // Wine's bold file has the bold face's widths but strokes as thin as
        // the regular's: drawn as it stands it reads as a spaced-out regular.
        EXPECT_GT(inkOf(bold, text), inkOf(regular, text) * 13 / 10);
        EXPECT_GT(QFontMetrics(bold).horizontalAdvance(text),
                  QFontMetrics(regular).horizontalAdvance(text) * 105 / 100);
    }
}

TEST(DesignFonts, TheCharacterCellHoldsTheAccentsOfCapitalsAsOnWindows) {
    qtApp();
    platform::registerDesignFonts();
    // Windows' cell heights of Tahoma and MS Sans Serif at these sizes.
    const struct {
        const char* family;
        int pixels;
        bool bold;
        int cellHeight;
    } cases[] = {
        {"Tahoma", 11, false, 13}, {"Tahoma", 11, true, 13}, {"Tahoma", 13, false, 16},
        {"Tahoma", 14, false, 17}, {"Tahoma", 15, true, 18},
    };
    for (const auto& c : cases) {
        QFont font(c.family);
        font.setPixelSize(c.pixels);
        font.setBold(c.bold);
        const QFontMetrics metrics(font);
        const QRect umlauts = metrics.tightBoundingRect(QString::fromUtf8("ÄÖÜ"));
        EXPECT_GE(metrics.ascent(), -umlauts.top()) << c.family << " " << c.pixels;
        EXPECT_EQ(metrics.height(), c.cellHeight) << c.family << " " << c.pixels;
    }
}

TEST(DesignFonts, RegisteringTwiceAddsNothing) {
    qtApp();
    const QStringList first = platform::registerDesignFonts();
    EXPECT_EQ(platform::registerDesignFonts(), first);
    EXPECT_EQ(QFontDatabase::families().count("Tahoma"), 1);
}

TEST(GermanTranslation, QtsOwnDialogsSpeakGermanAndTheLocaleIsGerman) {
    qtApp();
    ASSERT_TRUE(platform::installGermanTranslation());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().dayName(1), "Montag");
}

} // namespace
