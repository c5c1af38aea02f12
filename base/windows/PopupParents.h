#pragma once
// A submenu opens as a popup of the menu it hangs from, whatever widget owns it: Wayland places a
// popup by its parent and lets it grab the input only from the popup open on top, and a submenu owned
// by its window rather than by its menu would be a second popup of the window.
class QMenu;

// Watches every menu of the application from now on.
void InstallPopupParents();
// The open menu that Menu hangs from, or null for a menu opened on its own.
QMenu* OpenParentMenu(const QMenu& Menu);
