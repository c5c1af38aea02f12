#pragma once
// The separators and field prefixes of stored and exchanged texts: the find histories, the hand-over
// string, the jump and quote parameters and the grep tool's start text.
#include "platform/HandOverFrame.h"

// Joins the entries of the find and replace histories in their stored form.
inline constexpr const char* kHistoryJoin = ">\\<";
// Ends each argument of the hand-over string; separates the fields of the grep tool's start text.
inline constexpr const char* kHandOverEnd = kHandOverArgumentEnd;
// Separates the fields of a "/G=" parameter.
inline constexpr const char* kJumpFieldSeparator = "->\\<-";
// Opens a jump's path field that is percent-encoded.
inline constexpr const char* kJumpEscapedPathPrefix = "file://";
// Stands for a double quote inside a "/H=" or "/S=" parameter.
inline constexpr const char* kQuoteStandIn = "-<\\>-";
// Prefix of the launcher field of the grep tool's start text.
inline constexpr const char* kLauncherFieldPrefix = "EXE=";
// The grep-only field of the grep tool's start text.
inline constexpr const char* kGrepOnlyFieldPrefix = "GREPONLY=";
