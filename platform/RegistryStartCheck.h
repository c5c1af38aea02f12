#pragma once
// The start's look at the files that keep the settings, the user's and the machine's, in each program
// with a window (the editor, the grep tool). When the user's cannot be stored (a folder or a file
// without write access, a full disk, a link to a file that is no settings file) the settings stay in
// memory for the run; when one was damaged, what could be read is used, the file is kept aside, and
// once the start has read the settings a sound file takes its place, with the defaults of what could
// not be read. Whichever program starts first on a damaged file tells it; the next finds a sound one.
#include <QStringList>

// What the program tells the user, each once.
QStringList CheckSettingsFilesAtStart();
// The start has read the settings: a damaged file is replaced now, unless another program replaced it
// meanwhile.
void EndSettingsFilesStart();
