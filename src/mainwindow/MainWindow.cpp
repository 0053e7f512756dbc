/*
 * Builds the main window and runs its recipe table, recipe picture, background and logo. The
 * constructor creates the controls and then publishes the window and its lists in the shared state
 * of store::state(), and FormCreate sizes the window and places the logo and data panel. A click
 * in the section list stores the section in that state and refills the table; a click on a table
 * row reads that record back from the book file and shows its picture. The wanted place of the
 * data panel is kept apart from its actual bounds, so each resize fits it anew. Most menu and
 * toolbar handlers only open another window or pass the call on.
 */
#include "mainwindow/MainWindow.h"

#include "appearance/ColoursWindow.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupWindow.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/CreateBookWindow.h"
#include "mainwindow/DataPanelSizeWindow.h"
#include "mainwindow/DeleteBookWindow.h"
#include "mainwindow/MainTableRows.h"
#include "mainwindow/MoreProgramsWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/RecipeEntryWindow.h"
#include "mainwindow/SectionEditor.h"
#include "mainwindow/SettingsWindow.h"
#include "mainwindow/ShoppingListWindow.h"
#include "mainwindow/SwitchBookWindow.h"
#include "mainwindow/TableAhead.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"
#include "printing/PrintSettingsWindow.h"
#include "search/BookListWindow.h"
#include "search/ListRowCells.h"
#include "search/SearchDialog.h"
#include "search/TableRows.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "ui/ColumnSetup.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

// The destructor resets this only while it still points at the window being destroyed.
mainwindow::TMainWindow* MainWindow = nullptr;

namespace mainwindow {

namespace {

// Hands out a reference, so whatever is written through S() is at once visible to everything else
// that reads store::state().
store::SharedState& S() {
    return store::state();
}
const store::Tcolor1& colours() {
    return store::state().colorx;
}

// The seven columns of the recipe table.
struct TableColumn {
    const char* title;
    int dataAlign;
    QChar compareType;
};
constexpr int AlignCentre = platform::AlignCentre;
constexpr int AlignRight = platform::AlignRight;
// The order must match the cells that readMainTableRows puts in a row: number, name, anzahl,
// preis, zeit, k_zeit, kalorien. A column moved here alone would get the wrong title, alignment
// and comparison.
const TableColumn tableColumns[] = {
    {"Nr.", AlignCentre, u'I'},
    {"Gericht", AlignCentre, u' '},
    {"Pers./Port.", AlignCentre, u'I'},
    {"Kosten", AlignRight, u'C'},
    {"Zubereitungszeit", AlignRight, u'I'},
    {"Kochzeit", AlignRight, u'I'},
    {"Kalorien", AlignRight, u'I'},
};
// Must equal the number of entries in tableColumns, because the loops over the columns index that
// array up to this count.
constexpr int tableColumnCount = 7;

// The toolbar, left to right.
struct ToolbarButton {
    // A pointer to member, so one constant table can serve to create the buttons and to find them
    // again in a given window.
    TSpeedButton* TMainWindow::*button;
    const char* caption;
    int width;
    QStyle::StandardPixmap glyph;
};
// The widths hold only until FormCreate gives all the buttons the common width from the options.
const ToolbarButton toolbar[] = {
    {&TMainWindow::SpeedButton1, "Erfassen", 81, QStyle::SP_FileIcon},
    {&TMainWindow::SpeedButton9, "Drucken", 70, QStyle::SP_FileDialogDetailedView},
    {&TMainWindow::SpeedButton8, "Wechseln", 70, QStyle::SP_BrowserReload},
    {&TMainWindow::SpeedButton7, "E-Mail", 70, QStyle::SP_MessageBoxInformation},
    {&TMainWindow::SpeedButton6, "Suchen", 70, QStyle::SP_FileDialogContentsView},
    {&TMainWindow::SpeedButton5, "Bearbeiten", 70, QStyle::SP_FileDialogListView},
    {&TMainWindow::SpeedButton4, "Backup", 70, QStyle::SP_DriveHDIcon},
    {&TMainWindow::SpeedButton11, "Einstellungen", 100, QStyle::SP_ComputerIcon},
    {&TMainWindow::SpeedButton3, "Farben", 70, QStyle::SP_DesktopIcon},
    {&TMainWindow::SpeedButton10, "Fendrix", 90, QStyle::SP_DialogHelpButton},
    {&TMainWindow::SpeedButton2, "Beenden", 70, QStyle::SP_DialogCloseButton},
};

// The glyph is scaled to fit into 32 x 32 pixels with its proportions kept, so a picture of 64 x
// 48 becomes 32 x 24.
TSpeedButton* makeSpeedButton(QWidget* parent, const ToolbarButton& design) {
    auto* button = new TSpeedButton(parent);
    button->SetCaption(design.caption);
    button->SetWidth(design.width);
    button->SetHeight(68);
    button->SetAlign(alLeft);
    const QImage picture = ui::standardGlyph(design.glyph);
    button->SetGlyph(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return button;
}

} // namespace

// Turns the result of a failed program start into the text for the user. Codes without a case give
// an empty string, so 2 yields "Datei wurde nicht gefunden." while 1 yields no text.
QString updaterFailureText(int code) {
    switch (code) {
    case 0:
        return "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig";
    case 2:
        return "Datei wurde nicht gefunden.";
    case 3:
        return "Verzeichnis wurde nicht gefunden.";
    case 5:
        return "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff "
               "auf eine gesperrte Datei im Netz.";
    case 6:
        return "Bibliothek forderte separate Datensegmente für jede Task an.";
    case 8:
        return "Zuwenig Speicher, um die Anwendung zu starten.";
    case 10:
        return "Falsche Windows-Version.";
    case 11:
        return "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
               "EXE-Datei.";
    case 12:
        return "Anwendung für ein anderes Betriebssystem.";
    case 13:
        return "Anwendung für MS-DOS 4.0.";
    case 14:
        return "Typ der ausführbaren Datei unbekannt.";
    case 15:
        return "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.";
    case 16:
        return "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren "
               "Datensegmenten, die nicht als nur lesbar gekennzeichnet waren, zu laden.";
    case 19:
        return "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß "
               "dekomprimiert werden, bevor sie geladen werden kann.";
    case 20:
        return "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um "
               "die Anwendung auszuführen, war beschädigt.";
    case 21:
        return "Anwendung benötigt Windows-32-Bit-Erweiterungen.";
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- layout

TMainWindow::TMainWindow() {
    Name = "MainWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetBounds(0, 0, 1024, 768);
    SetCaption("Kulmet-Vantor");
    // Comes before buildDataPanel, because dataPanelArea asks Panel1 where the toolbar ends.
    buildToolbar();

    Label1 = new TLabel(clientWidget());
    Label1->SetFont(pixelFont("Book Antiqua", 120, fsBold));
    Label1->SetCaption("Kulmet-");
    Label1->SetBounds(150, 160, Label1->Width(), Label1->Height());
    Label2 = new TLabel(clientWidget());
    Label2->SetFont(pixelFont("Book Antiqua", 120, fsBold));
    Label2->SetCaption("Vantor");
    Label2->SetBounds(350, 360, Label2->Width(), Label2->Height());

    Image1 = new TImage(clientWidget());
    Image1->SetVisible(false);

    // Also needed before buildDataPanel: the top edge of the status bar is the lower limit of the
    // data panel.
    StatusBar1 = new TStatusBar(clientWidget());
    StatusBar1->SetAlign(alBottom);
    StatusBar1->SetHeight(22);
    StatusBar1->Panels().resize(2);
    StatusBar1->Panels()[1].Alignment = taRightJustify;

    buildDataPanel();

    // Stays hidden and only holds lines; bindStoreLinks offers them to the shared state as
    // MainWindow_ListBox2.
    ListBox2 = new TListBox(clientWidget());
    ListBox2->SetVisible(false);

    // The menu and the store links follow the controls, since bindStoreLinks takes the items of
    // both list boxes and would otherwise go through unset pointers.
    buildMenu();
    bindStoreLinks();
    // F1 and Alt+F4 act whichever control holds the focus.
    KeyPreview = true;
    // Installed on the application rather than on this window, so that eventFilter also learns
    // when other forms hide.
    qApp->installEventFilter(this);
    appearance::setMainWindowLook(this);
    // The global is looked up when the backup is run, not here, so the backup object may be
    // created after this window. If there is none by then, the call does nothing.
    automaticBackup = [] {
        if (::AutomaticBackup)
            ::AutomaticBackup->Lesen(nullptr);
    };
    created();
}

// Each link is taken back only if it still leads to this window, so another main window that has
// registered itself meanwhile keeps its own. The lists are unbound here because the list boxes are
// child widgets and are destroyed after this body has run.
TMainWindow::~TMainWindow() {
    auto& w = S().windows;
    if (w.MainWindow == this) {
        w.MainWindow = nullptr;
        w.MainWindow_ListBox1.unbind();
        w.MainWindow_ListBox2.unbind();
        w.MainWindow_FitColumns = nullptr;
    }
    if (appearance::mainWindowLook() == this)
        appearance::setMainWindowLook(nullptr);
    if (::MainWindow == this)
        ::MainWindow = nullptr;
}

void TMainWindow::buildToolbar() {
    Panel1 = new TPanel(clientWidget());
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(70);
    Panel1->SetBevel(false);
    QWidget* bar = Panel1->clientWidget();
    // Each new button is stored in the field its table entry names, so the OnClick lines below can
    // rely on these fields being set.
    for (const ToolbarButton& design : toolbar)
        this->*design.button = makeSpeedButton(bar, design);

    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton9->OnClick = [this](TObject* s) { SpeedButton9Click(s); };
    SpeedButton8->OnClick = [this](TObject* s) { SpeedButton8Click(s); };
    SpeedButton7->OnClick = [this](TObject* s) { SpeedButton7Click(s); };
    SpeedButton6->OnClick = [this](TObject* s) { SpeedButton6Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    SpeedButton11->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    SpeedButton10->OnClick = [this](TObject* s) { SpeedButton10Click(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
}

// Read from the same table that creates the buttons, so a button added there is included here, and
// gets its width in FormCreate, without further changes.
std::vector<TSpeedButton*> TMainWindow::toolbarButtons() const {
    std::vector<TSpeedButton*> buttons;
    for (const ToolbarButton& design : toolbar)
        buttons.push_back(this->*design.button);
    return buttons;
}

// In the same order as toolbarButtons, so glyph i belongs to button i.
std::vector<QStyle::StandardPixmap> TMainWindow::toolbarGlyphs() {
    std::vector<QStyle::StandardPixmap> glyphs;
    for (const ToolbarButton& design : toolbar)
        glyphs.push_back(design.glyph);
    return glyphs;
}

void TMainWindow::buildDataPanel() {
    Panel2 = new TPanel(clientWidget());
    Panel2->SetBevel(false);
    // Gives Panel2 its first bounds from the starting value of dataPanelPlace; centreDataPanel
    // sets the real place later.
    fitDataPanel();
    QWidget* data = Panel2->clientWidget();

    Panel3 = new TPanel(data);
    Panel3->SetAlign(alTop);
    Panel3->SetHeight(41);
    Panel3->SetFont(pixelFont("Tahoma", 15, fsBold));

    Panel5 = new TPanel(data);
    Panel5->SetAlign(alRight);
    Panel5->SetWidth(170);
    Panel5->SetBevel(false);
    Panel6 = new TPanel(Panel5->clientWidget());
    Panel6->SetAlign(alTop);
    Panel6->SetHeight(22);
    Panel6->SetCaption("Rubriken");
    Image2 = new TImage(Panel5->clientWidget());
    Image2->SetAlign(alBottom);
    Image2->SetHeight(138);
    Image2->SetStretch(true);
    // Fills what the caption above and the picture below leave of the right-hand strip.
    ListBox1 = new TListBox(Panel5->clientWidget());
    ListBox1->SetAlign(alClient);
    ListBox1->SetSorted(true);
    ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };

    FilterGrid1 = new TFilterGrid(data);
    FilterGrid1->SetAlign(alClient);
    FilterGrid1->GridLineWidth = 2;
    // Without goColSizing the column widths can't be dragged yet. FilterGrid1Click and
    // FilterGrid1DblClick assign the options again with it added.
    FilterGrid1->Options =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect;
    FilterGrid1->SortOnTitleClick = true;
    FilterGrid1->OnClick = [this](TObject* s) { FilterGrid1Click(s); };
    FilterGrid1->OnDblClick = [this](TObject* s) { FilterGrid1DblClick(s); };
    FilterGrid1->RowColorProc = [this](TObject* s, int& ausr, TCanvas* can, int c, int r, int st) {
        FilterGrid1RowColorProc(s, ausr, can, c, r, st);
    };
}

void TMainWindow::buildMenu() {
    TMenuItem& bar = MainMenu1.Items;
    // Entries that only open a submenu pass nullptr as handler and get no OnClick.
    auto item = [this](TMenuItem* parent, const QString& caption, const QString& name,
                       void (TMainWindow::*handler)(TObject*)) {
        TMenuItem* added = parent->Add(caption, name);
        // Captures this and handler by value, because the entry calls the lambda long after
        // buildMenu has returned and its locals are gone.
        if (handler)
            added->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return added;
    };
    auto separator = [](TMenuItem* parent, const QString& name) { parent->Add("-", name); };

    TMenuItem* erfassen = item(&bar, "Erfassen", "Erfassen1", nullptr);
    item(erfassen, "Kulmete erfassen", "Kulmeteerfassen1", &TMainWindow::Kulmeteerfassen1Click);

    TMenuItem* datei = item(&bar, "Datei", "Datei1", nullptr);
    item(datei, "Kulmetbuch wechseln", "Kulmetbuchwechseln1",
         &TMainWindow::Kulmetbuchwechseln1Click);
    item(datei, "Kulmetbuch anlegen", "Kulmetbuchanlegen1", &TMainWindow::Kulmetbuchanlegen1Click);
    item(datei, "Kulmetbuch löschen", "Kulmetbuchlschne1", &TMainWindow::Kulmetbuchlschne1Click);

    TMenuItem* bearbeiten = item(&bar, "Bearbeiten", "Bearbeiten1", nullptr);
    item(bearbeiten, "Kulmete bearbeiten", "Kulmetebearbeiten1",
         &TMainWindow::Kulmetebearbeiten1Click);
    separator(bearbeiten, "N7");
    item(bearbeiten, "Einkaufsliste bearbeiten", "Einkaufslistebearbeiten1",
         &TMainWindow::Einkaufslistebearbeiten1Click);
    separator(bearbeiten, "N8");
    item(bearbeiten, "Kategorieen erfassen/ändern", "Kategorieenerfassenndern1",
         &TMainWindow::Kategorieenerfassenndern1Click);
    separator(bearbeiten, "N9");
    item(bearbeiten, "Rubriken erfassen/ändern", "Rubrikenerfassenndern1",
         &TMainWindow::Rubrikenerfassenndern1Click);

    item(&bar, "Suchen", "Suchen1", &TMainWindow::Suchen1Click);

    TMenuItem* drucken = item(&bar, "Drucken", "Drucken1", nullptr);
    item(drucken, "Kulmet drucken", "Kulmetdrucken1", &TMainWindow::Kulmetdrucken1Click);
    separator(drucken, "N6");
    item(drucken, "Einkaufsliste", "Einkaufsliste1", &TMainWindow::Einkaufsliste1Click);
    separator(drucken, "N5");
    item(drucken, "Druckoptionen", "Druckoptionen1", &TMainWindow::Druckoptionen1Click);

    TMenuItem* sonstiges = item(&bar, "Sonstiges", "Sonstiges1", nullptr);
    item(sonstiges, "Einstellungen", "Einstellungen1", &TMainWindow::Einstellungen1Click);
    separator(sonstiges, "N3");
    // Kept in a field, unlike the other entries, because showDataPanel changes its check mark and
    // caption later and Datenbildschirmeinaus1Click reads the mark.
    Datenbildschirmeinaus1 = item(sonstiges, "Datenbildschirm ein/aus", "Datenbildschirmeinaus1",
                                  &TMainWindow::Datenbildschirmeinaus1Click);
    item(sonstiges, "Datenbildschirm Grösse ändern", "Bildgrssendern1",
         &TMainWindow::Bildgrssendern1Click);
    separator(sonstiges, "N1");
    item(sonstiges, "Datensicherung", "Datensicherung1", &TMainWindow::Datensicherung1Click);
    item(sonstiges, "Datenwiederherstellung", "Datenwiederherstellung1",
         &TMainWindow::Datenwiederherstellung1Click);
    separator(sonstiges, "N2");
    item(sonstiges, "Farben ändern", "Farbenndern1", &TMainWindow::Farbenndern1Click);
    item(sonstiges, "Auf Updates überprüfen", "AufUpdatesberprfen2",
         &TMainWindow::AufUpdatesberprfen2Click);
    separator(sonstiges, "N10");
    item(sonstiges, "Fendrix", "Fendrix1", &TMainWindow::Fendrix1Click);
    separator(sonstiges, "N11");
    item(sonstiges, "Weitere Programme des Autors", "WeitereProgrammedesAutors1",
         &TMainWindow::WeitereProgrammedesAutors1Click);
    item(sonstiges, "Website besuchen", "Websitebesuchen1", &TMainWindow::Websitebesuchen1Click);
    item(sonstiges, "Info", "Info2", &TMainWindow::Info2Click);

    item(&bar, "Auf Updates überprüfen", "AufUpdatesberprfen1",
         &TMainWindow::AufUpdatesberprfen1Click);
    item(&bar, "So beginnen Sie", "SobeginnenSie1", &TMainWindow::SobeginnenSie1Click);
    TMenuItem* hilfe = item(&bar, "Hilfe", "Hilfe1", nullptr);
    item(hilfe, "Inhalt", "Inhalt1", &TMainWindow::Inhalt1Click);
    item(hilfe, "Weitere Programme", "WeitereProgramme1", &TMainWindow::WeitereProgramme1Click);
    item(&bar, "Info", "Info1", &TMainWindow::Info1Click);

    SetMenu(&MainMenu1);
}

// Gives code outside this class access to the window, its two lists and the column fitting. The
// destructor must undo the same four links; a link added here needs its counterpart there, above
// all a lambda that captures this.
void TMainWindow::bindStoreLinks() {
    auto& w = S().windows;
    w.MainWindow = this;
    w.MainWindow_ListBox1.bind(ListBox1->Items());
    w.MainWindow_ListBox2.bind(ListBox2->Items());
    w.MainWindow_FitColumns = [this] { fitColumns(); };
}

// ---------------------------------------------------------------- creation

void TMainWindow::FormCreate(TObject*) {
    // Works in two stages. First the window takes the screen's work area and the help file is set;
    // then, unless the taskbar test returns early, it takes the whole screen and the logo, status
    // bar, data panel and buttons are laid out.
    auto& s = S();
    const TScreen& screen = Screen();
    SetTop(0);
    SetLeft(0);
    SetHeight(screen.WorkAreaHeight);
    SetWidth(screen.WorkAreaWidth);
    s.stw = screen.Width / 2.0;

    // A missing help file is only reported; the start goes on.
    s.chmFile = store::helpFile();
    Application()->HelpFile = s.chmFile;
    if (!platform::FileExists(s.chmFile))
        ShowMessage(platform::missingHelpText(s.chmFile));

    // With position 0 the bounds of the work area stand and nothing below runs, so neither the
    // logo nor the button widths are changed here.
    if (Shell().taskbarPosition() == 0)
        return;

    SetWidth(screen.Width);
    SetLeft(0);
    SetTop(0);
    SetHeight(screen.Height);

    // Places the two logo words 100 pixels left and right of the centre line. On a screen of 1920
    // x 1080 with both labels 600 wide, hb is 960 and l1 and l2 are 300, so the lefts are 560 and
    // 760. The tops are 540 - 150 = 390 and 540 + 50 = 590.
    s.hb = screen.Width / 2.0;
    s.hbh = screen.Height / 2.0;
    s.l1 = Label1->Width() / 2.0;
    s.l2 = Label2->Width() / 2.0;
    Label1->SetLeft(int(s.hb - s.l1 - 100));
    Label2->SetLeft(int(s.hb - s.l2 + 100));
    Label1->SetTop(int(s.hbh - 150));
    Label2->SetTop(int(s.hbh + 50));

    SetWidth(screen.Width);
    SetHeight(screen.Height);
    StatusBar1->SetWidth(screen.Width);
    s.stw = screen.Width / 2.0;
    // The first panel takes half of the screen width, 960 of 1920 pixels.
    StatusBar1->SetPanelWidth(0, int(s.stw));
    StatusBar1->SetFontSize(10);

    centreDataPanel(s.option.dbw, s.option.dbh);

    s.auswahl = 0;
    Label1->SetFontColor(s.colorx.D_bs_fa_font);
    Label2->SetFontColor(s.colorx.D_bs_fa_font);

    store::opt_lesen();
    // Accepts 41 to 119; the limits 40 and 120 themselves already fall back to 70. The check has
    // to follow opt_lesen, and opt_speichern comes after it so that the corrected value is the one
    // saved.
    if (s.option.Pr_But <= 40 || s.option.Pr_But >= 120)
        s.option.Pr_But = 70;
    for (TSpeedButton* button : toolbarButtons())
        button->SetWidth(s.option.Pr_But);
    store::opt_speichern();
}

// ---------------------------------------------------------------- the data panel's place

void TMainWindow::centreDataPanel(int width, int height) {
    // Centres on the screen, not on the client area. A panel of 1000 x 600 on 1920 x 1080 gets
    // left 460 and top 240; halves are cut off by the int conversion, so a width of 1001 gives
    // 459. A negative size counts as 0 here but is kept in dataPanelPlace, where fitDataPanel
    // raises it to 0.
    auto& s = S();
    const TScreen& screen = Screen();
    s.sw = (screen.Width - std::max(0, width)) / 2.0;
    s.sh = (screen.Height - std::max(0, height)) / 2.0;
    dataPanelPlace = {int(s.sw), int(s.sh), width, height};
    fitDataPanel();
}

// Keeps the wanted left edge, so the panel grows to the right and is not centred again. Only when
// it would pass the right edge does fitDataPanel move it: with left 460 and a client width of
// 1920, a width of 1600 puts it at 320.
void TMainWindow::setDataPanelWidth(int width) {
    dataPanelPlace.width = width;
    fitDataPanel();
}

// Likewise keeps the wanted top edge and grows downwards until the status bar is reached.
void TMainWindow::setDataPanelHeight(int height) {
    dataPanelPlace.height = height;
    fitDataPanel();
}

// The free space between toolbar and status bar, in client coordinates. A hidden bar gives up its
// space: with the toolbar from 0 to 70 and the status bar at 1000 the area starts at 70 and is 930
// high, without the toolbar it starts at 0 and is 1000 high. The height is never negative, which
// fitDataPanel needs because std::clamp requires its lower bound not to exceed the upper.
QRect TMainWindow::dataPanelArea() {
    const QWidget* client = clientWidget();
    const int top = Panel1->Visible() ? Panel1->Top() + Panel1->Height() : 0;
    const int bottom = StatusBar1->Visible() ? StatusBar1->Top() : client->height();
    return {0, top, client->width(), std::max(0, bottom - top)};
}

// Fits the wanted place into the free area without changing dataPanelPlace, so the panel returns
// to its full size once the window is large enough again. The size is limited first, which keeps
// the upper bound for left and top from falling below the lower. A place of 460, 240 with 1000 x
// 600 in an area 800 wide and 500 high that starts at 70 becomes 0, 70 with 800 x 500.
void TMainWindow::fitDataPanel() {
    const QRect area = dataPanelArea();
    const PanelPlace& place = dataPanelPlace;
    const int width = std::clamp(place.width, 0, area.width());
    const int height = std::clamp(place.height, 0, area.height());
    const int left = std::clamp(place.left, area.left(), area.left() + area.width() - width);
    const int top = std::clamp(place.top, area.top(), area.top() + area.height() - height);
    Panel2->SetBounds(left, top, width, height);
}

void TMainWindow::FormResize(TObject*) {
    fitDataPanel();
}

// ---------------------------------------------------------------- painting

QSize TMainWindow::backgroundTiles(int w, int h, int windowWidth, int windowHeight) {
    // Rounds up, so that the tiles cover the window to its edges: a picture of 300 x 200 in a
    // window of 1000 x 600 needs (1000 + 299) / 300 = 4 columns and (600 + 199) / 200 = 3 rows. An
    // empty picture gives 0 x 0, which avoids dividing by zero and tells FormPaint to fill with
    // the colour instead.
    if (w <= 0 || h <= 0)
        return {0, 0};
    return {(std::max(windowWidth, 0) + w - 1) / w, (std::max(windowHeight, 0) + h - 1) / h};
}

// A null image means that the background colour is to be painted: when f_b_haupt is not 0, when
// the file is missing or when it can't be loaded. The settings and the file are consulted on each
// call, so a changed choice takes effect at the next paint. Image1 serves only as the loader.
QImage TMainWindow::backgroundPicture() {
    const auto& c = colours();
    if (c.f_b_haupt != 0)
        return {};
    const QString path =
        platform::resolveCase(platform::pathInFolder(S().lpf + "Hintergrund/", c.hg_bild));
    if (!platform::FileExists(path))
        return {};
    try {
        Image1->LoadFromFile(path);
    } catch (const platform::Exception&) {
        return {}; // an unreadable picture paints the background colour
    }
    Image1->SetVisible(false);
    return Image1->Picture();
}

void TMainWindow::FormPaint(TObject*) {
    TCanvas* canvas = Canvas();
    if (!canvas->active()) {
        // called from another window: paint through the window system
        Repaint();
        return;
    }
    const QImage picture = backgroundPicture();
    const QSize tiles = backgroundTiles(picture.width(), picture.height(), Width(), Height());
    // QSize counts as empty as soon as one side is 0, so a window without width or height also
    // ends here.
    if (tiles.isEmpty()) {
        SetColor(colours().H_bs_hg);
        canvas->Brush.Color = colours().H_bs_hg;
        canvas->FillRect(QRect(0, 0, Width(), Height()));
        return;
    }
    // The last column and row may reach past the window and are cut off there. With a picture 300
    // wide in a window of 1000, the columns start at 0, 300, 600 and 900.
    for (int row = 0; row < tiles.height(); ++row)
        for (int col = 0; col < tiles.width(); ++col)
            canvas->Draw(col * picture.width(), row * picture.height(), picture);
}

// ---------------------------------------------------------------- keys

void TMainWindow::keyCommand(Word Key, TShiftState Shift) {
    // Leaves out other state bits, so that the comparison means Alt and nothing else: Alt+Shift+F4
    // or Alt+F4 with a mouse button held does not close the window.
    const TShiftState modifiers = Shift & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle);
    if (Key == VK_F4 && modifiers == ssAlt)
        Close();
}

void TMainWindow::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
    keyCommand(Key, Shift);
    // Help opens once per press: the release would open it a second time.
    if (Key == VK_F1)
        Application()->HelpContext(100);
}

void TMainWindow::FormKeyUp(TObject*, Word& Key, TShiftState Shift) {
    keyCommand(Key, Shift);
}

// ---------------------------------------------------------------- the table

void TMainWindow::NewColFeatures(TFilterGrid* grd, int aCol, int ftsize, int fdsize, TColor tscl,
                                 TColor tcol, TColor ftcl, TColor dacl, int tausr, int ausr,
                                 const QString& ftname, const QString& fdname) {
    ui::setColumnFeatures(grd, aCol, ftsize, fdsize, tscl, tcol, ftcl, dacl, tausr, ausr, ftname,
                          fdname);
}

void TMainWindow::NewColFeatures1(TFilterGrid* grd, int acol, int ausr, QChar typ) {
    ui::setColumnAlignAndType(grd, acol, ausr, typ);
}

// Shows the section s.rubrik of the current book, so both must be set in the shared state before
// the call. The table is first cut down to the heading and one blank row, then filled, styled and
// fitted. An empty section keeps that one blank row.
void TMainWindow::Kulmete_anzeigen() {
    auto& s = S();
    const auto& c = colours();
    // The next table row to be filled. Row 0 holds the titles, so filling starts at 1; the
    // destructor of TableRows moves it on.
    search::reihe = 1;
    // A change of section within the same book leaves the picture standing; pictureBook is noted
    // by showRecipePicture.
    if (pictureBook != s.kulmetbuch)
        Image2->ClearPicture(); // a recipe of another book
    Panel3->SetCaption(
        platform::literalCaption("Kulmete \"" + s.kulmetbuch + "\" Rubrik >" + s.rubrik + "<"));
    FilterGrid1->SetVisible(true);

    Panel3->SetFontColor(c.D_bs_ueb_font);
    Panel6->SetHeight(s.option.rowHeight());
    Panel6->SetFontColor(c.D_bs_ueb_font);
    Panel6->SetFontName(c.D_bs_ueb_schrift);
    Panel6->SetColor(c.D_bs_ueb);
    ListBox1->SetColor(c.D_bs_pan);
    ListBox1->SetFontColor(c.D_bs_pan_font);
    ListBox1->SetFontName(c.D_bs_schrift);
    FilterGrid1->SetColor(c.D_bs_pan);
    FilterGrid1->SetFontColor(c.D_bs_pan_font);
    FilterGrid1->FixedColor = c.D_bs_ueb;
    FilterGrid1->SelectRowColor = c.String_box_mark_Row;

    // The rows let go of first: only the two kept are cleared.
    FilterGrid1->SetRowCount(2);
    FilterGrid1->ClearRows();
    FilterGrid1->SetColCount(tableColumnCount);
    FilterGrid1->SetDefaultRowHeight(s.option.rowHeight());
    FilterGrid1->FixedRows = 1;
    for (int col = 0; col < tableColumnCount; ++col) {
        // The widths start from 0 and get their real values from fitColumns at the end of
        // setUpColumns.
        FilterGrid1->SetColWidths(col, 0);
        FilterGrid1->SetCells(col, 0, tableColumns[col].title);
    }

    // The rows have to be in place before setUpColumns, whose last step fits the columns.
    // applyTableStyle sets Color and FixedColor of the grid again, so the values given above do
    // not outlast it.
    readTableRows();
    applyTableStyle();
    setUpColumns();
}

namespace {
// The rows of one fill, moved into the table all at once when the walk ends
// (also when it ends with a failure): the row count is set once.
class TableRows {
public:
    // Only borrows the grid, which must still exist when this object goes out of scope, since the
    // rows are handed over at that point.
    explicit TableRows(platform::TFilterGrid* grid) : grid(grid) {}
    // A copy would put the same rows into the table a second time when it is destroyed.
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;
    // Hands the collected rows to the grid; with none the grid stays as it is. Twelve rows from
    // row 1 give max(2, 1 + 12) = 13 table rows, and search::reihe becomes 13. The maximum keeps
    // rows the table already has.
    ~TableRows() {
        if (rows.empty())
            return;
        const int first = search::reihe;
        // Counted before the move below, after which the size of the vector can no longer be
        // relied on.
        const int added = int(rows.size());
        grid->SetRowCountTaking(std::max(grid->RowCount(), first + added), first, std::move(rows));
        search::reihe += added;
    }
    void add(platform::TGridRow row) { rows.push_back(std::move(row)); }

private:
    platform::TFilterGrid* grid;
    std::vector<platform::TGridRow> rows;
};
} // namespace

void TMainWindow::readTableRows() {
    auto& s = S();
    // Declared before the reading starts, because leaving this function by either path, or by an
    // exception, is what puts the rows into the grid.
    TableRows rows(FilterGrid1);
    const auto take = [&rows](platform::TGridRow row) { rows.add(std::move(row)); };
    // The first fill takes the rows read ahead at start-up, when the book
    // is as it was read then.
    if (std::optional<TableAhead> ahead = takeTableAhead(store::bookFile(".kul"), s.rubrik)) {
        // The text widths that came with the rows read ahead are handed on with them.
        FilterGrid1->TakeMeasuredTexts(std::move(ahead->widths));
        for (platform::TGridRow& row : ahead->rows)
            take(std::move(row));
        return;
    }
    // Only the records of the section become rows, but the number shown is the record's position
    // in the whole book. If records 3 and 17 belong to the section, the table shows 3 and 17, not
    // 1 and 2. FilterGrid1Click depends on this to find the record again.
    readMainTableRows(
        s.rubrik,
        [&s](store::dateien& head, auto& visit, store::RecordPart part, const auto& test) {
            store::readBook(s.dat, head, visit, part, test);
        },
        take);
}

// Headings follow draw_style and cells follow cell_style, each on its own. Both branches set their
// values in full because the same grid is used for every fill and would otherwise keep parts of
// the style chosen before.
void TMainWindow::applyTableStyle() {
    const auto& c = colours();
    if (c.draw_style == 1) {
        FilterGrid1->DrawingStyle = gdsGradient;
        FilterGrid1->FixedColor = c.D_bs_ueb;
        FilterGrid1->GradientStartColor = c.D_bs_ueb;
        FilterGrid1->GradientEndColor = c.end_gradient;
    } else {
        FilterGrid1->DrawingStyle = gdsClassic;
        FilterGrid1->FixedColor = c.String_box_ueb;
    }
    if (c.cell_style == 1) {
        FilterGrid1->SetGradientToAllCells(true);
        FilterGrid1->SetColor(c.D_bs_pan);
        FilterGrid1->GradientEndColor = c.end_gradient;
    } else {
        FilterGrid1->SetGradientToAllCells(false);
        FilterGrid1->SetColor(c.String_box);
    }
    FilterGrid1->GradientStartColor = c.D_bs_ueb;
}

void TMainWindow::setUpColumns() {
    const auto& c = colours();
    for (int col = 0; col < tableColumnCount; ++col) {
        // The titles are centred in all columns; only the alignment of the data differs by column.
        NewColFeatures(FilterGrid1, col, c.D_bs_ueb_schrift_groesse, c.D_bs_schrift_groesse,
                       c.D_bs_ueb_font, c.D_bs_ueb, c.D_bs_pan_font, c.D_bs_pan, AlignCentre,
                       tableColumns[col].dataAlign, c.D_bs_ueb_schrift, c.D_bs_schrift);
        // Adds the comparison type from the table, which belongs to the sorting by title click
        // switched on in buildDataPanel.
        NewColFeatures1(FilterGrid1, col, tableColumns[col].dataAlign,
                        tableColumns[col].compareType);
    }
    FilterGrid1->SetVisible(true);
    FilterGrid1->ColInfo_Set(-1);
    // Last, because the width of a text depends on the fonts set in the loop.
    fitColumns();
}

// Also called from outside through the MainWindow_FitColumns link, so it must not depend on a fill
// being under way.
void TMainWindow::fitColumns() {
    FilterGrid1->ColSetMaxWidths(false, false, true);
}

// Only the font of the row is set; the alignment passed by reference stays as setUpColumns chose
// it.
void TMainWindow::FilterGrid1RowColorProc(TObject*, int&, TCanvas* Can, int, int ARow, int) {
    ui::paintMainTableRowFont(Can, ARow);
}

// Makes the clicked row the current recipe: its number goes to nummer and s.satznum, and its
// record to s.datei, where other code can read it.
void TMainWindow::FilterGrid1Click(TObject*) {
    auto& s = S();
    FilterGrid1->Options =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goColSizing;
    // Column 0 is padded to ten characters, hence the Trim. The blank row of an empty section has
    // no number, and then the number chosen before stays in force.
    const QString number = Trim(FilterGrid1->Cells(0, FilterGrid1->Row()));
    if (!number.isEmpty())
        nummer = number;
    // Text that is not a number becomes 0, which the test below treats as no record.
    s.satznum = StrToIntDef(Trim(nummer), 0);

    bool read = false;
    // Record 0 (no row clicked yet) has nothing to read.
    if (s.satznum >= 1 && platform::FileExists(store::bookFile(".kul"))) {
        read = store::inOpenFile(s.dat, store::bookFile(".kul"), [&] {
            // The table counts from 1 and the file from 0, so recipe 17 is read at position 16.
            s.dat.Seek(s.satznum - 1);
            s.dat.Read(s.datei);
        });
    }
    // Without a successful read s.datei does not belong to this row, so the picture is left as it
    // is.
    if (read)
        showRecipePicture(s.datei.bild.str());
}

// Shows a file of the picture folder beside the table. The book is noted first, whether or not a
// picture is found, so that Kulmete_anzeigen can tell when the book has changed.
void TMainWindow::showRecipePicture(const QString& fileName) {
    auto& s = S();
    pictureBook = s.kulmetbuch;
    const QString path = platform::resolveCase(platform::pathInFolder(s.lpf + "Bilder/", fileName));
    // An empty name would leave only the path of the folder, so it counts as having no picture.
    if (!fileName.isEmpty() && platform::FileExists(path)) {
        try {
            Image2->LoadFromFile(path);
            Image2->SetVisible(true);
            Image2->SetStretch(true);
            return;
        } catch (const platform::Exception&) {
        }
    }
    // Reached with an empty name, a missing file or a picture that can't be loaded. Without this
    // the picture of the previous recipe would stay beside the new one.
    Image2->ClearPicture();
}

void TMainWindow::FilterGrid1DblClick(TObject*) {
    // Passes on the name from column 1, not the record number, and leaves s.satznum untouched.
    search::listRecipesNamed(FilterGrid1->Cells(1, FilterGrid1->Row()));
    FilterGrid1->Options =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goColSizing;
}

// No selection leaves table and state unchanged. Otherwise s.rubrik has to be set before the
// refill, which takes the section from there and not from the list box.
void TMainWindow::ListBox1Click(TObject*) {
    auto& s = S();
    const int index = ListBox1->ItemIndex();
    if (index < 0)
        return;
    s.zeile = index;
    s.rubrik = ListBox1->Items()[index];
    Kulmete_anzeigen();
}

// ---------------------------------------------------------------- status and panel

void TMainWindow::setStatusText(int panel, const QString& text) {
    StatusBar1->SetPanelText(panel, text);
}

// Panel and logo take turns: exactly one of them is set visible. The menu entry is brought into
// line, and clearing the flag makes restore calls that are still waiting do nothing.
void TMainWindow::showDataPanel(bool shown, const QString& menuCaption) {
    dataPanelHiddenByOpener = false;
    Datenbildschirmeinaus1->SetChecked(shown);
    Datenbildschirmeinaus1->SetCaption(menuCaption);
    Panel2->SetVisible(shown);
    Label1->SetVisible(!shown);
    Label2->SetVisible(!shown);
}

void TMainWindow::setLogoFontColour(TColor colour) {
    Label1->SetFontColor(colour);
    Label2->SetFontColor(colour);
}

void TMainWindow::setDataPanelFontColour(TColor colour) {
    Panel2->SetFontColor(colour);
}

// Makes room for another window for a while. The menu mark and the option stay untouched, so the
// user's choice is still known when the panel comes back. With alsoLogo false the logo keeps
// whatever state it has.
void TMainWindow::hideDataPanel(bool alsoLogo) {
    Panel2->Hide();
    if (alsoLogo) {
        Label1->Hide();
        Label2->Hide();
    }
    // From now on eventFilter watches for forms that hide.
    dataPanelHiddenByOpener = true;
}

// Receives the events of all objects in the application, so the cheap comparisons come before the
// cast. The zero timer puts the check off until control is back in the event loop, and naming this
// window as its context drops the call if the window is gone by then.
bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Looked at once the closing has run its course: a window that hides
    // to open another one, or to be shown again, leaves it as it is.
    if (event->type() == QEvent::Hide && dataPanelHiddenByOpener && watched != this &&
        qobject_cast<TForm*>(watched))
        QTimer::singleShot(0, this, [this] { restoreDataPanelWhenAlone(); });
    // Handing the event on to the base class means that watching does not hold anything back here.
    return TForm::eventFilter(watched, event);
}

void TMainWindow::restoreDataPanelWhenAlone() {
    // Tested again because several forms may have hidden and each started a timer, or
    // showDataPanel may have run in the meantime.
    if (!dataPanelHiddenByOpener)
        return;
    // Only visible forms keep the panel hidden. Other top-level widgets, such as an open menu, do
    // not count.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && qobject_cast<TForm*>(window))
            return; // the user goes on in that window
    }
    // The saved options decide what appears, not what was visible before the hiding.
    store::showDataPanelAsOptions();
}

// The new state is the opposite of the check mark: with the mark set, shown is false, db_einaus
// becomes 0, the panel goes and both logo words appear.
void TMainWindow::Datenbildschirmeinaus1Click(TObject*) {
    auto& s = S();
    const bool shown = !Datenbildschirmeinaus1->Checked();
    s.option.db_einaus = shown ? 1 : 0;
    Panel2->SetVisible(shown);
    Label1->SetVisible(!shown);
    Label2->SetVisible(!shown);
    // Lets the change be painted before the file work below starts.
    Application()->ProcessMessages();
    // Saving has to come before reading, or the old value from the file would replace the
    // db_einaus just set.
    store::opt_speichern();
    store::opt_lesen();
    store::Copy1();
}

// ---------------------------------------------------------------- help, updater, exit

void TMainWindow::Inhalt1Click(TObject*) {
    Application()->HelpContext(100);
}

void TMainWindow::SobeginnenSie1Click(TObject*) {
    Application()->HelpContext(1100);
}

void TMainWindow::AufUpdatesberprfen1Click(TObject* Sender) {
    AufUpdatesberprfen2Click(Sender);
}

void TMainWindow::AufUpdatesberprfen2Click(TObject*) {
    // The folder serves both to find the updater and as the folder it is started in.
    const QString folder = S().lpf;
    const int result = Shell().startProgram(platform::resolveCase(folder + "Update.Exe"), folder);
    // Results up to 32 mean failure, the convention of ShellExecute on Windows. A result of 2
    // shows the text for a file not found, and the window stays open.
    if (result <= 32) {
        // A failed start never ends the program.
        ShowMessage(updaterFailureText(result));
        return;
    }
    // Goes to Close directly, so the backup step of SpeedButton2Click is not part of this way out,
    // nor of Alt+F4 in keyCommand.
    Close();
}

// Ends the program, with a backup first if the option is 1. The toolbar is hidden before that, so
// its buttons can't be clicked while the backup runs.
void TMainWindow::SpeedButton2Click(TObject*) {
    Panel1->Hide();
    store::version_speichern();
    if (S().option.Backup == 1 && automaticBackup) {
        try {
            automaticBackup();
        } catch (...) {
            // The exception is passed on after the toolbar is back, so Close is not reached and a
            // failed backup keeps the program open.
            Panel1->Show(); // the window stays usable
            throw;
        }
    }
    Close();
}

// ---------------------------------------------------------------- recipe entry

void TMainWindow::Kulmeteerfassen1Click(TObject*) {
    openEntryWindow();
}

// ---------------------------------------------------------------- recipe books

void TMainWindow::Kulmetbuchwechseln1Click(TObject*) {
    openSwitchBook();
}

void TMainWindow::Kulmetbuchanlegen1Click(TObject*) {
    openCreateBook();
}

void TMainWindow::Kulmetbuchlschne1Click(TObject*) {
    openDeleteBook();
}

// ---------------------------------------------------------------- settings and information

void TMainWindow::Einstellungen1Click(TObject*) {
    openSettingsWindow();
}

void TMainWindow::Bildgrssendern1Click(TObject*) {
    openDataPanelSizeWindow();
}

void TMainWindow::Info1Click(TObject*) {
    openAboutWindow();
}

void TMainWindow::WeitereProgrammedesAutors1Click(TObject*) {
    openMoreProgramsWindow();
}

void TMainWindow::SpeedButton10Click(TObject*) {
    openOffersWindow();
}

void TMainWindow::Websitebesuchen1Click(TObject*) {
    visitWebsite();
}

// ---------------------------------------------------------------- list editors

void TMainWindow::Rubrikenerfassenndern1Click(TObject*) {
    openSectionEditor(false);
}

void TMainWindow::Kategorieenerfassenndern1Click(TObject*) {
    openCategoryEditor();
}

// ---------------------------------------------------------------- backup

void TMainWindow::Datensicherung1Click(TObject*) {
    backup::openForBackup();
}

void TMainWindow::Datenwiederherstellung1Click(TObject*) {
    backup::openForRestore();
}

// ---------------------------------------------------------------- appearance

void TMainWindow::Farbenndern1Click(TObject*) {
    appearance::openColoursWindow();
}

// ---------------------------------------------------------------- forwarding

void TMainWindow::SpeedButton1Click(TObject* Sender) {
    // This handler and those after it, down to WeitereProgramme1Click, only pass the call on. A
    // change to a target therefore applies to the button or second menu entry as well.
    Kulmeteerfassen1Click(Sender);
}
void TMainWindow::SpeedButton9Click(TObject* Sender) {
    Kulmetebearbeiten1Click(Sender);
}
void TMainWindow::SpeedButton8Click(TObject* Sender) {
    Kulmetbuchwechseln1Click(Sender);
}
void TMainWindow::SpeedButton7Click(TObject* Sender) {
    Kulmetebearbeiten1Click(Sender);
}
void TMainWindow::SpeedButton6Click(TObject* Sender) {
    Suchen1Click(Sender);
}
void TMainWindow::SpeedButton5Click(TObject* Sender) {
    Einstellungen1Click(Sender);
}
void TMainWindow::SpeedButton4Click(TObject* Sender) {
    Datensicherung1Click(Sender);
}
void TMainWindow::SpeedButton3Click(TObject* Sender) {
    Farbenndern1Click(Sender);
}
void TMainWindow::Einkaufsliste1Click(TObject* Sender) {
    Einkaufslistebearbeiten1Click(Sender);
}
void TMainWindow::Fendrix1Click(TObject* Sender) {
    SpeedButton10Click(Sender);
}
void TMainWindow::Info2Click(TObject* Sender) {
    Info1Click(Sender);
}
void TMainWindow::WeitereProgramme1Click(TObject* Sender) {
    WeitereProgrammedesAutors1Click(Sender);
}

// ---------------------------------------------------------------- lists and search

void TMainWindow::Kulmetebearbeiten1Click(TObject*) {
    search::openBookList();
}

void TMainWindow::Suchen1Click(TObject*) {
    search::openSearchDialog();
}

void TMainWindow::Kulmetdrucken1Click(TObject* Sender) {
    // Set before the list opens, so that code working with the list can tell this way in from
    // Kulmetebearbeiten1Click alone, which leaves auswahl unchanged.
    S().auswahl = 2;
    Kulmetebearbeiten1Click(Sender);
}

// ---------------------------------------------------------------- shopping list and printing

void TMainWindow::Einkaufslistebearbeiten1Click(TObject*) {
    openShoppingListWindow();
}

void TMainWindow::Druckoptionen1Click(TObject*) {
    printing::openPrintSettingsWindow();
}

} // namespace mainwindow
