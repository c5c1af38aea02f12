#include "mainwindow/EditorWindowAccess.h"

void InstallEditorWindowAccess() {
    static TEditorWindowAccess Access;
    InstallWindowAccess(&Access);
}
