#pragma once
// What the benches share: the 10,000-recipe book, the best and the median of
// several runs and the whole read of a file that every figure is measured
// against: a plain read into one reused buffer, from the page cache. Every
// book is dropped from the page cache once written and read back once, so
// that the yardstick and the program read it as a user's book is read, not
// in the pieces it was written in.

#include "platform/core/RecordFile.h"
#include "store/Records.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace bench {

constexpr int recipes = 10000;
constexpr int sections = 10;

// Ingredient lines as books have them: many repeat from recipe to recipe,
// some are long enough to wrap, and each recipe has one line of its own.
inline QString ingredientsOf(int i) {
    static const char* const common[] = {
        "250 g Mehl",
        "3 Eier",
        "1 Prise Salz",
        "200 ml Milch",
        "100 g Butter",
        "1 Zwiebel, fein gewürfelt und in etwas Butter glasig gedünstet",
        "2 Knoblauchzehen",
        "1 TL Zimt",
        "500 g Kartoffeln, geschält und in Würfel geschnitten",
        "Pfeffer aus der Mühle",
        "1 Bund Petersilie",
        "1 l Gemüsebrühe"};
    QStringList lines;
    for (int k = 0; k < 7; ++k)
        lines << common[(i * 7 + k * 5) % 12];
    lines << QString("%1 g Zutat Nummer %2 nach Wahl").arg(50 + i % 400).arg(i);
    return lines.join("\r\n");
}

// A plain read of the whole file into one reused buffer; the bytes read.
inline qint64 readWhole(const QString& path, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    qint64 total = 0;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        total += n;
    ::close(fd);
    return total;
}

// The file written to the disk and dropped from the page cache, then read
// back once.
inline void settle(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    std::vector<char> buffer(1 << 20);
    readWhole(path, buffer);
}

// The book at path: count recipes (10,000 unless told), recipe i in section
// sectionOf(i); settled once written.
inline void writeBook(const QString& path, const std::function<QString(int)>& sectionOf,
                      int count = recipes) {
    platform::TypedFile<store::dateien> book;
    book.Assign(path);
    book.Rewrite();
    store::dateien rec;
    for (int i = 0; i < count; ++i) {
        rec.Rubrik = sectionOf(i);
        rec.kategorie = QString("Kategorie %1").arg(i % 7);
        rec.name = QString("Gericht Nummer %1").arg(i);
        rec.preis = (i % 97) * 0.25;
        rec.erfasst_am = QString("%1.%2.20%3")
                             .arg(1 + i % 28, 2, 10, QChar('0'))
                             .arg(1 + i % 12, 2, 10, QChar('0'))
                             .arg(10 + i % 15);
        rec.anzahl = QString::number(2 + i % 6);
        rec.zeit = QString::number(10 + i % 50);
        rec.k_zeit = QString::number(i % 90);
        rec.kalorien = QString("%1 kcal").arg(200 + i % 600);
        rec.zutaten = ingredientsOf(i);
        rec.zubereitung = QString("Zubereitung ").repeated(200);
        book.Write(rec);
    }
    book.Close();
    settle(path);
}

inline QString tenSections(int i) {
    return QString("Rubrik %1").arg(i % sections);
}

// folder + "Bench.kul": 10,000 recipes in 10 sections.
inline void writeBook(const QString& folder) {
    writeBook(folder + "Bench.kul", tenSections);
}

// Without a platform given, the benches run on the offscreen one.
inline void offscreenByDefault() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A temporary program folder holding the book.
struct BookFolder {
    QTemporaryDir dir;
    QString path = dir.path() + "/"; // with a trailing "/"
    BookFolder() { writeBook(path); }
};

// The best time of runs runs of f, in milliseconds.
template <class F> double bestOf(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

template <class F> double timeMs(F&& f) {
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
