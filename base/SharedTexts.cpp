/*
 * Holds the wording and tables that several windows share: status-bar names, scheme names, dialog
 * titles, file filters and the HTML skeleton. The functions build their text from literals on each
 * call, while the scheme list is built once and handed out by reference. Apart from the
 * ShellTreeNotBuilt flag nothing here changes at run time.
 */
#include "base/SharedTexts.h"

bool ShellTreeNotBuilt = true;

// Position matters as much as content, so a new item changes the index of those after it, and the
// array size here and in the header must grow with it. The captions are not ASCII and need
// decoding from the source's encoding, not from Latin-1.
const std::array<TStatusBarItemName, 13> kStatusBarItems = {{
    {"カーソル位置", "TBXToolWindow1"},
    {"選択文字数", "TBXLabelWideSelCount"},
    {"選択バイト数", "TBXLabelSelLength"},
    {"選択行数", "TBXLabelSelGyoCount"},
    {"別表示設定", "TBXSubPrefs"},
    {"強調表示", "TBXFountain"},
    {"文字コード", "TBXLabelMoji"},
    {"改行コード", "TBXLabelICr"},
    {"ファイルの排他", "TBXLabelShare"},
    {"挿入・上書きモード", "TBXLabelINS"},
    {"IMEの状態", "TBXLabelIME"},
    {"CapsLock", "TBXLabelCaps"},
    {"NumLock", "TBXLabelNum"},
}};

// Both sides are upper-cased, so "eos" and "EOS" match "Eos"; a name that merely contains a
// theme's name does not.
bool IsSpecialDrawTheme(const QString& ThemeName) {
    const QString upper = ThemeName.toUpper();
    for (const char* theme : kSpecialDrawThemes)
        if (upper == QString::fromLatin1(theme).toUpper())
            return true;
    return false;
}

QStringList SidePanelTabCaptions() {
    // The order here is the order of the captions: files, history, drives.
    return {QStringLiteral("ファイル"), QStringLiteral("履歴"), QStringLiteral("ドライブ")};
}

QString OpenDialogFolderTitle() { return QStringLiteral("開くダイアログ初期フォルダ"); }
QString BackupFolderTitle() { return QStringLiteral("バックアップフォルダ選択"); }
QString PromptFolderTitle() { return QStringLiteral("DOSプロンプト初期パス選択"); }
QString SelectAndCloseText() { return QStringLiteral("選択して閉じる"); }
QString SelectAndKeepText() { return QStringLiteral("選択して残す"); }
QString FilterGridHeader() { return QStringLiteral("表示名,拡張子"); }

const QStringList& BuiltInSchemeNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The place in the list is the type index: 0 is PLSQL, 4 is C/C++ and 19 is Mail.
    // Inserting a name in the middle would shift every later type.
    static const QStringList names = {
        QStringLiteral("PLSQL用強調ファイル"),    QStringLiteral("HTML用強調ファイル"),
        QStringLiteral("DELPHI用強調ファイル"),   QStringLiteral("JAVA用強調ファイル"),
        QStringLiteral("C/C++用強調ファイル"),    QStringLiteral("PERL用強調ファイル"),
        QStringLiteral("COBOL用強調ファイル"),    QStringLiteral("JSP用強調ファイル"),
        QStringLiteral("VB用強調ファイル"),       QStringLiteral("CSS用強調ファイル"),
        QStringLiteral("UnixShell用強調ファイル"), QStringLiteral("Bat用強調ファイル"),
        QStringLiteral("Ruby用強調ファイル"),     QStringLiteral("PHP用強調ファイル"),
        QStringLiteral("ORA用強調ファイル"),      QStringLiteral("INI用強調ファイル"),
        QStringLiteral("INNO用強調ファイル"),     QStringLiteral("XML用強調ファイル"),
        QStringLiteral("Text用強調ファイル"),     QStringLiteral("Mail用強調ファイル"),
    };
    return names;
}

QString StandardEntryText() { return QStringLiteral("標準"); }
QString NumLabelText() { return QStringLiteral("NUM"); }
QString CapsLabelText() { return QStringLiteral("CAPS"); }
QString NumLockHint() { return QStringLiteral("NumLockの状態"); }
QString CapsLockHint() { return QStringLiteral("CapsLockの状態"); }
QString LineBreakHint() { return QStringLiteral("改行コード"); }
QString EncodingHint() { return QStringLiteral("文字コード"); }
QString InsertModeText() { return QStringLiteral("挿入"); }
QString OverwriteModeText() { return QStringLiteral("上書"); }
QString ShareLockedText() { return QStringLiteral("排他"); }
// Full-width spaces, not ASCII ones, so the blank is as wide as three Japanese characters.
QString BlankLabelText() { return QStringLiteral("　　　"); }
// "HTML", this text and "強調ファイル" together give the second name of BuiltInSchemeNames.
QString SchemeNameJoin() { return QStringLiteral("用"); }

// Each filter is a caption and its patterns, parted by a bar. The bar at the end lets another
// filter be appended directly.
QString WebDocumentFilter() {
    return QStringLiteral("Webドキュメント(*.htm*)|*.htm;*.html;*.shtml;*.shtm;*.php;*.pl;*.cgi|");
}
QString HtmlFileFilter() { return QStringLiteral("HTMLファイル(*.htm*)|*.HTM;*.HTML;*.SHTM;*.SHTML|"); }
QString RichTextFilter() { return QStringLiteral("リッチテキスト書類(*.RTF)|*.RTF|"); }
QString SpreadsheetFilter() { return QStringLiteral("Excel書類(*.XLS)|*.XLS|"); }
QString WordDocumentFilter() { return QStringLiteral("Word書類(*.DOC)|*.DOC|"); }
// Without a closing bar, so it goes last in a joined filter.
QString AllFilesFilter() { return QStringLiteral("すべてのファイル(*.*)|*.*"); }
QString SettingsFileFilter() { return QStringLiteral("設定書類(*.ini)|*.ini|"); }
QString KeyMacroFilter() { return QStringLiteral("マクロ(*.zmc)|*.zmc|"); }

// A complete filter by itself: it has no closing bar, so joining another one to it needs a bar in
// between.
QString GetImportFilter() {
    return QStringLiteral("インポート可能なファイル|*.sxw;*.sxc;*.sxi;*.sxd;*.odt;*.ods;*.odp;*.odg;*.docx;*.docm;"
                          "*.xlsx;*.xlsm;*.pptx;*.pptm;*.doc;*.xls;*.ppt;*.rtf;*.jaw;*.jtw;*.jbw;*.juw;*.jfw;"
                          "*.jvw;*.jtd;*.jtt;*.oas;*.oa2;*.oa3;*.bun;*.wj2;*.wj3;*.wk3;*.wk4;*.123;*.wri;*.pdf;"
                          "*.mht;*.html;*.eml");
}

// The title is empty and the body holds two blank lines. The META line declares Shift_JIS, so text
// added to the skeleton must be in that encoding too.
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
