// The grep window's folder dialog, message boxes and themed controls.
#include "grep/GrepDialogs.h"
#include "grep/GrepThemedControls.h"
#include "base/messages/MessageBoxes.h"
#include "base/hooks/NeighbourServices.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemedLabels.h"
#include "tests/support/FileTypesCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Answers the box that Show opens with Keys, from the box's own modal loop.
int AnswerBox(const std::function<int()>& Show, const std::vector<std::pair<int, Qt::KeyboardModifiers>>& Keys) {
    // Queued before Show is called, because Show blocks until the box closes. The zero timer fires
    // once the box's own event loop runs, when the box is the active modal widget.
    QTimer::singleShot(0, [Keys] {
        auto* box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const auto& [key, modifiers] : Keys) {
            // The focus is asked for anew at each key, since an earlier key may have moved it.
            // With no focused child the box itself gets the key.
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
        }
    });
    return Show();
}

TEST(GrepMessageBoxes, ConfirmationCopiesItsTextAndEscapeCancels) {
    DialogBeepEnabled = false;
    // Emptied first, so that the text compared below can only come from this box's Ctrl+C.
    QApplication::clipboard()->clear();
    const QString text = QStringLiteral("置換処理を実行します。\nこの処理はやり直しができません。実行しますか？\n");
    // Starts as true, so the false expected below must come from ConfirmGrepRun's answer to
    // Escape.
    bool agreed = true;
    AnswerBox([&] { return (agreed = ConfirmGrepRun(nullptr, text)) ? mrOk : mrCancel; },
              {{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Escape, Qt::NoModifier}});
    EXPECT_FALSE(agreed);
    // The copy is caption, text and buttons, each between lines of 27 dashes. The breaks the box
    // adds are CR LF, while the line feeds inside the text stay as they are.
    const QString dashes = QString(27, u'-') + "\r\n";
    EXPECT_EQ(QApplication::clipboard()->text(),
              dashes + MsgDlgTypeCaption(TMsgDlgType::mtWarning) + "\r\n" + dashes + text + "\r\n" + dashes +
                  "OK   キャンセル   \r\n" + dashes);
}

TEST(GrepMessageBoxes, BoxesCarryTheirTextsTypesAndButtons) {
    DialogBeepEnabled = false;
    EXPECT_EQ(MaskHelpText(), QStringLiteral("複数ファイルを指定するときは\";\"で区切ってください。\n\nex.*.txt;*.sql"));
    EXPECT_EQ(FindHelpText(),
              QStringLiteral("正規表現での検索時は、\"\\r\",\"\\r\\n\",\"\\n\"はすべて同じ改行として検索されます。"));
    // This form is built but not shown, so its caption and copy text can be read without a modal
    // loop.
    const auto form = CreateMessageForm(ClearHistoryText(), TMsgDlgType::mtWarning, kOkCancel, nullptr);
    EXPECT_EQ(form->windowTitle(), MsgDlgTypeCaption(TMsgDlgType::mtWarning));
    EXPECT_TRUE(form->GetCopyText().contains("履歴をすべて削除します。よろしいですか？\r\n"));
    EXPECT_TRUE(form->GetCopyText().contains("OK   キャンセル   \r\n"));
    EXPECT_EQ(AnswerBox([] { return ConfirmClearHistory(nullptr) ? mrOk : mrCancel; }, {{Qt::Key_Return, {}}}), mrOk);
    // Even with OK as the only button, Escape gives mrCancel, so a caller cannot count on mrOk
    // from such a box.
    EXPECT_EQ(AnswerBox([] { return ShowMessageFormPosHelp("x", TMsgDlgType::mtError, kOkOnly, nullptr, {}, 10, 20, 0); },
                        {{Qt::Key_Escape, {}}}),
              mrCancel);
}

// Drives the folder dialog without a user: Run hooks OnShow, lets Execute block, and answers from
// inside the dialog's event loop. Each test gets its own temporary tree with the folders "picked"
// and "root".
class FolderDialog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QDir(Dir.path()).mkpath("picked"));
        ASSERT_TRUE(QDir(Dir.path()).mkpath("root"));
    }
    // Runs the dialog, noting what it selected on opening and then picking Pick (or cancelling).
    bool Run(const QString& Root, const QString& Pick) {
        Dialog.Root = Root;
        Dialog.OnShow = [this, Pick](QFileDialog& D) {
            // The answer waits for the event loop, after OnShow has returned. With D as the
            // context object, the call is dropped if the dialog is destroyed first. Pick is
            // captured by value because the handler stays in Dialog after Run returns.
            QTimer::singleShot(0, &D, [this, &D, Pick] {
                // Read before selectFile below, which would replace the selection the dialog
                // opened with.
                Opened = D.selectedFiles();
                if (Pick.isEmpty()) {
                    D.reject();
                    return;
                }
                D.selectFile(Pick);
                // QFileDialog::accept is protected, so the slot is invoked by name.
                QMetaObject::invokeMethod(&D, "accept");
            });
        };
        return Dialog.Execute();
    }
    QTemporaryDir Dir;
    TFolderDlg Dialog;
    QStringList Opened;
};

TEST_F(FolderDialog, RootIsSelectedOnOpening) {
    EXPECT_TRUE(Run(Dir.filePath("root"), Dir.filePath("picked")));
    EXPECT_EQ(Opened, QStringList{Dir.filePath("root")});
    EXPECT_EQ(Dialog.FolderName, Dir.filePath("picked"));
}

TEST_F(FolderDialog, MissingRootSelectsNothingAndStillReturnsThePick) {
    EXPECT_TRUE(Run(Dir.filePath("missing"), Dir.filePath("picked")));
    // Checks only that the missing folder is not selected; what the dialog selects instead is left
    // open.
    EXPECT_FALSE(Opened.contains(Dir.filePath("missing")));
    EXPECT_EQ(Dialog.FolderName, Dir.filePath("picked"));
}

TEST_F(FolderDialog, ItsListTellsTypesByNameWithoutReadingTheFiles) {
    // Sets OnShow directly instead of calling Run, which would replace this handler with its own.
    // The icon provider is checked while the dialog exists, and the timer then ends Execute with a
    // cancel.
    Dialog.OnShow = [this](QFileDialog& D) {
        ExpectTypesByName(D.iconProvider(), Dir.path(), "the grep tool's folder dialog");
        QTimer::singleShot(0, &D, &QDialog::reject);
    };
    Dialog.Root = Dir.path();
    EXPECT_FALSE(Dialog.Execute());
}

TEST_F(FolderDialog, CancelReturnsNoFolder) {
    // A leftover name from an earlier pick: a cancel must clear it, not merely leave FolderName
    // untouched. Run does not reset it.
    Dialog.FolderName = "old";
    EXPECT_FALSE(Run(Dir.filePath("root"), QString()));
    EXPECT_EQ(Dialog.FolderName, "");
}

TEST(ThemeHintWindow, RectIsTheTextExtentPlusSix) {
    TThemeHintWindow hint;
    const QFontMetrics metrics(hint.TextLabel()->font());
    const QRect rect = hint.CalcHintRect(0, "検索結果");
    // Six pixels are added in each direction: a text 48 wide and 12 high would give a hint of 54
    // by 18. Measuring with the label's own font keeps the expectation independent of the
    // platform's fonts.
    EXPECT_EQ(rect.size(), QSize(metrics.horizontalAdvance("検索結果") + 6, metrics.height() + 6));
    EXPECT_EQ(hint.TextLabel()->Caption(), "検索結果");
    // No text gives an empty rectangle, not one of just the six-pixel margin.
    EXPECT_TRUE(hint.CalcHintRect(0, "").isEmpty());
}

TEST(AutoWidthItem, TakesTheRoomLeftAndPushesLaterItemsToTheEnd) {
    QWidget window;
    window.resize(500, 500);
    QToolBar bar(&window);
    bar.setMovable(false);
    bar.resize(500, 30);
    bar.addAction("CSV");
    auto* spacer = new TTBXMorvaAutoWidthItem(&bar);
    bar.addWidget(spacer);
    auto* version = new TTBXMorvaLabel;
    version->setText("v1.0");
    bar.addWidget(version);
    window.show();
    // The toolbar's layout must have run before positions and widths are read; the same holds
    // after the change of orientation below.
    QApplication::processEvents();
    const int right = version->mapTo(&bar, QPoint(version->width(), 0)).x();
    const QMargins margins = bar.contentsMargins();
    // The label's right edge, in the bar's coordinates, must reach the bar's end less both
    // margins, with 4 pixels of tolerance.
    EXPECT_GE(right, bar.width() - margins.right() - bar.layout()->contentsMargins().right() - 4);
    EXPECT_GT(spacer->width(), 300);

    // Turned upright, the spacer must stretch along the bar's new length, so its height is checked
    // instead of its width.
    bar.setOrientation(Qt::Vertical);
    bar.resize(30, 500);
    QApplication::processEvents();
    EXPECT_GT(spacer->height(), 300);
}

// RGB32 has no transparency, so the pixels can be compared with opaque colours.
QImage Shot(QWidget& W) { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool Holds(const QImage& Image, const QColor& Colour) {
    // One exactly equal pixel is enough; a blended shade does not count.
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixelColor(x, y) == Colour)
                return true;
    return false;
}

TEST(MorvaLabel, DrawsInTheThemeColoursAndKeepsItsHeightWhenEmpty) {
    QWidget back;
    back.setStyleSheet("background: white");
    auto* label = new TTBXMorvaLabel(&back);
    QFont big = label->font();
    big.setPointSize(28);
    big.setBold(true);
    big.setStyleStrategy(QFont::NoAntialias); // the exact colours, no blended edges
    label->setFont(big);
    label->setText("HHH");
    label->resize(label->sizeHint());
    back.resize(label->size());
    EXPECT_TRUE(label->TBXColorCaption());
    const QColor enabled = ThemeItemTextColor(true);
    const QColor disabled = ThemeItemTextColor(false);
    const QColor shadow = QApplication::palette().color(QPalette::Disabled, QPalette::Dark);
    // If the two colours were equal, one drawn colour would satisfy both checks on the greyed
    // label, and a missing shadow would go unnoticed.
    ASSERT_NE(disabled, shadow);
    EXPECT_TRUE(Holds(Shot(back), enabled));

    label->setEnabled(false);
    const QImage greyed = Shot(back);
    EXPECT_TRUE(Holds(greyed, disabled));
    EXPECT_TRUE(Holds(greyed, shadow));

    // The height with "HHH" is the reference: an empty text or a lone ampersand must keep it, so
    // the label does not collapse when its text goes.
    const int height = label->sizeHint().height();
    label->setText("");
    EXPECT_EQ(label->sizeHint().height(), height);
    label->setText("&");
    EXPECT_EQ(label->sizeHint().height(), height);
}

} // namespace
