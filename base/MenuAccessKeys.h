#pragma once
// A menu's access keys reach only the items that can be chosen: a disabled item that shares its key
// with an enabled one does not hold the key back from it.

// Watches every menu of the application from now on.
void InstallMenuAccessKeys();
