#pragma once
// What the main window's hints show: the window kind for a hint text, the shared texts the hint
// windows lay out, and what the status bar's path item shows for a tab.
#include <QString>

// Which hint window shows a text.
enum class THintKind { None, Normal, Diff, Preview, File };

// For tab bars, page caption strips and file grids: a compare entry, a preview entry, an existing
// file or folder, or else any non-empty text in the normal window.
THintKind RichHintKind(const QString& Text);
// For every other control: the normal window for a non-empty text.
inline THintKind PlainHintKind(const QString& Text) { return Text.isEmpty() ? THintKind::None : THintKind::Normal; }

// Sets the texts the hint windows read: the whole text and, for a path, its file-name part and its
// folder with a trailing delimiter.
void SetHintTexts(const QString& Text);

// The status bar's path item for a tab: "DIFF" for a compare page and "Preview" for a preview page,
// ended by an ellipsis when cut; else the page's full name, cut in the middle of the path.
struct TPathItemText {
    QString Text;
    bool PathEllipsis = false;
};
TPathItemText TabPathItemText(const QString& FullName);

// Controls other than the tab bars show their hint this long after the mouse came from another
// control whose hint was showing.
inline constexpr int kHintReshowMs = 500;
