/*
 * Matches stored font names against the families Qt reports, ignoring case and foundry tags. The
 * list rules work on any list passed in, while fontFamilies and resolveFontFamily apply them to
 * the installed fonts. resolveFontFamily remembers both the installed list and each result, so
 * fontFamiliesChanged has to run after fonts are added for them to be found.
 */
#include "platform/widgets/FontFamilies.h"

#include <QFontDatabase>
#include <QHash>
#include <algorithm>

namespace platform {

namespace {

// "Nimbus Sans [urw]" -> "Nimbus Sans".
QString withoutFoundry(const QString& name) {
    if (!name.endsWith(u']'))
        return name;
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    // A name that has nothing before its tag is kept whole, so the result is not emptied.
    return open > 0 ? name.left(open) : name;
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Shorter first; names of one length in a fixed order.
bool preferred(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QStringList installedNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            names << family;
    return names;
}

struct Lookups {
    QStringList installed;
    bool filled = false;
    QHash<QString, QString> resolved;
};

Lookups& lookups() {
    static Lookups cache;
    return cache;
}

} // namespace

QStringList distinctFamilies(const QStringList& installed) {
    QStringList families;
    for (const QString& name : installed) {
        const QString family = withoutFoundry(name);
        // Names that differ only in case or tag count as one; the first spelling met is kept.
        const bool known = std::any_of(families.begin(), families.end(),
                                       [&](const QString& f) { return sameName(f, family); });
        if (!known)
            families << family;
    }
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

QString resolveFontFamilyIn(const QStringList& installed, const QString& stored) {
    // Every name begins with the empty string, so the prefix search below would otherwise pick
    // some family.
    if (stored.isEmpty())
        return {};
    for (const QString& name : installed) {
        // A full match wins over any prefix match, wherever it stands in the list.
        if (sameName(withoutFoundry(name), stored))
            return withoutFoundry(name);
        if (sameName(name, stored))
            return name;
    }
    QString best;
    // The bare name and the tagged one both compete. "Nimbus Sa" finds "Nimbus Sans" rather than
    // the longer "Nimbus Sans Narrow"; "Nimbus Sans [u", cut inside the tag, matches only the
    // tagged "Nimbus Sans [urw]".
    for (const QString& name : installed)
        for (const QString& candidate : {withoutFoundry(name), name})
            if (candidate.startsWith(stored, Qt::CaseInsensitive) &&
                (best.isEmpty() || preferred(candidate, best)))
                best = candidate;
    return best;
}

QStringList fontFamilies() {
    return distinctFamilies(installedNames());
}

QString resolveFontFamily(const QString& stored) {
    Lookups& cache = lookups();
    const auto known = cache.resolved.constFind(stored);
    if (known != cache.resolved.constEnd())
        return *known;
    if (!cache.filled) {
        cache.installed = installedNames();
        cache.filled = true;
    }
    const QString family = resolveFontFamilyIn(cache.installed, stored);
    // An empty result is stored too, so an unknown name is not searched for again.
    cache.resolved.insert(stored, family);
    return family;
}

void fontFamiliesChanged() {
    Lookups& cache = lookups();
    cache.installed.clear();
    cache.filled = false;
    // The results were derived from the old list and go with it, including names that had found no
    // family.
    cache.resolved.clear();
}

} // namespace platform
