#pragma once
// The grep tool's main window: six tabs choose the job, the upper area holds the boxes and options of
// that job, the lower area the result grid with its toolbar, the preview and the status line. The
// jobs themselves run in TGrepDriver; the window hands it what its controls hold and shows what it
// reports. Arguments come from the command line, from a hand-over on the window's own socket, and
// from files dropped on it.
#include "base/forms/BasicForm.h"
#include "grep/GrepDriver.h"
#include "grep/GrepHistory.h"
#include "grep/GrepWindowSettings.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class THandOverServer;
class TFolderDlg;
class TGrepResultActions;
class TMorvaEditorExGrep;
class TThemeHintWindow;
class TTBXMorvaLabel;
class TMorvaUnicodeStrGridGrep;
class TSpTBXTabToolbar;
struct THandOverFrame;

class TFormSift5 : public TPinlBasicForm {
    Q_OBJECT
public:
    // Arguments: the command line (position 0 the program's path), applied once the window is made.
    explicit TFormSift5(const QStringList& Arguments = {}, QWidget* Parent = nullptr);
    ~TFormSift5() override;

    // ---- Controls (names as the window's controls are known)
    TSpTBXTabToolbar* SpTBXTabSet1 = nullptr;
    QLabel* LBlVersion = nullptr;
    QToolButton* BtnTheme = nullptr;
    QWidget* UpperPanel = nullptr;
    QComboBox *ComboBoxDir = nullptr, *ComboBoxFindStr = nullptr, *ComboBoxFile = nullptr,
              *ComboBoxReplaceStr = nullptr;
    QLabel *LabelDir = nullptr, *LabelFindStr = nullptr, *LabelFile = nullptr, *LabelReplaceStr = nullptr,
           *LabelEncodeFrom = nullptr, *LabelDelete = nullptr, *LabelEncodeTo = nullptr, *LabelTabCount = nullptr;
    QPushButton *TBXButton2 = nullptr, *SpeedButtonRegHelp = nullptr, *SpeedButtonHelp = nullptr;
    QComboBox *ComboBoxEncodeFrom = nullptr, *ComboBoxDelete = nullptr, *ComboBoxEncodeTo = nullptr,
              *ComboBoxCRLFTo = nullptr, *ComboBoxTabCount = nullptr, *ComboBoxKaiso = nullptr;
    QCheckBox* ChkUTF7 = nullptr;
    QGroupBox* TBXMorvaPrefsPanelGrep = nullptr;
    QCheckBox *CheckBoxSub = nullptr, *CheckBoxKaiso = nullptr, *CheckBoxKubetu = nullptr, *CheckBoxWord = nullptr,
              *CheckBoxRegexp = nullptr, *CheckBoxBackup = nullptr;
    QLabel* LabelKaiso = nullptr;
    QRadioButton *RadioTabToSP = nullptr, *RadioSPToTab = nullptr, *RadioLastTrim = nullptr;
    QPushButton *ButtonSearch = nullptr, *ButtonStop = nullptr, *TBXButtonShiborikomi = nullptr,
                *ButtonReplace = nullptr, *ButtonDelete = nullptr, *ButtonHistoryClear = nullptr;
    std::array<QPushButton*, 3> ButtonConvert{}; // modes 3, 4 and 5
    QToolBar* ResultToolbar = nullptr;
    // The result grid's copies of the current row's file name and of its full path.
    QAction* ActionEditCopy2 = nullptr;
    QAction* ActionEditCopyPath = nullptr;
    QComboBox* ComboBoxFileType = nullptr;
    TTBXMorvaLabel* LabelRegexVersion = nullptr;
    QSplitter* ResultSplitter = nullptr;
    TMorvaUnicodeStrGridGrep* MorvaTBXStrGridResult = nullptr;
    TMorvaEditorExGrep* PreviewEditor = nullptr;
    TFolderDlg* FolderDlg1 = nullptr;
    QLabel* LabelMsg = nullptr;
    QMenu* ThemeMenu = nullptr;

    TGrepDriver& Driver() { return *FDriver; }
    TGrepHistories& Histories() { return FHistories; }
    TGrepResultActions& ResultActions() { return *FResultActions; }
    bool GrepOnly() const { return FGrepOnly; }
    // The shown tab: the mode of the next run.
    int ActiveMode() const;
    void SetActiveMode(int Mode);
    // The socket the window takes hand-overs on; empty when it could not listen.
    QString HandOverPath() const;
    THandOverServer* HandOverServer() const { return FServer.get(); }

    // ---- Operations
    void SetGrepArguments(const QStringList& List, const QString& BaseFolder = QString());
    // A hand-over message: 1 for the grep tool's dwData (the arguments are taken), 0 for any other.
    int WMCopyData(unsigned DwData, const QString& Text, const QString& SenderFolder = QString());
    // Dropped paths, the last one deciding.
    void DropFiles(const QStringList& Paths);
    void ApplyWindowDefaults();
    // Lays the upper area out for a mode and updates the button state.
    void SpTBXTabSet1ActiveTabChange(int Mode);
    void UpdateButtonState();
    // Starts another grep window on the folder, the mask and the preview's selected text.
    void SpTBXItemNewGrepClick();
    // The arguments a new instance is started with.
    QStringList NewGrepArguments() const;
    // Picks a theme as the "▽" menu does.
    void ChooseTheme(const QString& Name);

    // The boxes of a change run: the error box and the confirmation (true on OK); a test answers them.
    std::function<void(const QString& Text)> ShowError;
    std::function<bool(const QString& Text)> ConfirmOkCancel;

protected:
    void FormCreated() override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreateControls();
    void CreateUpperControls();
    void CreateLowerControls();
    void ConnectControls();
    void FillLists();
    void ConnectDriver();
    void StartHandOverServer();
    void FormShow();
    void LayoutUpper();
    void ApplyTheme(const QString& Name);
    void ColourPreviewBar();
    void BuildThemeMenu();
    void SetRunning(bool Running, const QString& Caption);
    // Runs a job of the driver; what arrived during it (a close, arguments) is dealt with once it has
    // unwound.
    void RunGuarded(const std::function<void()>& Job);
    void AfterRun();
    bool Busy() const;
    TGrepConditions ReadConditions() const;
    void FocusFirstEmptyBox();
    void MarkFirstFocus();
    void ShowArguments(QComboBox* Box, const QString& Text, bool AddToList);
    // Closing is always allowed; a run is told to stop.
    bool FormCloseQuery();
    void FormClose();
    void ConnectResultActions();
    // The hint of a control under the mouse, in the window's themed hint.
    bool ShowThemeHint(QObject* Watched, QEvent* Event);

    std::unique_ptr<TGrepConditions> FConditions;
    TGrepHost FHost;
    TGrepHistories FHistories;
    std::unique_ptr<TGrepDriver> FDriver;
    std::unique_ptr<THandOverServer> FServer;
    std::unique_ptr<TGrepResultActions> FResultActions;
    TThemeHintWindow* FHint = nullptr;
    QStringList FArguments;
    bool FGrepOnly = false;
    bool FShownOnce = false;
    int FRunDepth = 0;
    bool FCloseAfterRun = false;
    bool FClosed = false;
    QPointer<QWidget> FFirstFocus;
    // Arguments that arrived during a run, applied once it has stopped.
    struct TPendingArguments {
        QStringList List;
        QString BaseFolder;
        bool HandOver = false; // the window defaults are applied again afterwards
    };
    std::optional<TPendingArguments> FPending;
    std::optional<QStringList> FPendingDrop;
    // The grid's place kept around each file of a run.
    int FKeptRow = 0, FKeptTopRow = 0, FKeptLeft = 0;
};
