#pragma once
// The string list behind list boxes and combo boxes. Controls observe it to
// mirror each change into their widget; the store fills windows' lists
// through it without knowing the widgets.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Order of sorted lists: without regard to case, German order (an umlaut
// sorts beside its base letter, "ß" as "ss").
int compareGerman(const QString& a, const QString& b);

class TStrings {
public:
    enum class Change { Inserted, Removed, Replaced, Reset };
    using Observer = std::function<void(Change, int index)>;

    TStrings() = default;
    explicit TStrings(bool sorted) : sorted(sorted) {}
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Count() const { return static_cast<int>(items.size()); }
    const QString& operator[](int index) const; // EListError outside the list
    const QString& Strings(int index) const { return (*this)[index]; }
    void Put(int index, const QString& text);

    // Appends, or inserts at its sorted place in a sorted list; the index.
    int Add(const QString& text);
    void Insert(int index, const QString& text);
    void Delete(int index);
    void Clear();
    void Assign(const QStringList& texts);

    // The first entry equal to text as a whole, without regard to case; -1.
    int IndexOf(const QString& text) const;
    // Adds text unless an entry equal to it without regard to case exists.
    void AddIfAbsent(const QString& text);
    // AddIfAbsent for each text in turn, in time linear in the entries.
    void AddAllIfAbsent(const QStringList& texts);

    bool Sorted() const { return sorted; }
    void SetSorted(bool value);

    const QStringList& list() const { return items; }
    QString Text() const; // the entries, each followed by CR LF

    void setObserver(Observer observer) { notify = std::move(observer); }

private:
    void sortItems(); // stable, in the order of compareGerman
    void changed(Change kind, int index) {
        if (notify)
            notify(kind, index);
    }

    QStringList items;
    bool sorted = false;
    Observer notify;
};

using TStringList = TStrings;

} // namespace platform
