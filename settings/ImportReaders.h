#pragma once
// The readers of imported documents, made on first use and owned by the main window; the handlers are
// bound by the caller.

class TXBiff;
class TReadDoc;

// The spreadsheet reader.
TXBiff* EnsureXlsReader();
void FreeXlsReader();
// The word-processor reader.
TReadDoc* EnsureDocReader();
void FreeDocReader();
