#pragma once
// The browser's view-source editor, registered under the machine's key: the loader program beside the
// editor takes the page source and hands it to the editor. No browser on this system reads the key; it
// is kept for the uninstaller and for settings carried between systems.
#include <QString>

// The key whose default value names the view-source editor.
inline constexpr const char* kViewSourceEditorKey = "SOFTWARE\\Microsoft\\Internet Explorer\\View Source Editor\\Editor Name";

// The loader in the program folder; empty when it is not there.
QString GetLoaderPath();
// True when the registered editor is the loader (compared upper-cased). Only reads the key.
bool IsViewSourceEditor();
// Registers the loader, or puts "notepad.exe" back over the loader's own entry; nothing without a
// loader, when the state is already the wanted one, or when another program is registered. Raises
// ERegistryException when the key cannot be written.
void SetViewSourceEditor(bool Register);
