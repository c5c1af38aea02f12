#pragma once
// The images of the commands: the desktop's icon theme by freedesktop names, the bundled theme
// ("Adwaita") where the desktop's lacks one. A command without a sensible image shows its caption.
#include <span>

class TTabEditorBasicForm;

struct TCommandIcon {
    const char* Command;
    const char* Icon;
};

std::span<const TCommandIcon> CommandIcons();
// Gives the window's commands their images.
void ApplyCommandIcons(TTabEditorBasicForm& Form);
