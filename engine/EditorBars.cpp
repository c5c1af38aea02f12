/*
 * Clamps the numeric settings of the editor's margins and bars and copies whole groups of settings
 * between objects. Each setter forces its number into range before SetSignalling gets it, so an
 * excessive value is stored as a limit, not rejected. The Assign methods bypass the setters: they
 * take over the source's value struct as it stands and then report the change themselves.
 */
#include "engine/EditorBars.h"

#include <algorithm>

namespace {

// Margins and widths of the bars, in pixels.
int ClampPixels(int Value) { return std::clamp(Value, 0, 100); }

} // namespace

void TEditorMargin::SetCharacter(int Value) { SetSignalling(*this, F.Character, ClampPixels(Value)); }
void TEditorMargin::SetLeft(int Value) { SetSignalling(*this, F.Left, ClampPixels(Value)); }
void TEditorMargin::SetLine(int Value) { SetSignalling(*this, F.Line, ClampPixels(Value)); }
void TEditorMargin::SetTop(int Value) { SetSignalling(*this, F.Top, ClampPixels(Value)); }

void TEditorMargin::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorMargin>(Source, this);
    // RowGap lives outside F, so copying the struct alone would leave it behind.
    BeginUpdate();
    F = source.F;
    RowGap = source.RowGap;
    EndUpdate();
}

// Clearing the lowest bit leaves 8 or 10: 9 becomes 8, 3 is raised to 8 and 50 is lowered to 10.
void TEditorRuler::SetGaugeRange(int Value) { SetSignalling(*this, F.GaugeRange, std::clamp(Value, 8, 10) & ~1); }

void TEditorRuler::Assign(const QObject* Source) {
    F = AssignSource<TEditorRuler>(Source, this).F;
    Changed();
}

void TEditorLeftbar::SetColumn(int Value) { SetSignalling(*this, F.Column, std::clamp(Value, 1, 8)); }
void TEditorLeftbar::SetLeftMargin(int Value) { SetSignalling(*this, F.LeftMargin, ClampPixels(Value)); }
void TEditorLeftbar::SetRightMargin(int Value) { SetSignalling(*this, F.RightMargin, ClampPixels(Value)); }

void TEditorLeftbar::Assign(const QObject* Source) {
    F = AssignSource<TEditorLeftbar>(Source, this).F;
    Changed();
}

void TEditorImagebar::SetDigitWidth(int Value) { SetSignalling(*this, F.DigitWidth, ClampPixels(Value)); }
void TEditorImagebar::SetLeftMargin(int Value) { SetSignalling(*this, F.LeftMargin, ClampPixels(Value)); }
void TEditorImagebar::SetMarkWidth(int Value) { SetSignalling(*this, F.MarkWidth, ClampPixels(Value)); }
void TEditorImagebar::SetRightMargin(int Value) { SetSignalling(*this, F.RightMargin, ClampPixels(Value)); }

void TEditorImagebar::Assign(const QObject* Source) {
    F = AssignSource<TEditorImagebar>(Source, this).F;
    Changed();
}
