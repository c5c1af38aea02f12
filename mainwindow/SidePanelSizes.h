#pragma once
// The heights of the side panel's three sized lists (favourite files, history, folder tree).
#include <array>

inline constexpr int kMinSideListHeight = 20;

// ClientHeight: the main window's client panel; TabHeight: the first tab set's bar; CaptionHeight:
// one list caption. Halved: each list gets half the room less four captions. Otherwise each keeps its
// stored height, cut to the room below the tab bar and raised to at least kMinSideListHeight.
std::array<int, 3> SideListHeights(int ClientHeight, int TabHeight, int CaptionHeight, bool Halved,
                                   const std::array<int, 3>& Stored);
