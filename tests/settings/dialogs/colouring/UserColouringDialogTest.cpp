// The user colouring dialog: moving a scheme into the controls and back, the brackets it builds,
// the name check on tab changes and OK, and what cancel, Esc and showing a scheme leave on disk.
#include "tests/settings/dialogs/colouring/ColouringDialogFixture.h"
#include "engine/FountainBrackets.h"
#include "tests/colouring/SchemeHarness.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"
#include "tests/colouring/UserSchemeSample.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>

namespace {

class UserColouringDialog : public ColouringDialogFixture {
protected:
    std::unique_ptr<TFormUserFountain> form;

    void TearDown() override {
        form.reset();
        ColouringDialogFixture::TearDown();
    }
    QString WriteScheme(const char* Name, bool ReadAtStart = true) {
        UserScheme scheme = MakeSampleScheme();
        scheme->ShortName = Name;
        scheme->SetLongName(Name + cp932::FromUnicode(QStringLiteral("用強調ファイル")));
        scheme->Sakiyomi = ReadAtStart;
        const QString path = QDir(folder).filePath(QString::fromLatin1(Name) + ".kwd");
        scheme->WriteIni(path, "Fountain", "Fountain");
        return path;
    }
    void Open() {
        ReloadUserSchemes();
        form = std::make_unique<TFormUserFountain>(nullptr);
        form->RebuildTabs();
    }
    TSQLEFountain& Scheme(int Position) { return *ProgramUserFountains().Items(Position); }
};

// As typing does: the memo holds the text and is marked modified.
void TypeInto(QPlainTextEdit* Memo, const QString& Text) {
    Memo->setPlainText(Text);
    Memo->document()->setModified(true);
}

// Every control of the table gets a value other than the sample's; stored and shown again, each
// comes back, and the scheme holds it.
TEST_F(UserColouringDialog, StoreThenLoadRoundTripsEveryRow) {
    WriteScheme("Sample");
    Open();
    TFormUserFountain& f = *form;
    ASSERT_EQ(f.TabUser->count(), 1);
    EXPECT_EQ(f.TabUser->tabText(0), "Sample");

    f.EditName->setText("Renamed");
    f.EditCommenter[0]->setText("#");
    f.EditCommenter[1]->setText("REM");
    f.CheckCommenterByte[0]->setChecked(true);
    f.SpinCommenterByte[0]->setValue(7);
    f.CheckCommenterByte[1]->setChecked(false);
    f.SpinCommenterByte[1]->setValue(5);
    f.EditBlockLeft[0]->setText("(*");
    f.EditBlockRight[0]->setText("*)");
    f.EditBlockLeft[1]->setText("{-");
    f.EditBlockRight[1]->setText("-}");
    const char* opens[] = {"'", "`", "<<", "q("};
    const char* closes[] = {"'", "", ">>", ")"};
    for (int row = 0; row < 4; ++row) {
        f.EditQuotation[row]->setText(opens[row]);
        f.EditQuotationRight[row]->setText(closes[row]);
        f.CheckQuotationCRLF[row]->setChecked(row % 2 == 0);
    }
    std::vector<TColourItemControls> items = {f.ColourString,  f.ColourDBCS,      f.ColourInt,
                                              f.ColourReserve4, f.ColourReserve5, f.ColourPreProcesser,
                                              f.ColourWorker[0], f.ColourWorker[1]};
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Button->SetColor(QColor(20 + int(i) * 25, 200 - int(i) * 20, 90));
        items[i].Bold->setChecked(i % 2 == 1);
    }
    f.EditPreProcesser->setText("@");
    f.CheckPreComment->setChecked(!f.CheckPreComment->isChecked());
    TypeInto(f.MemoExt, QStringLiteral(" .abc\n\n.def　"));
    f.CheckSakiyomi->setChecked(false);
    f.CheckCobolLine->setChecked(true);
    f.ButtonCobolColour->SetColor(QColor(1, 2, 3));
    f.CheckHtmlToolbar->setChecked(true);
    TypeInto(f.MemoWorker[0], "%\n&");
    TypeInto(f.MemoWorker[1], "@@");
    f.CheckWorkerCase[0]->setChecked(true);
    f.CheckWorkerCase[1]->setChecked(false);
    for (int i = 0; i < 5; ++i)
        TypeInto(f.MemoKeyword[i], QStringLiteral("word%1\nother%1").arg(i + 1));
    f.CheckCaseSensitive->setChecked(true);

    ASSERT_TRUE(f.StoreFormIntoUserFountain(0, false));
    TSQLEFountain& s = Scheme(0);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.ShortName, "Renamed");
    EXPECT_EQ(s.LongNameW(), QStringLiteral("Renamed用強調ファイル"));
    EXPECT_EQ(s.Commenters[0], "#");
    EXPECT_EQ(s.CommenterByte, 7);
    EXPECT_EQ(s.Commenter2Byte, -1) << "an unchecked byte position stores -1 whatever the field shows";
    EXPECT_EQ(s.FileExtList()->CommaText(), ".abc,.def");
    EXPECT_EQ(s.Quotations[3], "q(");
    EXPECT_TRUE(s.ShowCobolLine);
    EXPECT_EQ(s.CobolLineColor(), QColor(1, 2, 3));
    EXPECT_EQ(s.ReserveWordListN(5)->CommaText(), "other5,word5");
    EXPECT_TRUE(s.CaseSensitive());
    EXPECT_EQ(s.Work1()->Color(), items[6].Button->Color());

    // Shown again from the scheme, every control holds what was set.
    f.TabUser->setCurrentIndex(0);
    f.EditName->clear();
    f.LoadUserFountainIntoForm(0);
    EXPECT_EQ(f.EditName->text(), "Renamed");
    EXPECT_EQ(f.LabelLoadedName->text(), "Renamed");
    EXPECT_EQ(f.EditCommenter[1]->text(), "REM");
    EXPECT_TRUE(f.CheckCommenterByte[0]->isChecked());
    EXPECT_EQ(f.SpinCommenterByte[0]->value(), 7);
    EXPECT_FALSE(f.CheckCommenterByte[1]->isChecked());
    EXPECT_FALSE(f.SpinCommenterByte[1]->isEnabled());
    EXPECT_EQ(f.EditBlockLeft[0]->text(), "(*");
    EXPECT_EQ(f.EditBlockRight[1]->text(), "-}");
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(f.EditQuotation[row]->text(), opens[row]);
        EXPECT_EQ(f.EditQuotationRight[row]->text(), closes[row]);
        EXPECT_EQ(f.CheckQuotationCRLF[row]->isChecked(), row % 2 == 0);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Button->Color(), QColor(20 + int(i) * 25, 200 - int(i) * 20, 90)) << i;
        EXPECT_EQ(items[i].Bold->isChecked(), i % 2 == 1) << i;
    }
    EXPECT_EQ(f.EditPreProcesser->text(), "@");
    EXPECT_EQ(f.MemoExt->toPlainText(), ".abc\n.def");
    EXPECT_FALSE(f.CheckSakiyomi->isChecked());
    EXPECT_TRUE(f.CheckCobolLine->isChecked());
    EXPECT_TRUE(f.ButtonCobolColour->isEnabled());
    EXPECT_TRUE(f.CheckHtmlToolbar->isChecked());
    EXPECT_EQ(f.MemoWorker[0]->toPlainText(), "%\n&");
    EXPECT_TRUE(f.CheckWorkerCase[0]->isChecked());
    EXPECT_FALSE(f.CheckWorkerCase[1]->isChecked());
    EXPECT_EQ(f.MemoKeyword[2]->toPlainText(), "other3\nword3");
    EXPECT_TRUE(f.CheckCaseSensitive->isChecked());
    for (QPlainTextEdit* memo : f.findChildren<QPlainTextEdit*>())
        EXPECT_FALSE(memo->document()->isModified());
}

// A memo the user did not touch leaves its list as it is, even a list whose lines the memo would
// store differently; a touched memo is stored trimmed.
TEST_F(UserColouringDialog, OnlyEditedMemosReplaceTheirLists) {
    WriteScheme("Sample");
    ReloadUserSchemes();
    Scheme(0).ReserveWordList()->Add(" padded ");
    form = std::make_unique<TFormUserFountain>(nullptr);
    form->RebuildTabs();
    form->EditName->setText("Other");
    ASSERT_TRUE(form->StoreFormIntoUserFountain(0, false));
    EXPECT_GE(Scheme(0).ReserveWordList()->IndexOf(" padded "), 0);

    form->MemoKeyword[0]->appendPlainText(QStringLiteral("　extra　"));
    ASSERT_TRUE(form->StoreFormIntoUserFountain(0, false));
    EXPECT_EQ(Scheme(0).ReserveWordList()->IndexOf(" padded "), -1);
    EXPECT_GE(Scheme(0).ReserveWordList()->IndexOf("padded"), 0);
    EXPECT_GE(Scheme(0).ReserveWordList()->IndexOf("extra"), 0);
}

// 〜 ‖ − — as input methods commit them are stored as their code page 932 twins in the fields, the
// brackets and the word lists, not as "?".
TEST_F(UserColouringDialog, TypedJisFormsAreStoredAsTheirTwins) {
    WriteScheme("Sample");
    Open();
    TFormUserFountain& f = *form;
    const QString Typed = QStringLiteral("\u301C\u2016\u2212\u2014");
    const std::string Twins = "\x81\x60\x81\x61\x81\x7C\x81\x5C";
    f.EditName->setText(QStringLiteral("n\u301C"));
    f.EditCommenter[0]->setText(Typed);
    f.EditBlockLeft[0]->setText(QStringLiteral("\u301C\u2016"));
    f.EditBlockRight[0]->setText(QStringLiteral("\u2212\u2014"));
    TypeInto(f.MemoKeyword[1], Typed);
    ASSERT_TRUE(f.StoreFormIntoUserFountain(0, false));
    TSQLEFountain& s = Scheme(0);
    EXPECT_EQ(s.ShortName, "n\x81\x60");
    EXPECT_EQ(s.Commenters[0], Twins);
    ASSERT_GE(s.Brackets()->Count(), 1);
    EXPECT_EQ(s.Brackets()->Items(0)->LeftBracket(), "\x81\x60\x81\x61");
    EXPECT_EQ(s.Brackets()->Items(0)->RightBracket(), "\x81\x7C\x81\x5C");
    EXPECT_EQ(s.ReserveWordListN(2)->CommaText(), Twins);
}

// A quotation row with "行を超えて有効" becomes a bracket item and colours a string over the line
// end; unchecked, the string stops at the line end.
TEST_F(UserColouringDialog, QuotationRunningOverLinesSpansRows) {
    WriteScheme("Sample");
    Open();
    form->EditQuotation[1]->setText("'");
    form->EditQuotationRight[1]->clear();
    form->CheckQuotationCRLF[1]->setChecked(true);
    ASSERT_TRUE(form->StoreFormIntoUserFountain(0, false));
    TSQLEFountain& s = Scheme(0);
    const TFountainBracketCollection& brackets = *s.Brackets();
    ASSERT_EQ(brackets.Count(), 2) << "the block comment, then the quotation";
    EXPECT_EQ(brackets.Items(0)->LeftBracket(), "/*");
    EXPECT_EQ(brackets.Items(1)->LeftBracket(), "'");
    EXPECT_EQ(brackets.Items(1)->RightBracket(), "'");
    EXPECT_EQ(brackets.Items(1)->ItemColor()->Color(), s.SingleQuotation()->Color());
    auto rows = ScanWrapped(s, "x 'ab\r\ncd' y");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].front(), "cd':6");

    form->CheckQuotationCRLF[1]->setChecked(false);
    ASSERT_TRUE(form->StoreFormIntoUserFountain(0, false));
    EXPECT_EQ(s.Brackets()->Count(), 1);
    rows = ScanWrapped(s, "x 'ab\r\ncd' y");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[1].front(), "cd':6");
}

// A name another scheme has (in any letter case) keeps the tab and OK from going on, and nothing is
// written.
TEST_F(UserColouringDialog, TakenNameRefusesTabChangeAndOK) {
    WriteScheme("AAA");
    const QString second = WriteScheme("BBB");
    Open();
    ASSERT_EQ(form->TabUser->count(), 2);
    form->TabUser->setCurrentIndex(1);
    ASSERT_EQ(form->EditName->text(), "BBB");
    form->EditName->setText("aaa");
    form->TabUser->setCurrentIndex(0);
    EXPECT_EQ(form->TabUser->currentIndex(), 1);
    EXPECT_EQ(form->LabelError->text(), QStringLiteral("すでに同名のユーザー定義があります。"));
    EXPECT_EQ(form->EditName->text(), "aaa");

    const QByteArray before = FileBytes(second);
    form->OKClick();
    EXPECT_EQ(FileBytes(second), before);
    EXPECT_EQ(form->LabelError->text(), QStringLiteral("すでに同名のユーザー定義があります。"));
    EXPECT_EQ(Scheme(1).ShortName, "BBB");

    // Made unique again, the tab change goes through and stores it.
    form->EditName->setText("CCC");
    form->TabUser->setCurrentIndex(0);
    EXPECT_EQ(form->TabUser->currentIndex(), 0);
    EXPECT_EQ(Scheme(1).ShortName, "CCC");
    EXPECT_TRUE(form->LabelError->text().isEmpty());
}

// Esc drops what tab changes stored, as cancel does: the schemes are read again from their files.
TEST_F(UserColouringDialog, EscDropsEditsStoredByTabChanges) {
    WriteScheme("AAA");
    WriteScheme("BBB");
    Open();
    form->EditName->setText("Changed");
    form->TabUser->setCurrentIndex(1);
    ASSERT_EQ(Scheme(0).ShortName, "Changed");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &esc);
    ASSERT_EQ(ProgramUserFountains().Count(), 2);
    EXPECT_EQ(Scheme(0).ShortName, "AAA");
    EXPECT_FALSE(Scheme(0).Modified);
    // A later apply has nothing left to write.
    ReloadUserSchemes();
    EXPECT_EQ(Scheme(0).ShortName, "AAA");
}

// A scheme whose body cannot be read is shown, but only an edit marks it for writing; apply leaves
// its file alone.
TEST_F(UserColouringDialog, ShowingAnUnreadableSchemeDoesNotRewriteIt) {
    const QString path = WriteScheme("Broken", false);
    QByteArray bytes = FileBytes(path);
    const int body = bytes.indexOf("Fountain_d0=");
    ASSERT_GE(body, 0);
    bytes.replace(body + 12, 8, "ZZZZZZZZ");
    WriteFileBytes(path, bytes);
    Open();
    ASSERT_EQ(ProgramUserFountains().Count(), 1);
    EXPECT_FALSE(Scheme(0).Modified);
    form->ApplyClick();
    EXPECT_EQ(FileBytes(path), bytes);
}

// With no user scheme the dialog makes one on a tab "新規"; OK with its name left empty writes no
// file.
TEST_F(UserColouringDialog, EmptyListGetsANewSchemeThatAnEmptyNameNeverSaves) {
    Open();
    ASSERT_EQ(form->TabUser->count(), 1);
    EXPECT_EQ(form->TabUser->tabText(0), QStringLiteral("新規"));
    ASSERT_EQ(ProgramUserFountains().Count(), 1);
    EXPECT_EQ(Scheme(0).Tag(), TUserFountainList::kFirstTypeIndex);
    form->OKClick();
    EXPECT_TRUE(QDir(folder).entryList({"*.kwd"}, QDir::Files).isEmpty());

    // Named, it is saved under its name and the tab shows it after the reload.
    form->EditName->setText("Fresh");
    form->ApplyClick();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Fresh.kwd")));
    ASSERT_EQ(form->TabUser->count(), 1);
    EXPECT_EQ(form->TabUser->tabText(0), "Fresh");
}

} // namespace
