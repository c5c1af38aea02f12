#pragma once
// The plain text of a rich-text (RTF) document, as a rich-edit control without word wrap shows it.
#include <string>
#include <string_view>

// The text in Shift-JIS with CR LF line breaks: paragraphs and line breaks become line breaks, tabs
// and table cells tabs, a table row ends its line. "\'hh" bytes are read in the code page of the
// current font (its character set) or of the document ("\ansicpgN"); code page 932 bytes are kept as
// they are. "\uN" characters are converted and the N replacement characters after them ("\ucN",
// default 1) are skipped. Font, colour and style tables, document information, pictures, headers and
// footers and every "\*" group are left out. The paragraph mark that ends the document gives no empty
// last line. Input that does not start with "{\rtf" is taken as plain text.
std::string RtfToText(std::string_view Rtf);
