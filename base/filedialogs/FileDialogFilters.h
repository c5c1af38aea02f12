#pragma once
// The filters of the file dialogs, and the filter of the documents the text-extraction import reads.
#include <QString>

// Filters of the file dialogs.
QString WebDocumentFilter();
QString HtmlFileFilter();
QString RichTextFilter();
QString SpreadsheetFilter();
QString WordDocumentFilter();
QString AllFilesFilter();
QString SettingsFileFilter();
QString KeyMacroFilter();

// The filter of the documents the text-extraction import reads.
QString GetImportFilter();
