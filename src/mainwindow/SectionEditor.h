#pragma once
// The section editor, and the window both list editors share: the category
// editor is the same window over the category list. Each adds,
// changes and deletes the names of its list file; a changed name is carried
// into every recipe book after the automatic backup.

#include "platform/widgets/Controls.h"
#include "store/ListFiles.h"

#include <functional>
#include <optional>

namespace mainwindow {

using namespace platform;

// What tells the two list editors apart.
struct ListEditorTraits {
    const char* formName;
    const char* listFile;      // "Rubriken.rub", "kategorien.kat"
    int konv;                  // conversion mode of a rename: 1 sections, 2 categories
    int helpContext;           // 550, 500
    const char* caption;       // given by the openers
    const char* designCaption; // before the first opening
    bool focusOnNew;           // "Neu" puts the focus into Edit1
    bool readBeforeClosing;    // the save reads the list, then closes (else the other way)
    bool readAgainAfterDelete; // a confirmed deletion reads the list once more

    store::rubriken store::SharedState::*record;                    // r_daten, k_daten
    platform::TypedFile<store::rubriken> store::SharedState::*file; // r_dat, k_dat
    platform::ShortString<60> store::rubriken::*nameField;          // rubrik, kategorie
    QString store::SharedState::*newName;                           // konvert_R, konvert_K
    store::ListLink store::WindowLinks::*list;                      // the list the store fills

    void (*append)(); // Rubriken_speichern, Kategorien_speichern
    void (*read)();   // Rubriken_lesen, Kategorien_lesen
    // Empties the other windows' lists before a rewritten list is read.
    void (*emptyOtherLists)(store::WindowLinks& windows);
    // Fills the rest of the record "Speichern >>" appends; may be null.
    void (*fillRecord)(store::SharedState& s);
};

class TListEditor : public TForm {
    Q_OBJECT
public:
    explicit TListEditor(const ListEditorTraits& traits);
    ~TListEditor() override;

    TEdit* Edit1;       // the name being added or changed
    TListBox* ListBox1; // the names of the list file
    TButton* Button1;   // "Speichern >>"
    TButton* Button6;   // "Neu"
    TButton* Button2;   // "Ändern"
    TButton* Button3;   // "Löschen"
    TButton* Button4;   // "Beenden"
    TButton* Button5;   // "Hilfe"

    // 1 new mode ("Neu"), 0 change mode ("Ändern", a confirmed "Löschen").
    int speichern = 0;

    // The automatic backup a rename runs before anything changes; it runs
    // with option.Backup at 1.
    std::function<void()> automaticBackup;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void ListBox1Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);

    // Rewrites the list file from the list box, then has the other windows'
    // lists read again.
    void list_speichern();

    // What every opener does: no change under way, the controls idle and
    // the list sorted.
    void startIdle();

    const ListEditorTraits& traits() const { return kind; }

private:
    // Until "Speichern >>" the list file keeps the name "Ändern" took; a
    // change left unsaved puts it back into the list box.
    void giveBackTaken();
    // Refuses, with a notice, a name no recipe field could hold.
    bool acceptName(const QString& name);
    void runAutomaticBackup();
    int exactIndex(const QString& name) const;

    const ListEditorTraits& kind;
    std::optional<QString> taken; // the name "Ändern" took, while its change is open
};

class TSectionEditor : public TListEditor {
    Q_OBJECT
public:
    TSectionEditor();
    ~TSectionEditor() override;
};

// The section list editor's traits.
const ListEditorTraits& sectionEditorTraits();

// The main menu's "Rubriken erfassen/ändern" (modeless), and the entry
// window's "Neue Rubriken hinzufügen/ändern" (modal, in new mode).
void openSectionEditor(bool modalFromEntryWindow);

namespace sectioneditor {
void list_speichern();
} // namespace sectioneditor

} // namespace mainwindow

extern mainwindow::TSectionEditor* SectionEditor;
