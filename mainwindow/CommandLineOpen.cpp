/*
 * Turns an argument list or a hand-over string into open pages of a window. OpenHandOverText
 * splits the string and passes it to OpenParameterList, which first tries a sole argument as one
 * file name and otherwise has OpenParameter parse each argument. From there a file goes to the
 * active tab or to a new one, and a pair to a compare page. While the global SilentStart is set,
 * names that are no file open nothing; opening a whole tail clears it.
 */
#include "mainwindow/CommandLineOpen.h"

#include "services/CommandParameters.h"
#include "encoding/InputText.h"
#include "mainwindow/DocumentOpening.h"
#include "platform/FileFacts.h"
#include "platform/FileNameCodec.h"
#include "mainwindow/HandOverText.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "services/OpenDefaults.h"
#include "services/OpenRequest.h"
#include "base/system/PathHelpers.h"
#include "platform/PostedMessage.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabSets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTabWidget>

#include <climits>
#include <optional>

namespace {

// The notice kind and button set of a missing name (TTabEditorBasicForm::ShowNotice).
constexpr int kCommandLineNoticeWarning = 0, kCommandLineNoticeOK = 4;

// A name that names nothing yet opens, after saying so, as a new document under that name: the
// first save creates the file.
void OpenMissingFileAsNewDocument(TTabEditorBasicForm& Window, const QString& Path) {
    Window.ShowNotice(Path + QStringLiteral("\r\n\r\n") + MessageText(61), kCommandLineNoticeWarning,
                      kCommandLineNoticeOK);
    // The page starts without a file and gets its name afterwards, so no attempt is made to read a
    // file that does not exist.
    TMorvaEditorSP* Editor =
        OpenFileInNewTab(Window, QString(), kOpenOrdinary, false, 9, false, -1, false, std::string(), {}, -1);
    if (!Editor)
        return;
    // The name is set before the panel sync and the caption update, which are both handed this
    // editor.
    Editor->FFileName = Path;
    if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor))
        Document->SetDocumentName(Path);
    if (auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor)))
        SyncPanelWithEditor(Page, Editor);
    Window.UpdatePageCaption(Editor);
}

// With its NUL a path fills at most PATH_MAX bytes: a longer name names no file, so it is neither
// opened nor shown as a missing one.
bool FitsInAPath(const QString& Name) {
    // Encoded bytes are counted, since a QString's length counts UTF-16 units. With a PATH_MAX of
    // 4096, 4095 bytes pass and 4096 do not; an empty name passes.
    return EncodeFileName(Name).size() < PATH_MAX;
}

} // namespace

void OpenHandOverText(TTabEditorBasicForm& Window, const QString& Text, const QString& Folder) {
    QStringList List = SplitHandOverText(Text);
    // OpenParameterList skips the first entry, so without this the first name would be lost.
    List.prepend(QCoreApplication::applicationFilePath());
    OpenParameterList(Window, List, true, Folder);
}

void OpenParameterList(TTabEditorBasicForm& Window, const QStringList& List, bool Reuse, const QString& Folder) {
    // Made only for a TKestMainForm, whose tab sets it needs; it then lives until the function
    // returns, past the activation below.
    std::optional<TTabsUpdate> Update;
    if (auto* Main = dynamic_cast<TKestMainForm*>(&Window))
        Update.emplace(*Main->FTabSets);
    Window.ConnectTabEvents(false);
    try {
        // With {program, a.txt, b.txt} the tail test fails on the size 3; a.txt may then take the
        // active tab if Reuse is set, and b.txt gets a tab of its own.
        if (!TryOpenWholeTail(Window, List, Folder))
            for (qsizetype i = 1; i < List.size(); ++i)
                OpenParameter(Window, List[i], Reuse && i == 1, Folder);
    } catch (const std::exception&) {
    }
    // A std::exception ends the opening of the list but is swallowed, so the tab events are
    // connected again and the window is still activated.
    Window.ConnectTabEvents(true);
    ActivateEditorWindow(&Window);
}

bool TryOpenWholeTail(TTabEditorBasicForm& Window, const QStringList& List, const QString& Folder) {
    // Several arguments are several names: their joined text names no file the user meant.
    if (List.size() != 2)
        return false;
    QString Tail = List[1];
    Tail.remove(QStringLiteral("\r\n"));
    // The tail as given first: blanks, control characters and quotes come off only where it names
    // no file.
    QString File = ExpandParameterIn(Folder, Tail);
    if (!TFileFacts(File).isFile()) {
        // The inner normalizing works on the text around the quotes, the outer one on what
        // Dequoted leaves.
        const QString Name = NormalizeFileNameW(NormalizeCommandPath(Dequoted(NormalizeCommandPath(Tail))));
        File = ExpandParameterIn(Folder, Name);
        // False leaves the argument to OpenParameter, which gets it unaltered and may find options
        // in it.
        if (Name.isEmpty() || !TFileFacts(File).isFile())
            return false;
    }
    if (TMorvaEditorSP* Active = Window.GetActiveEditor(); Window.MayReuseActiveTab(Active))
        Window.OpenFileInEditor(Active, File, -1, 0, {}, 0, -1, 0, 9, kOpenOrdinary, 0);
    else
        OpenFileInNewTab(Window, File, kOpenOrdinary, false, 9, false, -1, false, std::string(), {}, -1);
    // From now on OpenParameter no longer passes over names that are no file.
    SilentStart = false;
    return true;
}

QString UnmappableSearchMessage(const QString& SearchText) {
    return SearchText + QStringLiteral("\r\n\r\n検索文字列にShift-JISで表せない文字が含まれているため、検索しません。");
}

void OpenParameter(TTabEditorBasicForm& Window, const QString& Argument, bool Reuse, const QString& Folder) {
    TCommandParameter Parameter = ParseCommandParameter(Argument, GetDefaultOpenEncoding());
    Parameter.Path = ExpandParameterIn(Folder, Parameter.Path);
    Parameter.SecondFile = ExpandParameterIn(Folder, Parameter.SecondFile);
    if (!FitsInAPath(Parameter.Path) || !FitsInAPath(Parameter.SecondFile))
        return;
    if (Parameter.Compare) {
        OpenCompareFiles(Window, Parameter.Path, Parameter.SecondFile);
        return;
    }
    if (Parameter.SearchTextUnmappable) {
        ShowInformation(&Window, Window.windowTitle(), {}, UnmappableSearchMessage(Parameter.SearchText));
        // The file still opens; only the search is dropped, before the conversion to Shift-JIS
        // below.
        Parameter.SearchText.clear();
    }
    const std::string SearchText = InputToSJIS(Parameter.SearchText);
    // An empty or non-numeric line gives 0.
    const int Line = Parameter.Line.toInt();
    if (TFileFacts(Parameter.Path).isFile()) {
        TMorvaEditorSP* Active = Window.GetActiveEditor();
        if (Reuse && Window.MayReuseActiveTab(Active)) {
            // A reused page gets its options before the file is loaded into it; a new tab gets
            // them within its request.
            SetPageOpenOptions(Window, PageOfWidget(Active), Parameter.HandOverKind, Parameter.Column, SearchText,
                               Parameter.SearchOptions, Line, Parameter.ViewSource, Parameter.Jump);
            Window.OpenFileInEditor(Active, Parameter.Path, Parameter.Jump ? JumpRow(Line) : -1, Parameter.Column,
                                    SearchText, 0, -1, 0, Parameter.Encoding, Parameter.HandOverKind, 0);
        } else {
            OpenFileInNewTab(Window, Parameter.Path, Parameter.HandOverKind, false, Parameter.Encoding, Parameter.Jump,
                             Line, Parameter.ViewSource, SearchText, Parameter.SearchOptions, Parameter.Column);
        }
    } else if (!Parameter.Path.isEmpty() && !SilentStart && !TFileFacts(Parameter.Path).exists()) {
        OpenMissingFileAsNewDocument(Window, Parameter.Path);
    } else if (!Parameter.Path.isEmpty() && !SilentStart) {
        // Reached for something that exists but is no regular file, such as a folder: an empty
        // document opens without a notice.
        OpenFileInNewTab(Window, QString(), kOpenOrdinary, false, 9, false, -1, false, std::string(), {}, -1);
    }
}

TMorvaEditorSP* OpenFileInNewTab(TTabEditorBasicForm& Window, const QString& File, int Kind, bool ReadOnly,
                                 int Encoding, bool Jump, int Line, bool ViewSource, const std::string& SearchText,
                                 TMorvaExSearchOptions Options, int Column) {
    TOpenRequest Request(File);
    Request.Kind = Kind;
    Request.ReadOnly = ReadOnly;
    Request.Encoding = Encoding;
    Request.Jump = Jump;
    Request.Line = Line;
    Request.ViewSource = ViewSource;
    Request.FindText = SearchText;
    Request.SearchOptions = Options;
    Request.JumpColumn = Column;
    return Window.NewEditor(Request);
}

void OpenCompareFiles(TTabEditorBasicForm& Window, const QString& File1, const QString& File2) {
    auto* Main = dynamic_cast<TKestMainForm*>(&Window);
    if (!Main)
        return;
    // Lives until the function returns, so it also covers the deletion of a page that could not be
    // filled.
    TTabRedrawLock Lock(*Main->FTabSets);
    Window.ConnectTabEvents(false);
    try {
        TTBXMorvaDiffPanel* Page = Main->FTabSets->CreateDiffPage(false, -1);
        if (Page->CompareFiles(File1, File2)) {
            PostMessage(Page, WM_DIFFLAYOUT, 1, 1);
        } else {
            // A file that could not be read leaves no empty compare page behind.
            Page->FDestroying = true;
            // FDestroying is already true when the destructor runs, so code reached from there can
            // tell.
            delete Page;
        }
    } catch (const std::exception&) {
    }
    Window.ConnectTabEvents(true);
}
