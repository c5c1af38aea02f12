// Drop targets on a real control, driven by Qt's drag events: which drags are taken, what the
// handlers see, and the text and file lists that arrive.
#include "engine/DropSource.h"
#include "engine/DropTarget.h"
#include "engine/EditorClipboard.h"
#include "tests/engine/EditorInput.h"

#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Sends one drag step to the control's viewport; the effect it was answered with, IgnoreAction when
// it was refused.
Qt::DropAction Step(TEditor& Editor, QEvent::Type Type, const QMimeData* Data, QPoint At = {10, 10},
                    Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    if (Type == QEvent::DragLeave) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(Editor.viewport(), &leave);
        return Qt::IgnoreAction;
    }
    std::unique_ptr<QDropEvent> event;
    if (Type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(At, Qt::CopyAction | Qt::MoveAction, Data, Qt::LeftButton,
                                                  Modifiers);
    else if (Type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(At, Qt::CopyAction | Qt::MoveAction, Data, Qt::LeftButton,
                                                 Modifiers);
    else
        event = std::make_unique<QDropEvent>(QPointF(At), Qt::CopyAction | Qt::MoveAction, Data,
                                             Qt::LeftButton, Modifiers);
    event->setAccepted(false);
    QApplication::sendEvent(Editor.viewport(), event.get());
    return event->isAccepted() ? event->dropAction() : Qt::IgnoreAction;
}

// A target that records its events, and inserts dropped text or collects dropped files as an
// editor window would.
struct RecordingTarget {
    TDropTarget Target;
    std::vector<std::string> Events;
    QStringList Files;

    RecordingTarget(TEditor& Editor, std::vector<TDropFormat> Formats) {
        Target.Formats = std::move(Formats);
        Target.OnDragEnter = [this](const QMimeData*, Qt::KeyboardModifiers, Qt::DropAction&, QPoint) {
            Events.push_back("enter");
        };
        Target.OnDragOver = [this](const QMimeData*, Qt::KeyboardModifiers Keys, Qt::DropAction& Effect,
                                   QPoint) {
            Events.push_back("over");
            if (Keys & Qt::ShiftModifier)
                Effect = Qt::MoveAction;
        };
        Target.OnDragLeave = [this](const QMimeData*) { Events.push_back("leave"); };
        Target.OnDrop = [this, &Editor](const QMimeData* Data, Qt::KeyboardModifiers, Qt::DropAction&,
                                        QPoint) {
            Events.push_back("drop");
            if (OffersFormat(Data, dfFiles)) {
                GetDropFileList(Data, Files);
                return;
            }
            std::string text;
            if (GetSJISText(Data, text))
                Editor.SetSelTextBuf(text);
        };
        Target.RegisterDragDrop(&Editor);
    }
};

QMimeData* Urls(const QList<QUrl>& List) {
    auto* data = new QMimeData;
    data->setUrls(List);
    return data;
}
} // namespace

TEST(DropTarget, TextDropGoesThroughEveryStep) {
    EditorInput e("ab");
    e->SetRowCol(0, 1);
    RecordingTarget r(*e, {dfFiles, dfText});
    EXPECT_TRUE(e->viewport()->acceptDrops());
    QMimeData text;
    text.setText(QStringLiteral("日本"));
    EXPECT_EQ(Step(*e, QEvent::DragEnter, &text), Qt::CopyAction);
    EXPECT_EQ(r.Target.Data(), &text);
    EXPECT_EQ(Step(*e, QEvent::DragMove, &text, {12, 10}, Qt::ShiftModifier), Qt::MoveAction);
    EXPECT_EQ(Step(*e, QEvent::Drop, &text), Qt::CopyAction);
    EXPECT_EQ(r.Events, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(e.Text(), "a\x93\xFA\x96\x7B"
                        "b");
    EXPECT_EQ(r.Target.Data(), nullptr);

    // Dragged out of one of our controls: the bytes themselves arrive.
    TTextDataObject ours("\xED\x40!");
    EXPECT_EQ(ours.text(), QStringLiteral("\u7E8A!"));
    Step(*e, QEvent::DragEnter, &ours);
    Step(*e, QEvent::Drop, &ours);
    EXPECT_EQ(e.Text(), "a\x93\xFA\x96\x7B\xED\x40!b");

    // Leaving ends the drag: a drop without a new entry is refused.
    Step(*e, QEvent::DragEnter, &text);
    Step(*e, QEvent::DragLeave, nullptr);
    EXPECT_EQ(r.Events.back(), "leave");
    EXPECT_EQ(Step(*e, QEvent::Drop, &text), Qt::IgnoreAction);

    r.Target.RevokeDragDrop();
    EXPECT_FALSE(e->viewport()->acceptDrops());
    const std::size_t seen = r.Events.size();
    Step(*e, QEvent::DragEnter, &text);
    EXPECT_EQ(r.Events.size(), seen);
}

TEST(DropTarget, FormatsDecideWhatIsTaken) {
    EditorInput e("ab");
    RecordingTarget filesOnly(*e, {dfFiles});
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    EXPECT_EQ(Step(*e, QEvent::DragEnter, &text), Qt::IgnoreAction);
    EXPECT_EQ(Step(*e, QEvent::DragMove, &text), Qt::IgnoreAction);
    EXPECT_EQ(Step(*e, QEvent::Drop, &text), Qt::IgnoreAction);
    EXPECT_TRUE(filesOnly.Events.empty());
    EXPECT_EQ(e.Text(), "ab");

    // Addresses of other machines are no file list; local names arrive whole, in order.
    const std::unique_ptr<QMimeData> remote(Urls({QUrl(QStringLiteral("https://example.org/a.txt"))}));
    EXPECT_EQ(Step(*e, QEvent::DragEnter, remote.get()), Qt::IgnoreAction);
    const QString name = QStringLiteral("/tmp/日本語 メモ.txt");
    const std::unique_ptr<QMimeData> files(
        Urls({QUrl::fromLocalFile(name), QUrl(QStringLiteral("https://example.org/b")),
              QUrl::fromLocalFile(QStringLiteral("/tmp/second"))}));
    EXPECT_EQ(Step(*e, QEvent::DragEnter, files.get()), Qt::CopyAction);
    EXPECT_EQ(Step(*e, QEvent::Drop, files.get()), Qt::CopyAction);
    EXPECT_EQ(filesOnly.Files, (QStringList{name, QStringLiteral("/tmp/second")}));
    EXPECT_EQ(filesOnly.Events, (std::vector<std::string>{"enter", "drop"}));
}

TEST(DropTarget, EventsTargetReportsToItsSink) {
    struct Sink : IDropTargetEvents {
        std::vector<std::string> Calls;
        const QMimeData* Dropped = nullptr;
        void DragEnter(const QMimeData*, Qt::KeyboardModifiers, Qt::DropAction& Effect, QPoint) override {
            Calls.push_back("enter");
            Effect = Qt::LinkAction;
        }
        void DragOver(const QMimeData*, Qt::KeyboardModifiers, Qt::DropAction&, QPoint) override {
            Calls.push_back("over");
        }
        void Drop(const QMimeData* Data, Qt::KeyboardModifiers, Qt::DropAction&, QPoint) override {
            Calls.push_back("drop");
            Dropped = Data;
        }
        void DragLeave(const QMimeData*) override { Calls.push_back("leave"); }
    };
    TEventsDropTarget target;
    target.Formats = {dfText};
    QMimeData text;
    text.setText(QStringLiteral("x"));
    // Without a sink a drag is still taken, and reported to nobody.
    EXPECT_EQ(target.DragEnter(&text, Qt::NoModifier, {}), Qt::CopyAction);
    target.DragLeave();
    auto sink = std::make_shared<Sink>();
    target.Sink = sink;
    EXPECT_EQ(target.DragEnter(&text, Qt::NoModifier, {}), Qt::LinkAction);
    EXPECT_EQ(target.DragOver(Qt::NoModifier, {}), Qt::CopyAction);
    target.DragLeave();
    target.DragEnter(&text, Qt::NoModifier, {});
    // The drop hands over the data held since the entry, whatever the drop itself carries.
    QMimeData other;
    EXPECT_EQ(target.Drop(&other, Qt::NoModifier, {}), Qt::CopyAction);
    EXPECT_EQ(sink->Calls, (std::vector<std::string>{"enter", "over", "leave", "enter", "drop"}));
    EXPECT_EQ(sink->Dropped, &text);
}

TEST(DropSource, EscOrTheRightButtonCancelsTheLeftButtonGoesOn) {
    const struct {
        bool Escape;
        Qt::MouseButtons Buttons;
        TDragContinue Answer;
    } cases[] = {
        {false, Qt::LeftButton, TDragContinue::Continue},
        {true, Qt::LeftButton, TDragContinue::Cancel},
        {false, Qt::LeftButton | Qt::RightButton, TDragContinue::Cancel},
        {false, Qt::RightButton, TDragContinue::Cancel},
        {false, Qt::NoButton, TDragContinue::Drop},
        {false, Qt::MiddleButton, TDragContinue::Drop},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDropSource::QueryContinueDrag(c.Escape, c.Buttons), c.Answer) << c.Escape << " " << c.Buttons;
}

// While a drag runs, the mouse events of the whole program pass the drop source first: a right
// button pressed during the drag cancels it and reaches no window; the left button's events pass.
TEST(DropSource, RightButtonPressedDuringTheDragCancelsIt) {
    struct PressCounter : QWidget {
        int Presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++Presses; }
    } window;
    window.resize(50, 50);
    window.show();
    int cancels = 0;
    TDropSource source([&] { ++cancels; });
    qApp->installEventFilter(&source);
    const auto press = [&](Qt::MouseButton Button, Qt::MouseButtons Held) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), Button, Held,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    press(Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(window.Presses, 1);
    press(Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(window.Presses, 1);
    qApp->removeEventFilter(&source);
    press(Qt::RightButton, Qt::RightButton); // after the drag the right button is the window's again
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(window.Presses, 2);
}
