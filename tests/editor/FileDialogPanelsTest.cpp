// The editor panel of the main file dialogs: its preview, and the open and save dialogs rendered
// with both panels. With QUILLET_SCREENSHOT_DIR set the two dialogs are saved there as PNG files.
#include "base/forms/BasicForm.h"
#include "editor/DialogEditor.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "editor/FileByteForm.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "editor/MorvaEditorsGeneral.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/controls/NumberEdit.h"
#include "base/filedialogs/PreviewPanels.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/filedialogs/UnitDialog.h"
#include "tests/support/EventPump.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the open and save dialogs with their side and bottom panels and checks the preview, the
// panel controls and the values left after closing. SetUp builds both dialogs, connects them to
// the program's global hooks and names the two forms; TearDown undoes the globals. Execute blocks
// until the dialog closes, so each dialog test puts its steps in a show callback that must end
// with PressButton: 1 accepts and makes Execute return true, 2 cancels and makes it return false.
// The last test uses no dialog and checks a separate form that counts the document's bytes.
class FileDialogPanels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        // Links in the temporary path are resolved, so that paths built from Base compare equal to
        // the ones the dialogs report.
        Base = QDir(Root.path()).canonicalPath();
        // The settings are global and the tests change them freely; this copy is what TearDown
        // puts back.
        Saved = FileDialogSettings;
        CreateDialogEditor = [] { return new TDialogEditor; };
        Open = std::make_unique<TUnicodeOpenLiteDialog>();
        Save = std::make_unique<TUnicodeSaveLiteDialog>();
        // Every kind other than kMainSaveDialog gets the open dialog. The function holds this
        // fixture, so TearDown has to clear it.
        MainFileDialogOf = [this](int Kind) -> TFileDialogAccess* {
            return Kind == kMainSaveDialog ? static_cast<TFileDialogAccess*>(Save.get())
                                           : static_cast<TFileDialogAccess*>(Open.get());
        };
        // The casts give both entries one common type, which the braced list needs. The pointers
        // are only borrowed; Open and Save keep ownership.
        for (TApCustomOpenLiteDialogW* D : {static_cast<TApCustomOpenLiteDialogW*>(Open.get()),
                                            static_cast<TApCustomOpenLiteDialogW*>(Save.get())}) {
            D->Filter = QStringLiteral("テキスト文書 (*.txt)|*.txt|すべてのファイル (*.*)|*.*");
            D->InitialDir = Base;
            D->resize(640, 380);
            D->CustDlgParams().RightFormName = QStringLiteral("FormDialog");
            D->CustDlgParams().BottomFormName = QStringLiteral("DialogEditor");
            // This hook is how a new selection in either dialog reaches the panel code.
            D->OnSelectionChange = [](QObject*) { DialogSelectionChanged(); };
        }
        Open->Title = QStringLiteral("開く");
        Save->Title = QStringLiteral("名前を付けて保存");
        Open->OnShow = [this](QObject*) { PrepareOpenDialogPanels(*Open); };
        Save->OnCanClose = [this](int Index, bool& CanClose) { SaveDialogCanClose(*Save, Index, CanClose); };
        Save->OnShow = [this](QObject*) { PrepareSaveDialogPanels(*Save); };
        EnsureFileDialogForms();
        DialogPanelLists.FavoriteFolders = QStringList{Base, QDir::homePath()};
    }
    void TearDown() override {
        Open.reset();
        Save.reset();
        MainFileDialogOf = nullptr;
        FileDialogSettings = Saved;
        DialogPanelLists = {};
    }
    // The file is closed when File goes out of scope, so the bytes are written out before the
    // caller uses the returned path.
    QString MakeFile(const QString& Name, const QByteArray& Bytes) {
        QFile File(Base + u'/' + Name);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return File.fileName();
    }
    // The cast is unchecked and relies on the CreateDialogEditor function set in SetUp, which
    // makes a TDialogEditor.
    TDialogEditor* Panel() { return static_cast<TDialogEditor*>(DialogEditorForm()); }
    // Does nothing when the variable is unset or empty. The folder must already exist, since
    // saving an image does not create it.
    static void Shot(QWidget& Dialog, const char* Name) {
        const QString Dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
        if (!Dir.isEmpty())
            Dialog.grab().save(QDir(Dir).filePath(QString::fromLatin1(Name)));
    }

    QTemporaryDir Root;
    QString Base;
    TFileDialogSettings Saved;
    std::unique_ptr<TUnicodeOpenLiteDialog> Open;
    std::unique_ptr<TUnicodeSaveLiteDialog> Save;
};

// The panel lies inside the dialog and paints more than one colour.
void ExpectPainted(QWidget& Dialog, QWidget* Panel) {
    // ASSERT leaves only this helper; the calling test goes on and still reaches its PressButton.
    ASSERT_TRUE(Panel);
    EXPECT_TRUE(Dialog.isAncestorOf(Panel));
    const QRect Area(Panel->mapTo(&Dialog, QPoint(0, 0)), Panel->size());
    EXPECT_TRUE(Dialog.rect().contains(Area)) << "the panel fits in the dialog";
    const QImage Image = Dialog.grab().toImage().copy(Area);
    bool Varied = false;
    // Every third pixel in each direction is compared with the top left one, and both loops stop
    // at the first difference. An empty image leaves Varied false and so fails too.
    for (int y = 0; y < Image.height() && !Varied; y += 3)
        for (int x = 0; x < Image.width() && !Varied; x += 3)
            Varied = Image.pixel(x, y) != Image.pixel(0, 0);
    EXPECT_TRUE(Varied);
}

TEST_F(FileDialogPanels, PreviewFollowsTheSelectionAndTheChosenEncoding) {
    // The bytes are 日本 in UTF-8 without a byte-order mark, then LF breaks, which the labels below
    // must report.
    const QString Name = MakeFile("memo.txt", "\xe6\x97\xa5\xe6\x9c\xac\n2\n");
    FileDialogSettings.FPreView = true;
    FileDialogSettings.FPreSize = 5120;
    Open->SetShowCallback([&] {
        Open->selectFile(Name);
        TDialogEditor* P = Panel();
        P->Cmb->setCurrentIndex(P->Cmb->findText("Unicode(UTF-8 BOM無)"));
        // Called outright after the index is set, so that the new choice is applied before the
        // checks.
        P->MojiCChange();
        EXPECT_EQ(P->EncodingCode, 10);
        EXPECT_EQ(P->LabelMojiCode->text(), SJISToWide(GetEncodingName(EditorEncoding::UTF8N, true)));
        EXPECT_EQ(P->LabelCR->text(), "LF");
        EXPECT_EQ(SJISToWide(P->FMemo->Lines()->Get(0)), QStringLiteral("日本"));
        Shot(*Open, "open-dialog.png");
        ExpectPainted(*Open, P);
        ExpectPainted(*Open, FormDialogForm());
        Open->PressButton(1);
    });
    ASSERT_TRUE(Open->Execute());
    EXPECT_EQ(Open->FileName, Name);
    // The panel outlives the closed dialog and still holds the chosen encoding for the caller to
    // read.
    EXPECT_EQ(Panel()->EncodingCode, 10);
}

// The save dialog's list names the encoding the document will be written in; a file already there
// is previewed in its own encoding, not read as if it were written in that one.
TEST_F(FileDialogPanels, SavePreviewShowsAFileInItsOwnEncoding) {
    const QString Name = MakeFile("old.txt", "\xe6\x97\xa5\xe6\x9c\xac\r\n2\r\n");
    FileDialogSettings.FPreView = true;
    FileDialogSettings.FPreSize = 5120;
    Save->SetShowCallback([&] {
        TDialogEditor* P = Panel();
        for (const int Code : {StoredEncoding::UTF16LE, StoredEncoding::JIS_B, StoredEncoding::ShiftJIS}) {
            SCOPED_TRACE(Code);
            // Set before the file is selected, as the choice for the coming save would be. None of
            // the three codes is the file's own, so a preview that used the choice would not read
            // 日本.
            P->EncodingCode = Code;
            Save->selectFile(Name);
            // Later rounds select the same file again, which need not report a change, so the
            // preview is renewed explicitly.
            P->RefreshPreview();
            EXPECT_EQ(SJISToWide(P->FMemo->Lines()->Get(0)), QStringLiteral("日本"));
            EXPECT_EQ(P->LabelMojiCode->text(), SJISToWide(GetEncodingName(EditorEncoding::UTF8N, true)));
            EXPECT_EQ(P->EncodingCode, Code) << "the choice for the save stays";
        }
        // Cancelling is enough here, as only the preview is under test and old.txt is not to be
        // replaced.
        Save->PressButton(2);
    });
    EXPECT_FALSE(Save->Execute());
}

// A click in the list reports the new entry before the name box follows it: the preview shows the
// clicked file, not the one selected before. The size, type and date columns show their texts whole.
TEST_F(FileDialogPanels, AClickedFileIsPreviewedAndItsDetailsStandWhole) {
    const QString First = MakeFile("first.txt", "first\r\n");
    const QString Second = MakeFile("second.txt", "second\r\n");
    FileDialogSettings.FPreView = true;
    FileDialogSettings.FPreSize = 5120;
    Open->setViewMode(QFileDialog::Detail);
    Open->SetShowCallback([&] {
        // "treeView" is the object name Qt's own file dialog gives its detail list, so this needs
        // the Qt dialog and not a native one.
        auto* List = Open->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(List);
        // The index is looked up anew at each use, because a kept QModelIndex can become invalid
        // while the model is still reading the folder.
        const auto Row = [List](const QString& Path) {
            const auto* Files = static_cast<const QFileSystemModel*>(List->model());
            return Files->index(Path);
        };
        // The listing, then the details the model reads after it (the type last), then the fitting.
        const auto DetailsIn = [&Row](const QString& Path) {
            return Row(Path).isValid() && !Row(Path).siblingAtColumn(2).data().toString().isEmpty();
        };
        PumpUntil([&] { return DetailsIn(First) && DetailsIn(Second); });
        QCoreApplication::processEvents();
        const auto Click = [List](const QModelIndex& Index) {
            // visualRect is in viewport coordinates, and an item view takes its mouse events
            // there, so the events go to the viewport and not to the list itself.
            const QPoint At = List->visualRect(Index).center();
            for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent Event(Type, At, List->viewport()->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                // sendEvent returns only after the event has been handled, so the preview can be
                // checked right after the click.
                QCoreApplication::sendEvent(List->viewport(), &Event);
            }
        };
        // A preview one click behind would show "first" after the second click and "second" after
        // the third. Each file holds its own base name as its first line, which makes the check
        // direct.
        for (const QString& Path : {First, Second, First}) {
            Click(Row(Path));
            EXPECT_EQ(Panel()->FMemo->Lines()->Get(0), QFileInfo(Path).baseName().toStdString());
        }
        for (const QString& Path : {First, Second})
            for (int Column = 1; Column < 4; ++Column) {
                const QModelIndex Cell = Row(Path).siblingAtColumn(Column);
                const int Needed = List->fontMetrics().horizontalAdvance(Cell.data().toString());
                // Strictly less, so the column is wider than the bare text; columns 1 to 3 are
                // size, type and date.
                EXPECT_LT(Needed, List->header()->sectionSize(Column)) << Cell.data().toString().toStdString();
            }
        Open->PressButton(2);
    });
    EXPECT_FALSE(Open->Execute());
}

TEST_F(FileDialogPanels, WholeFilePreviewRefusesAnOversizeFile) {
    const QString Name = MakeFile("big.txt", "x");
    // The file grows without its content being written, and one byte over the limit is the
    // smallest size that must be refused.
    ASSERT_TRUE(QFile::resize(Name, kPreviewWholeFileLimit + 1));
    // Zero asks for the whole file instead of a first part, which is when the size limit applies.
    FileDialogSettings.FPreSize = 0;
    Open->SetShowCallback([&] {
        Open->selectFile(Name);
        Panel()->RefreshPreview();
        EXPECT_EQ(Panel()->LabelMessage->text(), QStringLiteral("このファイルは、設定を超えるファイルサイズです。"));
        const TEditorStrings* Lines = Panel()->FMemo->Lines();
        // An empty memo may report no lines or a single empty one, and either counts as empty.
        EXPECT_TRUE(Lines->Count() == 0 || (Lines->Count() == 1 && Lines->Get(0).empty())) << "nothing was loaded";
        Open->PressButton(2);
    });
    EXPECT_FALSE(Open->Execute());
}

TEST_F(FileDialogPanels, SaveDialogShowsTheLineEndRowAndNameTools) {
    FileDialogSettings.FBoolExtention = true;
    Save->SetShowCallback([&] {
        TDialogEditor* P = Panel();
        EXPECT_TRUE(P->Panel1->isVisible());
        EXPECT_TRUE(P->ChkDefExt->isVisible());
        EXPECT_TRUE(P->ChkDefExt->isChecked());
        EXPECT_FALSE(P->CheckBox2->isVisible());
        EXPECT_TRUE(P->PanelFileNameToolbar->isVisible());
        EXPECT_EQ(P->Cmb->count(), 8) << "saving offers no detection";
        Save->GetFileNameBox()->setText(QStringLiteral("新しい文書.txt"));
        Shot(*Save, "save-dialog.png");
        ExpectPainted(*Save, P);
        // Entry 2 of the list is LF, which is stored as line end code 3, the value checked after
        // the dialog closes.
        P->Cmb2->setCurrentIndex(2);
        P->RCChange();
        Save->PressButton(1);
    });
    ASSERT_TRUE(Save->Execute());
    // Only a bare name was typed; the full path comes from joining it to the dialog's folder.
    EXPECT_EQ(ChosenSaveName, Base + QStringLiteral("/新しい文書.txt"));
    EXPECT_EQ(Panel()->LineEndCode, 3);
}

TEST(FileByteForm, CountsTheDocumentInTheChosenEncoding) {
    TPinlBasicForm Window;
    // Window is the parent and deletes the form, so the test must not.
    auto* Form = new TFileByteForm(&Window);
    TMorvaEditorsGeneralUse Editor;
    Editor.SetText("ab\r\ncd");
    Editor.FLineEnd = 1;
    Form->Editor = &Editor;
    Form->DocumentName = QStringLiteral("/tmp/doc.txt");
    // exec blocks, so the steps are queued first and run once its event loop starts; close then
    // ends it.
    QTimer::singleShot(0, [&] {
        // Two letters, CR and LF, two letters: 2 + 2 + 2 = 6 bytes.
        EXPECT_EQ(Form->NumberEdit1->Value(), 6);
        Form->ComboBoxCr->setCurrentIndex(2);
        Form->ComboBoxCode->setCurrentIndex(3);
        Form->Calculate();
        // With LF the text is five characters, a, b, LF, c and d, of two bytes each, and the
        // byte-order mark adds 2, giving 12.
        EXPECT_EQ(Form->NumberEdit1->Value(), 2 + 10) << "UTF-16 with its byte-order mark and LF";
        Form->close();
    });
    Form->exec();
}

} // namespace
