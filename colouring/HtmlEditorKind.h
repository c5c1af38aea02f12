#pragma once
// Whether an editor colours its text as HTML.
class TEditor;

bool IsHTMLEditor(const TEditor* Editor);
