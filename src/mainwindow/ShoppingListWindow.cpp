/*
 * Keeps one free-text shopping list in a memo and saves it through the store's record e_daten. The
 * text enters the memo by typing, by the store through the bound text link, or by
 * addToShoppingList; the document's change signal brings changes to limitInsertion, which holds
 * the list to ShoppingListCapacity. Lengths are counted with two characters for a line break, as
 * in the record, and not as the editor counts them.
 */
#include "mainwindow/ShoppingListWindow.h"

#include "platform/widgets/Dialogs.h"
#include "printing/PrintPreviewWindow.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

mainwindow::TShoppingListWindow* ShoppingListWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

const QString CutNotice =
    QStringLiteral("Die Einkaufsliste kann höchstens 10.000 Zeichen aufnehmen.\n"
                   "Der eingefügte Text wurde am Ende gekürzt.");
const QString TooLongNotice =
    QStringLiteral("Die Zutatenliste passt nicht mehr in die Einkaufsliste, die höchstens "
                   "10.000 Zeichen aufnehmen kann.\nEs wurde nichts hinzugefügt.");

TButton* makeButton(QWidget* parent, const QString& caption, int left,
                    std::function<void(TObject*)> onClick) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, 8, 65, 25);
    button->OnClick = std::move(onClick);
    return button;
}

// The length of a text as the memo and the record count it: every line
// break, whichever form it has, as CR LF.
int storedLength(const QString& text) {
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR LF pair is one break and is skipped as a whole, so "a\r\nb" and "a\nb" both give 1
        // + 2 + 1 = 4.
        const bool pair = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        const bool lineBreak = text[i] == u'\r' || text[i] == u'\n';
        length += lineBreak ? 2 : 1;
        if (pair)
            ++i;
    }
    return length;
}

// Saves the text as the new current list; a text beyond the record is cut.
void storeList(const QString& text) {
    auto& s = S();
    // einkauflist_speichern takes no text and works from the record, so the record is filled
    // first.
    s.e_daten.e_liste = text;
    store::einkauflist_speichern();
}

TShoppingListWindow* listWindow() {
    return heldForm(::ShoppingListWindow);
}

} // namespace

TShoppingListWindow::TShoppingListWindow() {
    Name = "ShoppingListWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetCaption("Einkaufsliste");
    SetClientSize(300, 489);
    buildControls([this] {
        QWidget* client = clientWidget();
        Panel2 = new TPanel(client);
        Panel2->SetAlign(alBottom);
        Panel2->SetHeight(41);
        Panel2->SetBevel(false);
        GroupBox1 = new TGroupBox(client);
        GroupBox1->SetAlign(alClient);
        GroupBox1->SetFont(pixelFont("Tahoma", 11, fsBold));
        GroupBox1->SetCaption("Einkaufsliste");
        Panel1 = new TPanel(GroupBox1->clientWidget());
        Panel1->SetAlign(alTop);
        Panel1->SetHeight(18);
        Panel1->SetBevel(false);
        Panel1->SetFont(pixelFont("Tahoma", 11));
        Panel1->SetCaption("Sie können eine beliebige Anzahl Artikel dazufügen.");
        Memo1 = new TMemo(GroupBox1->clientWidget());
        Memo1->SetAlign(alClient);
        Memo1->SetFont(pixelFont("Tahoma", 11));
        Memo1->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The signal reports position, characters removed and characters added; the removed count
        // isn't needed. It also fires when the program sets the text, not just for typing and
        // pasting.
        QObject::connect(Memo1->editor()->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int, int added) { limitInsertion(position, added); });

        QWidget* bar = Panel2->clientWidget();
        Button1 = makeButton(bar, "Speichern", 16, [this](TObject* s) { Button1Click(s); });
        Button2 = makeButton(bar, "Löschen", 84, [this](TObject* s) { Button2Click(s); });
        Button4 = makeButton(bar, "Drucken", 152, [this](TObject* s) { Button4Click(s); });
        Button3 = makeButton(bar, "Beenden", 221, [this](TObject* s) { Button3Click(s); });

        // Gives the store access to the memo without knowing this class. Both functions capture
        // this window, so the destructor has to unbind them.
        S().windows.ShoppingListWindow_Memo1_Text.bind(
            [this] { return Memo1->Text(); }, [this](const QString& t) { Memo1->SetText(t); });
        created();
    });
    // Adding a recipe's ingredients builds and shows the window when needed.
    S().windows.ShoppingListWindow_AddIngredients = addToShoppingList;
}

TShoppingListWindow::~TShoppingListWindow() {
    S().windows.ShoppingListWindow_Memo1_Text.unbind();
    S().windows.ShoppingListWindow_AddIngredients = nullptr;
    if (::ShoppingListWindow == this)
        ::ShoppingListWindow = nullptr;
}

void TShoppingListWindow::FormCreate(TObject*) {
    PlaceCentred(50);
}

void TShoppingListWindow::limitInsertion(int position, int added) {
    // Pure deletions need no check. The flag stops the removal below, which changes the document
    // itself, from entering this method again.
    if (limiting || added <= 0)
        return;
    const int excess = storedLength(Memo1->Text()) - ShoppingListCapacity;
    if (excess <= 0)
        return;
    // The end of what came in goes again, enough characters to fit.
    QTextCursor inserted(Memo1->editor()->document());
    inserted.setPosition(position);
    inserted.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString text = inserted.selectedText(); // line breaks as U+2029
    int removed = 0, weight = 0;
    // Counts back from the end of the insertion until the excess is covered. With 9,998 characters
    // stored, pasting "ab", a break and "cd" adds 6 and leaves an excess of 4: d, c and the break
    // weigh 1 + 1 + 2, so three characters go and "ab" stays. When the last one taken is a break,
    // the list may end up one short of the capacity.
    while (removed < text.size() && weight < excess) {
        ++removed;
        weight += text[text.size() - removed] == QChar::ParagraphSeparator ? 2 : 1;
    }
    // Narrows the selection to the tail to be removed; text that stood behind the insertion is
    // kept.
    inserted.setPosition(position + added - removed);
    inserted.setPosition(position + added, QTextCursor::KeepAnchor);
    {
        const bool was = limiting;
        limiting = true;
        inserted.removeSelectedText();
        limiting = was;
    }
    // A single typed character just stops; a pasted text is told about, once
    // the editor has finished its change.
    if (added > 1)
        QTimer::singleShot(0, this,
                           [] { MessageDlg(CutNotice, TMsgDlgType::mtInformation, mbOK); });
}

void TShoppingListWindow::Button1Click(TObject*) {
    storeList(Memo1->Text());
}

// Saves the empty list at once, without asking and without waiting for Button1Click.
void TShoppingListWindow::Button2Click(TObject*) {
    Memo1->Clear();
    storeList(QString());
}

void TShoppingListWindow::Button3Click(TObject*) {
    Close();
    store::Copy1();
}

// Prints the memo as it stands, saved or not. The callback captures this window, which must still
// exist when the preview calls it.
void TShoppingListWindow::Button4Click(TObject*) {
    printing::openShoppingListPreview(Memo1->Text(), [this] { Close(); });
}

void openShoppingListWindow() {
    auto& s = S();
    TShoppingListWindow* window = listWindow();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    // The memo isn't set here: the text arrives through the link bound in the constructor, so the
    // window has to be built before the list is read.
    store::einkauflist_lesen();
    window->ShowModal();
}

bool addToShoppingList(const QString& ingredients) {
    TShoppingListWindow* window = listWindow();
    const QString list = store::einkauflist_mit(ingredients);
    // Tested before the memo or the record is touched, so a refusal leaves both unchanged. Exactly
    // 10,000 characters still fit; 10,001 are refused.
    if (storedLength(list) > ShoppingListCapacity) {
        MessageDlg(TooLongNotice, TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    window->Memo1->SetText(list);
    // Saves what the memo gives back instead of the joined text, so that the record matches what
    // the window shows.
    storeList(window->Memo1->Text());
    window->Show();
    return true;
}

} // namespace mainwindow
