#pragma once
// The two clipboard formats that mark clipboard text as a box (column) selection. Both are tested for
// presence only; the text itself travels in the plain text formats.
#include <QString>

class QMimeData;

// The MIME names under which the formats "TEditor Box Type" and "MSDEVColumnSelect" travel.
QString BoxTypeClipboardFormat();
QString ColumnSelectClipboardFormat();

// True when the data holds either box marker.
bool HasBoxFormat(const QMimeData* data);
// True when the system clipboard holds either box marker.
bool ClipboardHasBoxFormat();
