#pragma once
// The messages of the multi-line edit control that the editor control answers, so that code written
// for edit controls can read and change its text, selection and scroll position. Positions are byte
// offsets into the Shift-JIS text with every line end two bytes; a line is a display row. They are
// sent in process only (SendMessage); what the edit control passes by pointer travels as a typed
// payload, and no answer writes past its payload.
#include "platform/PostedMessage.h"

#include <cstdint>
#include <string>
#include <vector>

class TEditor;

inline constexpr unsigned WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
                          WM_GETDLGCODE = 0x0087, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
                          WM_CLEAR = 0x0303;
inline constexpr unsigned EM_GETSEL = 0xB0, EM_SETSEL = 0xB1, EM_SCROLLCARET = 0xB7, EM_GETMODIFY = 0xB8,
                          EM_SETMODIFY = 0xB9, EM_GETLINECOUNT = 0xBA, EM_LINEINDEX = 0xBB,
                          EM_LINELENGTH = 0xC1, EM_REPLACESEL = 0xC2, EM_GETLINE = 0xC4, EM_CANUNDO = 0xC6,
                          EM_UNDO = 0xC7, EM_LINEFROMCHAR = 0xC9, EM_EMPTYUNDOBUFFER = 0xCD,
                          EM_GETFIRSTVISIBLELINE = 0xCE, EM_SETREADONLY = 0xCF, EM_POSFROMCHAR = 0xD6,
                          EM_CHARFROMPOS = 0xD7;
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                         DLGC_WANTCHARS = 0x0080;

// EM_GETSEL's two outputs: the whole offsets, where the answer packs only their low 16 bits.
struct TSelRangePayload : TMessagePayload {
    std::int32_t Start = 0, End = 0;
};
// The text of EM_REPLACESEL and WM_SETTEXT; as a null-terminated text it ends at its first zero byte.
struct TTextPayload : TMessagePayload {
    explicit TTextPayload(std::string Value = {}) : Text(std::move(Value)) {}
    std::string Text;
};
// The buffer of EM_GETLINE (its size in the first 16-bit word, low byte first) and of WM_GETTEXT
// (its size in wParam).
struct TTextBufferPayload : TMessagePayload {
    explicit TTextBufferPayload(std::size_t Size) : Buffer(Size) {}
    std::vector<char> Buffer;
};

// Makes the control answer the messages above; every other number gets no answer (0).
void InstallEditMessages(TEditor& Editor);
