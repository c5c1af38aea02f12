/*
 * Builds the main window and ties each document tab to it by callbacks. OpenFile makes an editor,
 * sets its handlers, adds its tab and starts the load; ReadEnded later reports errors and
 * refreshes the status label. ShowDocumentState rebuilds that label from the active editor, after
 * a tab change, an opening, a finished read or a save attempt. SaveActive writes the active
 * document back under its own name, with its questions passing through AskQuestion.
 */
#include "editor/app/EditorWindow.h"

#include "engine/EditorFountain.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSPQuOLE.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Message table entries used here.
constexpr std::size_t kFileMissing = 61, kSaveFailed = 78;

// The look of a document editor in this window: the Japanese monospaced face, ruler, line numbers,
// line-end and end-of-file marks, both scroll bars.
void DressDocumentEditor(TMorvaEditorSP& Editor) {
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(11);
    Editor.SetEditorFont(font);
    Editor.View()->Colors()->DBCS()->SetColor(QColor(0, 0, 160));
    Editor.Ruler()->SetVisible(true);
    Editor.Leftbar()->SetVisible(true);
    Editor.Marks()->RetMark()->SetVisible(true);
    Editor.Marks()->EofMark()->SetVisible(true);
    Editor.ShowScrollBars(TEditor::ssBoth);
}

} // namespace

TEditorWindow::TEditorWindow(QWidget* Parent)
    : QMainWindow(Parent), FTabs(new QTabWidget(this)), FEncodingLabel(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Quillet"));
    setCentralWidget(FTabs);
    statusBar()->addPermanentWidget(FEncodingLabel);
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { ShowDocumentState(); });
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { SaveActive(); });
    // Cancel is the default button, so pressing Enter at once does not confirm the save.
    AskQuestion = [this](const QString& Question) {
        return QMessageBox::warning(this, windowTitle(), Question, QMessageBox::Yes | QMessageBox::Cancel,
                                    QMessageBox::Cancel) == QMessageBox::Yes;
    };
    resize(900, 600);
}

void TEditorWindow::ShowNotice(const QString& Text) {
    // open() returns without waiting for an answer, so the box must outlive this call; it lives on
    // the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), Text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

TMorvaEditorSP* TEditorWindow::OpenFile(const QString& FileName) {
    auto* editor = new TMorvaEditorSPQuOLE(FTabs);
    DressDocumentEditor(*editor);
    editor->SetDocumentName(FileName);
    editor->FLockMode = TMorvaEditorSP::kDenyWrite;
    // The handlers are set before LoadFile, so that nothing the load reports can arrive while they
    // are empty.
    editor->OnReadEnd = [this](TMorvaEditorSP* Sender) { ReadEnded(Sender); };
    // Files dropped on a document open in tabs of their own.
    editor->OnOLEDropFiles = [this](TMorvaEditorSP*, const QStringList& Files) {
        for (const QString& file : Files)
            OpenFile(file);
    };
    editor->OnEncodingDecided = [this](TMorvaEditorSP* Sender) {
        // Loads can run in several tabs, and the label belongs to the active one. This fills it
        // while ShowDocumentState would still leave it blank.
        if (Sender == ActiveEditor())
            FEncodingLabel->setText(Sender->GetEncodingNameW());
    };
    // AskQuestion is looked up when the question comes, so a replacement set later still applies;
    // an empty one counts as a refusal.
    editor->OnConfirmSave = [this](const QString& Question) { return AskQuestion && AskQuestion(Question); };
    FTabs->setCurrentIndex(FTabs->addTab(editor, QFileInfo(FileName).fileName()));
    const QString path = QFileInfo(FileName).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        editor->LoadFile(path, 9, 0);
    } else {
        // A new document under that name: the first save creates the file.
        editor->FFileName = path;
        // No load supplies a line end here, and SaveActive passes this field on to Save.
        editor->FLineEnd = 1;
        ShowNotice(path + QStringLiteral("\r\n") + MessageText(kFileMissing));
    }
    // The refresh caused by the tab change came before the load was started or the new document's
    // fields were set.
    ShowDocumentState();
    return editor;
}

TMorvaEditorSP* TEditorWindow::ActiveEditor() const {
    return qobject_cast<TMorvaEditorSP*>(FTabs->currentWidget());
}

void TEditorWindow::ReadEnded(TMorvaEditorSP* Editor) {
    // A load that succeeded can also have a message to show.
    if (!Editor->FLoadSucceeded || Editor->FMessagePending)
        ShowNotice(Editor->FErrorText);
    // A background tab gets its label when it is selected.
    if (Editor == ActiveEditor())
        ShowDocumentState();
}

void TEditorWindow::ShowDocumentState() {
    const TMorvaEditorSP* editor = ActiveEditor();
    if (!editor || editor->FLoading) {
        FEncodingLabel->clear();
        return;
    }
    QString state = editor->GetEncodingNameW() + QStringLiteral("  ") + editor->GetLineEndNameW();
    if (editor->ReadOnly())
        state += QStringLiteral("  ReadOnly");
    FEncodingLabel->setText(state);
}

bool TEditorWindow::SaveActive() {
    TMorvaEditorSP* editor = ActiveEditor();
    // A document still loading is not saved, since its text may be incomplete.
    if (!editor || editor->FLoading)
        return false;
    if (editor->FFileName.isEmpty()) {
        // Nothing to save over: the load of this tab failed, and its reason stands.
        QString why = FTabs->tabText(FTabs->currentIndex());
        if (!editor->FErrorText.isEmpty())
            why = editor->FErrorText;
        QMessageBox::warning(this, windowTitle(), why + QStringLiteral("\r\n\r\n") + MessageText(kSaveFailed));
        return false;
    }
    const bool saved =
        editor->Save(editor->FFileName, editor->FEncoding, editor->FLineEnd, false, editor->FDelTabSpace);
    if (saved) {
        // Reached on success alone, so a failed or declined save leaves the modified mark
        // standing.
        editor->Modified = false;
        statusBar()->showMessage(editor->FFileName, 3000);
    } else if (!editor->FErrorText.isEmpty()) {
        // An empty text: the user declined the question.
        QMessageBox::warning(this, windowTitle(), editor->FErrorText);
    }
    ShowDocumentState();
    return saved;
}
