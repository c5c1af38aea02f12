/*
 * Supplies file dialog filters as caption and pattern pairs parted by a bar, with semicolons
 * between patterns. Those ending in a bar are open for another filter to be joined on behind them.
 */
#include "base/filedialogs/FileDialogFilters.h"

QString WebDocumentFilter() {
    return QStringLiteral("Webドキュメント(*.htm*)|*.htm;*.html;*.shtml;*.shtm;*.php;*.pl;*.cgi|");
}
QString HtmlFileFilter() { return QStringLiteral("HTMLファイル(*.htm*)|*.HTM;*.HTML;*.SHTM;*.SHTML|"); }
QString RichTextFilter() { return QStringLiteral("リッチテキスト書類(*.RTF)|*.RTF|"); }
QString SpreadsheetFilter() { return QStringLiteral("Excel書類(*.XLS)|*.XLS|"); }
QString WordDocumentFilter() { return QStringLiteral("Word書類(*.DOC)|*.DOC|"); }
// Has no closing bar, so in a joined filter it must come last.
QString AllFilesFilter() { return QStringLiteral("すべてのファイル(*.*)|*.*"); }
QString SettingsFileFilter() { return QStringLiteral("設定書類(*.ini)|*.ini|"); }
QString KeyMacroFilter() { return QStringLiteral("マクロ(*.zmc)|*.zmc|"); }

// Also without a closing bar: nothing can be joined on behind it as it stands.
QString GetImportFilter() {
    return QStringLiteral("インポート可能なファイル|*.sxw;*.sxc;*.sxi;*.sxd;*.odt;*.ods;*.odp;*.odg;*.docx;*.docm;"
                          "*.xlsx;*.xlsm;*.pptx;*.pptm;*.doc;*.xls;*.ppt;*.rtf;*.jaw;*.jtw;*.jbw;*.juw;*.jfw;"
                          "*.jvw;*.jtd;*.jtt;*.oas;*.oa2;*.oa3;*.bun;*.wj2;*.wj3;*.wk3;*.wk4;*.123;*.wri;*.pdf;"
                          "*.mht;*.html;*.eml");
}
