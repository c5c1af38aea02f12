#pragma once
// The end of a desktop session that asks no window first: at logout and shutdown every process of
// the session gets SIGTERM (SIGHUP when its terminal goes). The editor then keeps each document with
// unsaved changes as a recovery copy, which the next start offers back by the file's name, stores its
// settings and ends.
class TKestMainForm;

// Takes SIGTERM and SIGHUP into Form's event loop.
void InstallSessionEndSignals(TKestMainForm& Form);
// Keeps every modified document of the window family as a recovery copy in the document's own
// encoding and line ends; the number that could not be kept.
int KeepUnsavedDocuments();
