/*
 * Works out the three list heights: one shared height when halved, otherwise each stored height
 * clamped.
 */
#include "mainwindow/SidePanelSizes.h"

#include <algorithm>

std::array<int, 3> SideListHeights(int ClientHeight, int TabHeight, int CaptionHeight, bool Halved,
                                   const std::array<int, 3>& Stored) {
    if (Halved) {
        const int Height = (ClientHeight - TabHeight - 3) / 2 - 4 * CaptionHeight;
        return {Height, Height, Height};
    }
    const int Room = ClientHeight - (TabHeight + 23);
    std::array<int, 3> Heights{};
    // With Room 300 a stored 400 becomes 300 and a stored 5 becomes 20.
    for (std::size_t I = 0; I < Stored.size(); ++I)
        Heights[I] = std::max(std::min(Stored[I], Room), kMinSideListHeight);
    return Heights;
}
