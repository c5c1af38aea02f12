// The control's operations that painting, the bars, the caret, the keyboard, the mouse and the input
// method fill in. Here they do what a control that draws nothing needs: nothing, or the neutral
// answer.
#include "Editor.h"

int TEditor::UpdateImagebarWidth() { return 0; }
void TEditor::CreateBarBitmaps() {}
void TEditor::FreeBarBitmaps() {}
bool TEditor::UpdateLeftbarColumn() { return false; }
int TEditor::UpdateLeftbarWidth() { return FLeftbarWidth; }
int TEditor::UpdateRulerHeight() { return 0; }
void TEditor::DrawRulerNumbers() {}
void TEditor::DrawRulerMark(int) {}
void TEditor::EraseRulerMark() {}
void TEditor::DrawLeftbarEdge() {}
void TEditor::DrawBarBackground() {}
void TEditor::SizeRulerBitmaps() {}
void TEditor::InitRuler() {}
void TEditor::LoadRulerDigits() {}
void TEditor::MakeRulerDigits() {}
void TEditor::DrawRulerEdge() {}
void TEditor::DrawRulerGauge() {}
void TEditor::InvalidateLeftbarRows(int, int) {}
void TEditor::DrawLeftbar(int, int) {}
void TEditor::DrawRuler() {}
void TEditor::DrawImagebar(int, int) {}
int TEditor::RulerBitmapWidth() { return 0; }
void TEditor::ScrollLeftbarWidth(int, int) {}
void TEditor::ScrollClient(int, int) {}
void TEditor::DrawEofMark(int, int) {}
void TEditor::DrawRetMark(int, int) {}
void TEditor::DrawSelectedRetMark(int, int) {}
void TEditor::DrawWrapMark(int, int) {}
void TEditor::DrawSelectedWrapMark(int, int) {}
void TEditor::DrawHideMark(int, int) {}
void TEditor::DrawSelectedHideMark(int, int) {}
void TEditor::DrawUnderline(int) {}
void TEditor::EraseUnderline(int) {}
void TEditor::DrawRow(int) {}
void TEditor::DrawSelectedRow(int) {}
void TEditor::HideUnderline() { ++FUnderlineHideCount; }
void TEditor::ShowUnderline() { FUnderlineHideCount = std::max(0, FUnderlineHideCount - 1); }
int TEditor::UnderlinePos(int) { return -1; }
void TEditor::HideCaretNow() {}
void TEditor::ShowCaretNow() {}
int TEditor::NextTokenPos(int, int Col, bool) { return Col; }
bool TEditor::CaretOutOfView() { return false; }
void TEditor::UpdateCaretPos() {}
void TEditor::InitCaret() {}
void TEditor::ScrollCaret() {}
void TEditor::KeyUpHook() {}
QColor TEditor::RowBkColor(int) { return FColor; }
bool TEditor::IsRowExemptFromIndent(int) { return false; }
bool TEditor::FindMarkStateDiffers(bool) { return false; }
bool TEditor::MouseDownHook(int, int) { return false; }
bool TEditor::MouseUpHook(int, int) { return false; }
int TEditor::FilterScrollRows(int Rows) { return Rows; }
void TEditor::FindMarkVisibleHook(bool) {}
void TEditor::DrawRowPlain(int) {}
void TEditor::MouseUpAction(int, int) {}
void TEditor::DrawTextRun(int, int, std::string_view) {}
void TEditor::ImeNotifyHook() {}
void TEditor::ImeResultHook() {}
bool TEditor::HasImeReading() { return false; }
void TEditor::RepaintLeftbar(int StartRow, int EndRow) { DrawLeftbar(StartRow, EndRow); }
