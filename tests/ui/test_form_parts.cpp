#include "QtAppEnvironment.h"
#include "platform/widgets/Styles.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QIcon>
#include <gtest/gtest.h>
#include <thread>

// Every glyph the windows take from the style reads as the style's own icon
// shows it at 32 pixels, under each of the program's styles, without an icon
// theme and with only the fallback theme (as X reports it without a desktop).
TEST(StandardGlyphTest, TheDirectReadShowsWhatTheStylesIconShows) {
    qtApp();
    const QString themeBefore = QIcon::themeName(), fallbackBefore = QIcon::fallbackThemeName();
    for (const QString& theme : {QString(), QStringLiteral("hicolor")}) {
        QIcon::setFallbackThemeName(theme);
        QIcon::setThemeName(theme);
        const QStyle::StandardPixmap glyphs[] = {
            QStyle::SP_FileIcon,
            QStyle::SP_FileDialogDetailedView,
            QStyle::SP_BrowserReload,
            QStyle::SP_FileDialogContentsView,
            QStyle::SP_FileDialogListView,
            QStyle::SP_DialogHelpButton,
            QStyle::SP_DialogCloseButton,
            QStyle::SP_DirOpenIcon,
            QStyle::SP_MessageBoxInformation,
        };
        for (const QString& style :
             {QStringLiteral("Aqua Light Slate"), QStringLiteral("Windows")}) {
            ASSERT_TRUE(platform::TStyleManager::TrySetStyle(style));
            for (const QStyle::StandardPixmap glyph : glyphs) {
                const QImage expected = QApplication::style()
                                            ->standardIcon(glyph)
                                            .pixmap(32, 32)
                                            .toImage()
                                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(ui::standardGlyph(glyph), expected)
                    << theme.toStdString() << " " << style.toStdString() << " " << glyph;
            }
        }
    }
    QIcon::setThemeName(themeBefore);
    QIcon::setFallbackThemeName(fallbackBefore);
}

// The toolbar's glyphs decoded ahead on another thread are the pictures read
// on demand; a glyph not decoded ahead is still read on demand.
TEST(StandardGlyphTest, GlyphsDecodedAheadAreTheOnesReadOnDemand) {
    qtApp();
    const QString themeBefore = QIcon::themeName(), fallbackBefore = QIcon::fallbackThemeName();
    QIcon::setFallbackThemeName(QString());
    QIcon::setThemeName(QString());
    const std::vector<QStyle::StandardPixmap> ahead = {
        QStyle::SP_FileIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DialogCloseButton,
        QStyle::SP_MessageBoxInformation, // drawn by the style, never decoded
    };
    const std::vector<QStyle::StandardPixmap> all = {
        QStyle::SP_FileIcon,          QStyle::SP_DriveHDIcon,
        QStyle::SP_DialogCloseButton, QStyle::SP_MessageBoxInformation,
        QStyle::SP_BrowserReload,     QStyle::SP_DirOpenIcon};
    std::vector<QImage> onDemand;
    for (const QStyle::StandardPixmap glyph : all)
        onDemand.push_back(ui::standardGlyph(glyph));
    const std::function<void()> work = ui::standardGlyphsAhead(ahead);
    ASSERT_TRUE(work);
    std::thread(work).join();
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(onDemand[i].isNull()) << all[i];
        EXPECT_EQ(ui::standardGlyph(all[i]), onDemand[i]) << all[i];
    }
    // With the desktop's icon theme the style's icons serve: nothing to decode.
    QIcon::setThemeName(QStringLiteral("hicolor"));
    EXPECT_FALSE(ui::standardGlyphsAhead(ahead));
    QIcon::setThemeName(themeBefore);
    QIcon::setFallbackThemeName(fallbackBefore);
}
