#pragma once
// The small image a tab shows for its page: the kind of page and, for a document, its state
// (locked tab, overwrite protection, read-only, modified). The same index serves the tab lists.
#include <QIcon>

class TTBXMorvaDragPanel;

enum TTabImage {
    tiOtherPage = 3,
    tiComparePage = 4,
    tiDocument = 5,
    tiPreviewPage = 6,
    tiReadOnly = 7,
    tiNotSave = 8,
    tiLocked = 19,
    tiModified = 20,
};

// The image index of a page; Locked tells whether its tab carries the lock. The first matching kind
// wins: compare page, other non-document page, locked, overwrite-protected, read-only, modified.
int GetPageImageIndex(TTBXMorvaDragPanel* Page, bool Locked);
// The icon of an image index; a tab colour other than NoColor is shown as a strip under it.
QIcon TabImageIcon(int ImageIndex, int Color, int NoColor);
