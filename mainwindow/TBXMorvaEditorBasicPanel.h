#pragma once
// The document page: one document editor filling the client panel, and on demand a second editor
// on the same text above it (or beside it), with a splitter between the two.
#include "mainwindow/TBXMorvaDragPanel.h"

class QBoxLayout;

class TTBXMorvaEditorBasicPanel : public TTBXMorvaDragPanel {
    Q_OBJECT
public:
    explicit TTBXMorvaEditorBasicPanel(QWidget* Parent = nullptr) : TTBXMorvaEditorBasicPanel(Parent, true) {}
    ~TTBXMorvaEditorBasicPanel() override;

    TMorvaEditorSP* MainEditor() const { return FMainEditor; }
    TMorvaEditorSP* SecondEditor() const { return FSecondEditor; }
    TTBXMorvaSplitter* Splitter() const { return FSplitter; }

    bool IsSplit() override;
    TMorvaEditorSP* GetFocusedEditor() override;
    TFountain* GetFountain() override;
    bool IsModified() override;
    QString GetFullName() override;
    QString GetCaptionText() override;
    TMorvaEditorSP* GetMainEditor() override;
    bool ToggleSplit() override;
    void RequestHTMLColouring() override;
    void ApplyPendingJump() override;
    void LockDraw() override;
    void UnlockDraw() override;
    void SetCaptionFromPath(const QString& Path) override;
    void ApplyEditorProp() override;
    void SetEditorFileNames(const QString& Text) override;
    void SetUntitledNumber(const QString& Number) override;
    void SetPageFindMarks(bool On) override;
    void SetFindString(const std::string& Text) override;
    void SetFountain(TFountain* Fountain) override;
    void SetFileName(const QString& Name) override;
    void SyncPartnerEditor(TMorvaEditorSP* Editor) override;
    void SetExSearchOptions(TMorvaExSearchOptions Options) override;
    void ClearPageState() override;
    void AfterDock() override;
    void AnswerFileChanged(int Choice) override;
    void SetEncodingCode(int Code) override;
    void SetLineEndCode(int Code) override;
    void ShowWhitespaceMarks(int Level, const QColor& MarkColor) override;
    void SetHighlightText(const std::string& Text) override;
    void SetGuideLinesVisible(bool Visible) override;
    bool IsSplitView() override;
    TMorvaEditorSP* GetLastActiveEditor() override;
    void SetExtPrefsFixed(bool Fixed) override;
    void SetFountainFixed(bool Fixed) override;
    // Gives each editor whose set number differs the per-type settings set and its number.
    void ApplyExtPrefsToEditors(int SetNumber, const std::function<void(TMorvaEditorSP*)>& ApplySet);

    // Reloads the main editor's document with its encoding; replaceable for tests.
    std::function<void(TMorvaEditorSP*)> ReloadDocument;

protected:
    // A descendant with its own editor factory passes MakeEditor false and calls CreateContent from
    // its own constructor, where its factory is the one that runs.
    TTBXMorvaEditorBasicPanel(QWidget* Parent, bool MakeEditor);
    void CreateContent();
    // The editor factory: a plain document editor here.
    virtual TMorvaEditorSP* CreateEditor();
    // The editors of the page, main first.
    QList<TMorvaEditorSP*> Editors() const;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Whether the splitter's move shut the split; posts WM_SPLITCOLLAPSED to the page when it did.
    void CheckSplitCollapse();

private:
    void Split();
    void Unsplit();
    void PlaceEditor(TMorvaEditorSP* Editor);

    QWidget* FEditorArea;
    QBoxLayout* FEditorLayout;
    TMorvaEditorSP* FMainEditor = nullptr;
    QPointer<TMorvaEditorSP> FSecondEditor;
    QPointer<TTBXMorvaSplitter> FSplitter;
    QPointer<TMorvaEditorSP> FLastSplitEditor;
    int FDestroyCount = 0;
};

// A second view of a document: To (auto wrap off) shares From's text and undo history and takes its
// settings, colouring, names, encoding, line end, read-only and overwrite-protection state.
void CopyEditorSettings(TMorvaEditorSP* From, TMorvaEditorSP* To);
// The page takes the editor's file name (tab caption, hint, caption strip, both editors of a split)
// and its modified state.
void SyncPanelWithEditor(TTBXMorvaEditorBasicPanel* Page, TMorvaEditorSP* Editor);
