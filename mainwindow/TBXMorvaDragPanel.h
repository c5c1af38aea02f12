#pragma once
// The page: the panel that sits in a tab of a tab set (or alone in a floating window) and holds one
// document, compare view or preview. It has a client panel for its content, a caption strip above it
// and a 2-pixel frame of four indicator labels that shows whether it is the active page. The page
// interface below is what the windows use to talk to any kind of page; this class answers it with
// the defaults and the kinds of page fill in what concerns them.
#include "editor/MorvaEditorSP.h"
#include "encoding/SearchOptions.h"
#include "platform/MessageNumbers.h"
#include "base/controls/Splitters.h"
#include "base/controls/ToolCaptions.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QPointer>

#include <array>
#include <functional>
#include <string>

class QLabel;
class TFountain;

// The caption strip of a page: a line 14 pixels high, hand cursor, the caption 4 pixels in with an
// ellipsis at the end, the theme's frame unless the theme is "Default". Below the line it keeps a band
// as high as the page's frame line, which runs there, so that the frame covers none of the caption.
class TTBXMorvaDragCaption : public TSpTBXMorvaToolCaption {
    Q_OBJECT
public:
    static constexpr int kHeight = 14;
    static constexpr int kFrameBand = 2;
    explicit TTBXMorvaDragCaption(QWidget* Parent = nullptr);
    // The line, 14 pixels or its font's line where that is taller so that no letter is cut, and the band.
    static int StripHeight(const QFontMetrics& Metrics);
    // Where the caption is written: the strip above its band.
    QRect LineRect() const { return rect().adjusted(0, 0, 0, -kFrameBand); }

    std::function<void()> OnDblClick, OnMouseDown;

protected:
    void DrawCaption(QPainter& Canvas) override;
    void paintEvent(QPaintEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
};

// A jump waiting for the page to be shown: the caret goes to Line and Column of Editor.
struct TPendingJump {
    bool Armed = false;
    int Line = -1, Column = 0;
    QPointer<TMorvaEditorSP> Editor;
};

class TTBXMorvaDragPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TTBXMorvaDragPanel(QWidget* Parent = nullptr);
    ~TTBXMorvaDragPanel() override;

    // The page's identity in the tab sets: 10000 and more in the first set, above 20000 in the second.
    int Tag = 0;

    // ---- page fields
    QString FDocumentPath;
    QString FFileName;
    QString FStoredName;     // the name the page is matched by
    QString FUntitledNumber; // the number shown after the untitled name
    std::string FFindString;
    TMorvaExSearchOptions FExSearchOptions;
    TPendingJump FPendingJump;
    int FFountainIndex = -1;
    std::array<QPointer<TMorvaEditorSP>, 2> FWaitingEditors; // asked whether to reload
    bool FEditorPropApplied = false;
    bool FDestroying = false;
    bool FReused = false;        // chosen to receive a file being opened
    bool FPendingSearch = false; // opened at a search hit
    bool FLoadReadOnly = false;  // the file being loaded is to be read-only and overwrite-protected
    bool FModified = false;
    int FEncodingCode = 0;
    int FLineEndCode = 1;

    // ---- events the windows attach
    std::function<void(TTBXMorvaDragPanel*)> OnCaptionDblClick, OnSplitCollapse, OnColouringRequest, OnPageDestroy;
    // Tells the tab of the page its new caption, hint and modified mark.
    std::function<void(TTBXMorvaDragPanel*)> OnTabChange;

    // ---- the page interface
    virtual TTBXMorvaSplitter* CreateSplitter();
    virtual QString GetDisplayName();
    virtual bool IsSplit();
    virtual TMorvaEditorSP* GetFocusedEditor();
    virtual TFountain* GetFountain();
    virtual bool IsModified();
    virtual QString GetFullName();
    virtual QString GetCaptionText();
    virtual TMorvaEditorSP* GetMainEditor();
    virtual bool ToggleSplit();
    virtual void RequestHTMLColouring();
    virtual void ApplyPendingJump();
    virtual void LockDraw();
    virtual void UnlockDraw();
    virtual void RefreshView();
    virtual void SetCaptionFromPath(const QString& Path);
    virtual void ApplyEditorProp();
    virtual void SetEditorFileNames(const QString& Text);
    virtual void SetUntitledNumber(const QString& Number);
    virtual void SetPageFindMarks(bool On);
    virtual void SetFindString(const std::string& Text);
    virtual void SetFountain(TFountain* Fountain);
    virtual void SetFileName(const QString& Name);
    virtual void SyncPartnerEditor(TMorvaEditorSP* Editor);
    virtual void SetExSearchOptions(TMorvaExSearchOptions Options);
    virtual void ClearPageState();
    virtual void ApplyWorryCheck();
    virtual void SetIndicator(bool Active);
    // The colours of the four edge labels while the page is active (lit) and while it is not.
    void SetIndicatorColors(const QColor& Lit, const QColor& Unlit);
    virtual void AfterDock();
    virtual void AnswerFileChanged(int Choice);
    virtual void SetEncodingCode(int Code);
    virtual void SetLineEndCode(int Code);
    virtual void CaptionMouseDown();
    virtual void ShowWhitespaceMarks(int Level, const QColor& MarkColor);
    // The marks of one character class (TCharClassKind) shown in the class's colour, or hidden.
    virtual void ShowCharClassMarks(int Kind, bool Visible);
    virtual void SetHighlightText(const std::string& Text);
    virtual void SetGuideLinesVisible(bool Visible);
    virtual void RefreshContent();
    // The caption strip with the document's path over the page, as FShowFullPath says.
    virtual void ShowPathCaption(bool Visible);
    // Takes the state of another page of the same kind (the twin in the other tab set).
    virtual void AssignFromPage(TTBXMorvaDragPanel* Page);
    virtual bool CheckFileChanged();
    virtual bool IsSplitView();
    virtual bool MatchesName(const QString& Name);
    virtual TMorvaEditorSP* GetLastActiveEditor();
    virtual TMorvaEditorSP* GetCurrentEditor();
    virtual void SetCaptionVisible(bool Visible);
    virtual void SetExtPrefsFixed(bool Fixed);
    virtual void SetFountainFixed(bool Fixed);
    // Whether the page's editors scroll together (a compare page's two panes).
    virtual void DetachScrollSync();
    virtual void AttachScrollSync();
    virtual void UpdateCaptionStrip(const QString& Caption);
    virtual TMorvaEditorSP* FindEditorByName(const QString& Name);

    // ---- other operations
    void SetDocumentPath(const QString& Path);
    void SetCaptionText(const QString& Text);
    QString Hint() const { return FHint; }
    void SetHint(const QString& Text);
    QWidget* GetClientPanel() const { return FClientPanel; }
    void SetModifiedState(bool Modified);
    QString GetPageFileName();
    TTBXMorvaDragCaption* CaptionStrip() const { return FCaptionStrip; }
    // The editor that the page's keyboard focus belongs to, focused in the page's window.
    void FocusPageEditor();

    // The file time and size that the change check compares with; replaceable for tests.
    struct TFileStamp {
        bool Exists = false;
        QDateTime Time;
        qint64 Size = -1;
    };
    static std::function<TFileStamp(const QString& Path)> ReadFileStamp;

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // Places the four indicator labels along the page's edges.
    void PlaceIndicators();

    QWidget* FClientPanel;
    TTBXMorvaDragCaption* FCaptionStrip;
    QString FCaption;
    QString FHint;
    std::array<QLabel*, 4> FIndicators{}; // top (under the caption strip), bottom, left, right
    bool FIndicatorActive = false;
    QColor FIndicatorLit, FIndicatorUnlit; // invalid: the palette's highlight and window colours
};

// The page that holds a widget, walking up from it; null when it lies on none.
TTBXMorvaDragPanel* PageOfWidget(const QWidget* Widget);
// The text with each "&" doubled, so that a caption shows it as it is.
QString DoubleAmpersands(const QString& Text);
