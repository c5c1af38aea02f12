#pragma once
// The hand-over sockets that grep windows leave behind when they are killed: each window listens on
// a socket named after its process, and only a normal exit removes it.

// Removes, from the user's runtime folder, the grep windows' sockets that belong to the user and
// whose process is gone. Anything else there (a live window's socket, the editor's, another user's,
// a file that is no socket) stays.
void RemoveDeadGrepSockets();
