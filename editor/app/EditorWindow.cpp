#include "EditorWindow.h"

#include "EditorFountain.h"
#include "MorvaEditorSPQuOLE.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

namespace {

void Dress(TMorvaEditorSP& Editor) {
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
    resize(900, 600);
}

TMorvaEditorSP* TEditorWindow::OpenFile(const QString& FileName) {
    auto* editor = new TMorvaEditorSPQuOLE(FTabs);
    Dress(*editor);
    editor->SetDocumentName(FileName);
    editor->FLockMode = TMorvaEditorSP::kDenyWrite;
    editor->OnReadEnd = [this](TMorvaEditorSP* Sender) { ReadEnded(Sender); };
    // Files dropped on a document open in tabs of their own.
    editor->OnOLEDropFiles = [this](TMorvaEditorSP*, const QStringList& Files) {
        for (const QString& file : Files)
            OpenFile(file);
    };
    FTabs->setCurrentIndex(FTabs->addTab(editor, QFileInfo(FileName).fileName()));
    editor->LoadFile(QFileInfo(FileName).absoluteFilePath(), 9, 0);
    return editor;
}

TMorvaEditorSP* TEditorWindow::ActiveEditor() const {
    return qobject_cast<TMorvaEditorSP*>(FTabs->currentWidget());
}

void TEditorWindow::ReadEnded(TMorvaEditorSP* Editor) {
    if (!Editor->FLoadSucceeded || Editor->FMessagePending) {
        auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), Editor->FErrorText, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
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
    if (!editor || editor->FLoading || editor->FFileName.isEmpty())
        return false;
    if (editor->Save(editor->FFileName, editor->FEncoding, editor->FLineEnd, false, editor->FDelTabSpace)) {
        editor->Modified = false;
        statusBar()->showMessage(editor->FFileName, 3000);
        return true;
    }
    QMessageBox::warning(this, windowTitle(), editor->FErrorText);
    return false;
}
