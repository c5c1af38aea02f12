#pragma once
// How the layers below the editor windows reach a window: the few calls on a window that the tool
// dialogs make. The editor windows live in the layer above; they install their implementation when
// the first of them is made, so a call always finds it while a window exists to be named. Without
// one installed the calls do nothing.
class TMorvaEditorSP;
class TTabEditorBasicForm;

class TWindowAccess {
public:
    virtual ~TWindowAccess() = default;
    // Reads the document's file again in the encoding, keeping the caret and view; asks first when
    // the document is modified and reports a file that has gone.
    virtual void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding,
                                bool ResetPage) = 0;
    // The editor's page takes the window's find text and extended options, then find marks on, the
    // history text into the find history and the find commands.
    virtual void ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) = 0;
};

// The editor windows set it at start; null takes it away.
void InstallWindowAccess(TWindowAccess* Access);

// The calls through the installed access.
void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding, bool ResetPage);
void ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
