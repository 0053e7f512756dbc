// The create-, switch- and delete-book windows over a program folder with
// three books: the names they take or refuse, the options file they write,
// the files they create and erase, and the main window's refresh.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "mainwindow/CreateBookWindow.h"
#include "mainwindow/DeleteBookWindow.h"
#include "mainwindow/SwitchBookWindow.h"
#include "platform/core/Cp1252.h"
#include "platform/widgets/FileControls.h"
#include "store/SettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

using namespace testing_support;
using platform::ShownDialog;
using platform::TMsgDlgType;
using platform::dialog_test::answerNext;
using platform::dialog_test::shown;

namespace {

// Records what the book windows ask of the main window: the last text for panel 0, one entry for
// each hide call and the number of refreshes. The other overrides do nothing, so a test notices a
// change only through these three fields.
struct MainView : store::MainWindowView {
    QString status;
    QStringList hides;
    int refreshes = 0;
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int panel, const QString& text) override {
        // Text for other panels is dropped, so status holds what panel 0 would show.
        if (panel == 0)
            status = text;
    }
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override { ++refreshes; }
    void fitColumns() override {}
    void hideDataPanel(bool alsoLogo) override { hides << (alsoLogo ? "hide+logo" : "hide"); }
};

// The notices are compared character by character, so the blanks, line breaks and spelling here
// must equal those the window shows.
const QString emptyNameNotice = " Sie müssen Ihrem neuen Objekt zuerst einen \n Namen geben bevor "
                                "Sie es speichern könnnen.    \n";
const QString existingNameNotice =
    " Dieser Dateiname ist bereits vorhanden, \n   wählen Sie bitte einen anderen Namen.  \n";
const QString lengthNotice = "Es sind nur 25 Zeichen zugelassen.";

// A string[80] takes one length byte and 80 characters, so the field covers 1334 to 1414 and the
// next integer starts at 1416, the following multiple of four.
constexpr int BookFieldAt = 1334; // option.kulmetbuch, string[80]

// Kulmet.opt with the fields a user would have set and the given active book.
QByteArray optionsBytes(const QByteArray& activeAnsi) {
    // Zero filling gives each field not set below a fixed value. The tests compare the whole file
    // with this array, so a write that touches another field shows up as a difference.
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 784, int32Bytes(1));             // Backup
    put(opt, 1108, int32Bytes(600));          // dbw
    put(opt, 1112, int32Bytes(400));          // dbh
    put(opt, 1116, int32Bytes(1));            // db_einaus
    put(opt, 1120, shortBytes("/sicherung")); // lwpf
    put(opt, 1324, int32Bytes(18));           // z_hoehe
    put(opt, 1328, shortBytes("EUR"));        // waehrung
    // The name must arrive already converted to single bytes, because the length byte counts
    // bytes. "Alltag" is stored as the byte 6 followed by its six letters.
    put(opt, BookFieldAt, shortBytes(activeAnsi));
    put(opt, 1416, int32Bytes(70)); // Pr_But
    return opt;
}

class BookWindowsTest : public GuiTest {
protected:
    // The options file has to be in the folder before opt_lesen reads it, which is how "Alltag"
    // becomes the active book for each test.
    void SetUp() override {
        GuiTest::SetUp();
        folder.write("Kulmet.opt", optionsBytes("Alltag"));
        // The three books differ in content, so a book overwritten with another one's bytes would
        // be noticed as well as one that was emptied.
        alltag = recipeBytes("Suppen", "Erbsensuppe") + recipeBytes("Braten", "Ente");
        feiertag = recipeBytes("Braten", "Gans");
        kinder = recipeBytes("Suppen", "Nudelsuppe");
        folder.write("Alltag.kul", alltag);
        folder.write("Feiertag.kul", feiertag);
        folder.write("Kinder.kul", kinder);
        folder.write("Rubriken.rub", listRecordBytes("Suppen") + listRecordBytes("Braten"));
        store::opt_lesen();
        // Only the address is stored. The view belongs to the fixture, so TearDown has to take the
        // pointer back before the view is destroyed.
        s().windows.MainWindow = &view;
    }
    void TearDown() override {
        // A test may have opened just one of the windows. Deleting a null pointer does nothing, so
        // the others need no check.
        delete ::CreateBookWindow;
        delete ::SwitchBookWindow;
        delete ::DeleteBookWindow;
        s().windows.MainWindow = nullptr;
        GuiTest::TearDown();
    }

    // Sends the text as single key events, so the field's key handling sees each character.
    // SetText puts the text in at once, and some tests use it to get past that handling on
    // purpose.
    static void typeInto(platform::TEdit* edit, const QString& text) {
        for (const QChar c : text) {
            // Qt's key codes for ASCII letters equal their capitals, so "k" goes out as the code
            // of "K" with the text "k". A letter such as "ü" has no ASCII code; it borrows Key_A,
            // and the text argument carries the real character.
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_A);
            sendKey(edit->edit(), key, QString(c));
        }
    }
    // Looks for the exact file name, extension included. The index is set first and Click follows,
    // so that the list reacts as it does to a user's click and not just to a changed index.
    static void select(platform::TFileListBox* list, const QString& file) {
        for (int i = 0; i < list->Count(); ++i) {
            if (list->Items(i) == file) {
                list->SetItemIndex(i);
                list->Click();
                return;
            }
        }
        // FAIL leaves only this helper, not the calling test, which goes on with the old selection
        // after the failure is recorded.
        FAIL() << "not listed: " << file.toStdString();
    }
    static QStringList listed(const platform::TFileListBox* list) {
        QStringList names;
        for (int i = 0; i < list->Count(); ++i)
            names << list->Items(i);
        return names;
    }
    // The options as they were, with another active book.
    static QByteArray optionsWith(const QString& book) {
        // The conversion matters for the length byte: "Omas Küche" has ten bytes in Windows-1252
        // but would have eleven in UTF-8.
        return optionsBytes(platform::toAnsi(book));
    }
    // Gives the books in the order in which the folder lists them. The ending is compared without
    // regard to case, so "Neu.KUL" would count as a book while "Kinder.Aul" would not.
    QStringList books() const {
        QStringList names;
        for (const QString& name : folder.entries())
            if (name.endsWith(".kul", Qt::CaseInsensitive))
                names << name;
        return names;
    }

    MainView view;
    QByteArray alltag, feiertag, kinder;
};

// ---------------------------------------------------------------- create

TEST_F(BookWindowsTest, CreateOpenerEmptiesTheNameAndHidesTheMainData) {
    // The window is opened twice because only the second call can find old text in the field:
    // "Rest" stays behind when the window is merely hidden, and the opener has to remove it.
    mainwindow::openCreateBook();
    ::CreateBookWindow->Edit1->SetText("Rest");
    ::CreateBookWindow->Hide();
    mainwindow::openCreateBook();

    EXPECT_EQ(::CreateBookWindow->Edit1->Text(), "");
    EXPECT_TRUE(::CreateBookWindow->Showing());
    EXPECT_EQ(view.hides, QStringList({"hide+logo", "hide+logo"}));
}

TEST_F(BookWindowsTest, TypingA26thCharacterIsRefusedAndBackspaceStillDeletes) {
    mainwindow::openCreateBook();
    platform::TEdit* edit = ::CreateBookWindow->Edit1;
    // Twenty-five characters are exactly the limit, so none of these keys may bring up a message.
    typeInto(edit, QString(25, u'k'));
    ASSERT_EQ(edit->Text(), QString(25, u'k'));
    EXPECT_TRUE(shown().empty());

    typeInto(edit, "x");
    EXPECT_EQ(edit->Text(), QString(25, u'k'));
    // The refused key leaves r_taste at 26 although the field still holds 25 characters.
    EXPECT_EQ(s().r_taste, 26);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, ShownDialog::Kind::MessageBox);
    EXPECT_EQ(shown()[0].text, lengthNotice);
    EXPECT_EQ(shown()[0].caption, "Hinweis");
    EXPECT_EQ(shown()[0].buttons, platform::MB_ICONSTOP | platform::MB_OK);

    // Backspace arrives with a character of its own, "\b". It must pass even though the field is
    // full: 25 characters become 24, and the next "x" fills the last place without a second
    // message.
    sendKey(edit->edit(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit->Text(), QString(24, u'k'));
    typeInto(edit, "x");
    EXPECT_EQ(edit->Text(), QString(24, u'k') + "x");
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(BookWindowsTest, ANameTypedWithBlanksCreatesTheTrimmedBookAndMakesItActive) {
    mainwindow::openCreateBook();
    // The typed text has 14 characters, two blanks on either side of the ten that remain. The
    // blanks must reach neither the file name nor the options.
    typeInto(::CreateBookWindow->Edit1, "  Omas Küche  ");
    ::CreateBookWindow->Button1->Click();

    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(books(), QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul", "Omas Küche.kul"}));
    // A new book is an empty file, without a header or a first record.
    EXPECT_EQ(folder.size("Omas Küche.kul"), 0);
    // Comparing all bytes shows that creating a book changes the stored name and leaves the other
    // settings as they were.
    EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Omas Küche"));
    EXPECT_EQ(s().kulmetbuch, "Omas Küche");
    EXPECT_FALSE(::CreateBookWindow->Showing());
    EXPECT_EQ(view.status, "  Aktives Kulmetbuch: Omas Küche");
    EXPECT_EQ(view.refreshes, 1);
}

TEST_F(BookWindowsTest, AnEmptyNameOnlyShowsTheNotice) {
    // Typing nothing and typing four blanks must end alike, since the blanks are trimmed away
    // before the name is judged.
    for (const QString typed : {"", "    "}) {
        // Shown dialogs add up until they are cleared. Without this the second round would find
        // two messages where it expects one.
        platform::dialog_test::clear();
        mainwindow::openCreateBook();
        typeInto(::CreateBookWindow->Edit1, typed);
        ::CreateBookWindow->Button1->Click();

        ASSERT_EQ(shown().size(), 1u) << typed.size();
        EXPECT_EQ(shown()[0].text, emptyNameNotice);
        EXPECT_EQ(shown()[0].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(shown()[0].buttons, platform::mbOK);
        EXPECT_EQ(books(), QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul"}));
        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
        EXPECT_EQ(s().kulmetbuch, "Alltag");
        // The window stays open after the notice, so the user can enter a name at once. The main
        // window is not refreshed until the window is left.
        EXPECT_TRUE(::CreateBookWindow->Showing());
        EXPECT_EQ(view.refreshes, 0);
    }
}

// Found without regard to letter case: "FEIERTAG" must not empty Feiertag.kul.
TEST_F(BookWindowsTest, AnExistingNameIsRefusedButStaysTheActiveBookInMemory) {
    // The second spelling differs in case and has a blank on either side, so it is recognised only
    // if the name is trimmed and then compared without regard to case.
    for (const QString typed : {"Feiertag", " FEIERTAG "}) {
        platform::dialog_test::clear();
        // Leaving the window at the end of each round refreshes the main window once, so the
        // counter has to start again at zero.
        view.refreshes = 0;
        mainwindow::openCreateBook();
        typeInto(::CreateBookWindow->Edit1, typed);
        ::CreateBookWindow->Button1->Click();

        ASSERT_EQ(shown().size(), 1u) << typed.toStdString();
        EXPECT_EQ(shown()[0].text, existingNameNotice);
        EXPECT_EQ(::CreateBookWindow->Edit1->Text(), "");
        EXPECT_TRUE(::CreateBookWindow->Showing());
        EXPECT_EQ(folder.read("Feiertag.kul"), feiertag);
        EXPECT_EQ(books(), QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul"}));
        // The options file still names "Alltag" here, while the refused name is already the active
        // one in memory. The two differ from this point on.
        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
        EXPECT_EQ(view.refreshes, 0);

        ::CreateBookWindow->Button2->Click();
        EXPECT_FALSE(::CreateBookWindow->Showing());
        // The status line takes the name from memory as it was typed, without its outer blanks.
        // The second round therefore shows "FEIERTAG" and not the file's own spelling.
        EXPECT_EQ(view.status, "  Aktives Kulmetbuch: " + platform::Trim(typed));
        EXPECT_EQ(view.refreshes, 1);
    }
}

// One name the create window has to refuse. GoogleTest allows only letters, digits and underscores
// in the name of a parameterized test, so the label stands in the test's name and the book name
// itself does not.
struct RefusedName {
    const char* label;
    QString name;
};

// GoogleTest finds this function through the type's namespace and prints the label in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RefusedName& c, std::ostream* os) {
    *os << c.label;
}

// Adds the parameter to the existing fixture, so each refused name meets a fresh folder with three
// books and "Alltag" active.
class RefusedNameTest : public BookWindowsTest,
                        public ::testing::WithParamInterface<RefusedName> {};

// The names fail for different reasons: a way out of the folder, a separator, a leading dot, a
// control character, or a character without a Windows-1252 byte. U+0085 is a control character in
// Unicode, although the byte 0x85 is the ellipsis in Windows-1252; the byte 0x81 has no character
// there.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    ::testing::Values(RefusedName{"ParentFolder", "../Ausbruch"}, RefusedName{"TwoDots", ".."},
                      RefusedName{"Slash", "Unter/Ordner"},
                      RefusedName{"Backslash", "Unter\\Ordner"},
                      RefusedName{"BackslashUp", "..\\Ausbruch"},
                      RefusedName{"LeadingDot", ".versteckt"}, RefusedName{"Tab", "Tab\tName"},
                      RefusedName{"Control", QString("Null") + QChar(0x01) + "Eins"},
                      RefusedName{"C1Control", QString("Zeile") + QChar(0x85) + "Ende"},
                      RefusedName{"Undefined1252", QString("Loch") + QChar(0x81)},
                      RefusedName{"Polish", QString::fromUtf8("Łódź")},
                      RefusedName{"Greek", QString::fromUtf8("Ελληνικά")},
                      RefusedName{"Emoji", QString::fromUtf8("Kuchen 🍰")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(RefusedNameTest, ANameThatWouldNotStayAPlainBookNameIsRefused) {
    // Comparing the complete folder listing catches a created file whatever name it was given,
    // even one that does not end in ".kul".
    const QStringList before = folder.entries();
    mainwindow::openCreateBook();
    ::CreateBookWindow->Edit1->SetText(GetParam().name);
    ::CreateBookWindow->Button1->Click();

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, ShownDialog::Kind::MessageDlg);
    EXPECT_EQ(shown()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(shown()[0].buttons, platform::mbOK);
    // The wording is left open. The notice must only differ from the one for an empty name, which
    // would mislead a user who did type something.
    EXPECT_NE(shown()[0].text, emptyNameNotice);
    EXPECT_EQ(folder.entries(), before);
    // "../Ausbruch" would create its file one level above the program folder, where the comparison
    // of the folder's entries does not look.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "../Ausbruch.kul"));
    EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    // The name is held twice, as the working name and in the options record. A refused name may
    // reach neither, unlike the name of an existing book, which does become the working name.
    EXPECT_EQ(QString(s().option.kulmetbuch), "Alltag");
    EXPECT_TRUE(::CreateBookWindow->Showing());
    EXPECT_EQ(view.refreshes, 0);
}

// The refusal is no wider than it must be: Windows-1252 letters, a dot
// inside the name and the euro sign make books.
TEST_F(BookWindowsTest, NamesWithinWindows1252AreTaken) {
    // The euro sign is U+20AC in Unicode but the single byte 0x80 in Windows-1252. A check that
    // merely compared code values with 255 would turn this name down.
    for (const QString& name : {QString::fromUtf8("Crème brûlée €"), QString("Jahr.2026"),
                                QString::fromUtf8("Süß & Sauer")}) {
        mainwindow::openCreateBook();
        ::CreateBookWindow->Edit1->SetText(name);
        ::CreateBookWindow->Button1->Click();

        // The dialogs are not cleared between the names, so a message for one name also fails the
        // rounds after it.
        EXPECT_TRUE(shown().empty()) << name.toStdString();
        EXPECT_TRUE(folder.exists(name + ".kul")) << name.toStdString();
        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith(name));
    }
}

// SetText puts 26 characters into the field without a key press, so the check made while typing
// never runs. The button has to test the length itself, before it creates a file or changes the
// active name.
TEST_F(BookWindowsTest, APastedNameOverTheLimitIsRefused) {
    mainwindow::openCreateBook();
    ::CreateBookWindow->Edit1->SetText(QString(26, u'p'));
    ::CreateBookWindow->Button1->Click();

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, lengthNotice);
    EXPECT_EQ(books(), QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul"}));
    EXPECT_EQ(s().kulmetbuch, "Alltag");
}

// ---------------------------------------------------------------- switch

TEST_F(BookWindowsTest, SwitchOpenerListsTheBooksInANewWindowEachTime) {
    // A file with another ending must not appear among the books.
    folder.write("Notizen.txt", "x");
    mainwindow::openSwitchBook();
    // QPointer turns null when its object is destroyed. That is how the test can tell a new window
    // from an old one that was only filled again.
    QPointer<mainwindow::TSwitchBookWindow> first = ::SwitchBookWindow;
    EXPECT_EQ(listed(first->FileListBox1),
              QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul"}));

    // The ending in capitals shows that the list picks its files without regard to case.
    folder.write("Neu.KUL", "");
    mainwindow::openSwitchBook();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(::SwitchBookWindow, nullptr);
    EXPECT_TRUE(::SwitchBookWindow->Showing());
    EXPECT_EQ(listed(::SwitchBookWindow->FileListBox1),
              QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul", "Neu.KUL"}));
    EXPECT_EQ(view.hides, QStringList({"hide+logo", "hide+logo"}));
}

TEST_F(BookWindowsTest, SwitchingWritesTheChosenBookAndRefreshes) {
    // The two ways to confirm a choice share one test body. The lambdas capture nothing, because
    // only such lambdas convert to a plain function pointer.
    struct Way {
        const char* label;
        void (*act)(mainwindow::TSwitchBookWindow*);
    };
    const Way ways[] = {
        {"button", [](mainwindow::TSwitchBookWindow* w) { w->Button1->Click(); }},
        {"double click", [](mainwindow::TSwitchBookWindow* w) { w->FileListBox1->OnDblClick(w); }},
    };
    for (const Way& way : ways) {
        // The first round leaves "Kinder" as the active book in the file and in memory. Writing
        // the options and reading them again gives the second round the same start.
        folder.write("Kulmet.opt", optionsBytes("Alltag"));
        store::opt_lesen();
        // The chosen section must outlive the switch: the refresh fills the main window's list
        // anew but still leaves "Braten" selected.
        s().rubrik = "Braten";
        view.refreshes = 0;
        mainwindow::openSwitchBook();
        select(::SwitchBookWindow->FileListBox1, "Kinder.kul");
        // The click stores the list index in zeile. The books stand in the order Alltag, Feiertag,
        // Kinder, so the third one has index 2.
        EXPECT_EQ(s().zeile, 2);
        way.act(::SwitchBookWindow);

        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Kinder")) << way.label;
        EXPECT_EQ(s().kulmetbuch, "Kinder");
        EXPECT_FALSE(::SwitchBookWindow->Showing());
        EXPECT_EQ(view.status, "  Aktives Kulmetbuch: Kinder");
        EXPECT_EQ(view.refreshes, 1);
        EXPECT_EQ(s().windows.MainWindow_ListBox1->list(), QStringList({"Braten", "Suppen"}));
        EXPECT_EQ(s().rubrik, "Braten");
        EXPECT_EQ(folder.read("Kinder.kul"), kinder);
    }
}

// Without a selection the options are only read again: a book chosen in
// memory alone gives way to the stored one.
TEST_F(BookWindowsTest, SwitchingWithoutASelectionOnlyRefreshes) {
    mainwindow::openSwitchBook();
    s().kulmetbuch = "Feiertag";
    ::SwitchBookWindow->Button1->Click();

    EXPECT_TRUE(shown().empty());
    // With nothing selected the window remains open, whereas a completed switch closes it.
    EXPECT_TRUE(::SwitchBookWindow->Showing());
    EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    EXPECT_EQ(view.status, "  Aktives Kulmetbuch: Alltag");
    EXPECT_EQ(view.refreshes, 1);
}

// A file put into the folder by hand whose name the options cannot hold.
TEST_F(BookWindowsTest, SwitchingToABookTheOptionsCannotNameIsRefused) {
    folder.write(QString::fromUtf8("Łódź.kul"), "");
    // On Unix-like systems a backslash is an ordinary character in a file name, so such a file can
    // lie in the folder. The test relies on this; on Windows the same name would mean a subfolder.
    folder.write("Ab\\Weg.kul", "");
    for (const QString& file : {QString::fromUtf8("Łódź.kul"), QString("Ab\\Weg.kul")}) {
        platform::dialog_test::clear();
        mainwindow::openSwitchBook();
        select(::SwitchBookWindow->FileListBox1, file);
        ::SwitchBookWindow->Button1->Click();

        ASSERT_EQ(shown().size(), 1u) << file.toStdString();
        EXPECT_EQ(shown()[0].type, TMsgDlgType::mtInformation);
        EXPECT_TRUE(::SwitchBookWindow->Showing());
        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
        EXPECT_EQ(s().kulmetbuch, "Alltag");
    }
}

// ---------------------------------------------------------------- delete

class DeleteTest : public BookWindowsTest {
protected:
    // Puts a picture and a copy with another ending beside the books, so the tests can see that
    // erasing "Kinder.kul" leaves them alone. All files are in place before the window is opened
    // and lists the folder.
    void SetUp() override {
        BookWindowsTest::SetUp();
        QDir(folder.path()).mkdir("Bilder");
        folder.write("Bilder/Nudelsuppe.jpg", "jpeg");
        folder.write("Kinder.Aul", kinder);
        mainwindow::openDeleteBook();
        window = ::DeleteBookWindow;
    }
    // Points to the window held by the global pointer and does not own it. The base class deletes
    // the window in TearDown.
    mainwindow::TDeleteBookWindow* window = nullptr;
};

TEST_F(DeleteTest, TheActiveBookIsNotErasable) {
    const QString notice =
        "                     Sie können ein aktives Kulmetbuch nicht löschen.        \n Bitte "
        "wählen erst im Menüpunkt >Datei< \"Kulmetbuch wechseln\" ein anderes Kulmetbuch aus,  \n"
        "          oder legen Sie erst im Menüpunkt >Datei< \"Neues Kulmetbuch anlegen\"     \n"
        "                                          ein neues Kulmetbuch an.                ";
    // The file system finds books without regard to case, so "alltag" in
    // memory names Alltag.kul too.
    for (const QString active : {"Alltag", " Alltag ", "alltag"}) {
        platform::dialog_test::clear();
        // Only the name in memory is changed. The three spellings must all be matched with the
        // listed "Alltag.kul", so the outer blanks and the letter case may not count.
        s().kulmetbuch = active;
        select(window->FileListBox1, "Alltag.kul");
        window->Button1->Click();

        ASSERT_EQ(shown().size(), 1u) << active.toStdString();
        EXPECT_EQ(shown()[0].text, notice);
        EXPECT_EQ(shown()[0].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(shown()[0].buttons, platform::mbOK);
        EXPECT_EQ(folder.read("Alltag.kul"), alltag);
        EXPECT_EQ(s().kulmetbuch, active);
        EXPECT_TRUE(window->Showing());
    }
}

TEST_F(DeleteTest, OnlyYesErasesTheBookFileAndNothingBesideIt) {
    const QString question = "  Wollen Sie das Kulmetbuch  >  Kinder <  wirklich  l ö s c h e n  "
                             "??           \n" +
                             QString(69, u' ') + "\n" + QString(7, u' ');
    // The round with Abbrechen has to come first, because the round with Yes erases the file that
    // both of them select.
    for (const int answer : {int(platform::mrAbort), int(platform::mrYes)}) {
        platform::dialog_test::clear();
        select(window->FileListBox1, "Kinder.kul");
        // The answer is prepared before the click, since the question is asked and answered while
        // Click is still running.
        answerNext(answer);
        window->Button1->Click();

        const bool erased = answer == platform::mrYes;
        ASSERT_EQ(shown().size(), 1u) << answer;
        EXPECT_EQ(shown()[0].text, question);
        EXPECT_EQ(shown()[0].type, TMsgDlgType::mtWarning);
        EXPECT_EQ(shown()[0].buttons, platform::mbYes | platform::mbAbort);
        EXPECT_EQ(shown()[0].defaultButton, platform::mbAbort); // Return keeps the book
        EXPECT_EQ(folder.exists("Kinder.kul"), !erased);
        EXPECT_EQ(listed(window->FileListBox1).contains("Kinder.kul"), !erased);
        EXPECT_EQ(folder.read("Alltag.kul"), alltag);
        EXPECT_EQ(folder.read("Feiertag.kul"), feiertag);
        EXPECT_EQ(folder.read("Bilder/Nudelsuppe.jpg"), "jpeg");
        // The copy has the same base name and the same bytes as the erased book, so only its
        // ending keeps it from being removed.
        EXPECT_EQ(folder.read("Kinder.Aul"), kinder);
        EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
        EXPECT_EQ(s().kulmetbuch, "Alltag");
        EXPECT_TRUE(window->Showing());
        EXPECT_EQ(view.refreshes, 0);
    }
}

TEST_F(DeleteTest, WithoutASelectionTheQuestionNamesNoBookAndYesErasesNone) {
    answerNext(platform::mrYes);
    window->Button1->Click();

    ASSERT_EQ(shown().size(), 1u);
    // The question puts two blanks before the name and one after it. With an empty name these
    // meet, which gives the three blanks between the angle brackets.
    EXPECT_TRUE(shown()[0].text.startsWith("  Wollen Sie das Kulmetbuch  >   <  wirklich"));
    EXPECT_EQ(books(), QStringList({"Alltag.kul", "Feiertag.kul", "Kinder.kul"}));
}

// A failed open ends the handler: the options are not written and the list
// is not read again.
TEST_F(DeleteTest, ABookThatCannotBeOpenedIsKeptAndTheErrorShown) {
    folder.setReadOnly("Kinder.kul");
    s().option.waehrung = "CHF"; // would reach the file if the options were written
    select(window->FileListBox1, "Kinder.kul");
    answerNext(platform::mrYes);
    window->Button1->Click();

    // The first dialog is the question, the second the error. The user has already said Yes when
    // opening the file fails.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].kind, ShownDialog::Kind::ErrorBox);
    EXPECT_EQ(folder.read("Kinder.kul"), kinder);
    EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
    // The selection still stands at index 2, "Kinder.kul", which shows that the list was not
    // filled again.
    EXPECT_EQ(window->FileListBox1->ItemIndex(), 2);
}

// ---------------------------------------------------------------- leaving

// "Abbrechen" clicked, or Escape pressed where the window opens its focus
// (the name field, the book list), as in a desktop dialog.
TEST_F(BookWindowsTest, AbbrechenOrEscapeClosesEachWindowAndRefreshesTheMainWindow) {
    // Form and button are fetched through functions because the global pointers are set only once
    // the window has been opened. The lambdas state TForm* as their result, since a function
    // pointer does not accept one that returns the derived type.
    struct Window {
        const char* label;
        void (*open)();
        platform::TForm* (*form)();
        platform::TButton* (*cancel)();
    };
    const Window windows[] = {
        {"create", mainwindow::openCreateBook,
         []() -> platform::TForm* { return ::CreateBookWindow; },
         [] { return ::CreateBookWindow->Button2; }},
        {"switch", mainwindow::openSwitchBook,
         []() -> platform::TForm* { return ::SwitchBookWindow; },
         [] { return ::SwitchBookWindow->Button2; }},
        {"delete", mainwindow::openDeleteBook,
         []() -> platform::TForm* { return ::DeleteBookWindow; },
         [] { return ::DeleteBookWindow->Button2; }},
    };
    // Two ways to leave and three windows make six rounds, and the label names the one that
    // failed.
    for (const bool byEscape : {false, true}) {
        for (const Window& w : windows) {
            const std::string label = std::string(w.label) + (byEscape ? " Escape" : " click");
            view.hides.clear();
            view.refreshes = 0;
            w.open();
            EXPECT_EQ(view.hides, QStringList({"hide+logo"})) << label;
            ASSERT_TRUE(w.form()->Showing()) << label;
            if (byEscape) {
                // A key press goes to the control with the focus, so the window must be in front
                // before Escape is sent.
                bringToFront(w.form());
                pressInFocus(w.form(), Qt::Key_Escape, "\x1b");
            } else {
                w.cancel()->Click();
            }

            EXPECT_FALSE(w.form()->Showing()) << label;
            EXPECT_EQ(view.refreshes, 1) << label;
            EXPECT_EQ(view.status, "  Aktives Kulmetbuch: Alltag");
            EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Alltag"));
        }
    }
}

// ---------------------------------------------------------------- keyboard

TEST_F(BookWindowsTest, EachWindowOpensInTheControlItAsksTheUserToFill) {
    // Pairs each window with the control that should have the focus on opening. The result type is
    // TControl* because the create window starts in a text field and the other two in a list.
    struct Window {
        const char* label;
        void (*open)();
        platform::TForm* (*form)();
        platform::TControl* (*first)();
    };
    const Window windows[] = {
        {"create", mainwindow::openCreateBook,
         []() -> platform::TForm* { return ::CreateBookWindow; },
         []() -> platform::TControl* { return ::CreateBookWindow->Edit1; }},
        {"switch", mainwindow::openSwitchBook,
         []() -> platform::TForm* { return ::SwitchBookWindow; },
         []() -> platform::TControl* { return ::SwitchBookWindow->FileListBox1; }},
        {"delete", mainwindow::openDeleteBook,
         []() -> platform::TForm* { return ::DeleteBookWindow; },
         []() -> platform::TControl* { return ::DeleteBookWindow->FileListBox1; }},
    };
    for (const Window& w : windows) {
        w.open();
        bringToFront(w.form());
        EXPECT_TRUE(holdsFocus(w.form(), w.first())) << w.label;
    }
}

TEST_F(BookWindowsTest, AKeyboardUserCreatesABookAndSwitchesBooksWithoutTheMouse) {
    mainwindow::openCreateBook();
    auto* create = ::CreateBookWindow;
    bringToFront(create);
    // The letters are plain ASCII, so the capital's code serves as the key code. They go to the
    // focused control, which also proves that the name field can be typed in without a click.
    for (const QChar c : QStringLiteral("Omas"))
        pressInFocus(create, c.toUpper().unicode(), QString(c));
    pressInFocus(create, Qt::Key_Tab);
    ASSERT_TRUE(holdsFocus(create, create->Button1));
    pressInFocus(create, Qt::Key_Return, "\r");
    EXPECT_TRUE(books().contains("Omas.kul"));
    EXPECT_FALSE(create->Showing());
    EXPECT_EQ(folder.read("Kulmet.opt"), optionsWith("Omas"));

    mainwindow::openSwitchBook();
    // The pointer is taken after the opener has run, because the opener replaces the switch window
    // with a new one.
    auto* change = ::SwitchBookWindow;
    bringToFront(change);
    pressInFocus(change, Qt::Key_Down); // from the first book to the second
    // "Omas" is the active book and stands last in the list at index 3. One step down still ends
    // at index 1, so the keyboard starts at the top of the list and not at the active book.
    ASSERT_EQ(change->FileListBox1->ItemIndex(), 1);
    pressInFocus(change, Qt::Key_Tab);
    ASSERT_TRUE(holdsFocus(change, change->Button1));
    pressInFocus(change, Qt::Key_Return, "\r");
    EXPECT_EQ(s().kulmetbuch, "Feiertag");
    EXPECT_FALSE(change->Showing());
}

} // namespace
