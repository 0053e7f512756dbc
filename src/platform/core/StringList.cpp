/*
 * Keeps a list of strings, sorted on request in German order, and tells an observer about changes
 * to its entries. Each text is turned into a key of base letters and accents; sorting and sorted
 * insertion both compare through these keys, whereas lookup compares whole texts without regard to
 * case. Methods that alter the entries update them first and notify afterwards, so the observer
 * already finds the new state.
 */
#include "platform/core/StringList.h"

#include "platform/core/Errors.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One character of the sort key: the base letter decides first, the accent
// (0 for none) only between texts whose base letters are all equal.
struct KeyChar {
    char32_t base;
    char32_t accent;
};

// Builds the comparison key: "Ä" folds to "ä" and yields base "a" with accent U+0308, while "ß"
// yields two plain "s".
std::vector<KeyChar> sortKey(const QString& text) {
    std::vector<KeyChar> key;
    key.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        const char32_t folded = QChar::toCaseFolded(static_cast<char32_t>(cp));
        if (folded == U'ß') {
            key.push_back({U's', 0});
            key.push_back({U's', 0});
            continue;
        }
        char32_t base = folded;
        char32_t accent = 0;
        // Take the base letter of a composed character (ä = a + diaeresis).
        while (QChar::decompositionTag(base) == QChar::Canonical) {
            const QString parts = QChar::decomposition(base);
            if (parts.isEmpty())
                break;
            const QList<uint> split = parts.toUcs4();
            // Only the first mark found is kept; later rounds of the loop change the base alone.
            if (split.size() > 1 && accent == 0)
                accent = split[1];
            // A decomposition that begins with the same character would otherwise loop forever.
            if (static_cast<char32_t>(split[0]) == base)
                break;
            base = split[0];
        }
        key.push_back({QChar::toCaseFolded(base), accent});
    }
    return key;
}

template <typename Field>
int compareBy(const std::vector<KeyChar>& a, const std::vector<KeyChar>& b, Field field) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t x = field(a[i]);
        const char32_t y = field(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With a common beginning the shorter text comes first, as "Ei" before "Eis".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

} // namespace

int compareGerman(const QString& a, const QString& b) {
    const std::vector<KeyChar> ka = sortKey(a);
    const std::vector<KeyChar> kb = sortKey(b);
    if (const int c = compareBy(ka, kb, [](const KeyChar& k) { return k.base; }))
        return c;
    // Reached only with equal base letters, hence equal key lengths: "Muller" sorts before
    // "Müller" here, but "Müller" before "Mullers" was already decided above.
    if (const int c = compareBy(ka, kb, [](const KeyChar& k) { return k.accent; }))
        return c;
    // Texts alike in letters and accents ("ss" and "ß"): equal only when they
    // are the same text without regard to case.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

const QString& TStrings::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items[index];
}

void TStrings::Put(int index, const QString& text) {
    if (index < 0 || index >= Count())
        throw EListError(index);
    // The observer sees Removed and then Inserted, possibly at another index, instead of Replaced.
    if (sorted) {
        // The new text takes its own sorted place.
        Delete(index);
        Add(text);
        return;
    }
    items[index] = text;
    changed(Change::Replaced, index);
}

int TStrings::Add(const QString& text) {
    int index = Count();
    if (sorted) {
        // upper_bound places the text behind entries that compare equal: adding "APFEL" to
        // "Apfel", "Birne" returns 1. The search relies on items already being in compareGerman
        // order.
        const auto it = std::upper_bound(
            items.cbegin(), items.cend(), text,
            [](const QString& t, const QString& item) { return compareGerman(t, item) < 0; });
        index = static_cast<int>(it - items.cbegin());
    }
    items.insert(index, text);
    changed(Change::Inserted, index);
    return index;
}

void TStrings::Insert(int index, const QString& text) {
    // An index equal to Count() is allowed and appends. A sorted list checks the index too, though
    // it then ignores it.
    if (index < 0 || index > Count())
        throw EListError(index);
    if (sorted) {
        // A sorted list keeps its order: the text goes to its sorted place.
        Add(text);
        return;
    }
    items.insert(index, text);
    changed(Change::Inserted, index);
}

void TStrings::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EListError(index);
    items.removeAt(index);
    changed(Change::Removed, index);
}

void TStrings::Clear() {
    items.clear();
    // Reset concerns no single entry, hence the index -1.
    changed(Change::Reset, -1);
}

void TStrings::Assign(const QStringList& texts) {
    items = texts;
    if (sorted)
        sortItems();
    changed(Change::Reset, -1);
}

int TStrings::IndexOf(const QString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(items[i], text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStrings::AddIfAbsent(const QString& text) {
    if (IndexOf(text) < 0)
        Add(text);
}

// Texts are also checked against each other: "Salz" given "salz", "Mehl", "MEHL" gains only
// "Mehl". The observer gets a single Reset, or nothing when no text is new.
void TStrings::AddAllIfAbsent(const QStringList& texts) {
    // Case folding is what the case-blind comparison of IndexOf compares.
    QSet<QString> present;
    for (const QString& item : items)
        present.insert(item.toCaseFolded());
    QStringList added = items;
    for (const QString& text : texts)
        if (!present.contains(text.toCaseFolded())) {
            present.insert(text.toCaseFolded());
            added << text;
        }
    if (added.size() != items.size())
        Assign(added);
}

void TStrings::SetSorted(bool value) {
    if (value == sorted)
        return;
    sorted = value;
    // Switching sorting off leaves the entries in their present order, so there is nothing to
    // notify.
    if (sorted) {
        sortItems();
        changed(Change::Reset, -1);
    }
}

QString TStrings::Text() const {
    QString out;
    for (const QString& item : items) {
        out += item;
        out += QLatin1String("\r\n");
    }
    return out;
}

// Sends no notification itself; callers follow it with Reset.
void TStrings::sortItems() {
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return compareGerman(a, b) < 0; });
}

} // namespace platform
