#pragma once
// The preview pages' browser engine as the program reaches it. The engine lives in a library of its
// own beside the program, which is loaded only when the first preview page makes its browser: a run
// that never shows a preview never loads the engine. Before the application object exists the
// program prepares for it (PreparePreviewEngine); the engine's start registers the preview's address
// scheme before its first browser is made.
#include <QString>

class QWidget;
class TPreviewBrowser;

// What the engine's library gives the program.
struct TPreviewEngine {
    // Registers the preview's address scheme; runs once, before the first browser.
    void (*Start)();
    TPreviewBrowser* (*NewBrowser)(QWidget* Parent);
};

// The name of the function the engine's library answers its TPreviewEngine by.
inline constexpr char kPreviewEngineEntry[] = "QuilletPreviewEngine";

// Keeps the engine's peer connections from sending anything; must run before the application object
// is made. The OpenGL sharing the engine's view needs is set up when the engine loads, so that a run
// without a preview never loads the system's OpenGL.
void PreparePreviewEngine();
// Loads the engine's library at Path; null (with the reason in Error) when it cannot be loaded.
const TPreviewEngine* LoadPreviewEngine(const QString& Path, QString& Error);
// The engine's library of this program: in the program's folder.
QString PreviewEnginePath();
// Makes preview pages use the engine from now on (where it can run; see PreviewEngineRefusal). Load
// is asked for the engine once, when the first page makes its browser; it gives null, with the
// reason, when there is none.
using TPreviewEngineLoad = const TPreviewEngine* (*)(QString& Error);
void InstallPreviewEngine(TPreviewEngineLoad Load);
// Why the engine cannot run in this process (run by the superuser with the engine's sandbox on, no
// OpenGL for its view, or a platform without windows), or empty.
QString PreviewEngineRefusal();
