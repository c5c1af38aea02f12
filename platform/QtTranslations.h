#pragma once
// The toolkit's own texts and formats (standard dialogs, the edit fields' context menus, its
// messages, file sizes, dates and file type names) in Japanese, as the programs' own texts are,
// whatever the system's language; the key names of shortcut texts stay the desktop's
// ("Ctrl+BkSp", "Shift+Enter", "Ctrl+Down").

// Called first thing, before the application object is made: the toolkit takes the system's
// locale from the environment when it first asks for it, and is given Japan's. A program whose
// libraries ask while they start keeps the user's; its file dialogs' lists write sizes and dates in
// Japanese all the same (base/FileListTexts).
void PrepareJapaneseToolkitLocale();

// Installs the toolkit's Japanese translations into the running application, once, makes Japanese
// the default locale (file type names) and gives the environment that PrepareJapaneseToolkitLocale
// changed back, so that programs started from here see the user's own. Without the translations
// installed the toolkit's texts stay as they are; nothing is reported. True when they were loaded.
bool InstallToolkitTranslations();
