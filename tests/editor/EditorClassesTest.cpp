// The small editors beside the tab document editor (grep result views, the hidden work editor, the
// editor that never takes the focus, the general-use editor), the document name, and the settings
// holder that carries the document editors' settings.
#include "engine/ComponentStream.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorExGrep.h"
#include "editor/MorvaEditorExHidden.h"
#include "editor/MorvaEditorExProp.h"
#include "editor/MorvaEditorSPQuDummy.h"
#include "editor/MorvaEditorsGeneral.h"
#include "base/controls/ThemeColors.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the special editors by their settings and by the pixels they paint, and the settings
// holder by copying it to other holders, to an editor and through a stream. Editors that have to
// paint come from the fixture, which shows them and handles pending events before an image is
// taken. The theme is shared by the whole process, so the tests that change it set "Default" again
// at their end. The holder tests rely on a pair of helpers, one that changes the extras and one
// that expects the same values, so a change to one needs the same change in the other.
struct GrepProbe : TMorvaEditorExGrep {
    using TMorvaEditorExGrep::RowBkColor;
};

struct EditorClassesFixture : testing::Test {
    void SetUp() override { InitializeEngine(); }
    // The size and text are set before the editor is shown, and the events are handled before it
    // is returned, so margins, row height and wrap width are settled when a test reads them.
    template <class E> std::unique_ptr<E> Shown(const std::string& Text) {
        auto editor = std::make_unique<E>();
        editor->resize(600, 200);
        editor->SetText(Text);
        editor->show();
        QApplication::processEvents();
        return editor;
    }
    static QImage Render(QAbstractScrollArea& Editor) {
        QApplication::processEvents();
        // A fixed format without alpha lets pixels be compared exactly with opaque colours,
        // whatever format the grab delivers.
        return Editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // What the editor itself paints over black: an editor that paints nothing leaves it black, where
    // a grab of it would show whatever its buffer last held.
    static QImage OwnPaint(QAbstractScrollArea& Editor) {
        QApplication::processEvents();
        QImage shot(Editor.viewport()->size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        // Leaving out the window background flag keeps Qt from filling the viewport itself, so a
        // pixel that is no longer black comes from painting code.
        Editor.viewport()->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        return shot;
    }
    // Looks for one exact match and stops at the first. This suits flat background areas; smoothed
    // edges of letters may have mixed colours.
    static bool Holds(const QImage& Shot, QColor Colour) {
        for (int y = 0; y < Shot.height(); ++y)
            for (int x = 0; x < Shot.width(); ++x)
                if (Shot.pixelColor(x, y) == Colour)
                    return true;
        return false;
    }
};

TEST_F(EditorClassesFixture, GrepViewIsAReadOnlyNumberedPreview) {
    TMorvaEditorExGrepLight view;
    EXPECT_TRUE(view.OwnLineNumbering);
    EXPECT_EQ(view.FLineNumberBase, 0) << "row i shows number i + 1";
    EXPECT_TRUE(view.ReadOnly());
    EXPECT_TRUE(view.UsePreview());
    EXPECT_TRUE(view.AlwaysCaretHide);
    EXPECT_TRUE(view.FPlainRows);
    EXPECT_FALSE(view.WordWrap());
    EXPECT_FALSE(view.AutoWrapActive());
    EXPECT_TRUE(view.HScrollByLongestRow());
    EXPECT_TRUE(view.ExMarks()->FindMark()->Visible());
    EXPECT_EQ(view.ExMarks()->Hit()->BkColor(), QColor(Qt::red));

    // Streaming may turn the bracket mark on; the view keeps it off.
    view.BeginLoading();
    view.SetKakko(true);
    // The calls follow the order of reading from a stream: loading begins, a property is set,
    // loading ends. The bracket mark has to be off once Loaded is done, whatever was set in
    // between.
    view.Loaded();
    EXPECT_FALSE(view.Kakko());
}

TEST_F(EditorClassesFixture, GrepLineIsAStoredProperty) {
    TMorvaEditorExGrepLight view;
    ASSERT_TRUE(view.setProperty("PGrepLine", 4321));
    EXPECT_EQ(view.PGrepLine, 4321);
    // The stream holds property names as readable bytes, so a plain search shows that the value is
    // written.
    EXPECT_TRUE(ComponentStreamOf(view).contains("PGrepLine"));
}

TEST_F(EditorClassesFixture, HitRowStandsOutUnderModernThemes) {
    auto view = Shown<GrepProbe>("before\r\nthe hit\r\nafter\r\n");
    view->PutRowMark(1, TMorvaEditorExGrep::kHitLineMark);
    // The even-line mark is switched on to compete with the hit row. The rows beside the hit are
    // still expected in the plain colour, so the view must not stripe them.
    view->ExMarks()->EvenLine()->SetVisible(true);
    const QColor plain = view->Color();
    struct Case {
        const char* Theme;
        bool Preview;
        QColor HitRow;
    };
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("OfficeXP")));
    // The colour is read while this theme is active, since CurrentTheme gives other colours after
    // the loop below has switched.
    const QColor item = QColor::fromRgb(CurrentTheme().Colors().SelectedFace);
    // The hit row takes the theme's selected-item colour in one case: "OfficeXP" with preview on.
    // Without preview, or under the other two themes, it looks like its neighbours.
    const Case cases[] = {
        {"OfficeXP", true, item},
        {"OfficeXP", false, plain},
        {"Default", true, plain},
        {"Zezio", true, plain},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(c.Theme)));
        view->SetUsePreview(c.Preview);
        EXPECT_EQ(view->RowBkColor(0), plain) << c.Theme;
        EXPECT_EQ(view->RowBkColor(1), c.HitRow) << c.Theme << " preview " << c.Preview;
        EXPECT_EQ(view->RowBkColor(2), plain) << c.Theme;
    }
    // As painted, right of the row's text.
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("OfficeXP")));
    view->SetUsePreview(true);
    const QImage shot = Render(*view);
    const int y = view->GetTopMargin() + view->RowHeight() + view->RowHeight() / 2;
    EXPECT_EQ(shot.pixelColor(shot.width() - 10, y), item);
    TBXSetTheme(QStringLiteral("Default"));
}

TEST_F(EditorClassesFixture, HitRowShowsNoBookmarkDigitInPreview) {
    auto view = Shown<TMorvaEditorExGrep>("before\r\nthe hit\r\nafter\r\n");
    // With the image bar hidden the search below would have no pixels to look at and could not
    // find a digit, so its visibility is required first.
    ASSERT_TRUE(view->Imagebar()->Visible());
    view->PutRowMark(1, TMorvaEditorExGrep::kHitLineMark);
    const auto inked = [&] {
        const QImage shot = Render(*view);
        const int top = view->GetTopMargin() + view->RowHeight();
        // The row's top left pixel serves as the bar's ground colour, and any other colour within
        // the bar's width and the row's height counts as ink. This needs no knowledge of the
        // colours in use.
        const QColor ground = shot.pixelColor(0, top);
        for (int y = top; y < top + view->RowHeight(); ++y)
            for (int x = 0; x < view->ImagebarWidth(); ++x)
                if (shot.pixelColor(x, y) != ground)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked()) << "the hit row's mark is drawn as bookmark 0";
    view->SetUsePreview(false);
    EXPECT_TRUE(inked()) << "outside preview mark 0 is bookmark 0";
}

TEST_F(EditorClassesFixture, SelectionStopsShortOfTheEdgeExceptOnTheHitRow) {
    auto view = Shown<TMorvaEditorExGrep>("before\r\nthe hit\r\nafter\r\n");
    view->PutRowMark(1, TMorvaEditorExGrep::kHitLineMark);
    view->SetSelStart(2);
    // The first two rows take 8 and 9 bytes with their breaks, so the last row starts at 17 and
    // the selection ends at 20, three letters into "after". Rows 0 and 1 are thus selected beyond
    // their text.
    view->SetSelLength(18); // into the last row
    const QImage shot = Render(*view);
    // FromRight counts from 1, the last pixel of the row. The sample is taken 2 pixels below the
    // row's top.
    const auto at = [&](int Row, int FromRight) {
        return shot.pixelColor(shot.width() - FromRight, view->GetTopMargin() + Row * view->RowHeight() + 2);
    };
    // On the hit row the selection runs to the very edge, so its last pixel gives the selection
    // colour. Row 0 shows that colour from the third pixel on, and its last two pixels stay free.
    const QColor selected = at(1, 1);
    EXPECT_EQ(at(0, 3), selected);
    EXPECT_NE(at(0, 1), selected);
    EXPECT_NE(at(0, 2), selected);
}

TEST_F(EditorClassesFixture, GrepBarsPaintInTheThemeWithoutChangingTheirColours) {
    auto view = Shown<TMorvaEditorExGrep>("one\r\ntwo\r\n");
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("Eos")));
    const QColor stored(Qt::yellow);
    view->Leftbar()->SetBkColor(stored);
    view->Leftbar()->SetVisible(true);
    view->Leftbar()->SetEdge(true);
    const QImage shot = Render(*view);
    const int y = view->GetTopMargin() + view->RowHeight() / 2;
    // The left bar begins where the image bar ends, so one pixel further is inside it. With the
    // edge on, it is painted in the theme's dock colour and not in the yellow set above.
    EXPECT_EQ(shot.pixelColor(view->ImagebarWidth() + 1, y), QColor::fromRgb(CurrentTheme().Colors().Dock));
    // The theme colour is used for painting alone. If painting wrote it into the property, the
    // yellow expected after the edge is switched off would be lost.
    EXPECT_EQ(view->Leftbar()->BkColor(), stored);

    view->Leftbar()->SetEdge(false);
    const QImage plain = Render(*view);
    EXPECT_EQ(plain.pixelColor(view->ImagebarWidth() + 1, y), stored);
    TBXSetTheme(QStringLiteral("Default"));
}

TEST_F(EditorClassesFixture, HiddenEditorWorksWithoutBarsUndoOrPaint) {
    auto hidden = Shown<TMorvaEditorExHidden>("some text\r\n");
    EXPECT_FALSE(hidden->Leftbar()->Visible());
    EXPECT_FALSE(hidden->Imagebar()->Visible());
    EXPECT_FALSE(hidden->Ruler()->Visible());
    EXPECT_FALSE(hidden->WordWrap());
    EXPECT_FALSE(hidden->focusPolicy() & Qt::TabFocus);
    EXPECT_GE(hidden->UndoListMax(), 64) << "the store keeps its smallest undo list";

    const QColor marker(Qt::magenta);
    hidden->SetColor(marker);
    // The colour is the editor's background, so an editor that paints would fill its view with it.
    // The same probe on an ordinary editor below shows that the search can find it.
    EXPECT_FALSE(Holds(OwnPaint(*hidden), marker));
    auto shown = Shown<TMorvaEditorEx>("some text\r\n");
    shown->SetColor(marker);
    EXPECT_TRUE(Holds(OwnPaint(*shown), marker)) << "the probe sees a painting editor's colour";
}

TEST_F(EditorClassesFixture, DummyEditorNeverKeepsTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    // The window is the parent of both widgets and deletes them, so the plain pointers need no
    // delete.
    auto* dummy = new TMorvaEditorSPQuDummy(&window);
    layout->addWidget(edit);
    layout->addWidget(dummy);
    window.show();
    // A widget has the keyboard focus only in the active window, so without this the check on the
    // line edit would fail before the real test begins.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QApplication::processEvents();
    // The focus must first be somewhere else; otherwise a dummy without focus would prove nothing.
    ASSERT_TRUE(edit->hasFocus());
    dummy->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dummy->hasFocus());
    EXPECT_EQ(dummy->focusPolicy(), Qt::NoFocus);
}

TEST_F(EditorClassesFixture, DoubleClickSelectsTheWordUnderTheMouse) {
    auto editor = Shown<TMorvaEditorsGeneralUse>("alpha betagamma delta\r\n");
    // "betagamma" starts at column 6, so column 8 lies inside the word, and the selection has to
    // grow in both directions.
    const QPoint at(editor->ColumnX(8) + 1, editor->GetTopMargin() + editor->RowHeight() / 2);
    // The cursor is moved to the same point the event carries, so both agree whichever of them the
    // handler reads.
    QCursor::setPos(editor->viewport()->mapToGlobal(at));
    QMouseEvent click(QEvent::MouseButtonDblClick, at, editor->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &click);
    EXPECT_EQ(editor->GetSelText(), "betagamma");
}

TEST_F(EditorClassesFixture, DocumentExtensionIsLowerCaseWithItsDot) {
    TMorvaEditorSPQu editor;
    // The last dot of the file name decides, so "archive.tar.GZ" gives ".gz". A dot in a folder
    // name does not count, and a name that starts with its only dot is all extension, as
    // ".Profile" shows.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("/home/u/Report.TXT"), ".txt"},
        {QStringLiteral("/home/u/archive.tar.GZ"), ".gz"},
        {QStringLiteral("/home/u.d/noext"), ""},
        {QStringLiteral("Makefile"), ""},
        {QStringLiteral("/home/u/.Profile"), ".profile"},
        {QString(), ""},
    };
    for (const auto& [name, ext] : cases) {
        editor.SetDocumentName(name);
        EXPECT_EQ(editor.GetDocumentExt(), ext) << name.toStdString();
    }
}

TEST_F(EditorClassesFixture, RewrapAppliesTheWindowWidthOnlyWhenWrappingAtIt) {
    auto editor = Shown<TMorvaEditorSPQu>("text\r\n");
    editor->SetAutoWrapMode(true);
    const int fitting = editor->WrapOption()->WrapByte();
    // Half the fitting width is plainly wrong for this window, so a rewrap that did nothing would
    // be noticed.
    editor->WrapOption()->SetWrapByte(fitting / 2);
    TMorvaEditorSPQuBasic::RewrapEditor(*editor);
    EXPECT_EQ(editor->WrapOption()->WrapByte(), fitting);

    editor->SetAutoWrapMode(false);
    editor->WrapOption()->SetWrapByte(fitting / 2);
    TMorvaEditorSPQuBasic::RewrapEditor(*editor);
    // With wrapping at the window's width off, the width set by hand is the user's own and must
    // survive the rewrap.
    EXPECT_EQ(editor->WrapOption()->WrapByte(), fitting / 2);
}

// ---- The settings holder

std::unique_ptr<TMorvaEditorExProp> NewHolder() {
    // Create returns a plain pointer, which the unique_ptr takes over and deletes.
    return std::unique_ptr<TMorvaEditorExProp>(TFileExtComponent::Create<TMorvaEditorExProp>());
}

// A holder whose five extras and one inherited value differ from the defaults.
std::unique_ptr<TMorvaEditorExProp> ChangedHolder() {
    auto holder = NewHolder();
    holder->SetColor(Qt::darkCyan);
    holder->ExMarks()->FindMark()->SetColor(Qt::green);
    holder->ExMarks()->TabMark()->SetVisible(true);
    holder->SetExSearchOptions(moRegexp | moFuzzy);
    // The search text mixes ASCII with a two-byte character, so copying and streaming must keep
    // its bytes unchanged.
    holder->SetFindString("ab\x82\xa0");
    holder->MaxReadSize = 7;
    holder->SetVerticalLineColor(Qt::blue);
    return holder;
}

// Expects the values that ChangedHolder sets. WithOptions is false after a trip through an editor,
// where the search options may come back changed.
void ExpectExtrasOf(const TMorvaEditorExProp& Holder, bool WithOptions) {
    EXPECT_EQ(Holder.ExMarks()->FindMark()->Color(), QColor(Qt::green));
    EXPECT_TRUE(Holder.ExMarks()->TabMark()->Visible());
    if (WithOptions) {
        EXPECT_EQ(Holder.ExSearchOptions(), moRegexp | moFuzzy);
    }
    EXPECT_EQ(Holder.FindString(), "ab\x82\xa0");
    EXPECT_EQ(Holder.MaxReadSize, 7);
    EXPECT_EQ(Holder.VerticalLineColor(), QColor(Qt::blue));
}

TEST_F(EditorClassesFixture, HolderStartsWithItsDefaults) {
    const auto holder = NewHolder();
    EXPECT_EQ(holder->MaxReadSize, 2);
    EXPECT_TRUE(holder->FindString().empty());
    EXPECT_EQ(holder->ExSearchOptions(), TMorvaExSearchOptions());
    holder->SetVerticalLineColor(QColor()); // none
    // An invalid colour does not read back as invalid: the holder gives a light grey in its place.
    EXPECT_EQ(holder->VerticalLineColor(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(EditorClassesFixture, HolderAssignsFromAnotherHolder) {
    const auto source = ChangedHolder();
    auto dest = NewHolder();
    int optionChanges = 0, textChanges = 0;
    dest->OnExSearchOptionsChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, dest.get());
        ++optionChanges;
    };
    dest->OnFindStringChange = [&](QObject*) { ++textChanges; };
    dest->Assign(source.get());
    ExpectExtrasOf(*dest, true);
    EXPECT_EQ(dest->Color(), QColor(Qt::darkCyan)) << "the control's settings come first";
    EXPECT_EQ(optionChanges, 1);
    EXPECT_EQ(textChanges, 1);
    // The second Assign brings equal values, so the setters must compare before they report; the
    // counters stay at 1.
    dest->Assign(source.get());
    EXPECT_EQ(optionChanges, 1) << "no event without a change";
    EXPECT_EQ(textChanges, 1);

    auto other = NewHolder();
    // AssignTo goes the other way, from source to target, and has to carry the same extras as
    // Assign.
    source->AssignTo(other.get());
    ExpectExtrasOf(*other, true);
}

TEST_F(EditorClassesFixture, HolderCarriesTheExtrasToAndFromAnEditor) {
    const auto source = ChangedHolder();
    TMorvaEditorEx editor;
    source->AssignTo(&editor);
    EXPECT_EQ(editor.Color(), QColor(Qt::darkCyan));
    EXPECT_EQ(editor.VerticalLineColor(), QColor(Qt::blue));
    EXPECT_EQ(editor.FindString(), "ab\x82\xa0");
    EXPECT_EQ(editor.FMaxReadSize, 7);
    // One option is checked here, not the full set, since the editor may keep the options in its
    // own form.
    EXPECT_TRUE(editor.ExSearchOptions() & moRegexp);
    EXPECT_EQ(editor.ExMarks()->FindMark()->Color(), QColor(Qt::green));

    auto back = NewHolder();
    back->Assign(&editor);
    // The options come back as the editor's engine keeps them.
    ExpectExtrasOf(*back, false);
    // The expected options are therefore read from the editor and not from the source holder.
    EXPECT_EQ(back->ExSearchOptions(), editor.ExSearchOptions());
}

TEST_F(EditorClassesFixture, HolderStreamKeepsTheExtrasAfterTheControlSettings) {
    const auto source = ChangedHolder();
    const QByteArray stream = ComponentStreamOf(*source);
    // Each position is the first place a name occurs, so comparing them checks the order of
    // writing: control settings, marks, options, search text, size and line colour.
    const qsizetype wrap = stream.indexOf("WrapOption."), marks = stream.indexOf("ExMarks."),
                    options = stream.indexOf("ExSearchOptions"), find = stream.indexOf("FindString"),
                    size = stream.indexOf("MaxReadSize"), lines = stream.indexOf("VerticalLineColor");
    EXPECT_LT(wrap, marks);
    EXPECT_LT(marks, options);
    EXPECT_LT(options, find);
    EXPECT_TRUE(stream.contains("moRegexp") && stream.contains("moFuzzy")) << "the options as a set of names";
    EXPECT_LT(find, size);
    EXPECT_LT(size, lines);
    auto copy = NewHolder();
    QString error;
    // If reading fails, the copy's values mean nothing, so the test stops here and shows the
    // reader's error.
    ASSERT_TRUE(ReadComponentStream(stream, *copy, &error)) << error.toStdString();
    ExpectExtrasOf(*copy, true);
}

} // namespace
