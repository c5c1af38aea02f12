#pragma once
// The file dialogs' lists write sizes and dates in Japanese, as the programs' other texts are written,
// whatever the system's language. The toolkit's file model writes them in the system's locale, which
// the toolkit reads once, while its libraries start and before a program can give it Japan's; the
// lists write them in the default locale instead (InstallToolkitTranslations makes it Japan's).

// Every file dialog of the application, those the toolkit makes for itself included, shows its files
// so from its first show on, unless it was given a list model of its own.
// Called once the application object exists; a second call changes nothing.
void InstallFileListTexts();
