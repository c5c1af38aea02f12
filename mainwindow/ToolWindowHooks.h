#pragma once
// What the tool dialogs ask of the editor windows, through the hooks the tools declare: whether a
// search may go on in the next tab, and a chosen hit of the match list becoming the window's search.
// The main window connects them when it is made.
void ConnectToolWindowHooks();
