#include "services/WindowServices.h"

#include "base/ColorDlgBottom.h"
#include "engine/Editor.h"
#include "encoding/EncodingCodes.h"
#include "settings/ExtPrefsObj.h"
#include "base/FormBroadcast.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/MainUnit.h"
#include "editor/MorvaEditorSP.h"
#include "base/NeighbourServices.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsHelpers.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"
#include "print/StringsPrinterInfo.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "services/TabSets.h"
#include "base/UnitDialog.h"
#include "base/WindowHelpers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

std::function<std::unique_ptr<QThread>()> CreateFileAgeWatcher;

namespace {

std::unique_ptr<QThread> Watcher;
QPointer<TFormColorDlgBottom> ColorDlgBottom;
constexpr int kCustomColorCount = 16;

void StopWatcherThread() {
    if (!Watcher)
        return;
    Watcher->requestInterruption();
    Watcher->quit();
    Watcher->wait();
    Watcher.reset();
}

QRect WorkAreaAt(QPoint Point) {
    const QScreen* Screen = QGuiApplication::screenAt(Point);
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect();
}

QColor ControlColor(const QWidget* Control) {
    const QVariant Color = Control->property("Color");
    return Color.canConvert<QColor>() && Color.value<QColor>().isValid() ? Color.value<QColor>()
                                                                          : Control->palette().color(Control->backgroundRole());
}

void SetControlColor(QWidget* Control, const QColor& Color) {
    if (Control->property("Color").isValid()) {
        Control->setProperty("Color", Color);
        return;
    }
    QPalette Palette = Control->palette();
    Palette.setColor(Control->backgroundRole(), Color);
    Control->setPalette(Palette);
}

} // namespace

// ---- Activation and watching ---------------------------------------------------------------------

bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active) {
    if (Msg != WM_ACTIVATEAPP)
        return false;
    if (ApplicationWindow)
        PostMessage(ApplicationWindow, Active ? WM_APPACTIVATED : WM_APPDEACTIVATED);
    return true;
}

QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow) {
    auto* Application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!Application || !ApplicationWindow)
        return {};
    return QObject::connect(Application, &QGuiApplication::applicationStateChanged, ApplicationWindow,
                     [ApplicationWindow](Qt::ApplicationState State) {
                         HandleActivateApp(ApplicationWindow, WM_ACTIVATEAPP, State == Qt::ApplicationActive);
                     });
}

void PostWatchOnActivate(QObject* Window) {
    if (Window && Prefs.FWatchAcitive)
        PostMessage(Window, WM_FILEAGETICK);
}

void StartFileAgeWatcher() {
    if (!Prefs.FWatch || Watcher || !CreateFileAgeWatcher)
        return;
    Watcher = CreateFileAgeWatcher();
    if (!Watcher)
        return;
    Watcher->start();
    FileAgeWatcherStop = StopWatcherThread;
}

void TerminateFileAgeWatcher() {
    if (Watcher)
        StopFileAgeWatcher(); // the hourglass while the thread ends
}

void UpdateFileAgeWatcher() {
    if (Prefs.FWatch)
        StartFileAgeWatcher();
    else
        TerminateFileAgeWatcher();
}

bool FileAgeWatcherRunning() { return Watcher != nullptr; }

// ---- The input method ------------------------------------------------------------------------------

void SetImeOpen(QWidget* Window) { OpenImeOfWindow(Window); }

TFocusImeMode GetFocusImeMode() {
    switch (Prefs.FFocusedIME) {
    case 1:
        return TFocusImeMode::Hiragana;
    case 2:
        return TFocusImeMode::Disabled;
    default:
        return TFocusImeMode::NoChange;
    }
}

void ApplyFocusImeMode(QWidget* Control) {
    // The input methods here take no open state or mode from a program: "off" keeps the editor's
    // input away from the input method, the other choices leave the input method as it is.
    if (Control)
        Control->setAttribute(Qt::WA_InputMethodEnabled, GetFocusImeMode() != TFocusImeMode::Disabled);
}

void RestoreWindows(QWidget*) {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isMinimized() && Window->isVisible() && Window != MainWindowForm)
            Window->showNormal();
    if (MainWindowForm && MainWindowForm->isMinimized())
        MainWindowForm->showNormal();
}

// ---- Placement --------------------------------------------------------------------------------------

// The work area's far edges, not its size: on a monitor that does not start at the origin the two differ.
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height) {
    const int Bottom = WorkArea.y() + WorkArea.height();
    const int Right = WorkArea.x() + WorkArea.width();
    if (Top + Height > Bottom)
        Top = Bottom - Height - 4;
    if (Left + Width > Right)
        Left = Right - Width - 4;
}

QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below) {
    int Top = Below ? Caret.y() : Caret.y() - Size.height() - RowHeight;
    if (Top < WorkArea.top())
        Top = std::max(Caret.y() + RowHeight, WorkArea.top());
    int Left = Caret.x() + 2;
    if (Size.height() > 0 || Size.width() > 0)
        FitIntoWorkArea(Left, Top, WorkArea, Size.width(), Size.height());
    return {Left, Top};
}

void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below) {
    if (!Form || !Editor)
        return;
    try {
        const QPoint Caret = Editor->mapToGlobal(Editor->CaretPos());
        Form->move(PositionNearCaret(Caret, Editor->RowHeight(), Form->size(), WorkAreaAt(Caret), Below));
    } catch (...) {
    }
}

void SetDialogOwnerWindow(QWidget* Dialog, QWidget* Form) {
    if (!Dialog || !Form)
        return;
    try {
        SuspendTopMost();
        Dialog->setParent(Form->window(), Dialog->windowFlags());
    } catch (...) {
    }
}

// ---- The colour dialog ----------------------------------------------------------------------------

QStringList& CustomColorList() {
    static QStringList List;
    return List;
}

QColor CustomColorFromText(const QString& Value) {
    bool Ok = false;
    const uint Bgr = Value.trimmed().toUInt(&Ok, 16);
    if (!Ok || Bgr > 0xFFFFFF)
        return {};
    return QColor(int(Bgr & 0xFF), int((Bgr >> 8) & 0xFF), int((Bgr >> 16) & 0xFF));
}

QString CustomColorToText(const QColor& Color) {
    if (!Color.isValid())
        return QStringLiteral("FFFFFFFF");
    const uint Bgr = uint(Color.red()) | uint(Color.green()) << 8 | uint(Color.blue()) << 16;
    return QStringLiteral("%1").arg(Bgr, 6, 16, QLatin1Char('0')).toUpper();
}

void LoadCustomColors(QColorDialog* Dialog) {
    // Blanks around "=" are the stored default's own ("ColorA = F0FBFF"): they do not split an item.
    QString Text = SJISToWide(Prefs.FUserColorList);
    Text.replace(QRegularExpression(QStringLiteral("\\s*=\\s*")), QStringLiteral("="));
    QStringList& List = CustomColorList();
    List = Text.split(u',', Qt::SkipEmptyParts);
    for (QString& Item : List)
        Item = Item.trimmed();
    for (const QString& Item : List) {
        const qsizetype Equals = Item.indexOf(u'=');
        const QString Name = Item.left(Equals);
        if (Equals < 0 || Name.size() != 6 || !Name.startsWith(QStringLiteral("Color"), Qt::CaseInsensitive))
            continue;
        const int Slot = Name.back().toUpper().unicode() - u'A';
        if (Slot >= 0 && Slot < kCustomColorCount)
            if (const QColor Color = CustomColorFromText(Item.mid(Equals + 1)); Color.isValid())
                QColorDialog::setCustomColor(Slot, Color);
    }
    Q_UNUSED(Dialog); // the custom colours are shared by every colour dialog
}

void SaveCustomColors() { Prefs.FUserColorList = WideToSJIS(CustomColorList().join(u',')); }

void KeepCustomColors(QColorDialog*) {
    QStringList& List = CustomColorList();
    List.clear();
    for (int Slot = 0; Slot < kCustomColorCount; ++Slot)
        List << QStringLiteral("Color%1=%2").arg(QChar(u'A' + Slot), CustomColorToText(QColorDialog::customColor(Slot)));
}

QList<QRgb> CurrentCustomColors() {
    QList<QRgb> Colors;
    for (int Slot = 0; Slot < QColorDialog::customCount(); ++Slot)
        Colors << QColorDialog::customColor(Slot).rgba();
    return Colors;
}

void StoreChangedCustomColors(QColorDialog* Dialog, const QList<QRgb>& AtStart) {
    if (CurrentCustomColors() == AtStart)
        return;
    KeepCustomColors(Dialog);
    SaveCustomColors();
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        try {
            Host->RegisterSettings();
            WriteNamedPrefItem(*Host->RegManager1, "FUserColorList");
        } catch (...) {
            // The custom colours are a convenience: a failed write loses only them.
        }
}

bool RunColorDialog(QColorDialog* Dialog, QWidget* Control) {
    if (!Dialog || !Control)
        return false;
    Dialog->setCurrentColor(ControlColor(Control));
    if (Dialog->exec() != QDialog::Accepted)
        return false;
    KeepCustomColors(Dialog);
    SetControlColor(Control, Dialog->selectedColor().isValid() ? Dialog->selectedColor() : Dialog->currentColor());
    return true;
}

bool ExecuteColorDialog(QColorDialog*, QColorDialog* Themed, QWidget* Owner, QWidget* Control) {
    // The desktop is always of the kind that has the themed dialog with the strip below it.
    try {
        EnsureColorDlgBottom(Themed);
    } catch (...) {
    }
    if (!Themed)
        return false;
    if (Owner)
        SetDialogOwnerWindow(Themed, Owner);
    BindColorDialogToForm(*Themed, Owner);
    return RunColorDialog(Themed, Control);
}

void EnsureColorDlgBottom(QColorDialog* Themed) {
    if (!Themed)
        return;
    // Only the dialog's own widgets can take the strip; a desktop's native dialog could not.
    Themed->setOption(QColorDialog::DontUseNativeDialog);
    if (!ColorDlgBottom)
        ColorDlgBottom = new TFormColorDlgBottom(Themed);
    ColorDlgBottom->Dialog = Themed;
    QLayout* Layout = Themed->layout();
    if (Layout && Layout->indexOf(ColorDlgBottom) < 0) {
        ColorDlgBottom->setParent(Themed);
        Layout->addWidget(ColorDlgBottom);
    }
    ColorDlgBottom->show();
}

// ---- Tabs ------------------------------------------------------------------------------------------

bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point) {
    if (!Tabs)
        return false;
    const int Index = Tabs->tabBar()->tabAt(Point);
    if (Index < 0)
        return false;
    if (Tabs->currentIndex() != Index)
        Tabs->setCurrentIndex(Index);
    return true;
}

TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return nullptr;
    for (QWidget* Page = Editor; Page; Page = Page->parentWidget()) {
        auto* Tabs = qobject_cast<QTabWidget*>(Page->parentWidget() ? Page->parentWidget()->parentWidget() : nullptr);
        const int Index = Tabs ? Tabs->indexOf(Page) : -1;
        if (Index < 0)
            continue;
        QWidget* Other = Tabs->widget(Index == 0 ? 1 : Index - 1);
        if (!Other)
            return nullptr;
        if (auto* Found = qobject_cast<TMorvaEditorSP*>(Other))
            return Found;
        return Other->findChild<TMorvaEditorSP*>();
    }
    return nullptr;
}

bool GetDefaultTabStrong() { return false; }

namespace {

void ApplyUserPropsToEditor(TMorvaEditorSP* Editor) {
    const TQuilletSettingsParts* Main = MainSettingsForm();
    if (Editor && Main && Main->UserProp)
        Main->UserProp->AssignTo(Editor);
}

} // namespace

void ApplyMainPropsToEditor(TMorvaEditorSP* Editor) {
    ApplyUserPropsToEditor(Editor);
    ApplyEditorSettings(Editor);
}

void ApplyMainPropsToPage(QWidget* Page, bool Force) {
    static const char* const kApplied = "MainPropsApplied";
    if (!Page)
        return;
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    if (!Force && (Panel ? Panel->FEditorPropApplied : Page->property(kApplied).toBool()))
        return;
    QList<TMorvaEditorSP*> Editors = Page->findChildren<TMorvaEditorSP*>();
    if (auto* Itself = qobject_cast<TMorvaEditorSP*>(Page))
        Editors.prepend(Itself);
    if (!Panel) {
        for (TMorvaEditorSP* Editor : Editors)
            ApplyMainPropsToEditor(Editor);
        Page->setProperty(kApplied, true);
        return;
    }
    // Every editor of the page takes the user properties; the page then gives its editors what its
    // kind needs on top of them (compare panes: their bars and no wrap) and the view settings.
    for (TMorvaEditorSP* Editor : Editors)
        ApplyUserPropsToEditor(Editor);
    Panel->ApplyEditorProp();
}

void SetPageBorderColors(QWidget* Page) {
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    if (!Panel)
        return;
    const TQuilletSettingsParts* Main = MainSettingsForm();
    const QColor Unlit = Main && Main->UserProp ? Main->UserProp->Color() : QColor();
    Panel->SetIndicatorColors(NumberToColor(Prefs.FEditorBorder).value_or(QColor()), Unlit);
    Panel->setToolTip(QString());
}

void RefreshTabItemImages() {
    auto* Main = qobject_cast<TKestMainForm*>(MainWindowForm.data());
    if (!Main)
        return;
    for (QTabWidget* Set : {Main->FFirstTab, Main->FTabSets->SecondTabSet()})
        for (int Index = 0; Set && Index < Set->count(); ++Index)
            Main->TBXTabItemDrawImage(TTabItem{Set, Index});
}

// ---- Other helpers -----------------------------------------------------------------------------------

QString GetDefaultDocumentFolder() {
    if (!Prefs.FLastDialogDir.isEmpty() && QDir(Prefs.FLastDialogDir).exists())
        return Prefs.FLastDialogDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool IsCtrlDown() { return QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

int GetDragStartDelay(int UserDragTime) {
    switch (UserDragTime) {
    case 0:
        return 100;
    case 2:
        return 700;
    case 3:
        return 0;
    default:
        return 300;
    }
}

bool HasPrinter() { return !PrintTargetsProbe().Printers.isEmpty(); }

void SetEditorDragDelay(TEditor* Editor) {
    if (Editor)
        Editor->SelDragDelay = GetDragStartDelay(Prefs.FUSerDragTime);
}

void HaltAtShutdown(TMessage& Message) {
    Message.WParam = WPARAM(-1);
    QCoreApplication::quit();
}

void RefreshMainCaption() {
    if (GetMainForm())
        SetMainCaption(false);
}

QString EnsureLeadingDot(const QString& Extension) {
    return Extension.contains(u'.') ? Extension : QLatin1Char('.') + Extension;
}


void CopyCompareState(TMorvaEditorSP* Source, TMorvaEditorSP* Target) {
    auto* From = qobject_cast<TTBXMorvaDiffBasicPanel*>(PageOfWidget(Source));
    auto* To = qobject_cast<TTBXMorvaDiffBasicPanel*>(PageOfWidget(Target));
    if (!From || !To || From == To)
        return;
    To->SetDiffCondition(From->GetDiffCondition());
    To->SetDiffResult(From->GetDiffResult());
}
