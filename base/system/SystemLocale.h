#pragma once
// What the controls ask about the desktop's language. Decided once from the system locale; tests
// and callers may set it.
bool IsJapaneseSystemLocale();
void SetJapaneseSystemLocale(bool Value);
// Japanese, Chinese or Korean: the locales with an input method for their script.
bool IsFarEastLocale();
