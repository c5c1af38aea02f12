#pragma once
// Values and fixed texts that the settings and the search windows share.
#include <QString>

#include <array>

// The exit style (0..4) as it is stored: 1, 2 and 3 as they are, 4 as 99, anything else as 0.
int ExitStyleToStored(int ExitStyle);
// The reverse: 1, 2, 3 as they are, 99 as 4, anything else 0.
int StoredToExitStyle(int Stored);

// The labels of continuing a search or a replace in the next tab.
QString GetSearchNextTabLabel();
QString GetReplaceNextTabLabel();

// The DDE services of the browsers a preview can be opened in, chosen by index.
inline constexpr std::array<const char*, 2> BrowserDdeServices = {"Iexplore", "netscape"};
