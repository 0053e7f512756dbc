#include "mainwindow/TableAhead.h"

#include "mainwindow/MainTableRows.h"
#include "platform/core/FileSystem.h"
#include "platform/core/StringList.h"
#include "platform/widgets/FontFamilies.h"
#include "store/BookReader.h"
#include "store/Store.h"

#include <future>

namespace mainwindow {

namespace {

struct ReadAhead {
    QString path, section;
    platform::FileStamp stamp;
    TableAhead table;
};

std::future<std::optional<ReadAhead>>& pending() {
    static std::future<std::optional<ReadAhead>> reading;
    return reading;
}

// The section the start-up chooses: the alphabetically first of the file.
QString firstSection(const QString& sectionFile) {
    platform::TStrings sections(true);
    platform::TypedFile<store::rubriken> file;
    store::rubriken entry;
    file.Assign(sectionFile);
    file.Reset();
    store::walkRecords(file, entry, [&](const store::rubriken& e, int) {
        const QString section = e.rubrik;
        if (!section.isEmpty())
            sections.AddIfAbsent(section);
    });
    file.Close();
    return sections.Count() > 0 ? sections[0] : QString();
}

// The font of the table's data cells as the column settings make it.
platform::TFont dataFont() {
    const store::Tcolor1& c = store::state().colorx;
    platform::TFont font;
    font.setSize(c.D_bs_schrift_groesse);
    font.Name = c.D_bs_schrift;
    return font;
}

struct Job {
    QString path, sectionFile;
    platform::TFont font;
    QString family; // the font's name as resolved on the main thread
    int distance = 1;
};

std::optional<ReadAhead> read(const Job& job) {
    // A side file is completed by the fill's own read, which may change the book.
    if (platform::FileExists(job.path + u'~') || !platform::FileExists(job.sectionFile))
        return std::nullopt;
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(job.path);
    if (!stamp)
        return std::nullopt;
    ReadAhead ahead{job.path, firstSection(job.sectionFile), *stamp, {}};
    platform::TypedFile<store::dateien> book;
    book.Assign(job.path);
    book.Reset();
    readMainTableRows(
        ahead.section,
        [&book](store::dateien& head, auto& visit, store::RecordPart part, const auto& test) {
            store::walkRecords(book, head, visit, part, test);
        },
        [&ahead](platform::TGridRow row) { ahead.table.rows.push_back(std::move(row)); });
    book.Close();
    std::vector<QString> texts;
    for (const platform::TGridRow& row : ahead.table.rows)
        texts.insert(texts.end(), row.begin(), row.end());
    ahead.table.widths =
        platform::TFilterGrid::MeasureTextsAhead(job.font, job.family, job.distance, texts);
    if (platform::fileStamp(job.path) != stamp) // changed while it was read
        return std::nullopt;
    return ahead;
}

} // namespace

void readTableAhead() {
    Job job{store::bookFile(".kul"), store::dataFile("Rubriken.rub"), dataFont(), {}, 1};
    if (!platform::FileExists(job.path))
        return;
    job.family = platform::resolveFontFamily(job.font.Name);
    try {
        pending() = std::async(std::launch::async, [job]() -> std::optional<ReadAhead> {
            try {
                return read(job);
            } catch (...) {
                return std::nullopt; // the fill reads the book itself and reports
            }
        });
    } catch (const std::system_error&) {
        // no thread to be had: the fill reads the book itself
    }
}

std::optional<TableAhead> takeTableAhead(const QString& path, const QString& section) {
    std::future<std::optional<ReadAhead>>& reading = pending();
    if (!reading.valid())
        return std::nullopt;
    std::optional<ReadAhead> ahead = reading.get();
    if (!ahead || ahead->path != path || ahead->section != section ||
        platform::fileStamp(path) != ahead->stamp)
        return std::nullopt;
    return std::move(ahead->table);
}

void dropTableAhead() {
    std::future<std::optional<ReadAhead>>& reading = pending();
    if (reading.valid())
        reading.get();
}

namespace table_ahead_test {
void waitUntilRead() {
    if (pending().valid())
        pending().wait();
}
} // namespace table_ahead_test

} // namespace mainwindow
