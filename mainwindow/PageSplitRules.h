#pragma once
// The geometry rules of a split editor page and the levels of the whitespace marks.

// The second editor of a fresh split: half the page's client size less 20 pixels.
inline int SecondEditorSize(int ClientSize) { return ClientSize / 2 - 20; }

// Where the parts of a split page stand after the splitter moved. TopBottom: the second editor above
// the main one; positions and sizes are along that direction (tops and heights, else lefts and widths).
struct TSplitGeometry {
    bool TopBottom = true;
    int SplitterPos = 0;
    int CaptionHeight = 0;
    int MainSize = 0;
    int SecondSize = 0;
};

// The split has been dragged shut: top and bottom, the splitter at or above the caption strip's
// height or either editor not taller than the strip; side by side, the splitter at the left edge or
// either editor without width.
inline bool IsSplitCollapsed(const TSplitGeometry& G) {
    if (G.TopBottom)
        return G.SplitterPos <= G.CaptionHeight || G.MainSize <= G.CaptionHeight || G.SecondSize <= G.CaptionHeight;
    return G.SplitterPos <= 0 || G.MainSize <= 0 || G.SecondSize <= 0;
}

// Which whitespace marks a level shows: above 3 the double-byte space (4 taken off), then above 1
// the space (2 taken off), then above 0 the tab.
struct TWhitespaceMarks {
    bool DBSpace = false, Space = false, Tab = false;
};

inline TWhitespaceMarks WhitespaceMarksOfLevel(int Level) {
    TWhitespaceMarks Marks;
    if (Level > 3) {
        Marks.DBSpace = true;
        Level -= 4;
    }
    if (Level > 1) {
        Marks.Space = true;
        Level -= 2;
    }
    Marks.Tab = Level > 0;
    return Marks;
}
