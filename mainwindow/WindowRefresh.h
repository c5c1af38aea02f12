#pragma once
// What the editor windows redo when the settings or the application's activation change: the main
// editor properties and border colours of the pages, the tab images, the main window's caption,
// the compare state a page hands to another, and the file-age check on activation.
class QObject;
class QWidget;
class TMorvaEditorSP;

// Posts the file-age check (WM_FILEAGETICK) to the window when FWatchAcitive is on.
void PostWatchOnActivate(QObject* Window);
// One editor takes the main editor properties, then the view settings (with its display set, which
// wins over both).
void ApplyMainPropsToEditor(TMorvaEditorSP* Editor);
// The editors of the page take the main editor properties, then the page gives them what its kind
// needs and the view settings; once (or again when forced).
void ApplyMainPropsToPage(QWidget* Page, bool Force);
// The page's four edge labels: FEditorBorder while it is active, the main editor properties'
// background colour while it is not; the page shows no hints.
void SetPageBorderColors(QWidget* Page);
// Every tab of the main window's tab sets draws its page image again.
void RefreshTabItemImages();
void RefreshMainCaption();
// The compare options and counts of the source editor's compare page go to the target's.
void CopyCompareState(TMorvaEditorSP* Source, TMorvaEditorSP* Target);
