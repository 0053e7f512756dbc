#include "QtAppEnvironment.h"
#include "platform/widgets/Styles.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QIcon>
#include <gtest/gtest.h>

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
