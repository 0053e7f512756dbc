// The section and category editors: states, messages, the list file, and a
// rename carried through a program folder with two books after the backup.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/SectionEditor.h"
#include "platform/core/Errors.h"
#include "platform/widgets/PageControl.h"
#include "store/SettingsFiles.h"

using namespace testing_support;
using mainwindow::TListEditor;
using platform::dialog_test::answerNext;

namespace {

// Logs only the calls that hide the data panel and whether the logo goes with it. The editors are
// expected to keep the logo, which appears as "hide" without the addition.
struct PanelView : store::MainWindowView {
    QStringList calls;
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override {}
    void fitColumns() override {}
    void hideDataPanel(bool alsoLogo) override { calls << (alsoLogo ? "hide+logo" : "hide"); }
};

// One of the twins, with the names its list and the books hold.
struct EditorKind {
    // Describes what differs between the two editors, so that one test body can check both. The
    // name to rename must not be the second list entry, because some tests use that one as the
    // other entry.
    const char* label;
    bool section;
    const char* listFile;
    // The offset points at the length byte and the text begins one byte later. Both kinds of list
    // share one record layout and use different fields of it.
    int nameAt;       // name field in a list record
    int recipeField;  // the field a rename changes in a recipe
    QStringList list; // the list file, in its order
    QString renamed;  // the name a rename changes
};

void PrintTo(const EditorKind& kind, std::ostream* os) {
    *os << kind.label;
}

// The list is deliberately not in alphabetical order. A file rewritten from the sorted list box
// therefore differs from one that was left alone or only added to.
const EditorKind sectionKind{"Rubriken", true, "Rubriken.rub", 0, 0, {"Suppen", "Braten", "Salat"},
                             "Suppen"};
// "Vorspeise" stands in two recipes of the first book and one of the second, so a rename that
// stopped at the first match would be noticed.
const EditorKind categoryKind{"Kategorien", false, "kategorien.kat",
                              61,           164,   {"Vorspeise", "Hauptgang", "Dessert"},
                              "Vorspeise"};

class EditorTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::beep_test::reset();
        // Apart from the active book the options are zero, and so the stored Backup setting is 0
        // unless a test changes it.
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 1334, shortBytes("Alltag"));
        folder.write("Kulmet.opt", opt);
        store::opt_lesen();
        // The names to be renamed occur in both books, so a conversion limited to the active book
        // would fail the rename test.
        alltag = recipeBytes("Suppen", "Erbsensuppe", "Vorspeise") +
                 recipeBytes("Salat", "Gurke", "Vorspeise") +
                 recipeBytes("Braten", "Ente", "Hauptgang");
        feiertag = recipeBytes("Suppen", "Festsuppe", "Vorspeise") +
                   recipeBytes("Braten", "Gans", "Hauptgang");
        folder.write("Alltag.kul", alltag);
        folder.write("Feiertag.kul", feiertag);
        writeList(sectionKind);
        writeList(categoryKind);
    }
    void TearDown() override {
        delete ::SectionEditor;
        delete ::CategoryEditor;
        s().windows.MainWindow = nullptr;
        GuiTest::TearDown();
    }

    // Replaces the whole list file, which lets a test restore the starting list between its
    // rounds. A category record is written with an empty section name.
    void writeList(const EditorKind& kind) {
        QByteArray bytes;
        for (const QString& name : kind.list)
            bytes += kind.section ? listRecordBytes(name.toLatin1())
                                  : listRecordBytes("", name.toLatin1());
        folder.write(kind.listFile, bytes);
    }
    QStringList names(const EditorKind& kind) const {
        const QByteArray bytes = folder.read(kind.listFile);
        QStringList out;
        // Only complete records are read; a shorter rest at the end of the file would be passed
        // over.
        for (qsizetype at = 0; at + store::rubriken::Size <= bytes.size();
             at += store::rubriken::Size) {
            // The length byte is read as unsigned because a plain char may be signed. In a
            // category record it stands at 61: for "Vorspeise" it is 9, and the text fills bytes
            // 62 to 70.
            const int length = static_cast<unsigned char>(bytes[at + kind.nameAt]);
            out << QString::fromLatin1(bytes.mid(at + kind.nameAt + 1, length));
        }
        return out;
    }
    // The editor opened from the main menu, its backup replaced.
    TListEditor* open(const EditorKind& kind) {
        // The editor must exist before the opener is called, so that its backup is already
        // replaced. The casts give both branches of the condition one common type.
        TListEditor* editor = kind.section ? static_cast<TListEditor*>(ensure(::SectionEditor))
                                           : static_cast<TListEditor*>(ensure(::CategoryEditor));
        if (kind.section)
            mainwindow::openSectionEditor(false);
        else
            mainwindow::openCategoryEditor();
        return editor;
    }
    // Takes the global pointer by reference, so a new editor is stored where the openers look for
    // it. Later calls reuse that editor, and its state therefore carries over from one round to
    // the next.
    template <class Form> Form* ensure(Form*& instance) {
        if (!instance) {
            instance = new Form();
            // The lambda holds the fixture's address, so the editor must not outlive the fixture.
            // TearDown deletes it in time.
            instance->automaticBackup = [this] { backup(); };
        }
        return instance;
    }
    // Takes the place of the real backup. It reads the files at the moment of the call, which lets
    // a test prove that nothing had been written by then, and it records this even when it goes on
    // to fail.
    void backup() {
        ++backups;
        atBackup = {folder.read(sectionKind.listFile), folder.read(categoryKind.listFile),
                    folder.read("Alltag.kul"), folder.read("Feiertag.kul")};
        backupOption = s().option.Backup;
        if (backupFails)
            throw platform::EOSError(5);
    }
    // Returns the files in the same order as backup() stores them, because the two lists are
    // compared directly.
    QList<QByteArray> files() const {
        return {folder.read(sectionKind.listFile), folder.read(categoryKind.listFile),
                folder.read("Alltag.kul"), folder.read("Feiertag.kul")};
    }
    // Looks the name up in the list box, whose order is not that of the file. When the name is
    // absent the failure ends this helper only, and the calling test goes on.
    static void mark(TListEditor* editor, const QString& name) {
        const int index = editor->ListBox1->Items().IndexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        editor->ListBox1->SetItemIndex(index);
        editor->ListBox1->Click();
    }
    static QStringList items(TListEditor* editor) { return editor->ListBox1->Items().list(); }
    // The bytes of a book after field has become newName where it was oldName.
    static QByteArray converted(QByteArray book, int field, const QString& oldName,
                                const QString& newName) {
        // Walks through the book record by record and changes each one whose field holds the old
        // name, not just the first.
        for (qsizetype at = 0; at < book.size(); at += store::dateien::Size) {
            const int length = static_cast<unsigned char>(book[at + field]);
            if (book.mid(at + field + 1, length) == oldName.toLatin1()) {
                QByteArray value = shortBytes(newName.toLatin1());
                // The field has 41 bytes, one for the length and 40 for text. "Eintopf" takes
                // eight of them and the other 33 become zero, so a converted record may keep no
                // letters of a longer old name.
                value.append(41 - value.size(), '\0');
                book.replace(at + field, 41, value);
            }
        }
        return book;
    }

    QByteArray alltag, feiertag;
    int backups = 0;
    bool backupFails = false;
    // Stays at -1 until a backup has run, which no stored setting of 0 or 1 could be mistaken for.
    int backupOption = -1;
    QList<QByteArray> atBackup;
};

class TwinTest : public EditorTest, public ::testing::WithParamInterface<EditorKind> {};

INSTANTIATE_TEST_SUITE_P(Twins, TwinTest, ::testing::Values(sectionKind, categoryKind),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(TwinTest, ChangeOrDeleteWithoutAMarkedEntryBeepsAndAsksForOne) {
    for (const bool deleting : {false, true}) {
        TListEditor* editor = open(GetParam());
        // Begins a new entry without marking anything, so that there is typed text which the
        // refused action may keep or discard.
        editor->Button6->Click();
        editor->Edit1->SetText("Fisch");
        platform::beep_test::reset();
        platform::dialog_test::clear();
        (deleting ? editor->Button3 : editor->Button2)->Click();

        EXPECT_EQ(platform::beep_test::count(), 1) << deleting;
        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        EXPECT_EQ(dialogTexts()[0], " Bitte einen Eintrag markieren. ");
        EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtInformation);
        // Only "Löschen" also ends the new entry.
        EXPECT_EQ(editor->Edit1->Text(), deleting ? "" : "Fisch");
        // After the refused deletion saving is switched off again, while after the refused change
        // the new entry can still be completed.
        EXPECT_EQ(editor->Button1->Enabled(), !deleting);
        EXPECT_EQ(names(GetParam()), GetParam().list);
    }
}

TEST_P(TwinTest, DeleteAsksAboutTheRubrikAndOnlyYesRewritesTheList) {
    const EditorKind& kind = GetParam();
    const QString victim = kind.list[1];
    for (const int answer : {int(platform::mrNo), int(platform::mrYes)}) {
        // Restores the list for each answer, since a deletion rewrites the file.
        writeList(kind);
        TListEditor* editor = open(kind);
        mark(editor, victim);
        // Reset only after opening and marking, so the single beep counted below belongs to the
        // deletion.
        platform::beep_test::reset();
        platform::dialog_test::clear();
        answerNext(answer);
        editor->Button3->Click();

        EXPECT_EQ(platform::beep_test::count(), 1);
        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        const auto& question = platform::dialog_test::shown()[0];
        // The category editor asks with the same words, "Die Rubrik", so the expected text does
        // not depend on the kind.
        EXPECT_EQ(question.text, "Wollen Sie Die Rubrik        \n          > " + victim +
                                     " <\n     wirklich löschen ??");
        EXPECT_EQ(question.type, platform::TMsgDlgType::mtWarning);
        EXPECT_EQ(question.buttons, platform::mbYes | platform::mbNo);
        EXPECT_EQ(question.defaultButton, platform::mbNo); // Return keeps the entry
        if (answer == platform::mrYes) {
            QStringList rest = kind.list;
            rest.removeOne(victim);
            // The file is rewritten from the list box. Without "Braten" the sections Suppen,
            // Braten, Salat become Salat, Suppen and lose their old order.
            rest.sort(Qt::CaseInsensitive); // the list box's sorted order
            EXPECT_EQ(names(kind), rest);
            EXPECT_FALSE(items(editor).contains(victim));
        } else {
            EXPECT_EQ(names(kind), kind.list);
            EXPECT_EQ(editor->Caption(), "Bitte eine Rubrik auswählen.");
        }
        EXPECT_EQ(folder.read("Alltag.kul"), alltag); // no recipe changes
        EXPECT_EQ(s().markiert, 0);
    }
}

TEST_P(TwinTest, ANewNameIsAppendedWithoutBackup) {
    const EditorKind& kind = GetParam();
    TListEditor* editor = open(kind);
    editor->Button6->Click();
    editor->Edit1->SetText("Fisch");
    editor->Button1->Click();

    // The new record goes to the end and the others keep their places, unlike after a deletion:
    // Suppen, Braten, Salat, Fisch.
    EXPECT_EQ(names(kind), kind.list + QStringList{"Fisch"});
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(folder.read("Alltag.kul"), alltag);
    // The copy ending in ".Aul" appears when books are converted. A new name occurs in no recipe,
    // so there is nothing to convert.
    EXPECT_FALSE(folder.exists("Alltag.Aul"));
    EXPECT_TRUE(items(editor).contains("Fisch"));
    EXPECT_FALSE(editor->Showing());
    EXPECT_TRUE(dialogTexts().isEmpty());
}

// The field above the list is disabled until "Neu" or "Ändern"; where the
// focus goes then is where the twins differ.
TEST_P(TwinTest, TheFocusGoesIntoTheNameFieldOnlyWhereTheEditorPutsItThere) {
    const EditorKind& kind = GetParam();
    TListEditor* editor = open(kind);
    bringToFront(editor);
    EXPECT_TRUE(holdsFocus(editor, editor->ListBox1));

    // The button gets the focus first and is then pressed with Return, because a click by code
    // would say nothing about where the keyboard focus ends up.
    editor->Button6->SetFocus();
    pressInFocus(editor, Qt::Key_Return, "\r"); // "Neu"
    EXPECT_TRUE(editor->Edit1->Enabled());
    // In the section editor the focus stays on the button, in the category editor it moves into
    // the name field. The next step shows that both move it there for a change.
    EXPECT_TRUE(holdsFocus(editor, kind.section ? static_cast<platform::TControl*>(editor->Button6)
                                                : editor->Edit1));

    mark(editor, kind.list[1]);
    editor->Button2->SetFocus();
    pressInFocus(editor, Qt::Key_Return, "\r"); // "Ändern"
    EXPECT_TRUE(holdsFocus(editor, editor->Edit1));
    EXPECT_EQ(editor->Edit1->Text(), kind.list[1]);
}

TEST_P(TwinTest, ARenameBacksUpFirstThenConvertsBothBooks) {
    const EditorKind& kind = GetParam();
    const QList<QByteArray> before = files();
    TListEditor* editor = open(kind);
    mark(editor, kind.renamed);
    editor->Button2->Click();

    EXPECT_EQ(editor->Edit1->Text(), kind.renamed);
    EXPECT_EQ(editor->Caption(), "Bitte Begriff ändern.");
    // The name leaves the list box while it is being edited, yet it still stands in the file.
    // Leaving the editor at this point must not lose it.
    EXPECT_FALSE(items(editor).contains(kind.renamed));
    EXPECT_FALSE(editor->Button2->Enabled());
    EXPECT_TRUE(editor->Button1->Enabled());
    EXPECT_EQ(names(kind), kind.list); // the file keeps the name until the save

    editor->Edit1->SetText("Eintopf");
    editor->Button1->Click();

    ASSERT_EQ(backups, 1);
    EXPECT_EQ(atBackup, before) << "the backup must see the files unchanged";
    // The setting is 1 while the backup runs although 0 is stored, and it must be 0 again after
    // the save.
    EXPECT_EQ(backupOption, 1);
    QStringList expected = kind.list;
    expected.removeOne(kind.renamed);
    expected.sort(Qt::CaseInsensitive);
    // The remaining names come back sorted and the changed one follows as the last record, so the
    // sections read Braten, Salat, Eintopf.
    EXPECT_EQ(names(kind), expected + QStringList{"Eintopf"});
    EXPECT_EQ(folder.read("Alltag.kul"),
              converted(alltag, kind.recipeField, kind.renamed, "Eintopf"));
    EXPECT_EQ(folder.read("Feiertag.kul"),
              converted(feiertag, kind.recipeField, kind.renamed, "Eintopf"));
    // Guards the two comparisons above: if converted() found no match, they would also hold for a
    // book that was never changed.
    EXPECT_NE(folder.read("Alltag.kul"), alltag);
    // Each converted book leaves its old bytes in a copy with the other ending, independent of the
    // automatic backup.
    EXPECT_EQ(folder.read("Alltag.Aul"), alltag);
    EXPECT_EQ(folder.read("Feiertag.Aul"), feiertag);
    EXPECT_EQ(s().option.Backup, 0);
    // The conversion covers both books, but the active one must still be "Alltag" when it is done.
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    EXPECT_FALSE(editor->Showing());
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_P(TwinTest, AReadOnlyBookStopsTheRenameBeforeAnythingChanges) {
    const EditorKind& kind = GetParam();
    // The protected book is the one that is not active. It has to be noticed before "Alltag" is
    // converted, or the two books would end up with different names for the same thing.
    folder.setReadOnly("Feiertag.kul");
    const QList<QByteArray> before = files();
    TListEditor* editor = open(kind);
    mark(editor, kind.renamed);
    editor->Button2->Click();
    editor->Edit1->SetText("Eintopf");
    editor->Button1->Click();

    // The books are checked even before the backup, so a rename that cannot succeed does not start
    // one.
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(files(), before); // the list file and both books included
    EXPECT_EQ(names(kind), kind.list);
    EXPECT_FALSE(folder.exists("Alltag.Aul"));
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].contains("\"Feiertag\"")) << dialogTexts()[0].toStdString();
}

TEST_P(TwinTest, AnUnchangedNameReturnsAsTheLastRecordWithoutBackup) {
    const EditorKind& kind = GetParam();
    TListEditor* editor = open(kind);
    mark(editor, kind.renamed);
    editor->Button2->Click();
    // Saved without touching the text. The entry was taken out of the list box for editing and has
    // to return, but equal names leave nothing to convert in the books.
    editor->Button1->Click();

    QStringList expected = kind.list;
    expected.removeOne(kind.renamed);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names(kind), expected + QStringList{kind.renamed});
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(folder.read("Alltag.kul"), alltag);
    EXPECT_FALSE(folder.exists("Alltag.Aul"));
}

TEST_P(TwinTest, AChangeLeftWithoutSavingLosesNoName) {
    const EditorKind& kind = GetParam();
    const QString other = kind.list[1];
    // The ways are held as std::function because two of them capture the other entry's name, which
    // a plain function pointer cannot do.
    const struct {
        const char* way;
        std::function<void(TListEditor*)> leave;
    } ways[] = {
        {"Beenden", [](TListEditor* e) { e->Button4->Click(); }},
        {"window frame", [](TListEditor* e) { e->Close(); }},
        {"Neu, then a new name saved",
         [](TListEditor* e) {
             e->Button6->Click();
             e->Edit1->SetText("Fisch");
             e->Button1->Click();
         }},
        {"another entry deleted",
         [&](TListEditor* e) {
             mark(e, other);
             answerNext(platform::mrYes);
             e->Button3->Click();
         }},
        {"another entry changed and saved",
         [&](TListEditor* e) {
             mark(e, other);
             e->Button2->Click();
             e->Edit1->SetText("Eintopf");
             e->Button1->Click();
         }},
    };
    for (const auto& w : ways) {
        // Only the list is restored for each way, not the books. The way that changes a book must
        // therefore stay the last one in the table.
        writeList(kind);
        TListEditor* editor = open(kind);
        mark(editor, kind.renamed);
        editor->Button2->Click();
        // This text is typed but never saved, so it may not turn up in the file whichever way the
        // entry is left.
        editor->Edit1->SetText("Unterwegs");
        w.leave(editor);

        EXPECT_TRUE(names(kind).contains(kind.renamed)) << w.way;
        EXPECT_FALSE(names(kind).contains("Unterwegs")) << w.way;
        EXPECT_TRUE(items(editor).contains(kind.renamed)) << w.way;
        open(kind);
        // Opening again fills the list box from the file. A count of one shows that the name was
        // neither lost nor put back twice.
        EXPECT_EQ(items(editor).count(kind.renamed), 1) << w.way;
        // Only the other entry's own change is carried into the books.
        const QByteArray expected = QString(w.way).contains("changed")
                                        ? converted(alltag, kind.recipeField, other, "Eintopf")
                                        : alltag;
        // The expected bytes depend on the word "changed" in the label, so rewording that label
        // also alters what is checked here.
        EXPECT_EQ(folder.read("Alltag.kul"), expected) << w.way;
    }
}

TEST_P(TwinTest, BlankOrOverlongNamesAreRefusedWithANotice) {
    const EditorKind& kind = GetParam();
    const QString blank = " Bitte einen Begriff eingeben. ";
    const QString tooLong = " Der Begriff darf höchstens 40 Zeichen lang sein. ";
    // Forty is the most the field can hold beside its length byte. The forty "ä" show that
    // characters are counted: in UTF-8 they would take 80 bytes.
    const struct {
        QString name;
        QString notice; // empty: accepted
    } cases[] = {
        {"", blank},
        {"   ", blank},
        {QString(41, u'a'), tooLong},
        {QString(40, u'ä'), ""},
    };
    // Two modes and four names make eight rounds. An accepted change converts the books, so list
    // and books are written afresh each time.
    for (const bool changing : {false, true}) {
        for (const auto& c : cases) {
            writeList(kind);
            folder.write("Alltag.kul", alltag);
            folder.write("Feiertag.kul", feiertag);
            TListEditor* editor = open(kind);
            if (changing) {
                mark(editor, kind.renamed);
                editor->Button2->Click();
            } else {
                editor->Button6->Click();
            }
            platform::dialog_test::clear();
            backups = 0;
            editor->Edit1->SetText(c.name);
            editor->Button1->Click();

            const QString label = QString("%1 '%2'").arg(changing).arg(c.name);
            if (c.notice.isEmpty()) {
                EXPECT_TRUE(dialogTexts().isEmpty()) << label.toStdString();
                EXPECT_EQ(names(kind).last(), c.name) << label.toStdString();
                // Only a change can affect recipes, so only a change calls for a backup. A new
                // name of the same length is saved without one.
                EXPECT_EQ(backups, changing ? 1 : 0) << label.toStdString();
                continue;
            }
            ASSERT_EQ(platform::dialog_test::shown().size(), 1u) << label.toStdString();
            EXPECT_EQ(dialogTexts()[0], c.notice);
            EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtInformation);
            EXPECT_EQ(names(kind), kind.list) << label.toStdString();
            EXPECT_EQ(backups, 0) << label.toStdString();
            EXPECT_EQ(folder.read("Alltag.kul"), alltag) << label.toStdString();
            EXPECT_TRUE(editor->Showing()) << label.toStdString();
            // A refused text stays in the field, so the user can shorten or correct it instead of
            // typing it again.
            EXPECT_EQ(editor->Edit1->Text(), c.name);
        }
    }
}

TEST_P(TwinTest, AFailingBackupChangesNeitherTheListNorAnyBook) {
    const EditorKind& kind = GetParam();
    // Both stored values are needed. With 0 the test shows that the setting raised for the backup
    // is taken back after the failure; with 1 it shows that it is not simply set to 0.
    for (const int stored : {0, 1}) {
        s().option.Backup = stored;
        backupFails = true;
        const QList<QByteArray> before = files();
        TListEditor* editor = open(kind);
        mark(editor, kind.renamed);
        editor->Button2->Click();
        editor->Edit1->SetText("Eintopf");
        platform::dialog_test::clear();
        editor->Button1->Click();

        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        EXPECT_EQ(platform::dialog_test::shown()[0].kind, platform::ShownDialog::Kind::ErrorBox);
        // The backup runs before the first write, so its failure finds the list and both books
        // still in their old state.
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(folder.exists("Alltag.Aul"));
        EXPECT_EQ(s().option.Backup, stored);
        EXPECT_TRUE(editor->Showing());
        // Leaving now still keeps the name.
        editor->Button4->Click();
        // The names are even in their original order, so leaving has not rewritten the file from
        // the sorted list box.
        EXPECT_EQ(names(kind), kind.list);
    }
}

TEST_F(EditorTest, ASectionRecordTakesTheCategoryOfTheAskingWindow) {
    const struct {
        // The number tells the section editor which window asked for it, and so whose category
        // goes into the new record.
        int formular;
        QByteArray expected;
    } cases[] = {
        {2, "Vorspeise"}, // the entry window's category
        {13, "Dessert"},  // the edit window's category
        {0, "vorher"},    // asked by no window: the record keeps its field
    };
    s().windows.RecipeEntryWindow_ComboBox2_Text.set("Vorspeise");
    s().windows.RecipeEditWindow_ComboBox2_Text.set("Dessert");
    for (const auto& c : cases) {
        s().formular = c.formular;
        TListEditor* editor = open(sectionKind);
        // Set after the editor has been opened, so that nothing the opener reads can replace it
        // before the record is saved.
        s().r_daten.kategorie = "vorher"; // what the record holds after the reader
        editor->Button6->Click();
        editor->Edit1->SetText("Fisch");
        editor->Button1->Click();
        const QByteArray bytes = folder.read("Rubriken.rub");
        // Each round appends another record to the same file, so only the last one belongs to the
        // current case.
        const QByteArray last = bytes.right(store::rubriken::Size);
        EXPECT_EQ(last.mid(0, 6), shortBytes("Fisch"));
        // The category's length byte is at 61, in the same record as the section name at 0. One
        // byte more than the text is compared, so the length is checked too.
        EXPECT_EQ(last.mid(61, c.expected.size() + 1), shortBytes(c.expected)) << c.formular;
    }
}

TEST_F(EditorTest, TheSectionOpenersPresetTheEditor) {
    PanelView view;
    s().windows.MainWindow = &view;
    for (const bool modal : {false, true}) {
        // Both values start out different from what the opener should leave behind; otherwise the
        // checks for 0 would prove nothing.
        s().markiert = 1;
        s().konv = 7;
        view.calls.clear();
        ensure(::SectionEditor);
        mainwindow::openSectionEditor(modal);
        TListEditor* editor = ::SectionEditor;

        EXPECT_EQ(view.calls, QStringList{"hide"});
        EXPECT_EQ(s().markiert, 0);
        EXPECT_EQ(s().konv, 0);
        EXPECT_TRUE(editor->Showing());
        EXPECT_EQ(editor->Caption(), "Rubriken ändern oder Neu erstellen");
        EXPECT_EQ(items(editor), QStringList({"Braten", "Salat", "Suppen"}));
        EXPECT_FALSE(editor->Button2->Enabled());
        EXPECT_FALSE(editor->Button3->Enabled());
        // From the entry window the editor opens in new mode.
        EXPECT_EQ(editor->Edit1->Enabled(), modal);
        EXPECT_EQ(editor->Button1->Enabled(), modal);
        // In new mode speichern is already 1, so the user can type a name and save it without
        // pressing "Neu" first.
        EXPECT_EQ(editor->speichern, modal ? 1 : 0);
        // The editor is centred on a screen of 1280 by 1024 and then moved down by 50. One that is
        // 400 wide would have its left edge at 440.
        EXPECT_EQ(editor->Left(), (1280 - editor->Width()) / 2);
        EXPECT_EQ(editor->Top(), (1024 - editor->Height()) / 2 + 50);
        editor->Button5->Click();
        EXPECT_EQ(shell->helpContexts.back(), 550);
        // Hidden again so that Showing() in the second round depends on that round's own opening.
        editor->Hide();
    }
}

TEST_F(EditorTest, TheCategoryOpenerLeavesTheEntryWindowsListsEmpty) {
    PanelView view;
    s().windows.MainWindow = &view;
    // The entry window's lists are filled beforehand, since only then can the test see the opener
    // empty them.
    s().windows.RecipeEntryWindow_ComboBox2->Assign({"alt"});
    s().windows.RecipeEntryWindow_ComboBox2_Text.set("alt");
    s().windows.RecipeEntryWindow_ListBox1->Assign({"Suppen"});
    s().markiert = 1;
    TListEditor* editor = open(categoryKind);

    EXPECT_EQ(view.calls, QStringList{"hide"});
    EXPECT_EQ(s().markiert, 0);
    // The category editor sets konv to 2 where the section editor sets it to 0.
    EXPECT_EQ(s().konv, 2);
    EXPECT_EQ(s().windows.RecipeEntryWindow_ComboBox2->Count(), 0);
    // Emptying the list of choices must not take away the category already chosen in the entry
    // window.
    EXPECT_EQ(s().windows.RecipeEntryWindow_ComboBox2_Text.get(), "alt");
    EXPECT_EQ(s().windows.RecipeEntryWindow_ListBox1->Count(), 0);
    EXPECT_TRUE(editor->Showing());
    EXPECT_EQ(editor->Caption(), "Kategorien ändern oder Neu erstellen");
    EXPECT_EQ(items(editor), QStringList({"Dessert", "Hauptgang", "Vorspeise"}));
    // Unlike the section editor opened from the entry window, this one never starts in new mode:
    // field and save button wait for "Neu".
    EXPECT_FALSE(editor->Edit1->Enabled());
    EXPECT_FALSE(editor->Button1->Enabled());
    editor->Button6->Click();
    EXPECT_TRUE(editor->Edit1->Enabled());
    EXPECT_TRUE(editor->Button1->Enabled());
    editor->Button5->Click();
    EXPECT_EQ(shell->helpContexts.back(), 500);
}

} // namespace
