// The one-record settings files: options, print settings, personal data, version.
#include "store/SettingsFiles.h"

#include "store/BookReader.h"
#include "store/FirstRecordRewrite.h"

namespace store {

using platform::FileExists;

namespace {
// Rewrites a one-record file with the buffer; false when the block failed
// quietly.
template <class Rec>
bool rewriteRecord(TypedFile<Rec>& file, const QString& path, const Rec& buffer) {
    // The result of guarded is passed on, so a caller can tell a completed write from one that
    // failed quietly.
    file.Assign(path);
    return guarded(file, [&] {
        file.Rewrite();
        file.Write(buffer);
        file.Close();
    });
}

// Reads record 1 of a file into the buffer; false when the read failed.
template <class Rec> bool readFirstRecord(TypedFile<Rec>& file, const QString& path, Rec& buffer) {
    return inOpenFile(file, path, [&] { file.Read(buffer); });
}
} // namespace

void opt_speichern() {
    auto& s = state();
    const QString path = dataFile("Kulmet.opt");
    QByteArray record(optionen::Size, 0);
    s.option.save(reinterpret_cast<uint8_t*>(record.data()));
    // Every start saves the options it has just read: a file that already
    // holds them is left as it is (no needless write, no flush to the disk).
    if (record == s.optionOnDisk && s.optionFileStamp &&
        platform::fileStamp(path) == s.optionFileStamp)
        return;
    s.optionOnDisk.clear();
    if (rewriteRecord(s.neu, path, s.option)) {
        s.optionOnDisk = record;
        s.optionFileStamp = platform::fileStamp(path);
    }
}

void opt_lesen() {
    auto& s = state();
    const QString path = dataFile("Kulmet.opt");
    if (!FileExists(path))
        return;
    QByteArray record(optionen::Size, 0);
    s.optionOnDisk.clear();
    const bool read = inOpenFile(s.neu, path, [&] {
        s.neu.ReadBytes(reinterpret_cast<uint8_t*>(record.data()));
        s.option.load(reinterpret_cast<const uint8_t*>(record.constData()));
    });
    if (read) {
        s.optionOnDisk = record;
        s.optionFileStamp = platform::fileStamp(path);
        s.kulmetbuch = s.option.kulmetbuch;
    }
}

QString defaultBackupFolder() {
    return platform::HomeFolder() + QStringLiteral("Kulmet_Backup");
}

void opt_anlegen() {
    auto& o = state().option;
    // Starts from a default record, so a field not set below holds its default and not a value
    // left over from earlier in the run.
    o = optionen{};
    o.db_einaus = 1;
    o.dbw = dataPanelDesignWidth;
    o.dbh = dataPanelDesignHeight;
    o.z_hoehe = 20;
    o.waehrung = QStringLiteral("€");
    o.lwpf = defaultBackupFolder();
    // A picture of 800 x 600 pixels prints about 16 cm wide on a 600 dpi printer.
    o.bildgroesse = 5;
    o.sonst3 = 5;
    o.Pr_But = 70;
    opt_speichern();
}

void setDruckDefaults(Drucker& drucke) {
    drucke.t.set(10, 1, 59, 0, 2, "Tahoma");
    drucke.k.set(8, 1, 32, 2, 2, "Verdana");
    drucke.f.set(8, 2, 30, 2, 2, "Verdana");
    drucke.d.set(8, 1, 50, 0, 0, "Tahoma");
    drucke.b.set(8, 1, 50, 0, 1, "Verdana");
}

void druck_anlegen() {
    auto& s = state();
    setDruckDefaults(s.drucke);
    rewriteRecord(s.drucken, dataFile("Drucker.drk"), s.drucke);
}

// When the read reports false, druck_anlegen fills the buffer with the built-in groups and
// rewrites the file from it.
void druck_lesen() {
    auto& s = state();
    if (!readFirstRecord(s.drucken, dataFile("Drucker.drk"), s.drucke))
        druck_anlegen();
}

void druck_speichern() {
    auto& s = state();
    rewriteRecord(s.drucken, dataFile("Drucker.drk"), s.drucke);
}

// A missing or unreadable file is written from st_inh1 as it stands in memory, so the caller
// continues with that buffer.
void stamminh_lesen() {
    auto& s = state();
    if (!FileExists(dataFile("Stammdaten.sti"))) {
        stamminh_speichern();
        return;
    }
    if (!readFirstRecord(s.st_inh, dataFile("Stammdaten.sti"), s.st_inh1))
        stamminh_speichern();
}

void stamminh_speichern() {
    auto& s = state();
    s.st_inh.Assign(dataFile("Stammdaten.sti"));
    guarded(s.st_inh, [&] {
        s.st_inh.Rewrite();
        // Rewrite starts the file with no records, so FileSize is 0 here and the buffer becomes
        // its only record.
        s.st_inh.Seek(s.st_inh.FileSize());
        s.st_inh.Write(s.st_inh1);
        s.st_inh.Close();
    });
}

void version_lesen() {
    auto& s = state();
    if (FileExists(dataFile("Version.ver")))
        readFirstRecord(s.t_versionen, dataFile("Version.ver"), s.t_version);
}

// Works as a pair with version_anlegen: without a file, that routine creates an empty one and
// calls back here, and this second call finds the file and writes the number into it.
void version_speichern() {
    auto& s = state();
    if (!FileExists(dataFile("Version.ver"))) {
        version_anlegen();
        return;
    }
    s.t_version.version = s.versionsnum;
    rewriteFirstRecord(dataFile("Version.ver"), s.t_version);
}

void version_anlegen() {
    auto& s = state();
    s.t_versionen.Assign(dataFile("Version.ver"));
    guarded(s.t_versionen, [&] {
        s.t_versionen.Rewrite();
        s.t_versionen.Close();
    });
    version_speichern();
}
} // namespace store
