#pragma once
// The messages of a document editor about saving and holding its file, built from the shared
// message texts: why a save was refused, what a save would not write as it is, and why a document
// opened without the right to save over its file.
#include "editor/EncodedWriter.h"

#include <QString>
#include <cerrno>
#include <vector>

// A save that failed: the system's reason (its errno, in Japanese) or, with 0, the fixed sentences.
QString GetSaveFailedText(const QString& path, int systemError = errno);
// The text could not be converted: for a save, or with forPreview for the browser preview.
QString GetConvertFailedText(bool forPreview);
// An open that found the file held by another editor of ours: the document is read without the lock.
QString GetHeldByAnotherOpenText(const QString& path);
// A failed save, by its errno: held by another editor of ours (EBUSY), a file without the right to
// write, or any other failure with the system's reason appended to the fixed sentences.
QString GetSaveRefusedText(const QString& path, int systemError);
// A save refused because the document is protected from being saved over its file: `status` 300
// names the characters without a Shift-JIS form, a file without the right to write says so,
// anything else names the overwrite protection.
QString GetProtectedSaveText(const QString& path, int status, bool fileReadOnly);
// A save that would not write the document as it is: characters the encoding cannot carry, with
// the first of them (Shift-JIS runs) and their lines.
QString GetLossySaveText(const QString& path, const std::vector<TLostRun>& runs);
// A statement of the kind above turned into the question asked before the save: over the file
// itself ("?" the load put in place of characters), or in general.
QString GetSaveQuestion(const QString& statement, bool overwrite);
