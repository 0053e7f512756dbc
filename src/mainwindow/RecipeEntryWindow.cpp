/*
 * Runs the window in which a new recipe is typed and handed to the store. openEntryWindow has the
 * store read its lists, sets the presets and shows the window; the store fills the list boxes
 * through links that bindStoreLinks ties to the controls. A click on a category, section or recipe
 * passes the choice on through the shared state, and a chosen recipe fills the fields as a
 * template. Saving copies the fields into the shared record element1, writes the picture file and
 * then lets the store append the record. The picture shown, the name in element1.bild and the
 * member picture have to change together.
 */
#include "mainwindow/RecipeEntryWindow.h"

#include "ui/FormParts.h"
#include "ui/WebAddresses.h"

#include "mainwindow/CategoryEditor.h"
#include "mainwindow/SectionEditor.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"
#include "printing/RecipePictureWindow.h"
#include "store/BookReader.h"
#include "store/ListFiles.h"
#include "store/RecipeBooks.h"
#include "store/RecipePictures.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>
#include <QUrlQuery>

mainwindow::TRecipeEntryWindow* RecipeEntryWindow = nullptr;

namespace mainwindow {

using ui::makeBottomBar;
using ui::makeButton;
using ui::makeColumn;
using ui::makeCombo;
using ui::makeGroup;
using ui::makeLabel;
using ui::makeMemo;
using ui::makeSpin;

namespace {

store::SharedState& S() {
    return store::state();
}

const QString blankSection = QStringLiteral("\n Bitte geben Sie eine Rubrik ein.  \n");
const QString noActiveBook = QStringLiteral(
    "\n Es ist noch kein Kulmetbuch angelegt. \n Bitte legen Sie zuerst im Menüpunkt >Datei< "
    "\"Kulmetbuch anlegen\" \n ein Kulmetbuch an, in das Ihre Kulmete gespeichert werden.  \n");

// An empty list gives an empty text, so nothing from an earlier opening stays in the box.
void setFirstItem(TComboBox* box) {
    const TStrings& items = box->Items();
    box->SetText(items.Count() > 0 ? items[0] : QString());
}

TRecipeEntryWindow* entryWindow() {
    return heldForm(::RecipeEntryWindow);
}

} // namespace

// ---------------------------------------------------------------- the window

TRecipeEntryWindow::TRecipeEntryWindow() {
    Name = "RecipeEntryWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetCaption("Bitte geben Sie Ihr Kochkulmet ein.");
    // The control pointers have no usable value until this block has run, which is why the
    // destructor asks controlsBuilt() before it touches ListBox1.
    buildControls([this] {
        QWidget* client = clientWidget();

        // bottom bar
        Panel1 = makeBottomBar(client, 45);
        // The left edge 0 of the four buttons is only a start value; placeWindow sets it from the
        // width of the window.
        Button1 = makeButton(Panel1, "Speichern", 0, 10, 75, 25);
        Button2 = makeButton(Panel1, "Felder löschen", 0, 10, 75, 25);
        Button3 = makeButton(Panel1, "Beenden", 0, 10, 75, 25);
        Button9 = makeButton(Panel1, "Hilfe", 0, 10, 75, 25);

        // left column
        Panel2 = makeColumn(client, alLeft, 260);
        GroupBox7 = makeGroup(Panel2, "Bitte eine Kategorie auswählen", alTop, 90);
        ComboBox2 = makeCombo(GroupBox7, {});
        ComboBox2->SetBounds(10, 20, 238, 21);
        Button7 = makeButton(GroupBox7, "Neue Kategorien hinzufügen/ändern", 10, 50, 238, 28);
        GroupBox1 = makeGroup(Panel2, "Bitte Rubrik auswählen", alTop, 310);
        Edit1 = new TEdit(GroupBox1);
        Edit1->SetBounds(10, 20, 238, 21);
        Edit1->edit()->setAlignment(Qt::AlignCenter);
        ListBox1 = new TListBox(GroupBox1);
        ListBox1->SetSorted(true);
        ListBox1->SetBounds(10, 48, 238, 214);
        Button4 = makeButton(GroupBox1, "Neue Rubriken hinzufügen/ändern", 10, 270, 238, 28);
        GroupBox2 = makeGroup(Panel2, "Vorhandene Kulmete in Kategorie", alClient, 200);
        ListBox2 = new TListBox(GroupBox2);
        ListBox2->SetSorted(true);
        ListBox2->SetAlign(alClient);

        // right column
        Panel3 = makeColumn(client, alRight, 270);
        GroupBox5 = makeGroup(Panel3, "Schwierigkeitsgrad", alTop, 55);
        // The blank at the end of "Mittel " is part of the text that Button1Click stores as the
        // difficulty. Without it, new recipes would carry a different text from those already
        // saved with this entry.
        ComboBox1 = makeCombo(GroupBox5, {"Simpel", "Leicht", "Mittel ", "Schwer"});
        ComboBox1->SetBounds(10, 20, 248, 21);
        ComboBox3 = makeCombo(Panel3, {"Anz. Personen", "Stück", "Portionen"});
        ComboBox3->SetBounds(10, 65, 150, 21);
        RxSpinEdit1 = makeSpin(Panel3, 170, 65, 88);
        RxSpinEdit1->SetText("0");
        Label1 = makeLabel(Panel3, "Kosten", 10, 98);
        CurrencyEdit1 = new TCurrencyEdit(Panel3);
        CurrencyEdit1->SetBounds(158, 95, 100, 21);
        Label2 = makeLabel(Panel3, "Zubereitungszeit        (Min)", 10, 128);
        RxSpinEdit2 = makeSpin(Panel3, 158, 125, 100);
        RxSpinEdit2->SetText("0");
        Label3 = makeLabel(Panel3, "Kochzeit                     (Min)", 10, 158);
        RxSpinEdit3 = makeSpin(Panel3, 158, 155, 100);
        RxSpinEdit3->SetText("0");
        Label4 = makeLabel(Panel3, "Kalorien p. Portion", 10, 188);
        Edit4 = new TEdit(Panel3);
        Edit4->SetBounds(158, 185, 100, 21);
        Edit4->edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label5 = makeLabel(Panel3, "Erfasst am", 10, 218);
        DateEdit1 = new TDateEdit(Panel3);
        DateEdit1->SetBounds(158, 215, 100, 21);
        Label6 = makeLabel(Panel3, "Rechner", 10, 248);
        RxCalcEdit1 = new TRxCalcEdit(Panel3);
        RxCalcEdit1->SetBounds(158, 245, 100, 21);
        Button8 = makeButton(Panel3, "Kulmete aus dem Internet übernehmen", 10, 280, 248, 28);
        // Image1, Button5, Button6 and SpeedButton1 come from this call. It has to run before the
        // handlers are set below, which use the three buttons.
        ui::addPictureGroup(this, Panel3);

        // middle
        Panel4 = new TPanel(client);
        Panel4->SetAlign(alClient);
        Panel4->SetBevel(false);
        GroupBox8 = makeGroup(Panel4, "Name des Kulmets ", alTop, 55);
        Edit2 = ui::makeNameEdit(GroupBox8);
        GroupBox9 = makeGroup(Panel4, "Sie benötigen folgende Küchenutensilien", alTop, 120);
        Memo3 = makeMemo(GroupBox9);
        GroupBox3 = makeGroup(Panel4, "Zutatenliste", alTop, 250);
        Memo1 = makeMemo(GroupBox3);
        GroupBox4 = makeGroup(Panel4, "Zubereitung", alClient, 200);
        Panel7 = new TPanel(GroupBox4);
        Panel7->SetAlign(alTop);
        Panel7->SetHeight(22);
        Panel7->Alignment = taLeftJustify;
        Memo2 = makeMemo(GroupBox4);

        // The handlers are set after the start texts, so the "0" put into RxSpinEdit2 above cannot
        // reach RxSpinEdit2Change and write a line into Panel7.
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };
        Button4->OnClick = [this](TObject* s) { Button4Click(s); };
        Button5->OnClick = [this](TObject* s) { Button5Click(s); };
        Button6->OnClick = [this](TObject* s) { Button6Click(s); };
        Button7->OnClick = [this](TObject* s) { Button7Click(s); };
        Button8->OnClick = [this](TObject* s) { Button8Click(s); };
        Button9->OnClick = [this](TObject* s) { Button9Click(s); };
        SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
        ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
        ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
        ListBox2->OnClick = [this](TObject* s) { ListBox2Click(s); };
        RxSpinEdit1->OnTopClick = [this](TObject* s) { RxSpinEdit1TopClick(s); };
        RxSpinEdit1->OnBottomClick = [this](TObject* s) { RxSpinEdit1BottomClick(s); };
        RxSpinEdit2->OnChange = [this](TObject* s) { RxSpinEdit2Change(s); };

        // Tab reads the window as its columns stand, left to right, and ends on
        // the button bar; the window opens in the category.
        TabOrder = {ComboBox2,   Button7,       Edit1,       ListBox1,    Button4,   ListBox2,
                    Edit2,       Memo3,         Memo1,       Memo2,       ComboBox1, ComboBox3,
                    RxSpinEdit1, CurrencyEdit1, RxSpinEdit2, RxSpinEdit3, Edit4,     DateEdit1,
                    RxCalcEdit1, Button8,       Button5,     Button6,     Button1,   Button2,
                    Button3,     Button9};

        // The links refer to the lists and texts of the controls, so they can be tied only once
        // the controls exist.
        bindStoreLinks();
        created();
    });
}

TRecipeEntryWindow::~TRecipeEntryWindow() {
    auto& w = S().windows;
    // The links are released only while they still lead to this window's list. Had another window
    // bound them since, releasing them here would cut that one off. ListBox1 stands for all five,
    // because bindStoreLinks ties them together.
    if (controlsBuilt() && &*w.RecipeEntryWindow_ListBox1 == &ListBox1->Items()) {
        w.RecipeEntryWindow_ListBox1.unbind();
        w.RecipeEntryWindow_ListBox2.unbind();
        w.RecipeEntryWindow_ComboBox2.unbind();
        w.RecipeEntryWindow_ComboBox2_Text.unbind();
        w.RecipeEntryWindow_Caption.unbind();
    }
    if (::RecipeEntryWindow == this)
        ::RecipeEntryWindow = nullptr;
}

// Gives the store its way into this window without knowing its type: lists are bound directly, the
// category text and the caption as a pair of functions to read and write. The section editor also
// reads the category through such a link when it fills a new section record. The functions capture
// this, so the links must not outlive the window.
void TRecipeEntryWindow::bindStoreLinks() {
    auto& w = S().windows;
    w.RecipeEntryWindow_ListBox1.bind(ListBox1->Items());
    w.RecipeEntryWindow_ListBox2.bind(ListBox2->Items());
    w.RecipeEntryWindow_ComboBox2.bind(ComboBox2->Items());
    w.RecipeEntryWindow_ComboBox2_Text.bind(
        [this] { return ComboBox2->Text(); },
        [this](const QString& text) { ComboBox2->SetText(text); });
    w.RecipeEntryWindow_Caption.bind([this] { return Caption(); },
                                     [this](const QString& text) { SetCaption(text); });
}

void TRecipeEntryWindow::FormCreate(TObject*) {
    placeWindow();
}

void TRecipeEntryWindow::placeWindow() {
    auto& s = S();
    SetTop(0);
    SetLeft(0);
    SetHeight(Screen().WorkAreaHeight);
    SetWidth(Screen().WorkAreaWidth);
    // Half the width is kept in the shared state, and the buttons are placed around it with gaps
    // of 5 pixels. For a width of 1920, breit is 960 and the 75 pixel wide buttons start at 795,
    // 875, 955 and 1035. An odd width leaves a half, which the cast drops: 1365 gives 682.5 and
    // then 682.
    s.breit = Width() / 2.0;
    const int c = static_cast<int>(s.breit);
    Button1->SetLeft(c - (2 * Button1->Width() + 15));
    Button2->SetLeft(c - (Button2->Width() + 10));
    Button3->SetLeft(c - 5);
    Button9->SetLeft(c + Button9->Width());
}

// ---------------------------------------------------------------- saving

void TRecipeEntryWindow::Button1Click(TObject*) {
    // The checks come first and leave element1 untouched, so a refused save can simply be
    // repeated. After them the record is filled, the picture written and the recipe stored, in
    // that order.
    auto& s = S();
    auto& e = s.element1;
    // Without a book the recipe would land in a file that no list shows.
    if (Trim(s.kulmetbuch).isEmpty()) {
        MessageDlg(noActiveBook, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!(Edit1->Text() > QStringLiteral(" "))) {
        MessageDlg(blankSection, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A date typed short is stored whole; what is no date is not stored.
    if (!DateEdit1->FinishInput())
        return;

    e.kategorie = ComboBox2->Text();
    e.Rubrik = Edit1->Text();
    e.name = Edit2->Text();
    e.personen = ComboBox3->Text();
    e.anzahl = RxSpinEdit1->Text();
    e.zeit = RxSpinEdit2->Text();
    e.k_zeit = RxSpinEdit3->Text();
    e.schwer = ComboBox1->Text();
    const QString cost = CurrencyEdit1->Text();
    // An empty cost field, as Button2Click leaves it, is stored as 0 and never reaches StrToFloat,
    // which needs a number to read.
    e.preis = cost.isEmpty() ? 0.0 : StrToFloat(cost);
    e.kalorien = Edit4->Text();
    e.erfasst_am = DateEdit1->Text();

    // The picture is written before the recipe is stored, because the copy may have to take
    // another name and the record must carry the final one. The returned path is kept so that a
    // failed save can be undone.
    const QString written = savePicture();

    // The buffers keep at most 5,000 and 10,000 characters.
    e.zutaten = Memo1->Text();
    e.zubereitung = Memo2->Text();
    e.utensielien = Memo3->Text();

    // An empty path means that this save created no file, for example because the picture was
    // already in the folder. The cleanup then removes nothing, since other recipes may use that
    // picture.
    try {
        store::Daten_einsortieren();
    } catch (...) {
        // No recipe names the copy this save made.
        if (!written.isEmpty())
            QFile::remove(written);
        // The error goes on to the caller, so the caption and the button below stay as they were
        // and the user can save again.
        throw;
    }
    SetCaption("Kulmet gespeichert");
    // Keeps a second click from appending the same recipe once more. Clearing the fields with
    // Button2Click makes saving possible again.
    Button1->SetEnabled(false);
}

QString TRecipeEntryWindow::savePicture() {
    if (Image1->Empty())
        return {};
    return picture.save(S().element1.bild);
}

// ---------------------------------------------------------------- clearing and closing

void TRecipeEntryWindow::Button2Click(TObject*) {
    // Category, section, unit, difficulty and date are left as they are, so the next recipe can
    // follow in the same section. The number fields become empty rather than "0".
    Memo1->Clear();
    Memo2->Clear();
    Memo3->Clear();
    Edit2->SetText("");
    Edit4->SetText("");
    RxSpinEdit1->SetText("");
    RxSpinEdit2->SetText("");
    RxSpinEdit3->SetText("");
    CurrencyEdit1->SetText("");
    forgetPicture();
    Button1->SetEnabled(true);
}

void TRecipeEntryWindow::Button3Click(TObject*) {
    Close();
}

void TRecipeEntryWindow::Button9Click(TObject*) {
    Application()->HelpContext(150);
}

// ---------------------------------------------------------------- the editors and the web

void TRecipeEntryWindow::Button4Click(TObject*) {
    // The argument true opens the editor modally and ready for a new name, so this call returns
    // only after the editor was closed.
    openSectionEditor(true);
}

void TRecipeEntryWindow::Button7Click(TObject*) {
    openCategoryEditor();
}

void TRecipeEntryWindow::Button8Click(TObject*) {
    QUrl address(QString::fromLatin1(ui::web::recipeSearch));
    QUrlQuery query;
    // QUrlQuery takes care of the encoding, and setQuery replaces any query the address already
    // had. The address opened ends in "?q=Kulmete".
    query.addQueryItem("q", "Kulmete");
    address.setQuery(query);
    Shell().openUrl(address.toString());
}

// ---------------------------------------------------------------- the picture

void TRecipeEntryWindow::forgetPicture() {
    // The picture is known in three places: the image shown, the name in the record and the origin
    // kept in picture. All three are cleared together, otherwise the next save could store the
    // name of a picture that is no longer shown.
    Image1->ClearPicture();
    S().element1.bild = QString();
    picture.forget();
    // Without a picture there is one to add and none to enlarge.
    Button5->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
}

void TRecipeEntryWindow::Button5Click(TObject*) {
    if (!OpenPictureDialog1.Execute(this))
        return;
    const QString chosen = resolveCase(OpenPictureDialog1.FileName);
    if (!FileExists(chosen))
        throw Exception("File does not exist.");
    Image1->LoadFromFile(chosen); // an unreadable file changes nothing
    // Reached only when the picture could be loaded, so the record never gets the name of a file
    // that failed to load here. Only the name is noted now; the copy into Bilder/ is made by
    // savePicture when the recipe is saved.
    S().element1.bild = picture.added(chosen);
    // A recipe has one picture, so another can be added only after forgetPicture has removed this
    // one.
    Button5->SetEnabled(false);
    SpeedButton1->SetEnabled(true);
}

void TRecipeEntryWindow::Button6Click(TObject*) {
    forgetPicture();
}

void TRecipeEntryWindow::SpeedButton1Click(TObject*) {
    printing::openPictureWindow(Image1->Picture(), printing::PictureOpener::EntryOrEdit);
}

// ---------------------------------------------------------------- lists and templates

void TRecipeEntryWindow::ComboBox2Change(TObject*) {
    // Both lists are emptied and then filled by the store for the category now shown in ComboBox2.
    // The section in Edit1 is not touched.
    ListBox1->Items().Clear();
    store::Rubriken_lesen();
    ListBox2->Items().Clear();
    store::Rubriken_erkennen();
    categoryCaption();
}

void TRecipeEntryWindow::categoryCaption() {
    GroupBox2->SetCaption(platform::literalCaption(" Kulmete in Kategorie " + ComboBox2->Text()));
}

void TRecipeEntryWindow::ListBox1Click(TObject*) {
    auto& s = S();
    const int index = ListBox1->ItemIndex();
    // No row is marked, for example after a click into an empty list, and the section chosen
    // before stays.
    if (index < 0)
        return;
    s.rubrik.clear();
    // The choice travels in the shared state: the row in zeile and the name in rubrik. Both have
    // to be set before Rubriken_oeffnen is called, which takes no arguments.
    s.zeile = index;
    Edit1->SetText(ListBox1->Items()[index]);
    s.rubrik = Edit1->Text();
    store::Rubriken_oeffnen();
}

void TRecipeEntryWindow::ListBox2Click(TObject*) {
    auto& s = S();
    const int index = ListBox2->ItemIndex();
    if (index < 0)
        return;
    s.zeile = index;
    s.Gericht_name = ListBox2->Items()[index];
    // The recipe is found by its name, not by its row, because the sorted list says nothing about
    // the order in the book. Each recipe of that name is shown in turn, so with two of the same
    // name the fields end up with the later one.
    store::readBook(s.dat, s.datei, [&](const store::dateien& recipe, int) {
        if (recipe.name.str() == s.Gericht_name)
            showTemplate(recipe);
    });
}

void TRecipeEntryWindow::showTemplate(const store::dateien& d) {
    auto& s = S();
    // The category goes into the shared state before the sections are read, so that the section
    // list is read with the template's category in place.
    s.kategorie = d.kategorie;
    store::Rubriken_lesen();
    ComboBox2->SetText(s.kategorie);
    Edit1->SetText(d.Rubrik);
    Edit2->SetText(d.name);
    ComboBox3->SetText(d.personen);
    RxSpinEdit1->SetText(d.anzahl);
    RxSpinEdit2->SetText(d.zeit);
    ComboBox1->SetText(d.schwer);
    // The cost is held as a number, so it becomes text here and is turned back by StrToFloat when
    // the new recipe is saved.
    CurrencyEdit1->SetText(FloatToStr(d.preis));
    Edit4->SetText(d.kalorien);
    DateEdit1->SetText(d.erfasst_am);
    Memo1->SetText(d.zutaten);
    Memo2->SetText(d.zubereitung);
    const QString pictureFile = resolveCase(pathInFolder(s.lpf + "Bilder/", d.bild));
    // A missing file ends the method with the picture, its name in element1.bild and the buttons
    // as they were, just as an unreadable one does below.
    if (!FileExists(pictureFile))
        return;
    Image1->repaint();
    try {
        Image1->LoadFromFile(pictureFile);
    } catch (const Exception&) {
        return; // an unreadable picture leaves the one shown
    }
    Image1->Show();
    Image1->SetStretch(true);
    // The new recipe shares the template's picture file.
    s.element1.bild = d.bild;
    // Marks the picture as one that already belongs to the book, unlike one reported by added() in
    // Button5Click, which saving has to copy.
    picture.fromBook();
}

// ---------------------------------------------------------------- the two lines above the
// preparation

void TRecipeEntryWindow::personsLine() {
    // Panel7 has room for one line, shared with RxSpinEdit2Change: whichever ran last is shown.
    // With a quantity of 4 it reads "Zutatenliste für 4 Personen" after three blanks.
    Panel7->SetCaption("   Zutatenliste für " + RxSpinEdit1->Text() + " Personen");
}

void TRecipeEntryWindow::RxSpinEdit1TopClick(TObject*) {
    personsLine();
}

void TRecipeEntryWindow::RxSpinEdit1BottomClick(TObject*) {
    personsLine();
}

void TRecipeEntryWindow::RxSpinEdit2Change(TObject*) {
    Panel7->SetCaption("Zubereitungszeit " + RxSpinEdit2->Text() + " Minuten");
}

// ---------------------------------------------------------------- opening

void openEntryWindow() {
    auto& s = S();
    // The window is fetched before any list is read, because the store fills the lists through
    // links that exist only once the window's controls are made.
    TRecipeEntryWindow* window = entryWindow();
    store::datei_lesen();
    // The value 2 names this window as the one asking. While it is set, the section editor takes
    // the category of a new section from this window's ComboBox2.
    s.formular = 2;
    store::Kategorien_lesen();
    store::Rubriken_lesen();
    window->SetCaption("Bitte geben Sie Ihr Kochkulmet ein.");
    // Needs the categories read above and has to come before ComboBox2Change, which lists the
    // sections and recipes for the category shown.
    setFirstItem(window->ComboBox2);
    setFirstItem(window->ComboBox3);
    setFirstItem(window->ComboBox1);
    window->ComboBox2Change(window);
    window->categoryCaption();
    window->RxSpinEdit1->SetText("2");
    // The quantity field has handlers for its arrows only, so the preset 2 needs this call to get
    // its line into Panel7.
    window->personsLine();
    window->RxSpinEdit2->SetText("20");
    window->DateEdit1->SetText(DateToStr(Date()));
    window->SpeedButton1->SetEnabled(false);
    // The work area of the screen may have changed since the window was last open.
    window->placeWindow();
    // A window opened again starts at its first control, as a new one does,
    // not on the button that closed it.
    if (!window->Showing()) {
        // A hidden window still remembers the child that last had the focus, and showing it would
        // return the focus there.
        if (QWidget* focus = window->focusWidget())
            focus->clearFocus();
    }
    window->Show();
}

} // namespace mainwindow
