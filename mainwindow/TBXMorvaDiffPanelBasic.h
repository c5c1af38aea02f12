#pragma once
// The compare view: a page that shows two texts line against line, side by side or one above the
// other. The first source goes to the left pane, which is read-only; the second to the right pane,
// which stays editable. Lines only on one side face filler rows on the other; the three kinds of
// difference take their own colours and counts, a strip at the right edge shows where they lie, and
// both panes scroll together.
#include "tools/DiffUnit.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "platform/MessageNumbers.h"

#include <QPointer>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;

// The options of a page, carried to its twin on the other tab bar.
struct TMorvaDiffCondition {
    bool IgnoreBlank = false;
    bool IgnoreCase = false;
    bool RecompareOnSave = false;
};

// The counts of a page.
struct TMorvaDiffResult {
    int LeftOnly = 0;
    int Changed = 0;
    int RightOnly = 0;
};

class TTBXMorvaDiffBasicPanel : public TTBXMorvaDragPanel {
    Q_OBJECT
public:
    explicit TTBXMorvaDiffBasicPanel(QWidget* Parent = nullptr) : TTBXMorvaDiffBasicPanel(Parent, true) {}
    ~TTBXMorvaDiffBasicPanel() override;

    TMorvaEditorSPQuDiff* LeftPane() const { return FLeftPane; }
    TMorvaEditorSPQuDiff* RightPane() const { return FRightPane; }

    // Colours of the rows only on the right, only on the left and changed; the equal rows take the
    // panes' background.
    QColor colorAdd, colorDel, colorMod;
    // The compare result was put on screen (Compare), the documents were compared (CompareEditors,
    // with the two source editors), the page closes with both panes (unless it was filled from files).
    std::function<void(TTBXMorvaDiffBasicPanel*)> OnResultShown;
    std::function<void(TTBXMorvaDiffBasicPanel*, TMorvaEditorSP* LeftSource, TMorvaEditorSP* RightSource)> OnCompared;
    std::function<void(TTBXMorvaDiffBasicPanel*, TMorvaEditorSP* Left, TMorvaEditorSP* Right)> OnDiffClose;
    // The tab colour index (-1 for none) and lock of each source, left then right, handed back when a
    // pane's document gets a tab again.
    std::array<int, 2> FSourceTabColorIndexes{-1, -1};
    std::array<bool, 2> FSourceTabLocks{false, false};

    // ---- comparing
    void CompareEditors(TTBXMorvaDragPanel* LeftPage, TTBXMorvaDragPanel* RightPage);
    // False when a file could not be read: the page then keeps what it showed.
    bool CompareFiles(const QString& LeftPath, const QString& RightPath);
    void Compare(bool ResetModified);
    void Recompare(bool AfterSave);
    bool FromFiles() const { return FFromFiles; }

    // ---- layout
    bool IsSideBySide() const;
    void SetSideBySide();
    void SetTopBottom();

    // ---- the twin page and the counts
    // Another compare page's texts, rows, colours, options and counts. The panes show the other
    // page's documents themselves: an edit on either page is an edit of the one text.
    void AssignFromPage(TTBXMorvaDragPanel* Page) override;
    TMorvaDiffCondition GetDiffCondition() const;
    void SetDiffCondition(const TMorvaDiffCondition& Condition);
    TMorvaDiffResult GetDiffResult() const;
    void SetDiffResult(const TMorvaDiffResult& Result);
    void SetCounts(int LeftOnly, int Changed, int RightOnly);
    // Colours and options from the settings, and a new comparison with them.
    void ApplyDiffSettings();

    // ---- page operations
    QString GetDisplayName() override;
    bool IsSplit() override { return true; }
    TMorvaEditorSP* GetFocusedEditor() override;
    TFountain* GetFountain() override;
    bool IsModified() override;
    QString GetFullName() override;
    TMorvaEditorSP* GetMainEditor() override;
    TMorvaEditorSP* GetPartnerEditor(TMorvaEditorSP* Editor);
    void ApplyPendingJump() override;
    void LockDraw() override;
    void UnlockDraw() override;
    void RefreshView() override;
    void ShowPathCaption(bool Visible) override;
    void SetCaptionFromPath(const QString& Path) override;
    void ApplyEditorProp() override;
    void SetEditorFileNames(const QString& Text) override;
    void SetPageFindMarks(bool On) override;
    void SetFindString(const std::string& Text) override;
    void SetExSearchOptions(TMorvaExSearchOptions Options) override;
    void ShowWhitespaceMarks(int Level, const QColor& MarkColor) override;
    void ShowCharClassMarks(int Kind, bool Visible) override;
    void SetHighlightText(const std::string& Text) override;
    void SetGuideLinesVisible(bool Visible) override;
    void SetFountain(TFountain* Fountain) override;
    void SetFileName(const QString& Name) override;
    void SyncPartnerEditor(TMorvaEditorSP* Editor) override;
    void AfterDock() override;
    bool CheckFileChanged() override;
    void AnswerFileChanged(int Choice) override;
    bool MatchesName(const QString& Name) override;
    TMorvaEditorSP* GetLastActiveEditor() override;
    void SetCaptionVisible(bool Visible) override;
    TMorvaEditorSP* FindEditorByName(const QString& Name) override;
    // With Closing false: the pane events go and, unless filled from files, the closing event fires.
    void NotifyClose(bool Closing);
    // The panes scroll together, or no longer; detaching records whether each pane's text ends with a
    // line break.
    void AttachScrollSync() override;
    void DetachScrollSync() override;

    // ---- the parts, for the window and for tests
    QCheckBox* IgnoreCaseBox() const { return FIgnoreCase; }
    QCheckBox* IgnoreBlankBox() const { return FIgnoreBlank; }
    QCheckBox* RecompareOnSaveBox() const { return FRecompareOnSave; }
    std::array<QLabel*, 3> CountLabels() const { return {FLeftOnlyLabel, FChangedLabel, FRightOnlyLabel}; }
    QWidget* MapWindow() const { return FMapWindow; }
    // The overview strip's picture, as last drawn.
    const QImage& MapImage() const { return FMapImage; }
    // A press on the strip at height Y of StripHeight pixels moves the right pane there.
    void MapClicked(int Y, int StripHeight);

protected:
    TTBXMorvaDiffBasicPanel(QWidget* Parent, bool MakePanes);
    // Makes the panes with the factory below; a descendant with its own factory calls it itself.
    void CreatePanes();
    virtual TMorvaEditorSPQuDiff* CreatePane(QWidget* Parent);
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildExtraParts();
    void BuildRows();
    void SyncScroll(TMorvaEditorSPQuDiff* Moved);
    void DrawMap();
    void DrawViewMarker();
    void RefreshCaptions();
    void LayOut(bool Focus);
    void ApplyRowColors();
    void SetSourceFromEditor(TMorvaEditorSPQuDiff* Pane, TMorvaEditorSP* Source, std::vector<std::string>& Lines);
    void SetPaneEvents(bool On);

    QWidget* FPaneArea = nullptr;
    QBoxLayout* FPaneLayout = nullptr;
    QWidget* FLeftHolder = nullptr;
    QWidget* FRightHolder = nullptr;
    TTBXMorvaSplitter* FSplitter = nullptr;
    TTBXMorvaDragCaption* FRightCaption = nullptr;
    TMorvaEditorSPQuDiff* FLeftPane = nullptr;
    TMorvaEditorSPQuDiff* FRightPane = nullptr;
    QWidget* FMapWindow = nullptr;
    QLabel* FMapTopLabel = nullptr;
    QLabel* FViewMarker = nullptr;
    QLabel* FMapStrip = nullptr;
    QImage FMapImage;
    QCheckBox* FIgnoreCase = nullptr;
    QCheckBox* FIgnoreBlank = nullptr;
    QCheckBox* FRecompareOnSave = nullptr;
    QPushButton* FRecompareButton = nullptr;
    QLabel* FLeftOnlyLabel = nullptr;
    QLabel* FChangedLabel = nullptr;
    QLabel* FRightOnlyLabel = nullptr;
    TMorvaDiff* FDiff = nullptr;
    std::vector<std::string> FLeftLines, FRightLines;
    bool FBusy = true;
    bool FSyncing = false;
    bool FFromFiles = false;
    bool FEventsHooked = false;
    QPointer<TMorvaEditorSPQuDiff> FLastFocused;
    std::array<QPointer<TMorvaEditorSPQuDiff>, 2> FChangedPanes;
};

// The compare page the main window makes: its panes take drops and drag their text out.
class TTBXMorvaDiffPanel : public TTBXMorvaDiffBasicPanel {
    Q_OBJECT
public:
    explicit TTBXMorvaDiffPanel(QWidget* Parent = nullptr);

protected:
    TMorvaEditorSPQuDiff* CreatePane(QWidget* Parent) override;
};

// The name a compare page shows for a pane's document.
QString GetDiffDocumentName(const TMorvaEditorSP* Pane);
