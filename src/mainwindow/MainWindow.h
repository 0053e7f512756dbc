#pragma once
// The main window: toolbar, menu, logo or data panel with the recipe table
// of the chosen section, the section list and the recipe picture.

#include "appearance/MainWindowLook.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FilterGrid.h"
#include "store/SettingsFiles.h"
#include "store/WindowLinks.h"

#include <QStyle>
#include <functional>
#include <optional>

namespace mainwindow {

using namespace platform;

class TMainWindow : public TForm, public store::MainWindowView, public appearance::MainWindowLook {
    Q_OBJECT
public:
    TMainWindow();
    ~TMainWindow() override;

    // controls
    TPanel* Panel1; // toolbar
    TSpeedButton *SpeedButton1, *SpeedButton9, *SpeedButton8, *SpeedButton7, *SpeedButton6,
        *SpeedButton5, *SpeedButton4, *SpeedButton11, *SpeedButton3, *SpeedButton10, *SpeedButton2;
    TLabel *Label1, *Label2; // the logo
    TImage* Image1;          // carrier of the background picture
    TStatusBar* StatusBar1;
    TPanel* Panel2;           // the data panel
    TPanel* Panel3;           // caption line of the table
    TFilterGrid* FilterGrid1; // the recipe table
    TPanel* Panel5;
    TPanel* Panel6;     // title "Rubriken"
    TListBox* ListBox1; // the sections
    TImage* Image2;     // the recipe picture
    TListBox* ListBox2; // hidden copy of the sections
    TMainMenu MainMenu1;

    // menu items that the code reaches
    TMenuItem* Datenbildschirmeinaus1 = nullptr;

    // record-number text of the last clicked row
    QString nummer;

    // the eleven toolbar buttons, left to right
    std::vector<TSpeedButton*> toolbarButtons() const;
    // their pictures, in the same order
    static std::vector<QStyle::StandardPixmap> toolbarGlyphs();

    // events
    void FormCreate(TObject* Sender) override;
    void FormPaint(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;

    // the recipe table
    void Kulmete_anzeigen() override;
    void FilterGrid1Click(TObject* Sender);
    void FilterGrid1DblClick(TObject* Sender);
    void FilterGrid1RowColorProc(TObject* Sender, int& Ausr, TCanvas* Can, int ACol, int ARow,
                                 int State);
    void ListBox1Click(TObject* Sender);
    void NewColFeatures(TFilterGrid* grd, int aCol, int ftsize, int fdsize, TColor tscl,
                        TColor tcol, TColor ftcl, TColor dacl, int tausr, int ausr,
                        const QString& ftname, const QString& fdname);
    void NewColFeatures1(TFilterGrid* grd, int acol, int ausr, QChar typ);

    // menu
    void Kulmeteerfassen1Click(TObject* Sender);
    void Kulmetbuchwechseln1Click(TObject* Sender);
    void Kulmetbuchanlegen1Click(TObject* Sender);
    void Kulmetbuchlschne1Click(TObject* Sender);
    void Kulmetebearbeiten1Click(TObject* Sender);
    void Einkaufslistebearbeiten1Click(TObject* Sender);
    void Kategorieenerfassenndern1Click(TObject* Sender);
    void Rubrikenerfassenndern1Click(TObject* Sender);
    void Suchen1Click(TObject* Sender);
    void Kulmetdrucken1Click(TObject* Sender);
    void Einkaufsliste1Click(TObject* Sender);
    void Druckoptionen1Click(TObject* Sender);
    void Einstellungen1Click(TObject* Sender);
    void Datenbildschirmeinaus1Click(TObject* Sender);
    void Bildgrssendern1Click(TObject* Sender);
    void Datensicherung1Click(TObject* Sender);
    void Datenwiederherstellung1Click(TObject* Sender);
    void Farbenndern1Click(TObject* Sender);
    void AufUpdatesberprfen1Click(TObject* Sender);
    void AufUpdatesberprfen2Click(TObject* Sender);
    void Fendrix1Click(TObject* Sender);
    void WeitereProgrammedesAutors1Click(TObject* Sender);
    void Websitebesuchen1Click(TObject* Sender);
    void Info1Click(TObject* Sender);
    void Info2Click(TObject* Sender);
    void WeitereProgramme1Click(TObject* Sender);
    void SobeginnenSie1Click(TObject* Sender);
    void Inhalt1Click(TObject* Sender);

    // toolbar
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);

    // store::MainWindowView
    void setColor(int32_t colour) override { SetColor(colour); }
    void setCaption(const QString& caption) override { SetCaption(caption); }
    void setStatusText(int panel, const QString& text) override;
    void showDataPanel(bool shown, const QString& menuCaption) override;
    void fitColumns() override;
    void hideDataPanel(bool alsoLogo) override;
    void openBookList() override { Kulmetebearbeiten1Click(this); }

    // appearance::MainWindowLook
    void setLogoFontColour(TColor colour) override;
    void setDataPanelFontColour(TColor colour) override;
    void maximise() override { SetWindowState(wsMaximized); }
    void makeSizeable() override { SetBorderStyle(bsSizeable); }
    void paintBackground() override { FormPaint(this); }

    // The data panel's size as the options and the size window set it, its
    // top-left corner kept. The panel shows inside the area between the
    // toolbar and the status bar: a size saved on a larger screen never
    // covers them.
    void setDataPanelWidth(int width);
    void setDataPanelHeight(int height);
    // The panel of that size centred on the screen, as at creation.
    void centreDataPanel(int width, int height);

    // The automatic backup the exit button runs when the options ask for it.
    std::function<void()> automaticBackup;

    // Tiles of a w x h picture on a window of the given size: columns, rows.
    static QSize backgroundTiles(int w, int h, int windowWidth, int windowHeight);

private:
    void buildToolbar();
    void buildMenu();
    void buildDataPanel();
    void bindStoreLinks();
    void setUpColumns();
    void applyTableStyle();
    void readTableRows();
    void keyCommand(Word Key, TShiftState Shift);
    // The panel's place as set, fitted into the area between toolbar and
    // status bar.
    void fitDataPanel();
    QRect dataPanelArea();
    // A recipe's picture beside the table; a recipe without one (or with
    // one that cannot be read) empties the area.
    void showRecipePicture(const QString& fileName);
    // A window that hid the data panel has closed: with no other window of
    // the program left open, the panel (or the logo) shows again as the
    // options say.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void restoreDataPanelWhenAlone();
    // The background picture to tile, empty when the colour is painted.
    QImage backgroundPicture();

    struct PanelPlace {
        int left, top, width, height;
    };
    PanelPlace dataPanelPlace{40, 90, store::dataPanelDesignWidth, store::dataPanelDesignHeight};
    // An opener hid the data panel; the refresh or the last window's
    // closing shows it again.
    bool dataPanelHiddenByOpener = false;
    // The book of the recipe whose picture Image2 shows.
    QString pictureBook;
};

// Texts for the updater's start failures.
QString updaterFailureText(int code);

} // namespace mainwindow

extern mainwindow::TMainWindow* MainWindow;
