// The store's routines over the data files of a program folder.

#include "StoreFixture.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "store/ListFiles.h"
#include "store/RecipeBooks.h"
#include "store/SettingsFiles.h"

#include <QDateTime>
#include <QFileInfo>

using namespace testing_support;
using platform::EInOutError;

namespace {

QStringList entriesOf(const platform::TStrings& list) {
    return list.list();
}

// The I/O error code an operation ends with; 0 when it completes.
template <class F> int ioErrorOf(F&& operation) {
    try {
        operation();
    } catch (const EInOutError& e) {
        return e.ErrorCode;
    }
    return 0;
}

// ---------------------------------------------------------------- start-up

TEST_F(StoreTest, FirstStartInAnEmptyFolderCreatesPersonalDataAndColours) {
    store::resetState();
    store::initialise(folder.path());
    EXPECT_EQ(s().lpf, folder.path());
    EXPECT_TRUE(s().kulmetbuch.isEmpty());
    // The version read from disk stays 0 because the folder has no version file, while version and
    // versionsnum are the program's own. The list of entries below shows that starting up does not
    // create that file.
    EXPECT_EQ(s().t_version.version, 0);
    EXPECT_EQ(s().version.str(), "1.10");
    EXPECT_EQ(s().versionsnum, 110);
    EXPECT_EQ(folder.entries(), (QStringList{"Kulmet.opt", "Stammdaten.sti", "farben.frb"}));
    EXPECT_EQ(folder.read("Stammdaten.sti"), QByteArray(156, 0));
    EXPECT_EQ(folder.size("farben.frb"), 1976);
}

TEST_F(StoreTest, FirstStartWritesOptionsANewUserCanWorkWith) {
    store::initialise(folder.path());
    const QByteArray opt = folder.read("Kulmet.opt");
    ASSERT_EQ(opt.size(), store::optionen::Size);
    // The offsets are positions in the options record on disk, so this pins the file's layout as
    // well as the values. Strings are a length byte followed by the text in code page 1252: the
    // euro sign becomes 01 80.
    const struct {
        const char* field;
        int offset;
        QByteArray bytes;
    } fields[] = {
        {"data panel on", 1116, int32Bytes(1)},
        {"data panel width", 1108, int32Bytes(940)},
        {"data panel height", 1112, int32Bytes(600)},
        {"row height", 1324, int32Bytes(20)},
        {"currency", 1328, shortBytes("\x80")},
        {"backup folder", 1120, shortBytes(platform::toAnsi(store::defaultBackupFolder()))},
        {"picture size", 788, int32Bytes(5)},
        {"picture print factor", 792, int32Bytes(5)},
        {"toolbar width", 1416, int32Bytes(70)},
        {"automatic backup", 784, int32Bytes(0)},
        {"active book", 1334, shortBytes("")},
    };
    // Only as many bytes as the expected value has are compared. What follows a short text within
    // its field is left open.
    for (const auto& f : fields)
        EXPECT_EQ(opt.mid(f.offset, f.bytes.size()), f.bytes) << f.field;
    EXPECT_TRUE(store::defaultBackupFolder().endsWith("/Kulmet_Backup"));
    EXPECT_EQ(s().option.z_hoehe, 20);
}

TEST_F(StoreTest, AnExistingOptionsFileIsNeverReplacedByTheFirstStartsOptions) {
    // A record of nothing but zeros is still a complete options file. It counts as the user's
    // settings and is not taken for a missing one.
    const QByteArray zeros(store::optionen::Size, 0);
    folder.write("kulmet.OPT", zeros);
    store::initialise(folder.path());
    EXPECT_EQ(folder.read("kulmet.OPT"), zeros);
    // The file is found without regard to case. On a file system that tells the spellings apart, a
    // lookup by exact name would have put a second options file beside it.
    EXPECT_FALSE(folder.exists("Kulmet.opt"));
    EXPECT_EQ(s().option.db_einaus, 0);
}

TEST_F(StoreTest, StartUpReadsOptionsVersionAndPersonalData) {
    // Each record is built at its full size and only the fields under test are filled in, at their
    // offsets on disk. All three files carry spellings other than the ones the store itself uses
    // for new files.
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    put(opt, 1416, int32Bytes(70));
    folder.write("KULMET.OPT", opt);
    QByteArray ver(store::welcheversion::Size, 0);
    put(ver, 16, int32Bytes(105));
    folder.write("version.ver", ver);
    QByteArray sti(store::Stamm_inh::Size, 0);
    put(sti, 26, shortBytes("Anna"));
    folder.write("Stammdaten.STI", sti);

    store::initialise(folder.path());
    EXPECT_EQ(s().kulmetbuch, "Familie");
    EXPECT_EQ(s().option.Pr_But, 70);
    // This is the number found in the file. It is kept apart from versionsnum, the program's own
    // 110.
    EXPECT_EQ(s().t_version.version, 105);
    EXPECT_EQ(s().st_inh1.vorname.str(), "Anna");
    EXPECT_FALSE(folder.exists("Stammdaten.sti")); // found under its own spelling
}

TEST_F(StoreTest, ReadOnlyOptionsFileCannotBeOpenedEvenForReading) {
    folder.write("Kulmet.opt", QByteArray(store::optionen::Size, 0));
    // Reading asks for write access too, so a write-protected file already fails in opt_lesen with
    // code 5, before anything is saved.
    folder.setReadOnly("Kulmet.opt");
    try {
        store::opt_lesen();
        FAIL() << "a read-only file must not open";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 5);
        EXPECT_EQ(e.Message, "Dateizugriff verweigert");
    }
}

TEST_F(StoreTest, OptionsRoundTripKeepTheEuroSignAndAnEightyCharacterBook) {
    s().option.waehrung = QString("€");
    // Eighty characters fill the field: the length byte is at 1334 and the text runs from 1335 to
    // 1414, just short of the toolbar width at 1416. One more step in either direction would
    // damage a neighbour or lose the last letter.
    s().option.kulmetbuch = QString(80, u'B');
    store::opt_speichern();
    EXPECT_EQ(folder.size("Kulmet.opt"), 1424);
    EXPECT_EQ(folder.read("Kulmet.opt").mid(1328, 2), shortBytes("\x80"));
    // The state is cleared so that the values compared below must come from the file. The folder
    // goes with it and has to be set again before reading.
    store::resetState();
    s().lpf = folder.path();
    store::opt_lesen();
    EXPECT_EQ(s().option.waehrung.str(), "€");
    // Reading the options also makes the stored book the active one, outside the option record.
    EXPECT_EQ(s().kulmetbuch, QString(80, u'B'));
}

TEST_F(StoreTest, SavingTheOptionsJustReadLeavesTheFileAsItIs) {
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    folder.write("Kulmet.opt", opt);
    const QDateTime written = QFileInfo(folder.file("Kulmet.opt")).lastModified();
    // The stamp shows what the bytes cannot: a file replaced by one with the same contents would
    // still compare equal.
    const auto before = platform::fileStamp(folder.file("Kulmet.opt"));
    store::opt_lesen();
    store::opt_speichern();
    EXPECT_EQ(folder.read("Kulmet.opt"), opt);
    EXPECT_EQ(platform::fileStamp(folder.file("Kulmet.opt")), before); // not even replaced
    // A changed option is written, and so is the same option again once
    // the file no longer holds it.
    s().option.Pr_But = 90;
    // Pr_But is 0 in the file and 90 in memory, so this time the save has to write.
    store::opt_speichern();
    store::resetState();
    s().lpf = folder.path();
    store::opt_lesen();
    EXPECT_EQ(s().option.Pr_But, 90);
    folder.write("Kulmet.opt", opt); // by another program, a minute ago
    QFile changed(folder.file("Kulmet.opt"));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The file now holds 0 again while memory still holds the 90 last read, so comparing options
    // alone would find nothing to save. Moving the time back a minute makes the stamp differ for
    // certain, even where file times are coarse. Qt sets a file time only on an open file.
    changed.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime);
    changed.close();
    // Has to notice that the file is no longer the one it read, and write the unchanged option
    // once more.
    store::opt_speichern();
    store::opt_lesen();
    EXPECT_EQ(s().option.Pr_But, 90);
}

// ---------------------------------------------------------------- books

TEST_F(StoreTest, FirstRecipeIntoAMissingBookCreatesItAsRecordOne) {
    s().kulmetbuch = "Familie";
    s().element1.name = "Erbsensuppe";
    store::Daten_einsortieren();
    EXPECT_EQ(folder.entries(), QStringList{"Familie.Kul"});
    const QByteArray book = folder.read("Familie.Kul");
    ASSERT_EQ(book.size(), 21144);
    // The name starts at byte 123 of a record: one length byte and eleven letters make the twelve
    // compared.
    EXPECT_EQ(book.mid(123, 12), shortBytes("Erbsensuppe"));
    EXPECT_EQ(s().windows.RecipeEntryWindow_Caption.get(), "Daten erfolgreich gespeichert.");
    EXPECT_EQ(s().datei.name.str(), "Erbsensuppe");
}

TEST_F(StoreTest, AppendingOverwritesAPartialTailAndBecomesTheLastRecord) {
    QByteArray book;
    for (int i = 1; i <= 5; ++i)
        book += recipeBytes("Suppen", "R" + QByteArray::number(i));
    book += QByteArray(100, 'x'); // a damaged tail
    folder.write("familie.KUL", book);
    s().kulmetbuch = "Familie";
    s().element1.name = "Neu";
    // The file has 105820 bytes, which is five whole records and 100 left over. The new record
    // goes to 5 * 21144 = 105720, over the remainder, and not to the end of the file; from there
    // every later record would be shifted by 100 bytes.
    store::Daten_einsortieren();
    // Holds the number of whole records found before the new one was added.
    EXPECT_EQ(s().anz, 5);
    const QByteArray after = folder.read("familie.KUL");
    ASSERT_EQ(after.size(), 6 * 21144);
    EXPECT_EQ(after.mid(5 * 21144 + 123, 4), shortBytes("Neu"));
    EXPECT_EQ(after.left(5 * 21144), book.left(5 * 21144));
}

TEST_F(StoreTest, AFailedAppendEndsWithTheIoErrorAndNoSuccessCaption) {
    folder.write("Familie.kul", recipeBytes("Suppen", "Alt"));
    s().kulmetbuch = "Familie";
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::Daten_einsortieren(); }), platform::io::WriteFailed);
    // The caption is what tells the user that the recipe is stored, so it may only be set once the
    // write has succeeded.
    EXPECT_TRUE(s().windows.RecipeEntryWindow_Caption.get().isEmpty());
    EXPECT_EQ(folder.size("Familie.kul"), 21144);
}

TEST_F(StoreTest, AnAppendWhoseCloseFailsShowsNoSuccessCaption) {
    folder.write("Familie.kul", recipeBytes("Suppen", "Alt"));
    s().kulmetbuch = "Familie";
    // Here the write itself passes and only the flush on closing fails. The caption therefore has
    // to wait until the file is closed, not just until the record is written.
    platform::RecordFile::failFlushes(true);
    EXPECT_EQ(ioErrorOf([] { store::Daten_einsortieren(); }), platform::io::WriteFailed);
    EXPECT_TRUE(s().windows.RecipeEntryWindow_Caption.get().isEmpty());
}

TEST_F(StoreTest, BookNamesThatLeaveTheFolderAreRefused) {
    // Covers both kinds of slash, the parent folder and a control character. The name becomes part
    // of a path, so any of these could lead elsewhere or give a name that not every system
    // accepts.
    for (const QString name : {"../ausserhalb", "a/b", "a\\b", "..", "x\ty"}) {
        s().kulmetbuch = name;
        EXPECT_EQ(ioErrorOf([] { store::Daten_einsortieren(); }), platform::io::InvalidName)
            << name;
        // Reading treats such a name like a book that is not there and returns without an error,
        // while saving reports it, because there a recipe would be lost.
        EXPECT_EQ(ioErrorOf([] { store::datei_lesen(); }), 0) << name; // reads nothing
    }
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST_F(StoreTest, ListingCountsEveryRecordAndNamesOnlyTheNamedOnes) {
    folder.write("Familie.kul",
                 recipeBytes("S", "Suppe") + recipeBytes("S", "") + recipeBytes("S", "Salat"));
    s().kulmetbuch = "Familie";
    // An old entry is put in to show that opening a book empties the entry window's section list.
    s().windows.RecipeEntryWindow_ListBox1->Add("alt");
    store::datei_lesen();
    // Counts by position, nameless records included, so that record numbers stay in step with the
    // file: "Salat" is record 3 although it is the second name listed.
    EXPECT_EQ(s().daten, 3);
    EXPECT_EQ(entriesOf(*s().windows.SearchDialog_ListBox4), (QStringList{"Suppe", "Salat"}));
    EXPECT_EQ(s().windows.RecipeEntryWindow_ListBox1->Count(), 0);
    EXPECT_EQ(s().jahr_anf.str(), "2026");
    EXPECT_EQ(s().jahr_end.str(), "2026");
}

TEST_F(StoreTest, NamesByCategoryAreListedOnceWithoutRegardToCase) {
    folder.write("Familie.kul",
                 recipeBytes("S", "Suppe", "Vorspeise") + recipeBytes("S", "suppe", "Vorspeise") +
                     recipeBytes("S", "Salat", "vorspeise") + recipeBytes("S", "", "Hauptgang"));
    s().kulmetbuch = "Familie";
    // The two lists take their category from different places: the entry window from its own combo
    // box, the edit window from the shared kategorie.
    s().windows.RecipeEntryWindow_ComboBox2_Text.set("Vorspeise");
    s().kategorie = "Hauptgang";
    store::Rubriken_erkennen();
    // Names are compared without regard to case, so "suppe" is dropped as a repeat of "Suppe".
    // Categories are compared exactly, so "Salat" under "vorspeise" does not belong here.
    EXPECT_EQ(entriesOf(*s().windows.RecipeEntryWindow_ListBox2), QStringList{"Suppe"});
    // A nameless recipe is listed here with its empty name, while datei_lesen leaves such records
    // out of its list.
    EXPECT_EQ(entriesOf(*s().windows.RecipeEditWindow_ListBox2), QStringList{""});
}

TEST_F(StoreTest, NamesBySectionLeaveTheCurrentRecipeAlone) {
    folder.write("Familie.kul", recipeBytes("", "Ohne") + recipeBytes("Suppen", "Erbsen"));
    s().kulmetbuch = "Familie";
    // The search reads through the whole book but must not leave a record it read in datei. That
    // is the record datei_speichern_aendern writes, so a later save would store the wrong recipe.
    s().datei.name = "aktuell";
    s().rubrik = "";
    store::Rubriken_oeffnen();
    EXPECT_EQ(entriesOf(*s().windows.RecipeEntryWindow_ListBox2), QStringList{"Ohne"});
    EXPECT_EQ(entriesOf(*s().windows.RecipeEditWindow_ListBox2), QStringList{"Ohne"});
    EXPECT_EQ(s().datei.name.str(), "aktuell");
}

TEST_F(StoreTest, ChangingARecipeOverwritesOnlyItsRecord) {
    const QByteArray book = recipeBytes("S", "Eins") + recipeBytes("S", "Zwei");
    folder.write("Familie.kul", book);
    s().kulmetbuch = "Familie";
    // Record numbers start at 1, so this is the record at byte 0. The second, from byte 21144 on,
    // has to stay as it was.
    s().satznum = 1;
    s().datei.name = "Neu";
    store::datei_speichern_aendern();
    const QByteArray after = folder.read("Familie.kul");
    EXPECT_EQ(after.mid(123, 4), shortBytes("Neu"));
    EXPECT_EQ(after.mid(21144), book.mid(21144));
}

TEST_F(StoreTest, ChangingARecipeOfAMissingBookReportsTheMissingFile) {
    s().kulmetbuch = "Weg";
    s().satznum = 1;
    EXPECT_EQ(ioErrorOf([] { store::datei_speichern_aendern(); }), platform::io::FileNotFound);
    // A change needs an existing record, so unlike adding a recipe it must not create the book.
    EXPECT_FALSE(folder.exists("Weg.kul"));
}

// ---------------------------------------------------------------- lists

TEST_F(StoreTest, SectionListsDropRepeatsAndEmptyNames) {
    folder.write("Rubriken.rub", listRecordBytes("Soup") + listRecordBytes("soup") +
                                     listRecordBytes("") + listRecordBytes("Salad") +
                                     listRecordBytes(" "));
    int fitted = 0;
    s().windows.MainWindow_FitColumns = [&] { ++fitted; };
    store::Rubriken_lesen();
    auto& w = s().windows;
    // Of the five records, "soup" is dropped as a repeat of "Soup" and the empty name is left out.
    // A single space counts as a name and sorts first. The second list keeps the order of the
    // file.
    EXPECT_EQ(entriesOf(*w.MainWindow_ListBox1), (QStringList{" ", "Salad", "Soup"})); // sorted
    EXPECT_EQ(entriesOf(*w.MainWindow_ListBox2), (QStringList{"Soup", "Salad", " "}));
    // The four other windows get the same three names, each in a list of its own.
    for (auto* list : {&*w.RecipeEntryWindow_ListBox1, &*w.SearchDialog_ListBox2,
                       &*w.SectionEditor_ListBox1, &*w.RecipeEditWindow_ListBox1})
        EXPECT_EQ(list->Count(), 3);
    // The columns are fitted once after all the names are in, not for each name.
    EXPECT_EQ(fitted, 1);
}

TEST_F(StoreTest, WithoutASectionFileTheClearedListsStayEmptyAndColumnsAreFitted) {
    auto& w = s().windows;
    for (auto* list :
         {&*w.MainWindow_ListBox1, &*w.MainWindow_ListBox2, &*w.RecipeEntryWindow_ListBox1,
          &*w.RecipeEditWindow_ListBox2, &*w.SearchDialog_ListBox2, &*w.SectionEditor_ListBox1})
        list->Add("alt");
    int fitted = 0;
    w.MainWindow_FitColumns = [&] { ++fitted; };
    store::Rubriken_lesen();
    // No count can be negative, so a sum of 0 means that all four lists are empty.
    EXPECT_EQ(w.MainWindow_ListBox1->Count() + w.MainWindow_ListBox2->Count() +
                  w.RecipeEntryWindow_ListBox1->Count() + w.RecipeEditWindow_ListBox2->Count(),
              0);
    // These two lists are not cleared when the file is missing and keep their old entry. The
    // routine thus treats its lists differently, and clearing them all alike would change what the
    // windows show.
    EXPECT_EQ(w.SearchDialog_ListBox2->Count(), 1);
    EXPECT_EQ(w.SectionEditor_ListBox1->Count(), 1);
    EXPECT_EQ(fitted, 1);
}

TEST_F(StoreTest, SectionRecordsOfTheChosenCategoryListTheCurrentRecipe) {
    folder.write("Rubriken.rub", listRecordBytes("Suppen", "Vorspeise"));
    // The spaces around the chosen category must not matter when it is compared with the one in
    // the file.
    s().kategorie = "  Vorspeise ";
    s().datei.name = "Erbsensuppe";
    store::Rubriken_lesen();
    // The list receives the name of the recipe currently in datei, not the section "Suppen" from
    // the matching record.
    EXPECT_EQ(entriesOf(*s().windows.RecipeEditWindow_ListBox2), QStringList{"Erbsensuppe"});
}

TEST_F(StoreTest, FirstCategoryIntoAMissingFileIsStoredTwiceAndListedOnce) {
    s().k_daten.kategorie = "Vorspeise";
    store::Kategorien_speichern();
    const QByteArray file = folder.read("kategorien.kat");
    // The first save into a missing file writes the record while creating the file and once more
    // as the appended one, hence 720 bytes. Reading hides this because repeated names are dropped.
    ASSERT_EQ(file.size(), 2 * 360);
    EXPECT_EQ(file.left(360), file.mid(360));
    EXPECT_EQ(file.mid(61, 10), shortBytes("Vorspeise"));
    store::Kategorien_lesen();
    auto& w = s().windows;
    for (auto* list : {&*w.SearchDialog_ListBox1, &*w.CategoryEditor_ListBox1,
                       &*w.RecipeEntryWindow_ComboBox2, &*w.RecipeEditWindow_ComboBox2})
        EXPECT_EQ(entriesOf(*list), QStringList{"Vorspeise"});
}

TEST_F(StoreTest, AppendingToAnEmptyListFileAddsOneRecord) {
    // An empty file exists, so the doubling of the first record does not apply and 360 bytes are
    // expected, not 720.
    folder.write("Rubriken.rub", QByteArray());
    s().r_daten.rubrik = "Suppen";
    store::Rubriken_speichern();
    EXPECT_EQ(folder.size("Rubriken.rub"), 360);
}

TEST_F(StoreTest, ReadingCategoriesEmptiesTheEntryWindowsSectionList) {
    folder.write("kategorien.kat", listRecordBytes("", "Vorspeise"));
    // Sections depend on the category, and so reading the categories empties the section list,
    // although the file read has nothing to do with it.
    s().windows.RecipeEntryWindow_ListBox1->Add("Suppen");
    store::Kategorien_lesen();
    EXPECT_EQ(s().windows.RecipeEntryWindow_ListBox1->Count(), 0);
}

// ---------------------------------------------------------------- settings

TEST_F(StoreTest, MissingPrintSettingsCannotBeRead) {
    // Print settings have no defaults to fall back on when the file is missing, unlike the
    // colours, whose reading creates their file. Only a file that is too short is repaired.
    EXPECT_EQ(ioErrorOf([] { store::druck_lesen(); }), platform::io::FileNotFound);
}

TEST_F(StoreTest, AShortPrintSettingsFileIsRepairedWithTheDefaults) {
    // The file has 200 of the 416 bytes. The 7s it does hold are not taken over either: the
    // defaults replace them in memory and on disk.
    folder.write("Drucker.drk", QByteArray(200, 7));
    s().drucke.e.text_Hoehe = 99;
    store::druck_lesen();
    EXPECT_EQ(folder.size("Drucker.drk"), 416);
    EXPECT_EQ(s().drucke.t.anz_zeilen, 59);
    EXPECT_EQ(s().drucke.k.schrift.str(), "Verdana");
    EXPECT_EQ(s().drucke.b.zeilen_abstand, 1);
    // The defaults do not cover this group, so it keeps the value it had in memory before the
    // read.
    EXPECT_EQ(s().drucke.e.text_Hoehe, 99);
    const QByteArray file = folder.read("Drucker.drk");
    // The repaired settings are also in the file, so the next start finds a complete one.
    EXPECT_EQ(file.mid(0, 4), int32Bytes(10));
    EXPECT_EQ(file.mid(20, 7), shortBytes("Tahoma"));
    EXPECT_EQ(file.mid(208 + 16, 4), int32Bytes(1));
}

TEST_F(StoreTest, AFailedRewriteKeepsTheOldFileAndReportsTheFailure) {
    s().drucke.t.text_Hoehe = 12;
    // The first save leaves a good file with height 12. The second then has something to lose when
    // its write fails.
    store::druck_speichern();
    const QByteArray before = folder.read("Drucker.drk");
    s().drucke.t.text_Hoehe = 14;
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::druck_speichern(); }), platform::io::WriteFailed);
    EXPECT_EQ(folder.read("Drucker.drk"), before);
    EXPECT_EQ(folder.entries(), QStringList{"Drucker.drk"}); // no temporary file left
}

TEST_F(StoreTest, AShortPersonalDataFileIsRewrittenFromMemory) {
    folder.write("Stammdaten.sti", QByteArray(10, 1));
    // Ten bytes are no complete record of 156. Reading then works the other way round: what is in
    // memory is written out, and the name set here ends up at the start of the file.
    s().st_inh1.Name = "Muster";
    store::stamminh_lesen();
    const QByteArray file = folder.read("Stammdaten.sti");
    ASSERT_EQ(file.size(), 156);
    EXPECT_EQ(file.left(7), shortBytes("Muster"));
}

TEST_F(StoreTest, TheVersionRecordIsCreatedOnceAndThenOverwritten) {
    s().versionsnum = 110;
    store::version_speichern();
    EXPECT_EQ(folder.size("Version.ver"), 168);
    EXPECT_EQ(folder.read("Version.ver").mid(16, 4), int32Bytes(110));
    store::version_speichern();
    // The size stays at one record, so the second save goes over the first and is not appended, as
    // it would be in the list files.
    EXPECT_EQ(folder.size("Version.ver"), 168);
}

TEST_F(StoreTest, ThreeShoppingListSavesIntoAMissingFileGiveFourRecords) {
    for (const char* text : {"Milch", "Brot", "Eier"}) {
        s().e_daten.e_liste = QString(text);
        store::einkauflist_speichern();
    }
    // The first save stores "Milch" twice because the file is missing; "Brot" and "Eier" add one
    // record each. Reading shows the last of the four.
    EXPECT_EQ(folder.size("Einkaufsliste.Ekl"), 4 * 10001);
    store::einkauflist_lesen();
    EXPECT_EQ(s().windows.ShoppingListWindow_Memo1_Text.get(), "Eier");
}

TEST_F(StoreTest, AFullShoppingListSurvivesASaveAndARead) {
    // Seven characters times 1428 are 9996, and "Brot" makes it 10000, the longest text a record
    // of 10001 bytes can hold beside its closing zero byte.
    const QString text = QString("Milch\r\n").repeated(1428) + "Brot"; // 10,000 characters
    ASSERT_EQ(text.size(), 10000);
    // The file is created empty beforehand so that the save adds a single record and the size can
    // be checked exactly.
    folder.write("Einkaufsliste.Ekl", QByteArray());
    s().e_daten.e_liste = text;
    store::einkauflist_speichern();
    const QByteArray file = folder.read("Einkaufsliste.Ekl");
    ASSERT_EQ(file.size(), 10001);
    EXPECT_EQ(file[10000], '\0');
    // The memo is emptied first, so the text compared below can only come from the file.
    s().windows.ShoppingListWindow_Memo1_Text.set("");
    store::einkauflist_lesen();
    EXPECT_EQ(s().windows.ShoppingListWindow_Memo1_Text.get(), text);
}

TEST_F(StoreTest, MissingShoppingListLeavesTheMemo) {
    s().windows.ShoppingListWindow_Memo1_Text.set("bleibt");
    // A missing file is no error here and does not empty the window, so text already entered is
    // kept.
    store::einkauflist_lesen();
    EXPECT_EQ(s().windows.ShoppingListWindow_Memo1_Text.get(), "bleibt");
}

} // namespace

namespace {

TEST_F(StoreTest, ChangingARecordBeyondTheEndOfTheBookIsReported) {
    folder.write("Familie.kul", recipeBytes("S", "Eins"));
    s().kulmetbuch = "Familie";
    // The book has one record, and number 3 would start at byte 42288, well past its end at 21144.
    s().satznum = 3; // the failed seek, not a full disk
    EXPECT_EQ(ioErrorOf([] { store::datei_speichern_aendern(); }), 131);
    // Run a second time for the message, which ioErrorOf does not pass on.
    try {
        store::datei_speichern_aendern();
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.Message, "E/A-Fehler 131");
    }
    s().satznum = 0;
    // Number 0 would lie one record before the start of the file. It gives the same code as a
    // number too high.
    EXPECT_EQ(ioErrorOf([] { store::datei_speichern_aendern(); }), 131);
    EXPECT_EQ(folder.size("Familie.kul"), 21144);
}

} // namespace

// ---------------------------------------------------------------- window links

TEST_F(StoreTest, AWindowBoundLateTakesOverWhatItsLinksWereGivenMeanwhileOnce) {
    // A link collects what it is given while no window is bound to it, and bind hands that over.
    // The flag makes the list sorted, which is why "Brot" comes before "Suppen" below.
    store::ListLink sections(true);
    sections->Add("Suppen");
    sections->Add("Brot");
    platform::TStrings list(true);
    sections.bind(list);
    EXPECT_EQ(list.list(), (QStringList{"Brot", "Suppen"}));
    sections->Add("Kuchen"); // into the window's list from now on
    EXPECT_EQ(list.Count(), 3);
    sections.unbind();
    platform::TStrings again(true);
    // "Suppen" and "Brot" were handed over at the first bind and "Kuchen" went straight into that
    // window's list, so the link has nothing left for the second one.
    sections.bind(again); // a window made anew gets nothing it was not given
    EXPECT_TRUE(again.list().isEmpty());

    store::TextLink caption;
    caption.set("Daten erfolgreich gespeichert.");
    QString shown = "Bitte geben Sie Ihr Kochkulmet ein.";
    // The link reads and writes the window's text through these two functions. A text set before
    // binding is written at once and replaces what the window showed.
    caption.bind([&] { return shown; }, [&](const QString& text) { shown = text; });
    EXPECT_EQ(shown, "Daten erfolgreich gespeichert.");
    store::TextLink untouched; // a window's own caption stays
    QString own = "Einkaufsliste";
    // Nothing was ever set on this link, so binding must not write an empty text over the window's
    // caption.
    untouched.bind([&] { return own; }, [&](const QString& text) { own = text; });
    EXPECT_EQ(own, "Einkaufsliste");
}
