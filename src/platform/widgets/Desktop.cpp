#include "platform/widgets/Desktop.h"

#include "platform/widgets/FontFamilies.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtEndian>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <future>
#include <thread>

namespace platform {

namespace {
// Debian's fonts-wine; fontconfig does not look there.
struct DesignFontFile {
    const char* path;
    bool thinBold; // a bold face drawn with regular strokes
};
const DesignFontFile designFontFiles[] = {
    {"/usr/share/wine/fonts/tahoma.ttf", false},
    {"/usr/share/wine/fonts/tahomabd.ttf", true},
    {"/usr/share/wine/fonts/ms_sans_serif.ttf", false},
};
// The offset of a table of a TrueType font; -1 when it has none.
int tableOffset(const QByteArray& font, const char* tag) {
    if (font.size() < 12)
        return -1;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const char* record = font.constData() + 12 + 16 * i;
        if (QByteArray(record, 4) == tag) {
            const qint64 offset = qFromBigEndian<quint32>(record + 8);
            return offset < font.size() ? static_cast<int>(offset) : -1;
        }
    }
    return -1;
}

// Windows measures a font's character cell from its winAscent above the
// baseline to its winDescent below it, so the accents of Ä, Ö and Ü lie
// inside the cell. Wine's fonts ask for their smaller typographic metrics
// and give their bitmap strikes line metrics without that room: a label or
// a list item as high as the font would cut the accents off. The font's
// data measured as Windows measures it; a font it cannot read stays as it is.
QByteArray withWindowsCell(QByteArray font) {
    const int head = tableOffset(font, "head"), os2 = tableOffset(font, "OS/2");
    if (head < 0 || os2 < 0 || head + 20 > font.size() || os2 + 78 > font.size())
        return font;
    auto u16 = [&font](int at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const double unitsPerEm = u16(head + 18), winAscent = u16(os2 + 74), winDescent = u16(os2 + 76);
    if (unitsPerEm <= 0)
        return font;
    constexpr quint16 useTypoMetrics = 0x80;
    qToBigEndian<quint16>(u16(os2 + 62) & ~useTypoMetrics, font.data() + os2 + 62);
    const int strikes = tableOffset(font, "EBLC");
    if (strikes < 0 || strikes + 8 > font.size())
        return font;
    // Each strike's size table: its horizontal line metrics from byte 16,
    // ascender then descender, its pixels per em at byte 45.
    const int count = static_cast<int>(qFromBigEndian<quint32>(font.constData() + strikes + 4));
    for (int i = 0; i < count && strikes + 8 + 48 * (i + 1) <= font.size(); ++i) {
        const int size = strikes + 8 + 48 * i;
        const int ppem = static_cast<unsigned char>(font[size + 45]);
        font[size + 16] = static_cast<char>(std::lround(winAscent * ppem / unitsPerEm));
        font[size + 17] = static_cast<char>(-std::lround(winDescent * ppem / unitsPerEm));
    }
    return font;
}

// Wine's Tahoma Bold has the widths of the bold face but strokes no thicker
// than the regular's, so bold texts read as spaced-out regular ones. Marked
// as a semi-bold face (weight 600, no bold flags) it is still the closest
// match for bold Tahoma, and Qt thickens its strokes as for any face lighter
// than bold, keeping its widths. A font it cannot read stays as it is.
QByteArray withThickenedStrokes(QByteArray font) {
    const int head = tableOffset(font, "head"), os2 = tableOffset(font, "OS/2");
    if (head < 0 || os2 < 0 || head + 46 > font.size() || os2 + 64 > font.size())
        return font;
    auto u16 = [&font](int at) { return qFromBigEndian<quint16>(font.constData() + at); };
    constexpr quint16 semiBold = 600, boldSelection = 0x20, boldMacStyle = 0x01;
    qToBigEndian<quint16>(semiBold, font.data() + os2 + 4);
    qToBigEndian<quint16>(u16(os2 + 62) & ~boldSelection, font.data() + os2 + 62);
    qToBigEndian<quint16>(u16(head + 44) & ~boldMacStyle, font.data() + head + 44);
    return font;
}

int addDesignFont(const DesignFontFile& design) {
    QFile file(QString::fromLatin1(design.path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray font = withWindowsCell(file.readAll());
    if (design.thinBold)
        font = withThickenedStrokes(std::move(font));
    return QFontDatabase::addApplicationFontFromData(font);
}

// Work the start-up needs anyway, done on a thread of its own so that the
// main thread does not wait for it; joined before its result is needed and,
// at the latest, when the program ends.
struct BackgroundLoad {
    std::thread thread;
    void start(std::function<void()> work) {
        if (!thread.joinable())
            thread = std::thread(std::move(work));
    }
    void finish() {
        if (thread.joinable())
            thread.join();
    }
    ~BackgroundLoad() { finish(); }
};

BackgroundLoad& fontConfigLoad() {
    static BackgroundLoad load;
    return load;
}

BackgroundLoad& imagePluginLoad() {
    static BackgroundLoad load;
    return load;
}

BackgroundLoad& sessionBusConnection() {
    static BackgroundLoad load;
    return load;
}

QStringList addDesignFonts() {
    QStringList registered;
    for (const DesignFontFile& file : designFontFiles) {
        const int id = addDesignFont(file);
        if (id < 0)
            continue; // not installed: the windows fall back to a stand-in
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!registered.contains(family))
                registered << family;
    }
    return registered;
}

// The design fonts, registered once, on the start-up's thread or, without
// one, by the first caller.
struct DesignFonts {
    BackgroundLoad registration;
    std::promise<void> registeredHere; // set by the thread before it looks up stand-ins
    std::shared_future<void> registrationDone = registeredHere.get_future().share();
    QStringList families;
    bool registered = false;
    bool resolverToldOfFonts = false;

    void registerNow() {
        fontConfigLoad().finish();
        families = addDesignFonts();
        registered = true;
    }
};

DesignFonts& designFonts() {
    static DesignFonts fonts;
    return fonts;
}

} // namespace

void startFontConfigLoad() {
    const std::vector<FallbackRequest> defaultFont{{genericDefaultFamily(), false}};
    fontConfigLoad().start([defaultFont] {
        // Qt sets fontconfig up the same way on first use.
        FcInit();
        // While the application object is made, for the application to
        // take once the fonts are registered (see drawDefaultFontInItsStandIn).
        lookUpFallbackFamilies(defaultFont);
    });
    expectFallbackFamilies(defaultFont);
}

void startDesignFontRegistration(std::vector<FallbackRequest> lookAhead) {
    DesignFonts& fonts = designFonts();
    if (fonts.registered)
        return;
    fonts.registration.start([&fonts, lookAhead] {
        fonts.registerNow();
        // Qt's font database (every installed family) is filled here rather
        // than at the main thread's first text.
        QFontDatabase::families();
        fonts.registeredHere.set_value();
        // Ranked with the design fonts, as Qt ranks them.
        lookUpFallbackFamilies(lookAhead);
    });
    expectFallbackFamilies(lookAhead);
}

void finishDesignFontRegistration() {
    designFonts().registration.finish();
}

QStringList registerDesignFonts() {
    DesignFonts& fonts = designFonts();
    if (fonts.registration.thread.joinable())
        fonts.registrationDone.wait();
    if (!fonts.registered)
        fonts.registerNow();
    if (!fonts.resolverToldOfFonts) {
        fontFamiliesChanged(); // the names looked up before they came
        fonts.resolverToldOfFonts = true;
    }
    return fonts.families;
}

void drawDefaultFontInItsStandIn() {
    // Qt lists the theme's "Sans Serif" as a family of its own, yet looks for
    // the family it stands for anew: the look-up decides.
    QFont font = QGuiApplication::font();
    const QString standIn = fallbackFamily(font.family(), font.italic());
    if (standIn.isEmpty())
        return;
    font.setFamily(standIn);
    QGuiApplication::setFont(font); // the default only: fonts Qt keeps per class stay
}

void startImagePluginLoad(std::function<void()> readsFirst, std::function<void()> thenDraw) {
    imagePluginLoad().start([readsFirst = std::move(readsFirst), thenDraw = std::move(thenDraw)] {
        if (readsFirst)
            readsFirst();
        // A reader that has to guess a format asks every image plug-in, which
        // loads them all; Qt hands the plug-ins to the main thread.
        QByteArray nothing;
        QBuffer device(&nothing);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device).canRead();
        if (thenDraw)
            thenDraw();
    });
}

void finishImagePluginLoad() {
    imagePluginLoad().finish();
}

void startSessionBusConnection() {
    // Only the X11 platform brings the accessibility bridge.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Qt keeps the connection for the whole program; whoever asks next gets
    // it, or waits for the attempt under way.
    sessionBusConnection().start([] { QDBusConnection::sessionBus(); });
}

void finishSessionBusConnection() {
    sessionBusConnection().finish();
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
