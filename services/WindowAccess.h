#pragma once
// How the layers below the editor windows reach a window: the few calls on a window that the tool
// dialogs make. The editor windows live in the layer above; they install their implementation when
// the first of them is made, so a call always finds it while a window exists to be named. Without
// one installed the calls do nothing.
#include "encoding/SearchOptions.h"

#include <string>

class QWidget;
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
    // The window holds several documents and is a tabbed window, so a search may go on in its next tab.
    virtual bool OffersNextTab(QWidget* Window) = 0;
    // A chosen hit's search becomes the owner window's find state (its find and history text, the
    // options and a downward search) and is shown in the editor; nothing for an owner that is no
    // editor window.
    virtual void TakeListSearch(QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                                TMorvaExSearchOptions Options) = 0;
};

// The editor windows set it at start; null takes it away.
void InstallWindowAccess(TWindowAccess* Access);

// The calls through the installed access.
void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding, bool ResetPage);
void ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// False with none installed.
bool OffersNextTab(QWidget* Window);
void TakeListSearch(QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                    TMorvaExSearchOptions Options);
