#pragma once
// At start, what killed saves left behind: temporary files of processes that are gone are removed
// from the folders the editor knows (those of the recent documents and folders, and the recovery
// folder), and each copy of a file's old bytes that a crash left is offered back by the file's name:
// put back into the file, opened as a document of its own, or discarded; a copy whose file is gone
// from where it was, or may not be written, is shown where it lies and opened or discarded. The
// unsaved text that the end of a session kept is opened as a document of its own, or discarded. A
// document of its own is a file beside the one it belongs to, else an untitled document. A copy the
// user does not decide on stays and is offered again at the next start.
#include "editor/RecoveryCopies.h"

#include <QString>

class TKestMainForm;

void OfferLeftRecoveryCopies(TKestMainForm& Form);

// Writes the copy's bytes back into its file (safely, as a save does) and drops the copy; false when
// the file could not be written, the copy then stays.
bool RestoreRecoveryCopy(const TRecoveryEntry& Entry);
// The copy under a name the user can see, beside the file it belongs to ("名前_復元.ext", numbered
// when taken), its entry gone; empty when it could not be put there (the copy then stays).
QString KeepRecoveryCopyAsDocument(const TRecoveryEntry& Entry);
