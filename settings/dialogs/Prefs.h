#pragma once
// The preferences dialog "エディタ設定": the settings of the editor on tabbed pages with a live preview
// editor, the input check, and the apply that stores the settings, reads them back and tells every
// window. The program creates its descendant TQuPrefsForm.
#include "base/forms/OwnedForm.h"

#include <QColor>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TMorvaEditorSP;
class TPrefsColorButton;
class TPrefsFilterGrid;
class TPrefsNumberField;
class TSpTBXMorvaButton;

class TPagesDlg : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TPagesDlg(TPinlBasicForm* Owner);
    ~TPagesDlg() override;

    // ---- Frame
    QTabWidget* PageControl1;  // the pages
    QTabWidget* PageControl2;  // the sub-pages of "エディタ設定"
    QGroupBox* PanelPreview;   // "設定プレビュー"
    TMorvaEditorSP* EditorEx1; // the working copy of the editor settings
    QLabel* PanelErrorMsg;
    TSpTBXMorvaButton* BtnDefault;
    TSpTBXMorvaButton* OKBtn;
    TSpTBXMorvaButton* CancelBtn;
    TSpTBXMorvaButton* SetPrefsBtn;
    QColorDialog* ColorDialog1;
    // The custom colours when the dialog opened: a close stores them only when they changed.
    QList<QRgb> FCustomColorsAtStart;
    // False until LoadControls has filled every control.
    bool Loaded = false;
    // FKeywordDirIchi when the controls were filled.
    int KeywordDirAtLoad = 0;
    // What Caret.TabIndent gets on save.
    bool PendingTabIndent = false;

    // The page of a caption ("エディタ設定", " 画 面 ", ...), and the sub-page of the editor page.
    QWidget* Page(const QString& Caption) const;
    QWidget* EditorSubPage(const QString& Caption) const;

    // ---- " 画 面 "
    QGroupBox* GroupTaskbar;       // "タスクバー・画面設定"
    QCheckBox* CheckNeoSDI;        // "各画面をタスクバーに表示"
    QCheckBox* CheckTabEditor;     // "ファイル毎に画面を作成しない"
    QCheckBox* CheckTabButton;     // "親画面の切替をボタン"
    QGroupBox* GroupClientControl; // "最大最小化設定"
    QCheckBox* CheckClientControlAll;    // "すべての画面をリサイズ"
    QCheckBox* CheckClientControlAllMin; // "最小化時を含む"
    QCheckBox* CheckClientControlAllReturn; // "最小化からの復帰時を含む"
    QGroupBox* GroupShade;         // "ウインドウシェード"
    QCheckBox* CheckShade;         // "有効"
    QCheckBox* CheckShadeOnly;     // "アクティブ画面のみ"
    QCheckBox* CheckShadeBtn;      // "タイトルバーにボタン"
    TPrefsNumberField* EditIchiTate;
    TPrefsNumberField* EditIchiYoko;
    TPrefsNumberField* EditSizeTate;
    TPrefsNumberField* EditSizeYoko;
    QCheckBox* CheckFixIchi;       // "位置固定"
    QCheckBox* CheckFixSize;       // "サイズ固定"
    QComboBox* ComboWindowState;   // "指定なし", "常に最小で起動", "常に最大で起動"
    TSpTBXMorvaButton* BtnCurrentSize; // "現在のサイズ取得"
    QGroupBox* GroupCaption;       // "タイトルバーのファイル名"
    std::vector<QRadioButton*> RadioCaption;
    QCheckBox* CheckDefaultShortName; // "ファイル名が長い時に短縮"
    QGroupBox* GroupExitAll;       // "全て閉じた時"
    QComboBox* ComboExitAll;
    QGroupBox* GroupExit;          // "終了時の処理"
    QComboBox* ComboExitStyle;     // "終了処理"
    QComboBox* ComboExitButton;    // "デフォルトボタン"
    QGroupBox* GroupOtherScreen;   // "その他の画面設定"
    QCheckBox* CheckShowMainToolbar; // "メインツールバー表示"
    QGroupBox* GroupTaskbar7;      // "Windows 7タスクバー機能"
    QCheckBox* CheckTaskbarWindows; // "サムネイル表示"
    QCheckBox* CheckOverlayIcon;   // "オーバーレイアイコン"
    // ---- "他機能1"
    TPrefsColorButton* ColorDiffMark;  // "特殊文字"
    TPrefsColorButton* ColorDiffDel;   // "左側のみ存在"
    TPrefsColorButton* ColorDiffMod;   // "左右相違"
    TPrefsColorButton* ColorDiffAdd;   // "右側のみ存在"
    QCheckBox* CheckDiffMax;           // "常に最大化"
    std::vector<QRadioButton*> RadioDosFolder; // "アクティブなファイルの存在するフォルダ", "カレントフォルダ", "固定"
    QLineEdit* EditDosFolder;
    TSpTBXMorvaButton* BtnDosFolder;
    QLineEdit* EditXdoc2txt;           // "xdoc2txtの位置"
    TSpTBXMorvaButton* BtnXdoc2txt;
    std::vector<QRadioButton*> RadioWatch;     // "時々する", "しない"
    std::vector<QRadioButton*> RadioShareMode; // "なにもしない", "他のアプリからの上書きを禁止する"
    QCheckBox* CheckSpritJoge;         // "画面を左右に分割する"
    QCheckBox* CheckClipboardHook;     // "クリップボードの監視"
    QCheckBox* CheckKidoExplorer;      // "起動時にドライブを確認"
    QCheckBox* CheckViewSource;        // "IEのソース表示に使用する"
    // ---- "他機能2"
    std::vector<QRadioButton*> RadioTemplateDir; // the three folder locations of each kind
    std::vector<QRadioButton*> RadioKeywordDir;
    std::vector<QRadioButton*> RadioMacroDir;
    QCheckBox* CheckClearHistoryOnExit; // "終了時にすべての履歴をクリア"
    QGroupBox* GroupTabs;          // "画面切替タブ"
    TPrefsColorButton* ColorTabFont;
    TPrefsColorButton* ColorTabBack;
    TPrefsNumberField* EditTabByte; // "バイト以上は短縮表示"
    QCheckBox* CheckTabTop;        // "タブを上部に表示"
    std::vector<QRadioButton*> RadioHandBackup; // "ファイル名に日付付加", "日付サブディレクトリ作成"
    TSpTBXMorvaButton* BtnClearFind;
    TSpTBXMorvaButton* BtnClearReplace;
    TSpTBXMorvaButton* BtnClearFiles;
    TSpTBXMorvaButton* BtnClearFolders;
    // ---- "ダイアログ"
    QCheckBox* CheckPreView;        // "ダイアログでプレビュー"
    TPrefsNumberField* EditPreFontSize; // "フォントサイズ"
    TPrefsNumberField* EditPreSize; // "読込サイズ(Byte)"
    TPrefsFilterGrid* GridOpenFilters; // "開くダイアログ"
    TPrefsFilterGrid* GridSaveFilters; // "保存ダイアログ"
    QCheckBox* CheckDefaultDirectory;  // "初期フォルダの固定"
    QLineEdit* EditDefaultDirectory;
    TSpTBXMorvaButton* BtnDefaultDirectory;
    // ---- "HTML"
    QGroupBox* GroupHtmlToolbar;    // "HTMLツールバー"
    std::vector<QRadioButton*> RadioShowHtmlMenu;
    QLineEdit* EditIEPath;          // "Internet Explorer"
    QLineEdit* EditNNPath;          // "Netscape Navigator"

    // ---- "エディタ設定" (the controls that others depend on or that are checked)
    QComboBox* ComboFontName;
    QComboBox* ComboFontSize;
    TPrefsColorButton* ColorFont;        // "文字色1" › "文字色"
    TPrefsColorButton* ColorBack;        // "文字色1" › "背景色"
    QCheckBox* CheckAllParts;            // "すべての部品"
    QCheckBox* CheckSplZenkaku;          // "全角スペース" (4)
    QCheckBox* CheckSplHankaku;          // "半角スペース" (2)
    QCheckBox* CheckSplTab;              // "TAB" (1)
    TPrefsColorButton* ColorHitFont;     // "検索文字列表示" › "文字色"
    TPrefsColorButton* ColorHitBack;
    QRadioButton* RadioWrapNone;         // "無し"
    QRadioButton* RadioWrapWindow;       // "画面右端"
    QRadioButton* RadioWrapBytes;        // "指定"
    TPrefsNumberField* EditWrapBytes;
    QGroupBox* GroupKinsoku;             // "行折り返し禁則処理"
    QLineEdit* EditFollowStr;            // "ぶら下げ文字列"
    QCheckBox* CheckAutoIndent;          // "自動インデント"
    QCheckBox* CheckPrevSpaceIndent;     // "遡ってインデントを探す"
    QCheckBox* CheckCopyIndent;          // "前行のインデントを複写"
    QCheckBox* CheckSmartIndent;         // "C言語系インデント"
    QCheckBox* CheckSoftTab;             // "タブ入力時スペース変換"
    QCheckBox* CheckSelMove;             // "ドラッグ＆ドロップ編集"
    QComboBox* ComboUndoMax;             // "やり直しの回数"
    TPrefsNumberField* EditTabWidth;     // "タブの幅"
    QCheckBox* CheckSumFixed;            // "サム幅の固定"
    QCheckBox* CheckHScrollMax;          // "文字列以降は横スクロールしない"
    QCheckBox* CheckBoolExt;             // "デフォルト拡張子を有効"
    QLineEdit* EditExtension;
    QCheckBox* CheckBackup;              // "バックアップの作成"
    QCheckBox* CheckBackupExtBak;        // "拡張子を変えない"
    QCheckBox* CheckBackupDate;          // "ファイル名に日付時刻を追加"
    QLineEdit* EditBackupDir;
    TSpTBXMorvaButton* BtnBackupDir;
    QCheckBox* CheckRecycle;             // "ゴミ箱に入れる"
    QLineEdit* EditFirstName;            // "新規ファイル" › "ファイル名"
    TPrefsNumberField* EditMaxReadSize;  // "MB以上は警告"
    TPrefsNumberField* EditStandardLine; // "基準線" › "位置"
    TPrefsColorButton* ColorStandardLine;
    QCheckBox* CheckGrepUseTool;         // "MorvaSiftを使用する"
    QCheckBox* CheckGrepDup;             // "重複行を除いて表示する"
    QCheckBox* CheckGrepClose;           // "画面を都度閉じる"
    QComboBox* ComboGridFont;            // "グリッド"
    QComboBox* ComboPreviewFont;         // "プレビュー"
    QComboBox* ComboRegExpRange;         // "行数"
    TPrefsColorButton* ColorEditorBorder; // "アクティブエディタ"

    // ---- Virtual operations
    virtual int GetExitButtonIndex();
    virtual int GetExitStyleIndex();
    virtual bool ShowsPreview();
    virtual void SaveControls();
    virtual void UpdateShadeControls();
    virtual void LoadControls();
    virtual void LoadExitControls();
    virtual void SaveExitButton();
    virtual void SaveExitStyle();
    virtual void ResetToDefaults();
    virtual void AfterApply();

    // True when the input may be applied; the first fault is shown, then the notices.
    bool ValidateInput();
    // The size typed into "サイズ" and not yet taken: 0 when none was typed, -1 when the text is no
    // size of the range.
    int TypedFontSize() const;
    static constexpr int kMinFontSize = 1, kMaxFontSize = 500;
    // True when every step of the apply succeeded.
    bool ApplySettings();
    // "設定", "適用", "デフォルトに戻す".
    void OKBtnClick();
    void SetPrefsBtnClick();
    void BtnDefaultClick();
    // Empties a history at once after asking: 0 find words, 1 replace words, 2 files, 3 folders.
    void ClearHistoryClick(int Which);

    // Opens the colour dialog for the button; true when a colour was chosen.
    std::function<bool(TPrefsColorButton* Button)> ChooseColor;
    // The folder and program pickers; an empty answer is a cancel. A program picker preselects Start
    // when it names a file, else starts in Folder; Filter is "caption|patterns".
    std::function<QString(const QString& Title, const QString& Start)> ChooseFolder;
    std::function<QString(const QString& Start, const QString& Filter, const QString& Folder)> ChooseProgram;
    // Asked before the tabbed-window box is switched on: true to go on.
    bool ConfirmTabEditor();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

    // A step of SaveControls that can fail on its own; a failure is noted and the next step runs.
    void SaveStep(const std::function<void()>& Step);
    // The text of the fault shown for a failed SaveControls, else empty.
    QStringList FSaveFailures;
    // A group box with a vertical layout on a page layout.
    static QGroupBox* AddGroup(QVBoxLayout* Layout, const QString& Caption);
    // One page per caption, named after it; the page of a name.
    static void AddPages(QTabWidget* Tabs, std::initializer_list<const char*> Captions);
    static QWidget* NamedPage(const QTabWidget* Tabs, const QString& Caption);

    struct TBinding {
        std::function<void()> Load, Save;
    };
    // Settings and preview bindings, and those written to the property object after it took the preview.
    std::vector<TBinding> FBindings, FDirectBindings;
    void Bind(std::function<void()> Load, std::function<void()> Save) { FBindings.push_back({std::move(Load), std::move(Save)}); }
    void BindDirect(std::function<void()> Load, std::function<void()> Save) {
        FDirectBindings.push_back({std::move(Load), std::move(Save)});
    }
    void BindCheck(QCheckBox* Box, bool& Value);
    void BindCheckPath(QCheckBox* Box, const QString& Path, bool Live);
    void BindColor(TPrefsColorButton* Button, int& Value);
    void BindColorPath(TPrefsColorButton* Button, const QString& Path, bool Live);
    void BindNumber(TPrefsNumberField* Field, int& Value);
    void BindNumberPath(TPrefsNumberField* Field, const QString& Path, bool Live);
    void BindIndex(QComboBox* Box, int& Value);
    void BindNamedCheck(QCheckBox* Box, bool& Value, const char* Name);
    void BindText(QLineEdit* Edit, std::string& Value);
    // Radio buttons whose ids are the stored values; any other stored value checks the first.
    void BindRadios(const std::vector<QRadioButton*>& Buttons, const std::vector<int>& Values, int& Value);
    // Writes the value into the preview now and on save.
    void PreviewPath(const QString& Path, const QVariant& Value);

    TPrefsColorButton* NewColorButton(QWidget* Parent);
    // The left and right columns of "他機能2": the last item of each is the stretch.
    QVBoxLayout* OtherPage2Main = nullptr;
    QVBoxLayout* OtherPage2Side = nullptr;

private:
    // "文字色" and "背景色" with their buttons on one row of a group.
    std::pair<TPrefsColorButton*, TPrefsColorButton*> AddColorPair(QGroupBox* Group, int Row);

    void BuildPages();
    void BuildButtons();
    void BuildScreenPage(QWidget* Page);
    void BuildScreenPlacement(QVBoxLayout* Column);
    void BuildOtherPage1(QWidget* Page);
    void BuildOtherPage2(QWidget* Page);
    void BuildDialogPage(QWidget* Page);
    void BuildHtmlPage(QWidget* Page);
    // A path field with its "..." button on a row of a group; the button runs Choose.
    std::pair<QLineEdit*, TSpTBXMorvaButton*> AddPathRow(QGroupBox* Group, int Row, std::function<QString(const QString&)> Choose);
    // The steps of SaveControls that act beyond storing values.
    void SaveViewSourceEditor();
    void SaveDataFolders();
    void SaveClipboardHook();
    void BuildEditorPage(QWidget* Page);
    void BuildDisplayPage(QWidget* Page);
    void BuildColorPage1(QWidget* Page);
    void BuildColorPage2(QWidget* Page);
    void BuildWrapPage(QWidget* Page);
    void BuildActionPage1(QWidget* Page);
    void BuildActionPage2(QWidget* Page);
    void BuildFilePage(QWidget* Page);
    void BuildSearchPage(QWidget* Page);
    void LoadPreview();
    void FillFontSizes();
    QString PreviewFace() const;
    bool FFontSizeTyped = false; // a size was typed into "サイズ" since it was last filled or chosen
    // The wrap choice from the preview and the settings.
    void LoadWrapChoice();
    void WrapChoiceClicked();
    void WrapBytesExit();
    void StandardLineExit();
    // Shows the pages the control is on and gives it the focus.
    void FocusControl(QWidget* Control);
    // The focus went from a field to "設定" or "適用".
    bool FocusLeavesForApply() const;
    void SaveWrapMode();
    void UpdateEditorDependencies();
    void UpdateScreenDependencies();
    void TabEditorClicked();
    void WindowStateChosen();
    void TakeCurrentSize();
    void AutoIndentClicked();
    void SumFixedClicked();
    void GrepToolClicked();
    void SubPageChanged();
    void ApplyFrameButtonsEnabled(bool Enabled);
    void Message0x8001();

    // FShiteiByte and FStandardLinePosition as filled; the leave checks put them back.
    int FLoadedWrapBytes = 100;
    bool FSoftTabClicked = false;
    bool FLoadedHScrollMax = true;
};

// "設定の変更に失敗しました。" and the other texts of the apply.
inline constexpr const char* kPrefsChangeFailed = "設定の変更に失敗しました。";
inline constexpr const char* kRegistryWriteFailed = "レジストリの書込に失敗しました。";
// The filter of the program pickers (programs have no extension here) and the folder they start in.
inline constexpr const char* kPrefsProgramFilter = "実行ファイル|*";
inline constexpr const char* kPrefsProgramsFolder = "/usr/bin";
inline constexpr const char* kRegistryReadFailed = "レジストリの読込に失敗しました。";
