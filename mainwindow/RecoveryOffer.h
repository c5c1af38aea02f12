#pragma once
// At start, what killed saves left behind: temporary files that processes now gone left in the
// recovery folder before they wrote anything are removed, and each copy of a file's old bytes that a
// crash left is offered back by the file's name: put back into the file when the file is as the
// interrupted save left it, opened as a document of its own, or discarded; a copy whose file was
// written or replaced since, is gone from where it was, or may not be written, is shown where it
// lies and opened or discarded. A copy that went with its renamed folder is found there; one that is
// not found is named, and forgotten only when the user says so. The unsaved text that the end of a
// session kept is opened as a document of its own, or discarded. A document of its own is a file
// beside the one it belongs to, readable by no one the file keeps out, else an untitled document,
// whose copy stays until it is saved or closed. A copy the user does not decide on stays and is
// offered again at the next start.
#include "editor/RecoveryCopies.h"

#include <QString>

class QObject;
class TKestMainForm;
struct TWriteFaults;

void OfferLeftRecoveryCopies(TKestMainForm& Form);

// Writes the copy's bytes back into its file (safely, as a save does) and drops the copy; false when
// the file could not be written, the copy then stays. Faults: as for WriteFileSafely.
bool RestoreRecoveryCopy(const TRecoveryEntry& Entry, const TWriteFaults* Faults = nullptr);
// The document of Editor was saved or closed: the copy it was opened from, if any, goes.
void EndOpenedCopy(const QObject* Editor);
// The copy under a name the user can see, beside the file it belongs to ("名前_復元.ext", numbered
// when taken), its entry gone; empty when it could not be put there (the copy then stays).
QString KeepRecoveryCopyAsDocument(const TRecoveryEntry& Entry);
