/*
 * Asks fontconfig which installed font it ranks first for a family and style, and keeps the
 * answers in one table shared between threads. A request is first marked as pending by
 * expectFallbackFamilies, then answered by lookUpFallbackFamilies, which wakes the readers waiting
 * in fallbackFamily. The marking has to come before a reader asks: a request without an entry gets
 * an empty answer at once instead of a wait. One mutex guards the table.
 */
#include "platform/widgets/FontFallbacks.h"

#include <QHash>
#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace platform {

namespace {

struct Answer {
    bool done = false; // else still being looked up
    QString family;
};

// Filled on one thread, read on any.
struct Answers {
    std::mutex lock;
    std::condition_variable arrived;
    QHash<QString, Answer> byRequest;
};

Answers& answers() {
    static Answers all;
    return all;
}

QString keyOf(const FallbackRequest& request) {
    // Case is folded so that spellings share an entry, and the style is part of the key: "Georgia"
    // in italic becomes "georgia", a line feed and "i".
    return request.family.toCaseFolded() +
           (request.italic ? QLatin1String("\ni") : QLatin1String("\nr"));
}

// The language the desktop's texts are in, as fontconfig takes it from the
// environment.
void addDesktopLanguage(FcPattern* pattern) {
    FcPattern* defaults = FcPatternCreate();
    if (!defaults)
        return;
    FcDefaultSubstitute(defaults);
    FcChar8* language = nullptr;
    // The language string belongs to the defaults pattern, so it is copied into the other pattern
    // before that one is destroyed.
    if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern, FC_LANG, language);
    FcPatternDestroy(defaults);
}

// The first family fontconfig ranks for the family in that style, for a text
// of no particular script, the way Qt asks for a missing family's stand-ins;
// empty when that is the family itself (it is installed).
QString firstRanked(const QString& family, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Set before the substitutions, so that configuration rules that test the language see it.
    addDesktopLanguage(pattern);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet* ranked = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!ranked)
        return {};
    QString first;
    // Entries without a family name are passed over until one gives a name.
    for (int i = 0; i < ranked->nfont && first.isEmpty(); ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(ranked->fonts[i], FC_FAMILY, 0, &value) == FcResultMatch)
            first = QString::fromUtf8(reinterpret_cast<const char*>(value));
    }
    FcFontSetDestroy(ranked);
    return first.compare(family, Qt::CaseInsensitive) == 0 ? QString() : first;
}

} // namespace

QString genericDefaultFamily() {
    return QStringLiteral("Sans Serif");
}

void lookUpFallbackFamilies(const std::vector<FallbackRequest>& requests) {
    Answers& all = answers();
    for (const FallbackRequest& request : requests) {
        // The slow sort runs without the lock, so readers of other answers are not held up; only
        // the insert takes it.
        const QString family = firstRanked(request.family, request.italic);
        {
            const std::lock_guard<std::mutex> hold(all.lock);
            all.byRequest.insert(keyOf(request), {true, family});
        }
        all.arrived.notify_all();
    }
}

void expectFallbackFamilies(const std::vector<FallbackRequest>& requests) {
    Answers& all = answers();
    const std::lock_guard<std::mutex> hold(all.lock);
    // An entry already there, answered or pending, is left alone. A new one has done false, and
    // fallbackFamily blocks on it until a lookup fills it in.
    for (const FallbackRequest& request : requests)
        if (!all.byRequest.contains(keyOf(request)))
            all.byRequest.insert(keyOf(request), {});
}

QString fallbackFamily(const QString& family, bool italic) {
    Answers& all = answers();
    std::unique_lock<std::mutex> hold(all.lock);
    const QString key = keyOf({family, italic});
    auto answer = all.byRequest.constFind(key);
    // A wake-up may be for another request, so the state is tested again. The entry is also looked
    // up afresh, since inserts made during the wait can invalidate the iterator.
    while (answer != all.byRequest.cend() && !answer->done) {
        all.arrived.wait(hold);
        answer = all.byRequest.constFind(key);
    }
    return answer == all.byRequest.cend() ? QString() : answer->family;
}

void forgetFallbackFamilies() {
    Answers& all = answers();
    const std::lock_guard<std::mutex> hold(all.lock);
    all.byRequest.clear();
}

} // namespace platform
