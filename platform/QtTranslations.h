#pragma once
// The toolkit's own texts (standard dialogs, the edit fields' context menus, its messages) in
// Japanese, as the programs' own texts are; the key names of shortcut texts stay the desktop's
// ("Ctrl+BkSp", "Shift+Enter", "Ctrl+Down").

// Installs the toolkit's Japanese translations into the running application, once. Without them
// installed the toolkit's texts stay as they are; nothing is reported. True when they were loaded.
bool InstallToolkitTranslations();
