/*
 * Joins the lines of a range, clipped to those the editor has; a null editor gives an empty text.
 */
#include "editor/LineRangeText.h"

#include "engine/Editor.h"
#include "engine/EditorStrings.h"

#include <algorithm>

std::string GetLinesText(const TEditor* Editor, int First, int Last, int Limit, int& Count) {
    std::string Text;
    Count = 0;
    const int Lines = Editor ? Editor->Lines()->Count() : 0;
    for (int Line = std::max(First, 0); Line <= Last && Line < Lines; ++Line) {
        Text += Editor->Lines()->Get(Line) + "\r\n";
        if (Line < Limit)
            ++Count;
    }
    return Text;
}
