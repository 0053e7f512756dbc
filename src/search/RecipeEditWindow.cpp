/*
 * Shows one record of the active book in editable controls and writes it back. The shared state
 * carries the work: satznum picks the record, datei holds it as last read or saved, and the
 * controls hold the user's changes. The navigator, the section and name lists and the opener all
 * reach a recipe through aendern_ausgeben, which reads the record and refills the controls,
 * dropping unsaved input. Saving goes the other way: the controls are laid over a copy of datei,
 * which the store then writes. Printing and mailing take their texts from the controls, so they
 * include unsaved changes.
 */
#include "search/RecipeEditWindow.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/PageControl.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/RecipePictureWindow.h"
#include "search/BookScan.h"
#include "search/RecipeMail.h"
#include "store/BookReader.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "store/RecipeBooks.h"
#include "ui/Captions.h"
#include "ui/FormParts.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <array>
#include <cmath>

// Handed to heldForm by recipeEditWindow and reset by the destructor, so it does not keep pointing
// at a destroyed window.
search::TRecipeEditWindow* RecipeEditWindow = nullptr;

namespace search {

using ui::makeBottomBar;
using ui::makeButton;
using ui::makeColumn;
using ui::makeCombo;
using ui::makeGroup;
using ui::makeLabel;
using ui::makeMemo;
using ui::makeSpin;

namespace {

// Returns a reference, so callers must keep it as auto&: a copy would take their changes to
// satznum, rubrik or datei away from the store functions they call next.
store::SharedState& S() {
    return store::state();
}

const QString blankSection = QStringLiteral("\n Bitte geben Sie eine Rubrik ein.  \n");
const QString deleteQuestion = QStringLiteral("Wollen Sie dieses Kulmet wirklich löschen ??");

// The name field ends at byte 164 of a record: the lookup by name reads no more.
constexpr int NameFieldEnd = 164;

// The number (from 1) of the first record of the active book whose name
// equals name exactly; 0 when there is none. anz counts the records read.
int findByName(const QString& name) {
    auto& s = S();
    s.anz = 0;
    int found = 0;
    store::dateien head;
    // The callback steers the walk: true goes on to the next record, false ends it at the first
    // match. If the third record has the name, anz is 3 at that moment and 3 is returned.
    store::readBook(
        s.dat, head,
        [&](const store::dateien& rec, int) {
            ++s.anz;
            // The comparison is exact, so names that differ only in upper and lower case are
            // different recipes here.
            if (rec.name.str() != name)
                return true;
            found = s.anz;
            return false;
        },
        NameFieldEnd);
    return found;
}

// Cuts toward zero instead of rounding: 187.5 gives 187 and -187.5 gives -187.
int truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

// ---------------------------------------------------------------- the window

TRecipeEditWindow::TRecipeEditWindow() {
    Name = "RecipeEditWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetCaption("Kulmet bearbeiten");
    buildControls([this] {
        QWidget* client = clientWidget();

        Panel1 = makeBottomBar(client, 45);
        // The zero is only a starting value for the left edge of all five buttons; FormCreate
        // places them around the window's centre once the width is known.
        Button1 = makeButton(Panel1, "Speichern", 0, 10, 75, 25);
        Button2 = makeButton(Panel1, "Löschen", 0, 10, 75, 25);
        Button3 = makeButton(Panel1, "Beenden", 0, 10, 75, 25);
        BitBtn1 = makeButton(Panel1, "E-Mail", 0, 10, 75, 25);
        Button8 = makeButton(Panel1, "Drucken", 0, 10, 75, 25);

        buildLeftColumn(client);
        buildRightColumn(client);
        buildMiddle(client);
        // The last steps use the pointers that the three build methods set, so they have to stay
        // behind them; created() follows when controls, handlers and links are all in place.
        orderTabStops();
        connectHandlers();
        bindStoreLinks();
        created();
    });
}

// Column by column as the window reads, from the left; the bottom row last.
void TRecipeEditWindow::orderTabStops() {
    // The list stores the pointers as they are now, so each control named must already exist.
    // Button5 and Button6 are made by ui::addPictureGroup in buildRightColumn.
    TabOrder = {ComboBox2, Edit1,     ListBox1,    ListBox2,      Edit2,       Memo3,
                Memo1,     Memo2,     Button11,    Button12,      Button13,    Button14,
                ComboBox1, ComboBox3, RxSpinEdit1, CurrencyEdit1, RxSpinEdit2, RxSpinEdit3,
                Edit4,     DateEdit1, RxCalcEdit1, Button9,       Button5,     Button6,
                Button1,   Button2,   Button3,     BitBtn1,       Button8};
}

TRecipeEditWindow::~TRecipeEditWindow() {
    auto& w = S().windows;
    // The links are shared, and another window may have bound them to its own lists since.
    // Comparing the address of the linked items with this window's ListBox1 tells whose they are;
    // the one test stands for all four, as bindStoreLinks binds them together. controlsBuilt()
    // comes first because ListBox1 has no value before the controls exist.
    if (controlsBuilt() && &*w.RecipeEditWindow_ListBox1 == &ListBox1->Items()) {
        w.RecipeEditWindow_ListBox1.unbind();
        w.RecipeEditWindow_ListBox2.unbind();
        w.RecipeEditWindow_ComboBox2.unbind();
        w.RecipeEditWindow_ComboBox2_Text.unbind();
    }
    // Only the window the global points to may reset it; otherwise destroying a second window
    // would lose the held one.
    if (::RecipeEditWindow == this)
        ::RecipeEditWindow = nullptr;
}

void TRecipeEditWindow::buildLeftColumn(QWidget* client) {
    Panel2 = makeColumn(client, alLeft, 260);
    GroupBox7 = makeGroup(Panel2, "Bitte eine Kategorie auswählen", alTop, 55);
    ComboBox2 = makeCombo(GroupBox7, {});
    ComboBox2->SetBounds(10, 20, 238, 21);
    GroupBox1 = makeGroup(Panel2, "Bitte Rubrik auswählen", alTop, 290);
    Edit1 = new TEdit(GroupBox1);
    Edit1->SetBounds(10, 20, 238, 21);
    Edit1->edit()->setAlignment(Qt::AlignCenter);
    ListBox1 = new TListBox(GroupBox1);
    ListBox1->SetSorted(true);
    ListBox1->SetBounds(10, 48, 238, 230);
    GroupBox2 = makeGroup(Panel2, "Vorhandene Kulmete in Rubrik", alClient, 200);
    ListBox2 = new TListBox(GroupBox2);
    // Sorting means a row's position says nothing about the record's number in the book, which is
    // why a clicked name is looked up through findByName.
    ListBox2->SetSorted(true);
    ListBox2->SetAlign(alClient);
}

void TRecipeEditWindow::buildMiddle(QWidget* client) {
    Panel4 = new TPanel(client);
    // Takes the width that the 260 pixel column on the left and the 270 pixel column on the right
    // leave over; inside it, the preparation group likewise takes the height left under the three
    // groups above.
    Panel4->SetAlign(alClient);
    Panel4->SetBevel(false);
    GroupBox8 = makeGroup(Panel4, "Name des Kulmets ", alTop, 55);
    Edit2 = ui::makeNameEdit(GroupBox8);
    GroupBox4 = makeGroup(Panel4, "Sie benötigen folgende Küchenutensilien", alTop, 120);
    Memo3 = makeMemo(GroupBox4);
    GroupBox3 = makeGroup(Panel4, "Zutatenliste", alTop, 250);
    Memo1 = makeMemo(GroupBox3);
    GroupBox9 = makeGroup(Panel4, "Zubereitung", alClient, 200);
    Memo2 = makeMemo(GroupBox9);
}

void TRecipeEditWindow::buildRightColumn(QWidget* client) {
    Panel3 = makeColumn(client, alRight, 270);

    GroupBox10 = makeGroup(Panel3, "", alTop, 72);
    Label34 = makeLabel(GroupBox10, "Datensatz", 60, 12);
    Label20 = makeLabel(GroupBox10, "0", 125, 12);
    Label36 = makeLabel(GroupBox10, "von", 160, 12);
    Label21 = makeLabel(GroupBox10, "0", 190, 12);
    Button11 = makeButton(GroupBox10, "<<", 10, 36, 57, 25);
    Button12 = makeButton(GroupBox10, "<", 73, 36, 57, 25);
    Button13 = makeButton(GroupBox10, ">", 136, 36, 57, 25);
    Button14 = makeButton(GroupBox10, ">>", 199, 36, 57, 25);

    GroupBox5 = makeGroup(Panel3, "Schwierigkeitsgrad", alTop, 55);
    // Saving stores the entry's text, not its index, so rewording an entry here does not change
    // recipes saved with the old wording.
    ComboBox1 = makeCombo(GroupBox5, {"Simpel", "Leicht", "Mittel ", "Schwer"});
    ComboBox1->SetBounds(10, 20, 248, 21);

    // The two groups above are 72 and 55 high, together 127, which leaves a gap of 10. The rows
    // below follow every 30 pixels, with each label 3 pixels lower than its field to line up the
    // texts.
    const int top = 137; // below the navigator and the difficulty
    // The empty last entry lets a quantity stand without a unit.
    ComboBox3 = makeCombo(Panel3, {"Anz. Personen", "Stück/Stücke", "Portionen", ""});
    ComboBox3->SetBounds(10, top, 150, 21);
    RxSpinEdit1 = makeSpin(Panel3, 170, top, 88);
    RxSpinEdit1->SetAlignment(taRightJustify);
    Label1 = makeLabel(Panel3, "Kosten ca.", 10, top + 33);
    CurrencyEdit1 = new TCurrencyEdit(Panel3);
    CurrencyEdit1->SetBounds(158, top + 30, 100, 21);
    Label3 = makeLabel(Panel3, "Zubereitungszeit       (Min)", 10, top + 63);
    RxSpinEdit2 = makeSpin(Panel3, 158, top + 60, 100);
    Label2 = makeLabel(Panel3, "Koch-/Backzeit          (Min)", 10, top + 93);
    RxSpinEdit3 = makeSpin(Panel3, 158, top + 90, 100);
    Label5 = makeLabel(Panel3, "Kalorien p. Portion", 10, top + 123);
    Edit4 = new TEdit(Panel3);
    Edit4->SetBounds(158, top + 120, 100, 21);
    Edit4->edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label6 = makeLabel(Panel3, "Erfasst am", 10, top + 153);
    DateEdit1 = new TDateEdit(Panel3);
    DateEdit1->SetBounds(158, top + 150, 100, 21);
    Label7 = makeLabel(Panel3, "Rechner", 10, top + 183);
    RxCalcEdit1 = new TRxCalcEdit(Panel3);
    RxCalcEdit1->SetBounds(158, top + 180, 100, 21);
    Button9 =
        makeButton(Panel3, "Zutatenliste zur Einkaufsliste  hinzufügen", 10, top + 213, 248, 28);

    // Creates the picture controls in this window's own members, among them Image1, GroupBox6,
    // Button5, Button6 and SpeedButton1, which connectHandlers and showPicture rely on.
    ui::addPictureGroup(this, Panel3);
}

void TRecipeEditWindow::connectHandlers() {
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    Button6->OnClick = [this](TObject* s) { Button6Click(s); };
    Button8->OnClick = [this](TObject* s) { Button8Click(s); };
    Button9->OnClick = [this](TObject* s) { Button9Click(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    Button11->OnClick = [this](TObject* s) { Button11Click(s); };
    Button12->OnClick = [this](TObject* s) { Button12Click(s); };
    Button13->OnClick = [this](TObject* s) { Button13Click(s); };
    Button14->OnClick = [this](TObject* s) { Button14Click(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
    ListBox2->OnClick = [this](TObject* s) { ListBox2Click(s); };
    ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
}

// Lets the store fill and read these controls without knowing the window class. Whatever is bound
// here needs its unbind in the destructor, or the store would be left with links into a destroyed
// window.
void TRecipeEditWindow::bindStoreLinks() {
    auto& w = S().windows;
    w.RecipeEditWindow_ListBox1.bind(ListBox1->Items());
    w.RecipeEditWindow_ListBox2.bind(ListBox2->Items());
    w.RecipeEditWindow_ComboBox2.bind(ComboBox2->Items());
    // The text is no object that could be linked by reference like the items, so it is given as a
    // getter and a setter. Both capture this and must not outlive the window.
    w.RecipeEditWindow_ComboBox2_Text.bind(
        [this] { return ComboBox2->Text(); },
        [this](const QString& text) { ComboBox2->SetText(text); });
}

void TRecipeEditWindow::FormCreate(TObject*) {
    auto& s = S();
    SetTop(0);
    SetLeft(0);
    // The size has to be set before breit is taken from Width(), as all button positions derive
    // from it.
    SetHeight(Screen().WorkAreaHeight);
    SetWidth(Screen().WorkAreaWidth);
    s.breit = Width() / 2.0;
    const int centre = truncated(s.breit);
    // Places a button by a multiple of its own width from the centre, plus a gap. At a window
    // width of 1920 the centre is 960: Button1 gets 187 + 15 = 202 and starts at 758, Button2 gets
    // 112 + 10 = 122 and starts at 838. Button1 is 75 wide and ends at 833, so 5 pixels separate
    // the two.
    const auto place = [centre](TButton* button, double widths, int gap) {
        const int offset = truncated(button->Width() * std::abs(widths)) + gap;
        button->SetLeft(widths < 0 ? centre - offset : centre + offset);
    };
    place(Button1, -2.5, 15);
    place(Button2, -1.5, 10);
    place(Button3, -0.5, 5);
    place(BitBtn1, 0.5, 0);
    place(Button8, 1.5, 5);
}

// ---------------------------------------------------------------- showing a record

void TRecipeEditWindow::aendern_ausgeben() {
    auto& s = S();
    setNavigator();
    // The controls are refilled only when the record could be read.
    if (readActiveRecord(s.satznum, s.datei))
        showRecord(s.datei);
    // Built after showRecord, which puts the record's section into Edit1.
    GroupBox2->SetCaption(ui::literalCaption(" Kulmete in Rubrik >" + Edit1->Text() + "<"));
    selectFirstName();
}

// Record numbers start at 1, so satznum equals daten on the last record. In a book with a single
// record both ends are reached and all four buttons go off.
void TRecipeEditWindow::setNavigator() {
    const auto& s = S();
    Label20->SetCaption(QString::number(s.satznum));
    Label21->SetCaption(QString::number(s.daten));
    const bool first = s.satznum == 1;
    const bool last = s.satznum == s.daten;
    const std::array<TButton*, 4> navigator{Button11, Button12, Button13, Button14};
    // Must be asked before the buttons are switched off below, because a disabled button no longer
    // holds the focus.
    const bool navigating =
        std::any_of(navigator.begin(), navigator.end(), [](TButton* b) { return b->Focused(); });
    Button11->SetEnabled(!first);
    Button12->SetEnabled(!first);
    Button13->SetEnabled(!last);
    Button14->SetEnabled(!last);
    // A button that reached the end gives the focus to one that can still
    // move, not to the field after it, which a next key would change.
    if (navigating &&
        !std::any_of(navigator.begin(), navigator.end(), [](TButton* b) { return b->Focused(); })) {
        TButton* stillMoving = last ? Button12 : Button13;
        // In a book with one record Button12 is disabled too; the focus is then left where it
        // went.
        if (stillMoving->Enabled())
            stillMoving->SetFocus();
    }
}

void TRecipeEditWindow::showRecord(const store::dateien& d) {
    auto& s = S();
    s.kategorie = d.kategorie;
    s.dat_name = d.name;
    ComboBox2->SetText(d.kategorie);
    Edit1->SetText(d.Rubrik);
    s.rubrik = d.Rubrik;
    // Works from the shared category and section, so kategorie and rubrik are set before this
    // call, as ListBox1Click also does. The names it lists are what selectFirstName then selects
    // from.
    store::Rubriken_oeffnen();
    Edit2->SetText(d.name);
    RxSpinEdit1->SetText(d.anzahl);
    ComboBox3->SetText(d.personen);
    RxSpinEdit2->SetText(d.zeit);
    RxSpinEdit3->SetText(d.k_zeit);
    ComboBox1->SetText(d.schwer);
    // The price is kept as a number, unlike the text fields around it; Button1Click turns the text
    // back with StrToFloat.
    CurrencyEdit1->SetText(FloatToStr(d.preis));
    Edit4->SetText(d.kalorien);
    DateEdit1->SetText(d.erfasst_am);
    Memo1->SetText(d.zutaten);
    Memo2->SetText(d.zubereitung);
    Memo3->SetText(d.utensielien);
    showPicture(d.bild);
}

void TRecipeEditWindow::showPicture(const QString& name) {
    const QString file = resolveCase(pathInFolder(S().lpf + "Bilder/", name));
    if (!FileExists(file)) {
        // A recipe without a picture file is an ordinary case: the window offers to add one and
        // reports nothing.
        emptyPicture();
        return;
    }
    Image1->repaint();
    try {
        Image1->LoadFromFile(file);
    } catch (const Exception&) {
        emptyPicture(); // a file that is no picture shows as a missing one
        return;
    }
    Image1->Show();
    Image1->SetStretch(true);
    // Records that the shown picture already belongs to the book, so isAdded() does not hold for
    // it as it does after Button5Click.
    picture.fromBook();
    // A picture can be added only while none is shown; "Bild löschen" makes room for another.
    Button5->SetEnabled(false);
    SpeedButton1->SetEnabled(true);
    GroupBox6->SetCaption(ui::literalCaption(name));
}

// As after "Bild löschen", except that the record keeps its picture name.
void TRecipeEditWindow::emptyPicture() {
    Image1->ClearPicture();
    picture.forget();
    Button5->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
}

void TRecipeEditWindow::selectFirstName() {
    auto& s = S();
    // With no names listed, zeile and dat_name keep their values; after showRecord dat_name is
    // then the shown recipe's name.
    if (ListBox2->Count() == 0)
        return;
    ListBox2->SetItemIndex(0);
    s.zeile = 0;
    // From here dat_name follows the list's selection, which need not be the record shown; satznum
    // and datei still identify that one.
    s.dat_name = ListBox2->Items()[0];
}

// ---------------------------------------------------------------- navigator
// Moving saves nothing: changes not stored with "Speichern" are lost.

void TRecipeEditWindow::Button11Click(TObject*) {
    S().satznum = 1;
    aendern_ausgeben();
}

void TRecipeEditWindow::Button12Click(TObject*) {
    auto& s = S();
    // Keeps satznum at 1 or above even if the handler is reached while the button should be off;
    // Button13Click guards the upper end with daten.
    if (s.satznum > 1)
        --s.satznum;
    aendern_ausgeben();
}

void TRecipeEditWindow::Button13Click(TObject*) {
    auto& s = S();
    if (s.satznum < s.daten)
        ++s.satznum;
    aendern_ausgeben();
}

void TRecipeEditWindow::Button14Click(TObject*) {
    // daten is the record count taken in openRecipeEditWindow, so it is also the number of the
    // last record.
    S().satznum = S().daten;
    aendern_ausgeben();
}

// ---------------------------------------------------------------- section, name, category

void TRecipeEditWindow::ListBox1Click(TObject*) {
    auto& s = S();
    const int index = ListBox1->ItemIndex();
    // With no row selected, the text standing in Edit1 serves as the section.
    if (index >= 0) {
        s.zeile = index;
        Edit1->SetText(ListBox1->Items()[index]);
    }
    s.rubrik = Edit1->Text();
    store::Rubriken_oeffnen();
    GroupBox2->SetCaption(ui::literalCaption(" Kulmete in Rubrik >" + Edit1->Text() + "<"));
    if (ListBox2->Count() > 0)
        ListBox2->SetItemIndex(0);
    // Called directly so that the section's first recipe is shown at once. This ends in
    // aendern_ausgeben and replaces unsaved input; in a section without recipes nothing is
    // selected and the shown recipe stays.
    ListBox2Click(this);
}

void TRecipeEditWindow::ListBox2Click(TObject*) {
    auto& s = S();
    const int index = ListBox2->ItemIndex();
    // A section without recipes leaves the shown recipe, so that "Speichern"
    // can move it there.
    if (index < 0)
        return;
    s.zeile = index;
    s.dat_name = ListBox2->Items()[index];
    Name_erkennen();
}

void TRecipeEditWindow::Name_erkennen() {
    auto& s = S();
    // When several recipes share a name, the first in the book is shown; the others are reached
    // with the navigator.
    const int number = findByName(s.dat_name);
    if (number == 0)
        return; // the shown recipe stays, and datei with it
    s.satznum = number;
    aendern_ausgeben();
}

void TRecipeEditWindow::ComboBox2Change(TObject*) {
    auto& s = S();
    // Set before Rubriken_lesen, which takes no argument and finds the category in the shared
    // state.
    s.kategorie = ComboBox2->Text();
    ListBox1->Items().Clear();
    Edit1->SetText("");
    store::Rubriken_lesen();
    // No section is chosen yet, so no names belong here. The recipe in the other controls, satznum
    // and datei stay untouched, which lets the user pick a section and save the recipe into the
    // new category.
    ListBox2->Items().Clear();
    GroupBox2->SetCaption(ui::literalCaption(" Kulmete in Kategorie >" + ComboBox2->Text() + "<"));
}

// ---------------------------------------------------------------- saving and deleting

void TRecipeEditWindow::Button1Click(TObject*) {
    auto& s = S();
    // An empty text and a single blank are not greater than " ", so both are refused; a text
    // starting with a letter passes.
    if (!(Edit1->Text() > QStringLiteral(" "))) {
        MessageDlg(blankSection, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A date typed short is stored whole; what is no date is not stored.
    if (!DateEdit1->FinishInput())
        return;
    // The shown recipe with the controls' values; fields without a control
    // keep what the record held. Nothing is stored until it is complete.
    store::dateien record = s.datei;
    record.kategorie = ComboBox2->Text();
    record.Rubrik = Edit1->Text();
    record.name = Edit2->Text();
    record.personen = ComboBox3->Text();
    record.anzahl = RxSpinEdit1->Text();
    record.zeit = RxSpinEdit2->Text();
    record.k_zeit = RxSpinEdit3->Text();
    record.schwer = ComboBox1->Text();
    const QString cost = CurrencyEdit1->Text();
    // An empty field keeps the price the record had. A text that is no number throws here, before
    // datei is changed or a picture is copied.
    if (!cost.isEmpty())
        record.preis = StrToFloat(cost);
    record.kalorien = Edit4->Text();
    record.erfasst_am = DateEdit1->Text();
    // Placed after the cost conversion, so that a refused price leaves no copied picture behind.
    // The result is the path of the copy, empty when none was made.
    const QString written = picture.save(record.bild);
    record.zutaten = Memo1->Text();
    record.zubereitung = Memo2->Text();
    record.utensielien = Memo3->Text();

    // The store call takes no argument and saves what the shared datei holds, so the finished
    // record has to be put there first.
    s.datei = record;
    try {
        store::datei_speichern_aendern();
    } catch (...) {
        if (!written.isEmpty())
            QFile::remove(written); // no recipe names the copy this save made
        throw;
    }
    // Without this a second save in the same window would still treat the picture as newly added.
    if (picture.isAdded())
        picture.fromBook(); // the picture is the recipe's file in Bilder/ now
}

void TRecipeEditWindow::Button2Click(TObject*) {
    // "No" is the preselected answer, so a hasty Return deletes nothing.
    if (MessageDlg(deleteQuestion, TMsgDlgType::mtWarning, mbYes | mbNo, 0, mbNo) != mrYes)
        return;
    {
        // The inner block ends the busy cursor before the window closes and the book list opens.
        platform::BusyCursorScope busy;
        store::datei_loeschen();
    }
    Close();
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->openBookList();
}

void TRecipeEditWindow::Button3Click(TObject*) {
    Close();
}

// ---------------------------------------------------------------- picture

void TRecipeEditWindow::Button5Click(TObject*) {
    if (!OpenPictureDialog1.Execute(this))
        return;
    const QString chosen = resolveCase(OpenPictureDialog1.FileName);
    if (!FileExists(chosen))
        throw Exception("File does not exist.");
    Image1->LoadFromFile(chosen); // an unreadable file changes nothing
    // Only the record in memory gets the new name. The book changes with "Speichern", where
    // picture.save receives this name through the copied record.
    S().datei.bild = picture.added(chosen);
    Button5->SetEnabled(false);
    SpeedButton1->SetEnabled(true);
}

void TRecipeEditWindow::Button6Click(TObject*) {
    Image1->ClearPicture();
    picture.forget();
    // Unlike emptyPicture this also drops the name, so the next save stores the recipe without a
    // picture. Moving to a record before saving reads the book again and brings the name back.
    S().datei.bild = QString();
    Button5->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
}

void TRecipeEditWindow::SpeedButton1Click(TObject*) {
    printing::openPictureWindow(Image1->Picture(), printing::PictureOpener::EntryOrEdit);
}

// ---------------------------------------------------------------- shopping list, print, mail

void TRecipeEditWindow::Button9Click(TObject*) {
    auto& s = S();
    // The shopping-list window adds, stores and shows the list; without it
    // (no window yet) the list is stored here.
    if (s.windows.ShoppingListWindow_AddIngredients) {
        s.windows.ShoppingListWindow_AddIngredients(Memo1->Text());
        return;
    }
    const QString list = store::einkauflist_mit(Memo1->Text());
    s.windows.ShoppingListWindow_Memo1_Text.set(list);
    // einkauflist_speichern takes no argument, so the shared list has to be up to date before it
    // is called.
    s.e_daten.e_liste = list;
    store::einkauflist_speichern();
}

void TRecipeEditWindow::Button8Click(TObject*) {
    printRecipe();
}

// The recipe as it stands, unsaved changes included; the preview opener
// closes this window once the printout is composed.
void TRecipeEditWindow::printRecipe() {
    printing::RecipePrintout recipe;
    recipe.name = Edit2->Text();
    recipe.difficulty = ComboBox1->Text();
    recipe.quantityUnit = ComboBox3->Text();
    recipe.quantity = RxSpinEdit1->Text();
    recipe.cost = CurrencyEdit1->Text();
    recipe.preparationMinutes = RxSpinEdit2->Text();
    recipe.cookingMinutes = RxSpinEdit3->Text();
    recipe.calories = Edit4->Text();
    recipe.enteredOn = DateEdit1->Text();
    recipe.utensils = Memo3->Text();
    recipe.ingredients = Memo1->Text();
    recipe.preparation = Memo2->Text();
    // The captions come from the window's labels, so a label reworded there changes in the
    // printout as well.
    recipe.costCaption = Label1->Caption();
    recipe.preparationMinutesCaption = Label3->Caption();
    recipe.cookingMinutesCaption = Label2->Caption();
    recipe.caloriesCaption = Label5->Caption();
    recipe.enteredOnCaption = Label6->Caption();
    recipe.utensilsCaption = GroupBox4->Caption();
    recipe.ingredientsCaption = GroupBox3->Caption();
    recipe.preparationCaption = GroupBox9->Caption();
    printing::openRecipePreview(recipe, [this] { Close(); });
}

void TRecipeEditWindow::BitBtn1Click(TObject*) {
    const auto& s = S();
    // Designated initializers must follow the order in which RecipeMailFields declares its
    // members, so a field moved there has to move here too.
    const RecipeMailFields fields{
        .name = Edit2->Text(),
        .difficulty = ComboBox1->Text(),
        .quantityUnit = ComboBox3->Text(),
        .quantity = RxSpinEdit1->Text(),
        .costLabel = Label1->Caption(),
        .cost = CurrencyEdit1->Text(),
        .currency = s.option.waehrung,
        .preparationLabel = Label3->Caption(),
        .preparationMinutes = RxSpinEdit2->Text(),
        .cookingLabel = Label2->Caption(),
        .cookingMinutes = RxSpinEdit3->Text(),
        .caloriesLabel = Label5->Caption(),
        .calories = Edit4->Text(),
        .ingredients = Memo1->Text(),
        .preparation = Memo2->Text(),
    };
    sendRecipeMail(mailSubject(s.st_inh1), mailBody(fields));
    Close();
    store::Copy1();
}

// ---------------------------------------------------------------- opening

TRecipeEditWindow* recipeEditWindow() {
    return heldForm(::RecipeEditWindow);
}

void openRecipeEditWindow() {
    // The caller sets satznum beforehand. The count must be in daten before aendern_ausgeben,
    // because setNavigator compares the two to decide which buttons work.
    TRecipeEditWindow* window = recipeEditWindow();
    // The navigator and the record a save or deletion touches depend on the
    // count: taken from the book opened, never from an earlier window.
    S().daten = activeBookSize();
    window->aendern_ausgeben();
    window->ShowModal();
}

} // namespace search
