#pragma once
// The fixed-phrase settings dialog (ten editors, one a tab, saved to the registry) and the insertion
// palette (five previews a tab and an insert button under each).
#include "base/forms/OwnedForm.h"

#include <QWidget>
#include <QPointer>

#include <array>
#include <memory>

class QTabBar;
class QTabWidget;
class QToolButton;
class TEditor;
class TMorvaEditorExProp;
class TMorvaEditorBase;
class TMorvaEditorsGeneralUse;
class TSpTBXMorvaButton;

// The editor property object the phrase editors are set up from: the main editor properties in the
// dialog colours, left margin 0, no line-number bar, no image bar, no word wrap, both scroll bars and
// no ruler.
std::unique_ptr<TMorvaEditorExProp> MakePhraseEditorProp();

class TFormSQL : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormSQL(TPinlBasicForm* Owner);
    ~TFormSQL() override;

    QTabWidget* TabControl1;
    std::array<TMorvaEditorsGeneralUse*, 10> Editors{}; // Editor1 to Editor10
    TSpTBXMorvaButton* ButtonSave;                      // "保存"
    TSpTBXMorvaButton* ButtonCancel;                    // "キャンセル"
    QToolButton* HelpItem;
    std::unique_ptr<TMorvaEditorExProp> EditorProp;

    // Clears the editors and fills them from the phrase store, then sets them up.
    void FillEditors();
    // Writes the editors to the registry, reloads the store, refills the editors and closes.
    void Save();
    void ShowHelp();
    // The editor of the active tab.
    TMorvaEditorsGeneralUse* ActiveEditor() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // The vertical scroll bar only while the text has more rows than the editor shows.
    static void FollowRows(TEditor* Editor);
};

class TFormTeikeiIns : public QWidget {
    Q_OBJECT
public:
    // Owner: the editor window the phrases go to; Editor: its active editor (may be none), whose
    // caret gives the default place.
    TFormTeikeiIns(QWidget* Owner, TMorvaEditorBase* Editor);
    ~TFormTeikeiIns() override;

    QTabBar* TabSet;
    std::array<TMorvaEditorsGeneralUse*, 5> Previews{}; // Editor1 to Editor5
    std::array<TSpTBXMorvaButton*, 5> Buttons{};        // BtnTeikei1 to BtnTeikei5, tags 1 to 5
    TSpTBXMorvaButton* ButtonClose;                     // "閉じる"
    QPointer<QWidget> FOwner;
    QPoint FDefaultPosition;

    // The phrases of a tab in the previews: tab 0 phrases 1 to 5, tab 1 phrases 6 to 10.
    void ShowTab(int Tab);
    // Sends the phrase of the button's tag on the current tab to the owner window.
    void InsertPhrase(int Tag);

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

// The commands: the settings dialog (modeless) and the palette for the window's active editor.
void ShowFixedPhraseSettings(TPinlBasicForm* Owner);
TFormTeikeiIns* ShowPhrasePalette(QWidget* Owner, TMorvaEditorBase* Editor);
