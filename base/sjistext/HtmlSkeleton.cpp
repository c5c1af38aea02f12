#include "base/sjistext/HtmlSkeleton.h"

std::string GetHTMLSkeleton() {
    // Plain ASCII, so the Shift-JIS text is these bytes as they are.
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
           "<HTML>\r\n"
           "<HEAD> \r\n"
           "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
           "<TITLE></TITLE>\r\n"
           "</HEAD>\r\n"
           "<BODY>\r\n"
           "\r\n"
           "\r\n"
           "</BODY>\r\n"
           "</HTML>\r\n";
}
