#pragma once
// The text of a system error number, in Japanese as the programs' own texts are.
#include <QString>

// The error's text: Japanese for the errors that opening, reading and saving files meet, the
// system's own text with its number for any other.
QString SystemErrorText(int Error);
