#pragma once
// Whether the palette's caption text is dark.

// The caption text colour of the palette is dark: (R*306 + G*601 + B*117) >> 10 below 128.
bool IsCaptionTextDark();
