#pragma once
// What the benches share: the 10,000-recipe book, the best of several runs
// and the whole read of a file that every figure is measured against.

#include "platform/core/RecordFile.h"
#include "store/Records.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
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

// folder + name + ".kul": count recipes in 10 sections (10,000 in Bench.kul).
inline void writeBook(const QString& folder, const QString& name = "Bench", int count = recipes) {
    platform::TypedFile<store::dateien> book;
    book.Assign(folder + name + ".kul");
    book.Rewrite();
    store::dateien rec;
    for (int i = 0; i < count; ++i) {
        rec.Rubrik = QString("Rubrik %1").arg(i % sections);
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

// Reading the file whole from the page cache: its time, and its size.
inline double wholeRead(const QString& path, qint64& bytes) {
    return bestOf(5, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll().size();
    });
}

} // namespace bench
