#pragma once
// A menu's access keys reach only the items that can be chosen: a disabled item that shares its key
// with an enabled one does not hold the key back from it, and items that share a key are marked in
// turn, a submenu among them opening only on Enter.

// Watches every menu of the application from now on.
void InstallMenuAccessKeys();
