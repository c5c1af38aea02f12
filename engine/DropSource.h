#pragma once
// The side that started a drag: at each step it says whether the drag goes on, drops or is cancelled.
// Esc and the right mouse button cancel; the drag goes on while the left button is held; anything
// else drops. Qt's drag loop knows Esc and the button release; the right button is watched here.
#include <QObject>
#include <functional>

enum class TDragContinue { Continue, Drop, Cancel };

class TDropSource : public QObject {
public:
    // Cancel ends the drag in progress; by default Qt's own.
    explicit TDropSource(std::function<void()> Cancel = {});

    static TDragContinue QueryContinueDrag(bool EscapePressed, Qt::MouseButtons Buttons);

protected:
    // Installed on the application for the length of a drag: a mouse event with the right button
    // down cancels the drag, and goes no further.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<void()> FCancel;
};
