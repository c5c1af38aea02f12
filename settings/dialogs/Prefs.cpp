/*
 * Runs the preferences dialog: builds its tab pages, fills the controls from the settings, checks
 * the input and writes it back. Controls are tied to their settings by pairs of load and save
 * functions, which LoadControls and SaveControls walk through. Editor properties go by way of the
 * preview editor, which is loaded first, changed by the controls and assigned to the main editor
 * properties on saving. An apply validates, saves, writes the store, reloads the settings and then
 * broadcasts the change. Loading waits for a message posted when the dialog is shown.
 */
#include "settings/dialogs/Prefs.h"

#include "base/dialogs/ColorDialogRuns.h"
#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "settings/CustomColors.h"
#include "settings/DialogHooks.h"
#include "base/dialogs/DialogRows.h"
#include "settings/DocumentMemory.h"
#include "settings/FileAgeWatcher.h"
#include "base/controls/FlatButtons.h"
#include "base/windows/FormBroadcast.h"
#include "platform/FolderPaths.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "platform/MessageNumbers.h"
#include "base/controls/UpDown.h"
#include "editor/MorvaEditorSP.h"
#include "base/filedialogs/MorvaUnicodeFolderDlg.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "platform/PostedMessage.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "platform/ScreenCursors.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/UserDataFolders.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString PrefsText(const char* Text) { return QString::fromUtf8(Text); }

// The settings layer of the main window; the dialog needs one.
TQuilletSettingsParts& PrefsHost() {
    TQuilletSettingsParts* Host = MainSettingsForm();
    if (!Host)
        throw std::runtime_error("no settings layer");
    return *Host;
}

// The restart notice and the background notice of the input check.
QString PrefsNotice(bool Restart, bool Background) {
    QString Notice;
    if (Restart)
        Notice = PrefsText("タスクバーの設定・フォームの設定・画面切替タブの位置、新規ファイル名は、") +
                 QStringLiteral("Quillet") + PrefsText("の次回起動時より有効になります。");
    if (Background) {
        if (!Notice.isEmpty())
            Notice += QStringLiteral("\r\n\r\n");
        Notice += PrefsText("テキストエディタの背景色が変更されました。") + QStringLiteral("\r\n") +
                  PrefsText("強調表示の設定によって文字が見えにくくなることがありますので、必要に応じて、強調表示の設定を変更してください。") +
                  QStringLiteral("\r\n") + PrefsText("(例)背景色が黒で、強調表示色が黒など") + QStringLiteral("\r\n");
    }
    return Notice;
}

// True when the Shift-JIS form of the extension holds a character that no file name may hold.
bool PrefsExtensionRefused(const QString& Extension) {
    // Works on Shift-JIS bytes, where the second byte of a character can equal a forbidden one: 表
    // is 0x95 0x5C, and 0x5C alone is the backslash. Skipping the pair keeps such extensions
    // allowed.
    const std::string Bytes = InputToSJIS(Extension);
    for (std::size_t Index = 0; Index < Bytes.size(); ++Index) {
        const auto Byte = static_cast<unsigned char>(Bytes[Index]);
        if (cp932::IsLeadByte(Byte) && Index + 1 < Bytes.size()) {
            ++Index; // a trail byte may be any value
            continue;
        }
        if ((Byte >= 1 && Byte <= 26) || Byte == 0xA4 || std::string_view("\\/:;*?<>|\"").find(char(Byte)) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

TPagesDlg::TPagesDlg(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, false) {
    setObjectName(QStringLiteral("PagesDlg"));
    setWindowTitle(PrefsText("エディタ設定"));
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    LoadCustomColors(ColorDialog1);
    // Taken right after loading, so that closeEvent can tell whether the user changed the custom
    // colours.
    FCustomColorsAtStart = CurrentCustomColors();
    // The three choosers are stored functions, called through the members; a cancelled folder or
    // program choice returns an empty string.
    ChooseColor = [this](TPrefsColorButton* Button) {
        SetDialogOwnerWindow(ColorDialog1, this);
        return ExecuteColorDialog(ColorDialog1, ColorDialog1, this, Button);
    };
    ChooseFolder = [this](const QString& Title, const QString& Start) {
        TMorvaUnicodeFolderDialog Dialog(this);
        Dialog.Title = Title;
        Dialog.ParentForm = this;
        if (QFileInfo(Start).isDir())
            Dialog.SetInitialDir(Start);
        return Dialog.Execute() ? Dialog.Directory : QString();
    };
    ChooseProgram = [this](const QString& Start, const QString& Filter, const QString& Folder) {
        // Linux programs have no extension: the dialog takes executable files only.
        TUnicodeOpenLiteDialog Dialog(this);
        Dialog.Title = PrefsText("ブラウザの選択");
        Dialog.Filter = Filter;
        Dialog.Options |= ofFileMustExist;
        // The name may be a full path or relative to the folder shown, so both readings are tried;
        // one executable hit is enough to close the dialog.
        Dialog.OnCanClose = [&Dialog](int, bool& CanClose) {
            CanClose = QFileInfo(Dialog.GetFileNameText()).isExecutable() ||
                       QFileInfo(PathAgainstFolder(Dialog.GetCurrentFolder(), Dialog.GetFileNameText())).isExecutable();
        };
        if (!Start.trimmed().isEmpty() && QFileInfo(Start).isFile())
            Dialog.FileName = Start;
        else
            Dialog.InitialDir = Folder;
        return Dialog.Execute() ? Dialog.FileName : QString();
    };
    BuildPages();
    BuildButtons();
    // showEvent posts this message; the handler must be in place before the first show, or the
    // controls stay unloaded.
    TMessageHandlers::Of(this).SetGuarded(WM_AFTERSHOW, [this](TMessage&) { Message0x8001(); });
}

TPagesDlg::~TPagesDlg() = default;

QGroupBox* TPagesDlg::AddGroup(QVBoxLayout* Layout, const QString& Caption) {
    auto* Group = new QGroupBox(Caption);
    new QVBoxLayout(Group);
    Layout->addWidget(Group);
    return Group;
}

// The caption doubles as the object name that NamedPage searches, so changing a caption here means
// changing it at each lookup, spaces included.
void TPagesDlg::AddPages(QTabWidget* Tabs, std::initializer_list<const char*> Captions) {
    for (const char* Caption : Captions) {
        auto* Page = new QWidget;
        Page->setObjectName(PrefsText(Caption));
        Tabs->addTab(Page, PrefsText(Caption));
    }
}

QWidget* TPagesDlg::NamedPage(const QTabWidget* Tabs, const QString& Caption) {
    for (int Index = 0; Index < Tabs->count(); ++Index)
        if (Tabs->widget(Index)->objectName() == Caption)
            return Tabs->widget(Index);
    return nullptr;
}

QWidget* TPagesDlg::Page(const QString& Caption) const { return NamedPage(PageControl1, Caption); }

QWidget* TPagesDlg::EditorSubPage(const QString& Caption) const { return NamedPage(PageControl2, Caption); }

TPrefsColorButton* TPagesDlg::NewColorButton(QWidget* Parent) {
    auto* Button = new TPrefsColorButton(Parent);
    connect(Button, &QPushButton::clicked, this, [this, Button] {
        if (ChooseColor)
            ChooseColor(Button);
    });
    return Button;
}

// The order matters: the editor page needs its layout before the preview group is added, and both
// tab widgets must exist before their signals are connected. PanelErrorMsg is only created here;
// BuildButtons puts it in the bottom row.
void TPagesDlg::BuildPages() {
    auto* Layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Layout->addWidget(PageControl1, 1);
    AddPages(PageControl1, {"エディタ設定", " 画 面 ", "他機能1", "他機能2", "ダイアログ", "HTML"});
    BuildEditorPage(Page(PrefsText("エディタ設定")));
    BuildScreenPage(Page(PrefsText(" 画 面 ")));
    BuildOtherPage1(Page(PrefsText("他機能1")));
    BuildOtherPage2(Page(PrefsText("他機能2")));
    BuildDialogPage(Page(PrefsText("ダイアログ")));
    BuildHtmlPage(Page(PrefsText("HTML")));
    QWidget* EditorPage = Page(PrefsText("エディタ設定"));
    PanelPreview = new QGroupBox(PrefsText("設定プレビュー"), EditorPage);
    PanelPreview->setObjectName(QStringLiteral("PanelPreview"));
    auto* PreviewLayout = new QVBoxLayout(PanelPreview);
    EditorEx1 = new TMorvaEditorSP(PanelPreview);
    EditorEx1->setObjectName(QStringLiteral("EditorEx1"));
    EditorEx1->setMinimumSize(300, 110);
    PreviewLayout->addWidget(EditorEx1);
    EditorPage->layout()->addWidget(PanelPreview);
    PanelErrorMsg = new QLabel(this);
    PanelErrorMsg->setObjectName(QStringLiteral("PanelErrorMsg"));
    PanelErrorMsg->setAlignment(Qt::AlignCenter);
    PanelErrorMsg->setStyleSheet(QStringLiteral("color: #c00000;"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { SubPageChanged(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { SubPageChanged(); });
}

void TPagesDlg::BuildButtons() {
    BtnDefault = NewButton(this, PrefsText("デフォルトに戻す"));
    OKBtn = NewButton(this, PrefsText("設定"));
    CancelBtn = NewButton(this, PrefsText("キャンセル"));
    SetPrefsBtn = NewButton(this, PrefsText("適用"));
    // The status line sits between the reset button and the others, at the bottom of the dialog.
    auto* Row = new QHBoxLayout;
    Row->addWidget(BtnDefault);
    Row->addWidget(PanelErrorMsg, 1);
    for (QWidget* Button : {static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn), static_cast<QWidget*>(SetPrefsBtn)})
        Row->addWidget(Button);
    static_cast<QVBoxLayout*>(layout())->addLayout(Row);
    ApplyFrameButtonsEnabled(true);
}

// The four handlers are attached only while no apply or reset runs.
void TPagesDlg::ApplyFrameButtonsEnabled(bool Enabled) {
    // Disconnecting first also keeps a second enabling from attaching the handlers twice, which
    // would run one click as two applies. The buttons are not greyed; these handlers are merely
    // detached from them.
    for (QPushButton* Button : {static_cast<QPushButton*>(BtnDefault), static_cast<QPushButton*>(OKBtn),
                                static_cast<QPushButton*>(CancelBtn), static_cast<QPushButton*>(SetPrefsBtn)})
        Button->disconnect(this);
    if (!Enabled)
        return;
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(SetPrefsBtn, &QPushButton::clicked, this, [this] { SetPrefsBtnClick(); });
}

// ---- Bindings ---------------------------------------------------------------------------------------

void TPagesDlg::BindCheck(QCheckBox* Box, bool& Value) {
    // Both functions hold a reference to the setting, not its value, so the variable must live as
    // long as the bindings. The other Bind functions that take a variable work the same way.
    Bind([Box, &Value] { Box->setChecked(Value); }, [Box, &Value] { Value = Box->isChecked(); });
}

void TPagesDlg::BindNamedCheck(QCheckBox* Box, bool& Value, const char* Name) {
    Bind(
        [Box, &Value, Name] {
            // The item is read from the store again, so the box shows what is stored now rather
            // than what was read earlier; without a settings form the value in memory is shown.
            if (TQuilletSettingsParts* Host = MainSettingsForm()) {
                Host->RegisterSettings();
                ReadNamedPrefItem(*Host->RegManager1, Name);
            }
            Box->setChecked(Value);
        },
        [this, Box, &Value, Name] {
            Value = Box->isChecked();
            SaveStep([Name] {
                TQuilletSettingsParts& Host = PrefsHost();
                Host.RegisterSettings();
                WriteNamedPrefItem(*Host.RegManager1, Name);
            });
        });
}

void TPagesDlg::BindColor(TPrefsColorButton* Button, int& Value) {
    Bind([Button, &Value] { Button->SetColorNumber(Value); }, [Button, &Value] { Value = Button->ColorNumber(); });
}

void TPagesDlg::BindNumber(TPrefsNumberField* Field, int& Value) {
    Bind([Field, &Value] { Field->SetPosition(Value); }, [Field, &Value] { Value = Field->Position(); });
}

void TPagesDlg::BindIndex(QComboBox* Box, int& Value) {
    // A value outside the list selects nothing, and saving then leaves the variable alone: 7 in a
    // box of three entries stays 7 until the user picks one.
    Bind([Box, &Value] { Box->setCurrentIndex(Value >= 0 && Value < Box->count() ? Value : -1); },
         [Box, &Value] {
             if (Box->currentIndex() >= 0)
                 Value = Box->currentIndex();
         });
}

void TPagesDlg::BindText(QLineEdit* Edit, std::string& Value) {
    Bind([Edit, &Value] { Edit->setText(cp932::ToUnicode(Value)); },
         [Edit, &Value] { Value = InputToSJIS(Edit->text()); });
}

void TPagesDlg::BindRadios(const std::vector<QRadioButton*>& Buttons, const std::vector<int>& Values, int& Value) {
    // The buttons of one value are a group of their own, even beside another value's in one frame.
    auto* Group = new QButtonGroup(this);
    for (QRadioButton* Button : Buttons)
        Group->addButton(Button);
    Bind(
        [Buttons, Values, &Value] {
            // Buttons and Values run in parallel and must not be empty. With the values 0, 2, 3 a
            // setting of 2 checks the second button; an unlisted 5 falls back to the first, and
            // saving then stores 0.
            std::size_t Chosen = 0;
            for (std::size_t Index = 0; Index < Values.size(); ++Index)
                if (Values[Index] == Value)
                    Chosen = Index;
            Buttons[Chosen]->setChecked(true);
        },
        [Buttons, Values, &Value] {
            for (std::size_t Index = 0; Index < Buttons.size(); ++Index)
                if (Buttons[Index]->isChecked())
                    Value = Values[Index];
        });
}

// Properties are addressed by text paths such as Caret.TabIndent and written to the preview
// editor, not to the settings; SaveControls carries them over later.
void TPagesDlg::PreviewPath(const QString& Path, const QVariant& Value) { WritePropertyPath(EditorEx1, Path, Value); }

void TPagesDlg::BindCheckPath(QCheckBox* Box, const QString& Path, bool Live) {
    // With Live the preview follows each change at once; otherwise the property is written only on
    // saving. Loading reads from the preview editor, so LoadPreview has to come first.
    if (Live)
        connect(Box, &QCheckBox::toggled, this, [this, Path](bool On) { PreviewPath(Path, On); });
    Bind([this, Box, Path] { Box->setChecked(ReadPropertyPath(EditorEx1, Path).toBool()); },
         [this, Box, Path] { PreviewPath(Path, Box->isChecked()); });
}

void TPagesDlg::BindColorPath(TPrefsColorButton* Button, const QString& Path, bool Live) {
    if (Live)
        Button->OnColorChange = [this, Button, Path] { PreviewPath(Path, Button->Color()); };
    Bind([this, Button, Path] { Button->SetColor(ReadPropertyPath(EditorEx1, Path).value<QColor>()); },
         [this, Button, Path] { PreviewPath(Path, Button->Color()); });
}

void TPagesDlg::BindNumberPath(TPrefsNumberField* Field, const QString& Path, bool Live) {
    if (Live)
        Field->OnChange = [this, Field, Path] {
            // While the user types, text that gives no number or a negative one is passed over,
            // and the preview keeps its last value.
            int Value = 0;
            if (Field->TextValue(Value) && Value >= 0)
                PreviewPath(Path, Field->Position());
        };
    Bind([this, Field, Path] { Field->SetPosition(ReadPropertyPath(EditorEx1, Path).toInt()); },
         [this, Field, Path] { PreviewPath(Path, Field->Position()); });
}

// ---- Virtual operations -----------------------------------------------------------------------------

int TPagesDlg::GetExitButtonIndex() {
    // SaveExitButton is the reverse: settings 3 and 2 are entries 1 and 2, and anything else is
    // entry 0, which is saved as 0.
    switch (Prefs.FExitStyleDefault) {
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 0;
    }
}

int TPagesDlg::GetExitStyleIndex() { return Prefs.FExitStyle == 2 ? 1 : 0; }

bool TPagesDlg::ShowsPreview() {
    if (PageControl1->currentWidget() != Page(PrefsText("エディタ設定")))
        return false;
    const QString Sub = PageControl2->currentWidget()->objectName();
    return Sub != PrefsText("読込保存") && Sub != PrefsText("動作1") && Sub != PrefsText("検索置換");
}

void TPagesDlg::UpdateShadeControls() {
    // isHidden asks whether the box itself was hidden; isVisible would also be false while another
    // tab is in front and would then disable the second box.
    CheckShadeOnly->setEnabled(!CheckShade->isHidden() && CheckShade->isChecked());
}

void TPagesDlg::LoadExitControls() { ComboExitAll->setCurrentIndex(GetExitStyleIndex()); }

void TPagesDlg::SaveExitButton() {
    const int Index = ComboExitButton->currentIndex();
    Prefs.FExitStyleDefault = Index == 1 ? 3 : Index == 2 ? 2 : 0;
}

void TPagesDlg::SaveExitStyle() { Prefs.FExitStyle = ComboExitAll->currentIndex() == 1 ? 2 : 0; }

// Empty hook for a derived dialog; it runs after an apply or a reset, before the windows are told.
void TPagesDlg::AfterApply() {}

void TPagesDlg::LoadControls() {
    KeywordDirAtLoad = Prefs.FKeywordDirIchi;
    // The preview comes first because the path bindings read their values from it. The enabling of
    // ComboExitButton comes after the bindings because it looks at a control they fill.
    LoadPreview();
    for (const TBinding& Binding : FBindings)
        Binding.Load();
    for (const TBinding& Binding : FDirectBindings)
        Binding.Load();
    LoadWrapChoice();
    LoadExitControls();
    ComboExitButton->setEnabled(ComboExitStyle->currentIndex() == 1);
    UpdateScreenDependencies();
    UpdateEditorDependencies();
}

// Keeps one failing step from stopping the rest: the exception text is collected, and
// ApplySettings looks afterwards whether the list is empty.
void TPagesDlg::SaveStep(const std::function<void()>& Step) {
    try {
        Step();
    } catch (const std::exception& Error) {
        FSaveFailures << QString::fromLocal8Bit(Error.what());
    } catch (...) {
        FSaveFailures << QStringLiteral("?");
    }
}

void TPagesDlg::SaveControls() {
    Prefs.UserDefFlgEx = true;
    SaveStep([this] { SaveViewSourceEditor(); });
    // Kept before the bindings overwrite the setting, so that the colours are applied again only
    // when it really changed.
    const bool ComponentColors = Prefs.FDialogComponentColor;
    for (const TBinding& Binding : FBindings)
        SaveStep(Binding.Save);
    SaveStep([] { UpdateFileAgeWatcher(); });
    SaveStep([this] { SaveDataFolders(); });
    SaveStep([] { ShareDialogSettings(); });
    if (Prefs.FDialogComponentColor != ComponentColors)
        SaveStep([this] { ApplyColors(); });
    SaveStep([this] { SaveClipboardHook(); });
    // By now the path bindings have written the controls into the preview editor. With the pending
    // tab indent added, one Assign carries it over to the main editor properties; assigning before
    // the bindings ran would store the old values.
    SaveStep([this] {
        PreviewPath(QStringLiteral("Caret.TabIndent"), PendingTabIndent);
        PrefsHost().UserProp->Assign(EditorEx1);
    });
    SaveStep([this] { SaveWrapMode(); });
    // Saved after Assign, which could otherwise replace what these bindings write.
    for (const TBinding& Binding : FDirectBindings)
        SaveStep(Binding.Save);
    SaveStep([this] { SaveExitStyle(); });
    SaveStep([this] { SaveExitButton(); });
}

void TPagesDlg::ResetToDefaults() { ResetPreferencesToDefaults([] { LoadUserFountains(); }); }

// ---- Input check and apply --------------------------------------------------------------------------

bool TPagesDlg::ValidateInput() {
    // Stops at the first fault, which is shown in one message, and writes no setting. The checks
    // with messages of their own come before the general range check, so their wording wins.
    QString Fault;
    const auto InRange = [](const TPrefsNumberField* Field, int Low, int High, int& Value) {
        return Field->TextValue(Value) && Value >= Low && Value <= High;
    };
    int Value = 0;
    for (const TPrefsNumberField* Field : {EditIchiTate, EditIchiYoko}) {
        if (!Fault.isEmpty())
            break;
        if (!Field->TextValue(Value))
            Fault = PrefsText("ウインドウ位置の設定が不正です。");
        else if (!InRange(Field, Field->UpDown->Min(), Field->UpDown->Max(), Value))
            Fault = PrefsText("ウインドウが、画面からはみ出します。");
    }
    // The least size is 100 above the field's lower limit: with a limit of 0, 99 is refused and
    // 100 accepted. Text that is no number gets a different message.
    for (const TPrefsNumberField* Field : {EditSizeTate, EditSizeYoko}) {
        if (!Fault.isEmpty())
            break;
        if (!Field->TextValue(Value))
            Fault = PrefsText("ウインドウサイズの設定が不正です。");
        else if (!InRange(Field, Field->UpDown->Min() + 100, Field->UpDown->Max(), Value))
            Fault = PrefsText("ウインドウサイズが小さすぎるか、画面サイズを超えています。");
    }
    if (Fault.isEmpty() && !EditPreSize->TextValue(Value))
        Fault = PrefsText("読み込みサイズが不正です。");
    if (Fault.isEmpty() && PrefsExtensionRefused(EditExtension->text()))
        Fault = PrefsText("'\\/:､;*?<>|'は拡張子に使用できません。");
    if (Fault.isEmpty() && CheckBackup->isChecked()) {
        // An empty folder passes the existence test, and with backups switched off a folder that
        // no longer exists is no obstacle.
        const QString Folder = EditBackupDir->text().trimmed();
        if (!Folder.isEmpty() && !QFileInfo(Folder).isDir())
            Fault = PrefsText("バックアップフォルダの設定") + QStringLiteral("\r\n") + Folder + PrefsText("フォルダが存在しません。");
        else if (CheckBackupExtBak->isChecked() && Folder.isEmpty() && !CheckBackupDate->isChecked() && !CheckRecycle->isChecked())
            Fault = PrefsText("バックアップファイルと保存ファイルが同一になる設定になっています。") + QStringLiteral("\r\n") +
                    PrefsText("バックアップの設定を変更してください。");
    }
    // No value outside its field's range reaches the settings.
    QWidget* FaultControl = nullptr;
    // Covers the remaining number fields in one go, including ones added later, since they are
    // found by type. The four window fields are left out because they were checked above with
    // their own messages.
    for (TPrefsNumberField* Field : findChildren<TPrefsNumberField*>()) {
        if (!Fault.isEmpty())
            break;
        if (Field == EditIchiTate || Field == EditIchiYoko || Field == EditSizeTate || Field == EditSizeYoko)
            continue;
        const int Low = Field->UpDown->Min(), High = Field->UpDown->Max();
        if (InRange(Field, Low, High, Value))
            continue;
        FaultControl = Field->Edit;
        // These two texts name fixed limits, while the test uses the limits of the up-down
        // controls, so a changed limit needs a changed text too.
        if (Field == EditWrapBytes)
            Fault = PrefsText("行折り返しは、20～2000バイトまでで設定してください。");
        else if (Field == EditStandardLine)
            Fault = PrefsText("基準線は、20～1000バイトまでで設定してください。");
        else
            Fault = PrefsText("「%1」は、%2～%3で設定してください。").arg(Field->Caption).arg(Low).arg(High);
    }
    if (Fault.isEmpty() && TypedFontSize() < 0) {
        FaultControl = ComboFontSize;
        Fault = PrefsText("「サイズ」は、%1～%2で設定してください。").arg(kMinFontSize).arg(kMaxFontSize);
    }
    if (!Fault.isEmpty()) {
        ShowErrorAbort(this, Fault);
        if (FaultControl)
            FocusControl(FaultControl);
        return false;
    }
    // Must be compared before saving, as Prefs still holds the old values here. The notice only
    // informs; the input counts as accepted either way.
    const bool Restart = CheckTabEditor->isChecked() != Prefs.FTabEditor || CheckNeoSDI->isChecked() != Prefs.FNeoSDI ||
                         CheckTabTop->isChecked() != Prefs.FTabTopMoto ||
                         EditFirstName->text() != cp932::ToUnicode(NewDocumentName);
    const TQuilletSettingsParts* Host = MainSettingsForm();
    const bool Background = Host && ColorBack->Color() != Host->UserProp->Color();
    const QString Notice = PrefsNotice(Restart, Background);
    if (!Notice.isEmpty())
        ShowInformation(this, QString(), QString(), Notice);
    return true;
}

int TPagesDlg::TypedFontSize() const {
    // Three results are possible: 0 when no size was typed, -1 when the typed text is no number or
    // out of range, else the size.
    if (!FFontSizeTyped)
        return 0;
    bool Number = false;
    const int Size = ComboFontSize->currentText().trimmed().toInt(&Number);
    return Number && Size >= kMinFontSize && Size <= kMaxFontSize ? Size : -1;
}

void TPagesDlg::FocusControl(QWidget* Control) {
    // Both tab widgets are searched, so a control on an editor sub-page brings the outer page and
    // the sub-page to the front; a field on a hidden page could not take the focus at once.
    for (QTabWidget* Tabs : {PageControl1, PageControl2})
        for (int Index = 0; Index < Tabs->count(); ++Index)
            if (Tabs->widget(Index)->isAncestorOf(Control))
                Tabs->setCurrentIndex(Index);
    Control->setFocus(Qt::OtherFocusReason);
}

bool TPagesDlg::FocusLeavesForApply() const {
    const QWidget* Next = QApplication::focusWidget();
    return Next == OKBtn || Next == SetPrefsBtn;
}

// Refused input returns before a setting is changed. After that the stages run in a fixed order,
// and a failed one is reported but does not stop the next, so one apply can show several messages
// and still reload and broadcast.
bool TPagesDlg::ApplySettings() {
    PanelErrorMsg->clear();
    if (!ValidateInput())
        return false;
    bool Succeeded = true;
    {
        TWaitCursor Wait;
        ApplyFrameButtonsEnabled(false);
        FSaveFailures.clear();
        SaveControls();
        if (!FSaveFailures.isEmpty()) {
            Succeeded = false;
            ShowErrorAbort(this, PrefsText(kPrefsChangeFailed));
        }
        try {
            PrefsHost().SaveSettings();
        } catch (...) {
            Succeeded = false;
            ShowErrorAbort(this, PrefsText(kRegistryWriteFailed));
        }
        try {
            // The history in memory is freed first; its file is removed only when both settings
            // that use it are off. A failure here does not change the result.
            FreeCaretHistory();
            if (!Prefs.FSaveRowCol && !Prefs.FSaveShiori)
                QFile::remove(GetCaretHistoryPath());
        } catch (...) {
        }
        try {
            // Runs even after a failed save or write, so the settings in memory are read again in
            // either case.
            ReloadSettings(true);
        } catch (...) {
            Succeeded = false;
            ShowErrorAbort(this, PrefsText(kRegistryReadFailed));
        }
        try {
            AfterApply();
            BroadcastToAllForms(WM_PREFSCHANGED);
        } catch (...) {
        }
        ApplyFrameButtonsEnabled(true);
    }
    return Succeeded;
}

void TPagesDlg::OKBtnClick() {
    // A failed step keeps the dialog open with what the user entered.
    if (ApplySettings())
        close();
}

void TPagesDlg::SetPrefsBtnClick() { ApplySettings(); }

void TPagesDlg::BtnDefaultClick() {
    if (ShowConfirmOKCancel(this, QString(), PrefsText("設定を、デフォルトに戻します。") + QStringLiteral("\r\n") +
                                                 PrefsText("処理を継続しますか?")) != mrOk)
        return;
    {
        TWaitCursor Wait;
        ApplyFrameButtonsEnabled(false);
        try {
            ResetToDefaults();
            AfterApply();
            BroadcastToAllForms(WM_PREFSCHANGED);
        } catch (...) {
        }
        ApplyFrameButtonsEnabled(true);
    }
    // Nothing here loads the controls again, so they may still show the old values; closing keeps
    // a later apply from writing those back.
    close();
}

// Which must be 0 to 3, as it indexes Names unchecked; 3 takes the default branch below.
void TPagesDlg::ClearHistoryClick(int Which) {
    static const char* const Names[] = {"検索語履歴", "置換語履歴", "ファイル履歴", "フォルダ履歴"};
    const QString Question = PrefsText(Names[Which]) + PrefsText("をクリアします。") + QStringLiteral("\r\n") +
                             PrefsText("この処理は即時実行されます。キャンセルを押下してもアンドゥできません。") +
                             QStringLiteral("\r\n\r\n\r\n") + PrefsText("処理を継続しますか?");
    if (ShowWarningYesCancel(this, QString(), QString(), Question) != mrYes)
        return;
    // May be null; the two recent lists are then skipped, while the search and replace lists live
    // in Prefs and are cleared regardless.
    TGlobalLists* Lists = GlobalLists();
    switch (Which) {
    case 0:
        Prefs.FFindStrList.Clear();
        break;
    case 1:
        Prefs.FReplaceStrList.Clear();
        break;
    case 2:
        if (Lists)
            Lists->RecentFiles.Clear();
        break;
    default:
        if (Lists)
            Lists->RecentFolders.Clear();
        break;
    }
}

// ---- Life -------------------------------------------------------------------------------------------

void TPagesDlg::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    if (!Loaded)
        PostMessage(this, WM_AFTERSHOW);
}

void TPagesDlg::Message0x8001() {
    // Two shows before the message is handled post it twice; the flag makes the second one do
    // nothing.
    if (Loaded)
        return;
    PageControl1->setUpdatesEnabled(false);
    LoadControls();
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl1->setUpdatesEnabled(true);
    PageControl1->update();
    Loaded = true;
    // Called directly because setting a tab index that is already 0 sends no signal, and the
    // preview's visibility must be settled once after loading.
    SubPageChanged();
}

void TPagesDlg::SubPageChanged() { PanelPreview->setVisible(ShowsPreview()); }

void TPagesDlg::closeEvent(QCloseEvent* Event) {
    // Changed custom colours are kept at each close, even after Cancel, since they belong to the
    // colour dialog and not to the settings being edited.
    StoreChangedCustomColors(ColorDialog1, FCustomColorsAtStart);
    TFormOwnedForm::closeEvent(Event);
}

void TPagesDlg::keyPressEvent(QKeyEvent* Event) {
    // Escape acts like Cancel: it closes without saving the controls.
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}
