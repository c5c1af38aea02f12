/*
 * Goes by the class of the editor's colouring; a null editor gives false.
 */
#include "colouring/HtmlEditorKind.h"

#include "colouring/MorvaHTMLFountain.h"
#include "engine/Editor.h"

bool IsHTMLEditor(const TEditor* Editor) {
    return Editor && dynamic_cast<const TMorvaHTMLFountain*>(Editor->Fountain()) != nullptr;
}
