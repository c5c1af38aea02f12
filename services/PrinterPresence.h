#pragma once
// Whether the system has a printer.

// At least one printer of the system's is installed.
bool HasPrinter();
