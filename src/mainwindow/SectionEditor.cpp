/*
 * Runs the editor for a list of names kept in a file, where entries can be added, changed and
 * deleted. TListEditor does the work and reaches its file, record and store functions through a
 * traits table; the section editor is that class with sectionTraits. A click marks a row in the
 * shared state, a button then starts an action, and Button1Click saves it. During a change the old
 * name is out of the list and held in taken, so a path that abandons the change has to give it
 * back before the list is written or the window closes. A rename is finally carried into the
 * recipe books.
 */
#include "mainwindow/SectionEditor.h"

#include "backup/AutomaticBackup.h"
#include "platform/core/Cp1252.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PageControl.h"
#include "store/FileGuard.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "store/RenameInAllBooks.h"

mainwindow::TSectionEditor* SectionEditor = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

// The section and category fields of a recipe hold 40 characters.
constexpr int RecipeFieldLength = 40;

const QString notMarked = QStringLiteral(" Bitte einen Eintrag markieren. ");

TButton* makeButton(QWidget* parent, const QString& caption, int top) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(304, top, 121, 30);
    return button;
}

void hideMainDataPanel() {
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(false);
}

// The category the asking window shows goes into a new section record:
// the entry window's or the edit window's; asked by no window, the field
// keeps what the record held.
void sectionRecordCategory(store::SharedState& s) {
    if (s.formular == 2)
        s.r_daten.kategorie = s.windows.RecipeEntryWindow_ComboBox2_Text.get();
    else if (s.formular == 13)
        s.r_daten.kategorie = s.windows.RecipeEditWindow_ComboBox2_Text.get();
}

void emptySectionLists(store::WindowLinks& w) {
    w.RecipeEntryWindow_ListBox1->Clear();
    w.RecipeEditWindow_ListBox1->Clear();
}

// The pointers to members let TListEditor work on this list without naming it: s.*kind.file, for
// instance, is r_dat here. The entries have to stay in the order in which ListEditorTraits
// declares its fields, as the language demands for this kind of initialiser.
const ListEditorTraits sectionTraits{
    .formName = "SectionEditor",
    .listFile = "Rubriken.rub",
    .konv = 1,
    .helpContext = 550,
    .caption = "Rubriken ändern oder Neu erstellen",
    .designCaption = "Rubriken erstellen/ändern.",
    .focusOnNew = false,
    .readBeforeClosing = true,
    .readAgainAfterDelete = true,
    .record = &store::SharedState::r_daten,
    .file = &store::SharedState::r_dat,
    .nameField = &store::rubriken::rubrik,
    .newName = &store::SharedState::konvert_R,
    .list = &store::WindowLinks::SectionEditor_ListBox1,
    .append = &store::Rubriken_speichern,
    .read = &store::Rubriken_lesen,
    .emptyOtherLists = &emptySectionLists,
    .fillRecord = &sectionRecordCategory,
};

TSectionEditor* sectionEditor() {
    return heldForm(::SectionEditor);
}

} // namespace

// ---------------------------------------------------------------- the window

TListEditor::TListEditor(const ListEditorTraits& traits) : kind(traits) {
    Name = traits.formName;
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption(traits.designCaption);
    SetClientSize(436, 330);
    buildControls([this] {
        QWidget* client = clientWidget();
        Edit1 = new TEdit(client);
        Edit1->SetBounds(10, 10, 284, 21);
        ListBox1 = new TListBox(client);
        ListBox1->SetBounds(10, 40, 284, 280);
        ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };

        Button1 = makeButton(client, "Speichern >>", 10);
        Button6 = makeButton(client, "Neu", 50);
        Button2 = makeButton(client, "Ändern", 90);
        Button3 = makeButton(client, "Löschen", 130);
        Button4 = makeButton(client, "Beenden", 170);
        Button5 = makeButton(client, "Hilfe", 210);
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button6->OnClick = [this](TObject* s) { Button6Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };
        Button4->OnClick = [this](TObject* s) { Button4Click(s); };
        Button5->OnClick = [this](TObject* s) { Button5Click(s); };

        (S().windows.*kind.list).bind(ListBox1->Items());
        // The backup window is looked up at the time of the call, not now, so it may be created
        // later than this editor or be gone again.
        automaticBackup = [] {
            if (::AutomaticBackup)
                ::AutomaticBackup->Lesen(nullptr);
        };
        created();
    });
}

TListEditor::~TListEditor() {
    store::ListLink& link = S().windows.*kind.list;
    // Released only while the link still leads to this editor's list, so that an editor bound
    // later keeps its own.
    if (controlsBuilt() && &*link == &ListBox1->Items())
        link.unbind();
}

void TListEditor::FormCreate(TObject*) {
    PlaceCentred(50);
}

void TListEditor::FormShow(TObject*) {}

// Closing the window in the middle of a change drops the change, and the old name returns to the
// list.
void TListEditor::FormClose(TObject*, TCloseAction&) {
    giveBackTaken();
}

// The state without a marked row or a name being edited: only "Neu", "Beenden", "Hilfe" and the
// list can be used. ListBox1Click enables changing and deleting.
void TListEditor::startIdle() {
    giveBackTaken();
    Edit1->SetEnabled(false);
    Button1->SetEnabled(false);
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    ListBox1->SetSorted(true);
}

// Compares exactly, capitals included: "suppen" does not find "Suppen". The result is -1 when the
// name is not listed.
int TListEditor::exactIndex(const QString& name) const {
    return static_cast<int>(ListBox1->Items().list().indexOf(name));
}

void TListEditor::giveBackTaken() {
    if (!taken)
        return;
    // The file keeps the old name until the change is saved, so a reader may have listed it again
    // in the meantime. Adding it only if absent avoids a double entry.
    ListBox1->Items().AddIfAbsent(*taken);
    taken.reset();
}

// ---------------------------------------------------------------- marking and modes

void TListEditor::ListBox1Click(TObject*) {
    auto& s = S();
    const int index = ListBox1->ItemIndex();
    if (index < 0)
        return;
    // Button2Click and Button3Click take the row from here. Both set markiert back to 0, so each
    // action needs a fresh click in the list.
    s.markiert = 1;
    s.zeile = index;
    Button2->SetEnabled(true);
    Button3->SetEnabled(true);
}

void TListEditor::Button6Click(TObject*) {
    giveBackTaken();
    // The value 1 makes Button1Click add a new name; 0 makes it replace the one in taken. A change
    // still open is ended first, so its name is not lost.
    speichern = 1;
    Edit1->SetEnabled(true);
    Edit1->SetVisible(true);
    Button1->SetEnabled(true);
    if (kind.focusOnNew)
        Edit1->SetFocus();
}

void TListEditor::Button2Click(TObject*) {
    auto& s = S();
    // The row is checked again because zeile is shared, and the lists of the entry window write it
    // too. With 5 entries, rows 0 to 4 pass and 5 is refused.
    if (s.markiert != 1 || s.zeile < 0 || s.zeile >= ListBox1->Count()) {
        MessageBeep(2);
        MessageDlg(notMarked, TMsgDlgType::mtInformation, mbOK);
    } else {
        speichern = 0;
        Button1->SetEnabled(true);
        Edit1->SetEnabled(true);
        Edit1->SetVisible(true);
        Button3->SetEnabled(false);
        Button2->SetEnabled(false);
        const QString entry = ListBox1->Items()[s.zeile];
        Edit1->SetText(entry);
        // The row has to go before an earlier name is given back. With "Brot" and "Suppen" listed,
        // row 1 marked and "Kuchen" still taken, giving back first would sort "Kuchen" into row 1
        // and delete it instead of "Suppen".
        ListBox1->Items().Delete(s.zeile);
        giveBackTaken(); // a change begun before and never saved
        taken = entry;
        Edit1->SetFocus();
        SetCaption("Bitte Begriff ändern.");
    }
    s.markiert = 0;
}

void TListEditor::Button3Click(TObject*) {
    auto& s = S();
    if (s.markiert != 1 || s.zeile < 0 || s.zeile >= ListBox1->Count()) {
        MessageBeep(2);
        MessageDlg(notMarked, TMsgDlgType::mtInformation, mbOK);
    } else {
        MessageBeep(2);
        const QString entry = ListBox1->Items()[s.zeile];
        const int answer = MessageDlg("Wollen Sie Die Rubrik        \n          > " + entry + " <" +
                                          "\n" + "     wirklich löschen ??",
                                      TMsgDlgType::mtWarning, mbYes | mbNo, 0, mbNo);
        if (answer != mrYes) {
            ListBox1->SetSorted(true);
            SetCaption("Bitte eine Rubrik auswählen.");
        } else {
            speichern = 0;
            // Looked up by name, so the right entry goes even if the list was refilled while the
            // question was open; -1 means it is already gone.
            const int at = exactIndex(entry);
            if (at >= 0)
                ListBox1->Items().Delete(at);
            giveBackTaken(); // the rewritten file keeps a name taken for a change
            list_speichern();
            ListBox1->SetSorted(true);
            if (kind.readAgainAfterDelete)
                kind.read();
        }
    }
    s.markiert = 0;
    Edit1->SetText("");
    Button1->SetEnabled(false);
    giveBackTaken(); // without "Speichern >>" no change can be saved now
}

// ---------------------------------------------------------------- the list file

void TListEditor::list_speichern() {
    // The call can also come from outside through sectioneditor::list_speichern, possibly before
    // the controls were made.
    ensureBuilt();
    auto& s = S();
    const QString path = store::dataFile(kind.listFile);
    // A missing file is not created here; the lists are read again in either case.
    if (platform::FileExists(path)) {
        auto& file = s.*kind.file;
        auto& record = s.*kind.record;
        file.Assign(path);
        store::guarded(file, [&] {
            // The file is emptied and written anew from the list box, so a name that is not listed
            // at this moment is gone from the file.
            file.Rewrite();
            const platform::TStrings& items = ListBox1->Items();
            for (int i = 0; i < items.Count(); ++i) {
                record.*kind.nameField = items[i];
                file.Write(record);
            }
            SetCaption("Daten gespeichert.");
            file.Close();
        });
    }
    // The lists of the other windows show the same names, so they are emptied before the file is
    // read again.
    kind.emptyOtherLists(s.windows);
    kind.read();
}

// ---------------------------------------------------------------- saving

bool TListEditor::acceptName(const QString& name) {
    QString refusal;
    if (Trim(name).isEmpty())
        refusal = " Bitte einen Begriff eingeben. ";
    else if (platform::toAnsi(name).size() > RecipeFieldLength)
        refusal = " Der Begriff darf höchstens 40 Zeichen lang sein. ";
    if (refusal.isEmpty())
        return true;
    MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
    Edit1->SetFocus();
    return false;
}

void TListEditor::runAutomaticBackup() {
    auto& option = S().option;
    const int32_t stored = option.Backup;
    option.Backup = 1; // in memory only: the backup runs whatever the options say
    try {
        if (automaticBackup)
            automaticBackup();
    } catch (...) {
        // Put back on both ways out, otherwise the forced 1 would stay in the shared options after
        // a failed backup.
        option.Backup = stored;
        throw;
    }
    option.Backup = stored;
}

void TListEditor::Button1Click(TObject*) {
    auto& s = S();
    const QString name = Edit1->Text();
    if (!acceptName(name))
        return;
    // A new name is neither changing nor renaming. A change saved with the same text is changing
    // only: the list file is rewritten, but no backup runs and the books are left alone. "Suppe"
    // turned into "Suppen" is both.
    const bool changing = speichern != 1 && taken.has_value();
    const bool renaming = changing && name != *taken;
    // The backup holds the files as they were: a failure here changes nothing.
    if (renaming) {
        store::requireRenamableBooks();
        runAutomaticBackup();
    }

    if (speichern == 1)
        ListBox1->Items().Add(name);
    QString oldName;
    if (changing) {
        oldName = *taken;
        // Cleared before the window closes, because FormClose would otherwise put the old name
        // back into the list.
        taken.reset();
        const int at = exactIndex(oldName); // a reader may have listed it again
        if (at >= 0)
            ListBox1->Items().Delete(at);
        list_speichern(); // the list file without the old name
    }
    s.*kind.newName = name;
    // Filled only after list_speichern, which uses the same record for each entry it writes and
    // would overwrite the new name.
    auto& record = s.*kind.record;
    record.*kind.nameField = name;
    if (kind.fillRecord)
        kind.fillRecord(s);
    kind.append();

    ListBox1->SetSorted(true);
    Button1->SetEnabled(false);
    Edit1->SetEnabled(false);
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Edit1->SetText("");
    if (kind.readBeforeClosing) {
        kind.read();
        Close();
    } else {
        Close();
        kind.read();
    }

    if (renaming) {
        // The books come last, once the list file holds the new name. The old name goes into
        // konvert, the new one was put into kind.newName above, and konv tells which kind of name
        // changed.
        s.konvert = oldName;
        s.konv = kind.konv;
        store::Dir_daten_konvertieren();
    }
}

void TListEditor::Button4Click(TObject*) {
    giveBackTaken();
    Close();
    store::Copy1();
}

void TListEditor::Button5Click(TObject*) {
    Application()->HelpContext(kind.helpContext);
}

// ---------------------------------------------------------------- the section editor

TSectionEditor::TSectionEditor() : TListEditor(sectionTraits) {}

TSectionEditor::~TSectionEditor() {
    if (::SectionEditor == this)
        ::SectionEditor = nullptr;
}

const ListEditorTraits& sectionEditorTraits() {
    return sectionTraits;
}

void openSectionEditor(bool modalFromEntryWindow) {
    auto& s = S();
    TSectionEditor* editor = sectionEditor();
    s.markiert = 0;
    hideMainDataPanel();
    s.konv = 0;
    store::Rubriken_lesen();
    // Opened on its own, the editor is shown at once and stays idle until a button is pressed.
    // From the entry window it is first put into the mode for a new name, because ShowModal
    // returns only after closing and nothing could be set up behind it.
    if (!modalFromEntryWindow)
        editor->Show();
    editor->startIdle();
    if (modalFromEntryWindow)
        editor->Button6Click(editor);
    editor->SetCaption(sectionTraits.caption);
    if (modalFromEntryWindow)
        editor->ShowModal();
}

namespace sectioneditor {
void list_speichern() {
    // Without an editor there is no list to write, and the file stays as it is.
    if (::SectionEditor)
        ::SectionEditor->list_speichern();
}
} // namespace sectioneditor

} // namespace mainwindow
