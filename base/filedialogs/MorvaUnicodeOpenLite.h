#pragma once
// The open and save dialogs of the editor: the toolkit's own file dialog (never the desktop's), with
// panel forms named in its parameters embedded to the right of and below its controls, captions
// and visibility for its standard controls, a places bar that can be forced on, and query and
// notification events for its navigation buttons and its file-name box.
#include "base/filedialogs/BaseDialogForm.h"
#include "base/filedialogs/LiteDialog.h"
#include "base/filedialogs/PatternFileDialog.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QGridLayout;
class QLineEdit;

enum TApOpenDlgControl {
    dcFolderCombo = 1 << 0, dcFolderLabel = 1 << 1, dcSelectionCtrl = 1 << 2, dcOkBtn = 1 << 3,
    dcCancelBtn = 1 << 4, dcFileName = 1 << 5, dcFileNameLabel = 1 << 6, dcFileType = 1 << 7,
    dcFileTypeLabel = 1 << 8, dcToolBar = 1 << 9
};
using TApOpenDlgControls = unsigned;
inline constexpr TApOpenDlgControls kAllOpenDlgControls = (1u << 10) - 1;

// Captions of the standard controls; an empty caption leaves the control's own.
struct TApOpenDlgCaptions {
    QString OK, Cancel, Help, ReadOnlyFlag, FileName, FileType, LookIn;
};

struct TApPlacesBarLiteOptions {
    bool Visible = true;
};

// Dialog options the editor uses.
enum TOpenOption { ofAllowMultiSelect = 1, ofEnableSizing = 2, ofFileMustExist = 4, ofHideReadOnly = 8 };
enum TOpenOptionEx { ofExNoPlacesBar = 1 };

class TApCustomOpenLiteDialogW : public TPatternFileDialog, public ILiteDialog, public TFileDialogAccess {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // Go-on starts at 1; any other value left in it cancels the command.
    using TApCtrlQueryEvent = std::function<void(QObject* Sender, int& GoOn)>;
    using TCanCloseEvent = std::function<void(int FilterIndex, bool& CanClose)>;

    explicit TApCustomOpenLiteDialogW(QWidget* Parent = nullptr);
    ~TApCustomOpenLiteDialogW() override;

    QString Title;
    // Entries "text|masks|text|masks..." with masks separated by ";".
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitialDir;
    // The chosen file (the first one of several) and every chosen file.
    QString FileName;
    QStringList Files;
    int Options = ofHideReadOnly | ofEnableSizing;
    int OptionsEx = ofExNoPlacesBar;

    TApOpenDlgCaptions DlgItemsCaptions;
    TApOpenDlgControls VisibleControls() const { return FVisibleControls; }
    void SetVisibleControls(TApOpenDlgControls Value);
    TApPlacesBarLiteOptions PlacesBar;
    int RememberedWidth = 0, RememberedHeight = 0;

    TNotifyEvent OnShow, OnClose, OnSelectionChange, OnTypeChange;
    TApCtrlQueryEvent OnFolderCreating, OnUpLevelNavigating, OnLastFolderNavigating, OnFilenameEntering;
    TNotifyEvent OnUpLevelNavigate, OnLastFolderNavigate, OnFilenameChange;
    TCanCloseEvent OnCanClose;

    bool Execute() override;

    // The folder the dialog shows; empty while it is not shown.
    QString GetCurrentFolder() const override;
    // The file the previews show: the entry the list's cursor moved to last (a click reports it
    // before the name box follows), or the first selected file once a name was typed.
    QString PreviewedFile() const { return FCurrentEntry.isEmpty() ? selectedFiles().value(0) : FCurrentEntry; }
    QLineEdit* GetFileNameBox() const;
    QString GetFileNameText() const;
    void SetFileNameText(const QString& Text) override;
    // Turns the dialog to an existing folder; the typed name stays.
    void NavigateToFolder(const QString& Folder) override;
    bool IsShowing() const override { return isVisible(); }
    void ClearFileName() override { SetFileNameText(QString()); }
    // The left edges of the file-name box and of its label, in dialog coordinates.
    void GetFileNameColumns(int& BoxLeft, int& LabelLeft) const;
    // The filter index of the chosen file type (1-based).
    int CurrentFilterIndex() const;
    // Gives the dialog the entries of Filter and selects entry FilterIndex.
    void ApplyFilter();
    // The masks of filter entry Index (1-based); empty outside the list.
    QStringList FilterMasks(int Index) const;

    QWidget* DialogWindow() const override { return isVisible() ? const_cast<TApCustomOpenLiteDialogW*>(this) : nullptr; }
    TShowCallback ShowCallback() const override { return FShowCallback; }
    void SetShowCallback(TShowCallback Callback) override { FShowCallback = std::move(Callback); }
    void PressButton(int Id) override;
    TApCustDlgParams& CustDlgParams() override { return FParams; }

public slots:
    void accept() override;

protected:
    // Each fires its event when one is set; the queries answer whether the command goes on.
    virtual bool DoFolderCreating() { return RunQuery(OnFolderCreating); }
    virtual bool DoUpLevelNavigating() { return RunQuery(OnUpLevelNavigating); }
    virtual void DoUpLevelNavigate() { Notify(OnUpLevelNavigate); }
    virtual bool DoLastFolderNavigating() { return RunQuery(OnLastFolderNavigating); }
    virtual void DoLastFolderNavigate() { Notify(OnLastFolderNavigate); }
    virtual bool DoFilenameEntering() { return RunQuery(OnFilenameEntering); }
    virtual void DoFilenameChange() { Notify(OnFilenameChange); }
    virtual void PrepareExecute();
    // The dialog's own setup before it runs: open or save.
    virtual void SetupMode() = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    void ApplyCaptions();
    void EmbedPanels();
    void TakeOutPanels();
    bool RunQuery(const TApCtrlQueryEvent& Query);
    void Notify(const TNotifyEvent& Event) {
        if (Event)
            Event(this);
    }
    void HookButton(const char* Name);

    QString FCurrentEntry;
    TApOpenDlgControls FVisibleControls = kAllOpenDlgControls;
    TApCustDlgParams FParams;
    TShowCallback FShowCallback;
    // The dialog's own grid, where the panels go: it stays the same when a dialog too large for its
    // screen moves its contents into a scrolling holder.
    QPointer<QGridLayout> FGrid;
    QPointer<QWidget> FRightPanel, FBottomPanel;
    QSize FPanelsSize;
    QStringList FNameFilters;
    ILiteDialog* FPreviousActive = nullptr;
    bool FHooked = false;
};

class TUnicodeOpenLiteDialog : public TApCustomOpenLiteDialogW {
    Q_OBJECT
public:
    using TApCustomOpenLiteDialogW::TApCustomOpenLiteDialogW;

protected:
    void SetupMode() override;
};

class TApCustomSaveLiteDialogW : public TApCustomOpenLiteDialogW {
    Q_OBJECT
public:
    using TApCustomOpenLiteDialogW::TApCustomOpenLiteDialogW;

protected:
    void SetupMode() override;
};

class TUnicodeSaveLiteDialog : public TApCustomSaveLiteDialogW {
    Q_OBJECT
public:
    using TApCustomSaveLiteDialogW::TApCustomSaveLiteDialogW;
};

// The dialog whose Execute runs, or null; each Execute puts back the one before it.
extern ILiteDialog* ActiveLiteDialog;
