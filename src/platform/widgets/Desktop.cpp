#include "platform/widgets/Desktop.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {
// Debian's fonts-wine; fontconfig does not look there.
const char* const designFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};
} // namespace

QStringList registerDesignFonts() {
    static const QStringList families = [] {
        QStringList registered;
        for (const char* file : designFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id < 0)
                continue; // not installed: the windows fall back to a stand-in
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!registered.contains(family))
                    registered << family;
        }
        return registered;
    }();
    return families;
}

bool installGermanTranslation() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    static QTranslator* translator = [] {
        auto* loaded = new QTranslator(QCoreApplication::instance());
        if (!loaded->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete loaded;
            return static_cast<QTranslator*>(nullptr);
        }
        QCoreApplication::installTranslator(loaded);
        return loaded;
    }();
    return translator != nullptr;
}

} // namespace platform
