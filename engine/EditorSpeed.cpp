/*
 * Keeps the three speeds in range by passing every write through one clamp, and copies a whole set
 * of values from another object.
 */
#include "engine/EditorSpeed.h"

#include <algorithm>

namespace {
int ClampSpeed(int Value) { return std::clamp(Value, 1, 4); }
} // namespace

void TEditorSpeed::SetCaretVerticalAc(int Value) { FCaretVerticalAc = ClampSpeed(Value); }
void TEditorSpeed::SetPageVerticalRange(int Value) { FPageVerticalRange = ClampSpeed(Value); }
void TEditorSpeed::SetPageVerticalRangeAc(int Value) { FPageVerticalRangeAc = ClampSpeed(Value); }

void TEditorSpeed::Assign(const QObject* Source) {
    // The fields are copied without clamping, as the source's defaults and setters already keep
    // them in range.
    const auto& source = AssignSource<TEditorSpeed>(Source, this);
    FCaretVerticalAc = source.FCaretVerticalAc;
    InitBracketsFull = source.InitBracketsFull;
    FPageVerticalRange = source.FPageVerticalRange;
    FPageVerticalRangeAc = source.FPageVerticalRangeAc;
}
