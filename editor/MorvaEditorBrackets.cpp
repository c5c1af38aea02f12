// Bracket matching at the caret and smart indentation.
#include "MorvaEditorBase.h"

void TMorvaEditorBase::UpdateBracketPairAfterMove() {}
