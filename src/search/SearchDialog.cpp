/*
 * Collects one search criterion and starts the search in a result window. The checked radio button
 * decides which inputs are enabled, and for text criteria a pick list offers entries that a click
 * copies into the term field. "Suchen >>" checks the input and the operator, closes the dialog,
 * and leaves the mode and the value in the shared state, where the list windows find them. The
 * scope buttons then decide between the current book and all books. openSearchDialog has to
 * prepare the dialog each time, since it clears the lists, resets the inputs and sets the flag
 * without which no search starts.
 */
#include "search/SearchDialog.h"

#include "platform/widgets/Dialogs.h"
#include "search/AllBooksWindow.h"
#include "search/BookListWindow.h"
#include "search/BookScan.h"
#include "search/IngredientLines.h"
#include "search/SearchMatching.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "store/RecipeBooks.h"
#include "store/Store.h"
#include "ui/ListTableStyle.h"

#include <QLineEdit>
#include <algorithm>
#include <initializer_list>

search::TSearchDialog* SearchDialog = nullptr;

namespace search {

namespace {

store::SharedState& S() {
    return store::state();
}

const char* const missingInputText = "    Bitte einen Begriff zum suchen eingeben.   \n"
                                     "     Benutzen sie zur Info den Hilfebutton.    \n";
const char* const unknownOperatorText = "    Bitte als Vergleich >=, <= oder = wählen.    ";

constexpr int searchHelp = 600;

// The pick lists' frame is 206 pixels wide; the hidden box that breaks the
// ingredient texts into lines is 202 pixels wide, its text area 194.
constexpr int ingredientTextWidth = 194;

// The first of a criterion's three modes (">=", "<=", "=" follow in turn).
constexpr int timeModes = mode::TimeAtLeast, costModes = mode::CostAtLeast,
              dateModes = mode::DateFrom;

// Takes controls of different types through their common base, so a criterion can name all its
// inputs in one call.
void enableControls(std::initializer_list<TControl*> controls, bool enabled) {
    for (TControl* control : controls)
        control->SetEnabled(enabled);
}

TRadioButton* makeRadio(QWidget* parent, const QString& caption, int left, int top) {
    auto* radio = new TRadioButton(parent);
    radio->SetCaption(caption);
    radio->SetBounds(left, top, 180, 17);
    return radio;
}

TComboBox* makeOperatorBox(QWidget* parent, std::initializer_list<const char*> items, int left,
                           int top) {
    auto* box = new TComboBox(parent);
    // This style leaves the text editable, so the user can type something that is not in the list;
    // operatorMode has to be ready for that.
    box->SetStyle(csDropDown);
    for (const char* item : items)
        box->Items().Add(item);
    box->SetBounds(left, top, 52, 21);
    return box;
}

TEdit* makeNumberEdit(QWidget* parent, int left, int top, int width) {
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, width, 21);
    edit->edit()->setAlignment(Qt::AlignRight);
    return edit;
}

TButton* makeButton(QWidget* parent, const QString& caption, int left, int top) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, 85, 25);
    return button;
}

// The mode of an operator text: ">=", "<=" or "=" once the blanks around it
// are gone; none for any other text.
std::optional<int> operatorMode(const QString& text, int firstMode) {
    // The offered items carry leading blanks, so " <=" is trimmed to "<=" before comparing. With
    // costModes as firstMode it gives CostAtLeast + 1, which is why the three modes of a criterion
    // must stay consecutive and in this order.
    const QString op = Trim(text);
    if (op == ">=")
        return firstMode;
    if (op == "<=")
        return firstMode + 1;
    if (op == "=")
        return firstMode + 2;
    return std::nullopt;
}

// A number with "." as the decimal mark.
double pointNumber(const QString& text) {
    QString regional = text;
    // StrToFloat expects the regional decimal mark. Where that is a comma, "2.50" becomes "2,50"
    // and converts to 2.5.
    regional.replace(u'.', FormatSettings().DecimalSeparator);
    try {
        return StrToFloat(regional);
    } catch (const EConvertError&) {
        // The message quotes the text as the user typed it, not the version with the replaced
        // mark.
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    }
}

// "In allen Kulmetbüchern suchen" hands the search to the all-books window.
void searchInAllBooks() {
    TAllBooksWindow* list = allBooksWindow();
    list->Button1->SetEnabled(false);
    list->SetCaption("Datensatz Form22");
    // The table is styled before the search fills it, as dispatch does for the single book.
    ui::styleListTable(list->FilterGrid1, list, ui::ListTableVariant::Full);
    list->Dir_alle_daten_Suchen();
}

} // namespace

// ---------------------------------------------------------------- layout

TSearchDialog::TSearchDialog() {
    Name = "SearchDialog";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Daten suchen");
    SetClientSize(509, 403);
    // The click handlers set in buildCriteria use controls from buildTerm and buildPickLists, so
    // no criterion may be checked before all the build steps are done; openSearchDialog checks the
    // first one.
    buildControls([this] {
        buildScope();
        buildCriteria();
        buildTerm();
        buildPickLists();
        bindStoreLinks();
        created();
    });
}

TSearchDialog::~TSearchDialog() {
    auto& w = S().windows;
    // Unbinds only while the links still lead to this dialog's lists, since another instance may
    // have taken them over. controlsBuilt() is asked first because ListBox1 is not set before
    // that.
    if (controlsBuilt() && &*w.SearchDialog_ListBox1 == &ListBox1->Items()) {
        w.SearchDialog_ListBox1.unbind();
        w.SearchDialog_ListBox2.unbind();
        w.SearchDialog_ListBox4.unbind();
    }
    if (::SearchDialog == this)
        ::SearchDialog = nullptr;
}

void TSearchDialog::buildScope() {
    RadioGroup1 = new TGroupBox(clientWidget());
    RadioGroup1->SetCaption("Bitte auswählen");
    RadioGroup1->SetBounds(8, 6, 285, 62);
    // These two have a parent of their own, apart from the criteria, so choosing the scope does
    // not uncheck the criterion.
    RadioButton9 = makeRadio(RadioGroup1, "Im aktuellen Kulmetbuch suchen", 12, 19);
    RadioButton10 = makeRadio(RadioGroup1, "In allen Kulmetbüchern suchen", 12, 39);
    RadioButton9->SetWidth(260);
    RadioButton10->SetWidth(260);
    RadioButton9->OnClick = [this](TObject* s) { RadioButton9Click(s); };
    RadioButton10->OnClick = [this](TObject* s) { RadioButton10Click(s); };
}

void TSearchDialog::buildCriteria() {
    GroupBox1 = new TGroupBox(clientWidget());
    GroupBox1->SetCaption("Auswahlkriterien");
    GroupBox1->SetBounds(8, 72, 285, 210);
    RadioButton1 = makeRadio(GroupBox1, "Kategorie", 12, 20);
    RadioButton2 = makeRadio(GroupBox1, "Rubrik", 12, 40);
    RadioButton7 = makeRadio(GroupBox1, "Kulmet Name", 12, 60);
    RadioButton3 = makeRadio(GroupBox1, "Nach Zutaten suchen.", 12, 80);
    RadioButton4 = makeRadio(GroupBox1, "Zubereitungszeit", 12, 106);
    // At the default width of 180 the button would reach to 192 and cover the operator box at 130;
    // with 115 it ends at 127.
    RadioButton4->SetWidth(115);
    ComboBox2 = makeOperatorBox(GroupBox1, {" >=", " <=", "  ="}, 130, 104);
    Edit3 = makeNumberEdit(GroupBox1, 186, 104, 55);
    Label3 = new TLabel(GroupBox1);
    Label3->SetCaption("Min.");
    Label3->SetBounds(246, 107, 30, 14);
    RadioButton5 = makeRadio(GroupBox1, "Kaufpreis", 12, 132);
    RadioButton5->SetWidth(115);
    ComboBox3 = makeOperatorBox(GroupBox1, {" >=", " <=", "  ="}, 130, 130);
    Edit2 = makeNumberEdit(GroupBox1, 186, 130, 55);
    // The caption stays empty here; openSearchDialog puts the user's currency in.
    Label2 = new TLabel(GroupBox1);
    Label2->SetBounds(246, 133, 30, 14);
    RadioButton6 = makeRadio(GroupBox1, "Gekauft am", 12, 158);
    RadioButton6->SetWidth(115);
    ComboBox1 = makeOperatorBox(GroupBox1, {"  >=", "  <=", "  ="}, 130, 156);
    DateEdit1 = new TDateEdit(GroupBox1);
    DateEdit1->SetBounds(186, 156, 90, 21);
    RadioButton8 = makeRadio(GroupBox1, "Was wurde gekauft im Jahr >>>", 12, 184);
    RadioButton8->SetWidth(200);
    RxSpinEdit1 = new TRxSpinEdit(GroupBox1);
    RxSpinEdit1->SetBounds(214, 182, 62, 21);
    RxSpinEdit1->SetAlignment(taRightJustify);

    RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
    RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
    RadioButton7->OnClick = [this](TObject* s) { RadioButton7Click(s); };
    RadioButton3->OnClick = [this](TObject* s) { RadioButton3Click(s); };
    RadioButton4->OnClick = [this](TObject* s) { RadioButton4Click(s); };
    RadioButton5->OnClick = [this](TObject* s) { RadioButton5Click(s); };
    RadioButton6->OnClick = [this](TObject* s) { RadioButton6Click(s); };
    RadioButton8->OnClick = [this](TObject* s) { RadioButton8Click(s); };
    Edit2->OnKeyPress = [this](TObject* s, QChar& key) { Edit2KeyPress(s, key); };
    RxSpinEdit1->OnChange = [this](TObject* s) { RxSpinEdit1Change(s); };
}

void TSearchDialog::buildTerm() {
    GroupBox3 = new TGroupBox(clientWidget());
    GroupBox3->SetCaption("Suchkriterien");
    GroupBox3->SetBounds(8, 286, 285, 111);
    Label1 = new TLabel(GroupBox3);
    Label1->SetBounds(12, 18, 260, 14);
    Edit1 = new TEdit(GroupBox3);
    Edit1->SetBounds(12, 34, 262, 21);
    // Only the colour until the first opening: openSearchDialog replaces it with the one from the
    // user's colour settings.
    Edit1->SetColor(0x00FFFF); // yellow
    CheckBox1 = new TCheckBox(GroupBox3);
    CheckBox1->SetCaption("Exakte Suche ?");
    CheckBox1->SetBounds(12, 59, 150, 17);
    Button1 = makeButton(GroupBox3, "Suchen >>", 12, 80);
    Button2 = makeButton(GroupBox3, "Beenden", 100, 80);
    Button2->Cancel = true; // Escape leaves the window as "Beenden" does
    Button3 = makeButton(GroupBox3, "Hilfe", 188, 80);
    Edit1->OnKeyDown = [this](TObject* s, Word& key, TShiftState shift) {
        Edit1KeyDown(s, key, shift);
    };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
}

void TSearchDialog::buildPickLists() {
    GroupBox2 = new TGroupBox(clientWidget());
    GroupBox2->SetBounds(297, 6, 206, 391);
    // Runs over the addresses of the members, so the loop itself creates the four lists. All of
    // them fill the same frame, and showPickList sees to it that at most one is visible.
    for (TListBox** list : {&ListBox1, &ListBox2, &ListBox3, &ListBox4}) {
        *list = new TListBox(GroupBox2->clientWidget());
        (*list)->SetAlign(alClient);
        // The handler captures the list by value, because the loop variable is gone by the time a
        // click arrives.
        TListBox* self = *list;
        self->OnClick = [this, self](TObject*) { ListBoxClick(self); };
    }
}

void TSearchDialog::bindStoreLinks() {
    // ListBox3 has no link: its ingredient lines are made by this dialog in RadioButton3Click, not
    // by the store.
    auto& w = S().windows;
    w.SearchDialog_ListBox1.bind(ListBox1->Items());
    w.SearchDialog_ListBox2.bind(ListBox2->Items());
    w.SearchDialog_ListBox4.bind(ListBox4->Items());
}

void TSearchDialog::FormCreate(TObject*) {
    KeyPreview = true; // to tell the arrow keys in the criteria and lists from a click
    PlaceCentred(50);
}

// ---------------------------------------------------------------- keys

void TSearchDialog::FormKeyDown(TObject*, Word& Key, TShiftState) {
    const bool arrow = Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT;
    // Decided when the key goes down, so the flag is already set when the arrow key changes the
    // selection and the click handler asks focusInput.
    arrowChoosing = arrow && choosingByArrows();
}

void TSearchDialog::FormKeyUp(TObject*, Word&, TShiftState) {
    // Releasing any key ends the arrow choice, so a mouse click afterwards moves the focus to the
    // input again.
    arrowChoosing = false;
}

bool TSearchDialog::choosingByArrows() const {
    // The scope buttons are left out because their handlers do not move the focus.
    const std::initializer_list<const TControl*> choices{
        RadioButton1, RadioButton2, RadioButton7, RadioButton3, RadioButton4, RadioButton5,
        RadioButton6, RadioButton8, ListBox1,     ListBox2,     ListBox3,     ListBox4};
    return std::any_of(choices.begin(), choices.end(),
                       [](const TControl* choice) { return choice->Focused(); });
}

// Return in the term searches, as "Suchen >>" does.
void TSearchDialog::Edit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    // Return together with Shift, Ctrl or Alt is left alone.
    if (Key != VK_RETURN || Shift != 0)
        return;
    // Marks the key as used, so it is not handled a second time after the search.
    Key = 0;
    Button1Click(Sender);
}

void TSearchDialog::focusInput(TControl* input) {
    // While the user walks through choices with the arrows, moving the focus would end the walk at
    // its first step.
    if (!arrowChoosing)
        input->SetFocus();
}

void TSearchDialog::tabToTimeField(bool stop) {
    // The time field is not disabled for other criteria; it only drops out of the Tab order and
    // can still be clicked.
    Edit3->edit()->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------- criteria

TextField TSearchDialog::textField() const {
    // Category is the answer whenever none of the other three text criteria is checked, so it also
    // comes back for time, price, date and year.
    if (RadioButton2->Checked())
        return TextField::Section;
    if (RadioButton7->Checked())
        return TextField::Name;
    if (RadioButton3->Checked())
        return TextField::Ingredients;
    return TextField::Category;
}

void TSearchDialog::showPickList(TListBox* shown) {
    // A null pointer matches no list and hides all four, which the time criterion uses.
    for (TListBox* list : {ListBox1, ListBox2, ListBox3, ListBox4})
        list->SetVisible(list == shown);
}

void TSearchDialog::chooseTextCriterion(const QString& caption, TListBox* list, bool focus) {
    Label1->SetCaption(caption);
    GroupBox2->SetCaption(caption);
    enableControls({Label1, Edit1, CheckBox1}, true);
    // Switches off the inputs of the other criteria whichever was active before, so the handlers
    // need not know the previous choice. Edit3 is missing from the list because tabToTimeField
    // deals with it.
    enableControls({ComboBox3, Edit2, ComboBox1, DateEdit1, ComboBox2, RxSpinEdit1}, false);
    tabToTimeField(false);
    if (focus)
        focusInput(Edit1);
    showPickList(list);
}

void TSearchDialog::RadioButton1Click(TObject*) {
    chooseTextCriterion("Kategorie suchen", ListBox1, false);
    store::Kategorien_lesen();
}

void TSearchDialog::RadioButton2Click(TObject*) {
    chooseTextCriterion("Rubrik suchen", ListBox2, true);
    store::Rubriken_lesen();
}

void TSearchDialog::RadioButton7Click(TObject*) {
    chooseTextCriterion("Kulmetname suchen", ListBox4, true);
    store::Rubriken_lesen();
}

void TSearchDialog::RadioButton3Click(TObject*) {
    // Each choice appends the lines again, one per recipe that has them.
    QStringList lines = ListBox3->Items().list();
    lines += ingredientLines();
    // The old and new lines are joined in a separate list first and reach the list box in a single
    // assignment.
    ListBox3->Items().Assign(lines);
    chooseTextCriterion("Zutaten suchen", ListBox3, true);
}

QStringList TSearchDialog::ingredientLines() {
    LineBreaker breaker(Font().toQFont(), ingredientTextWidth);
    // Announces the number of recipes before the walk delivers their texts; the lines are taken
    // only after the walk has returned.
    breaker.expectStored(activeBookSize());
    // The work is split between two callbacks: the first captures nothing and only hands out a
    // record's stored ingredient bytes, the second alone touches breaker. Keep shared data out of
    // the first one.
    walkActiveBookMaking(
        ingredientsPart(), [](int, const store::dateien& rec, int) { return rec.zutaten.bytes(); },
        [&](const QByteArray& ingredients, int) { breaker.addStored(ingredients); });
    return breaker.takeStoredLines();
}

void TSearchDialog::RadioButton4Click(TObject*) {
    Label1->SetCaption("Zubereitungszeit suchen");
    GroupBox2->SetCaption("Zubereitungszeit suchen");
    enableControls({Label1, Edit3, CheckBox1, ComboBox2}, true);
    enableControls({ComboBox3, Edit2, ComboBox1, DateEdit1, RxSpinEdit1}, false);
    tabToTimeField(true);
    focusInput(Edit3);
    // There is nothing to pick for a duration, so the frame stays empty.
    showPickList(nullptr);
}

void TSearchDialog::RadioButton5Click(TObject*) {
    enableControls({ComboBox3, Edit2}, true);
    // The term field goes off as well, because the price has its own field, which inputGiven and
    // setSearchValue read for this criterion.
    enableControls({ComboBox1, DateEdit1, ComboBox2, Label1, Edit1, CheckBox1, RxSpinEdit1}, false);
    tabToTimeField(false);
    focusInput(Edit2);
}

void TSearchDialog::RadioButton6Click(TObject*) {
    enableControls({ComboBox1, DateEdit1}, true);
    enableControls({ComboBox2, Label1, Edit1, CheckBox1, ComboBox3, Edit2, RxSpinEdit1}, false);
    tabToTimeField(false);
}

void TSearchDialog::RadioButton8Click(TObject*) {
    enableControls({RxSpinEdit1}, true);
    enableControls({ComboBox2, ComboBox1, DateEdit1, Label1, Edit1, CheckBox1, ComboBox3, Edit2},
                   false);
    tabToTimeField(false);
}

void TSearchDialog::RadioButton9Click(TObject*) {
    // Only the title changes here; which books are searched is decided in dispatch from the
    // button's state.
    SetCaption("Kulmete im aktuellen Kulmetbuch suchen");
}

void TSearchDialog::RadioButton10Click(TObject*) {
    SetCaption("Kulmete in allen Kulmetbüchern suchen");
}

void TSearchDialog::ListBoxClick(TListBox* list) {
    const int index = list->ItemIndex();
    // Stored before the test, so zeile is -1 when nothing is selected.
    S().zeile = index;
    if (index == -1)
        return;
    Edit1->SetText(list->Items()[index]);
    // With the focus in the term field, Return starts the search at once. During an arrow choice
    // the focus stays in the list.
    focusInput(Edit1);
}

void TSearchDialog::Edit2KeyPress(TObject*, QChar& Key) {
    // A typed comma becomes a point, so "2,5" stands in the field as "2.5", the form pointNumber
    // converts.
    if (Key == u',')
        Key = u'.';
    const bool kept = Key == u'\b' || Key == u'.' || (Key >= u'0' && Key <= u'9');
    // A zero character swallows the key; digits, the point and backspace get through.
    if (!kept)
        Key = QChar(0);
}

void TSearchDialog::RxSpinEdit1Change(TObject*) {
    const auto& s = S();
    if (s.spine == 1)
        return;
    if (RxSpinEdit1->Text() < s.jahr_anf.str())
        RxSpinEdit1->SetText(s.jahr_anf);
    if (RxSpinEdit1->Text() > s.jahr_end.str())
        RxSpinEdit1->SetText(s.jahr_end);
}

// ---------------------------------------------------------------- the search

bool TSearchDialog::inputGiven() const {
    if (RadioButton4->Checked())
        return !Edit3->Text().isEmpty();
    if (RadioButton5->Checked())
        return Edit2->Text() > " ";
    // Compares with a date mask that has no digits. A date such as "01.02.2024" is greater because
    // a digit sorts after a blank, while the bare mask is not greater than itself.
    if (RadioButton6->Checked())
        return DateEdit1->Text() > " . .   ";
    if (RadioButton8->Checked())
        return RxSpinEdit1->Text() > " ";
    // Text criteria need more than an empty term or a single blank.
    return Edit1->Text() > " ";
}

std::optional<int> TSearchDialog::chosenMode() const {
    if (RadioButton4->Checked())
        return operatorMode(ComboBox2->Text(), timeModes);
    if (RadioButton5->Checked())
        return operatorMode(ComboBox3->Text(), costModes);
    if (RadioButton6->Checked())
        return operatorMode(ComboBox1->Text(), dateModes);
    // Year and text searches have no operator box, so they always yield a mode; only time, price
    // and date can come back without one.
    if (RadioButton8->Checked())
        return mode::Year;
    return mode::Text;
}

// The number, date or year of the checked criterion, and the mode. A text
// that does not convert ends the search with the conversion's message.
void TSearchDialog::setSearchValue(int was) {
    auto& s = S();
    if (RadioButton4->Checked()) {
        s.was = was;
        // The time is converted with the regional decimal mark, whereas the price below goes
        // through pointNumber, because Edit2KeyPress puts a point in its field.
        s.objekt_zahl = StrToFloat(Edit3->Text());
    } else if (RadioButton5->Checked()) {
        s.was = was;
        s.objekt_zahl = pointNumber(Edit2->Text());
    } else if (RadioButton6->Checked()) {
        s.mask1date = StrToDate(DateEdit1->Text());
        s.was = was;
    } else {
        // The year takes the place of the term that Button1Click stored in objekt; for the text
        // criteria that term stays.
        if (RadioButton8->Checked())
            s.objekt = RxSpinEdit1->Text();
        s.was = was;
    }
}

void TSearchDialog::dispatch() {
    // The flag is set to 1 by openSearchDialog; with any other value the dialog closes without a
    // search.
    if (S().suchen != 1)
        return;
    if (!RadioButton9->Checked()) {
        searchInAllBooks();
        return;
    }
    TBookListWindow* list = bookListWindow();
    list->Button1->SetEnabled(false);
    list->SetCaption("Datensatz Form21");
    ui::styleListTable(list->FilterGrid1, list, ui::ListTableVariant::Full);
    list->daten_suchen();
}

void TSearchDialog::Button1Click(TObject*) {
    auto& s = S();
    // Clears the values of the previous search, so a number or term from it cannot remain beside
    // the new criterion.
    s.objekt_zahl = 0;
    s.objekt = QString();
    // Called before each return and at the end, so the column widths are also fitted when the
    // input was refused.
    const auto fitListTables = [] {
        bookListWindow()->FilterGrid1->ColSetMaxWidths(false, false, true);
    };
    // A date still being typed is completed (or refused) as on leaving its field.
    if (RadioButton6->Checked() && !DateEdit1->FinishInput()) {
        fitListTables();
        return;
    }
    if (!inputGiven()) {
        MessageDlg(missingInputText, TMsgDlgType::mtInformation, mbOK);
        fitListTables();
        return;
    }
    // Determined while the dialog is still open, so a wrong operator can be corrected in place.
    const std::optional<int> was = chosenMode();
    if (!was) {
        // No search on a mode left from an earlier one.
        MessageDlg(unknownOperatorText, TMsgDlgType::mtInformation, mbOK);
        fitListTables();
        return;
    }
    Close();
    // Has to precede setSearchValue, which overwrites objekt for a year search. If the conversion
    // there throws, dispatch is not reached.
    s.objekt = Edit1->Text();
    setSearchValue(*was);
    dispatch();
    fitListTables();
}

void TSearchDialog::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void TSearchDialog::Button3Click(TObject*) {
    Application()->HelpContext(searchHelp);
}

// ---------------------------------------------------------------- the opener

void openSearchDialog() {
    auto& s = S();
    TSearchDialog* d = heldForm(::SearchDialog);
    // The dialog may be one kept from an earlier opening, so its links are bound again before the
    // store calls below use them.
    d->bindStoreLinks();
    // Stays 1 until ShowModal returns. RxSpinEdit1Change returns at once for that value, so
    // filling the year field below does not set off its correction.
    s.spine = 1;
    s.auswahl = 2;
    // Emptied before the store reads the categories. ListBox3 needs it too: RadioButton3Click
    // appends, and lines from an earlier opening would otherwise remain.
    for (TListBox* list : {d->ListBox1, d->ListBox2, d->ListBox3, d->ListBox4})
        list->Items().Clear();
    store::datei_lesen();
    store::Kategorien_lesen();
    s.suchen = 1;
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(false);

    d->SetCaption("Kulmete im aktuellen Kulmetbuch suchen");
    d->SetColor(s.colorx.form_umr);
    d->Edit1->SetColor(s.colorx.listb);
    d->Edit1->SetFontColor(s.colorx.listb_font);
    d->Edit1->SetEnabled(true);
    d->Edit1->SetText(QString());
    d->Edit2->SetText(QString());
    d->DateEdit1->Clear();
    d->CheckBox1->SetChecked(false);
    d->Label1->SetCaption("Bitte eine Kategorie auswählen.");
    d->Label2->SetCaption(platform::literalCaption(s.option.waehrung));
    d->RadioButton1->SetChecked(true);
    // Gives each operator box a valid start value; operatorMode trims the two leading blanks.
    for (TComboBox* box : {d->ComboBox1, d->ComboBox2, d->ComboBox3})
        box->SetText("  >=");
    enableControls({d->ComboBox1, d->DateEdit1, d->ComboBox2, d->ComboBox3, d->Edit2}, false);
    d->Label2->SetEnabled(true);
    d->RadioButton9->SetChecked(true);
    // The field opens on this year; the arrows step back through the years
    // of the book's dates.
    d->RxSpinEdit1->MinValue = s.jahr_anf.str().toInt();
    d->RxSpinEdit1->MaxValue = s.jahr_end.str().toInt();
    // Fills up to four digits, so 987 would appear as "0987". Year texts of equal length compare
    // in the same order as the numbers, which RxSpinEdit1Change depends on.
    d->RxSpinEdit1->SetText(QString::number(s.Year).rightJustified(4, u'0'));
    d->RxSpinEdit1->SetEnabled(false);
    d->GroupBox2->SetCaption("Kategorie suchen");
    d->showPickList(d->ListBox1);
    // Returns only when the dialog has been closed, so everything above must be set before it and
    // spine is reset after it.
    d->ShowModal();
    s.spine = 0;
}

} // namespace search
