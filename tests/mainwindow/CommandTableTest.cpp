// The command table against the menus: every caption and shortcut where the menus put it, the main
// toolbar's order, one command per key, and the table's own consistency.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/FindReplace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <cstring>
#include <map>
#include <set>

namespace {

// The command of that name in the table; null for none.
const TCommandSpec* FindCommandSpec(const char* Name) {
    // The names are C strings, so they are compared by content; comparing the pointers would miss
    // equal names stored at different addresses. The first match wins, which is enough because
    // EveryRowNamesWhatExists checks that no name occurs twice.
    for (const TCommandSpec& Spec : CommandSpecs())
        if (std::strcmp(Spec.Name, Name) == 0)
            return &Spec;
    return nullptr;
}

// One row of the expectation: the object name of a menu or toolbar, then the name, caption and key
// of an entry in it. An empty Shortcut means that the entry must show no key.
struct TExpectedItem {
    const char* Container;
    const char* Name;
    // Compared as UTF-8 with the whole caption, so the '&' of the access key and any trailing dots
    // are part of what is checked.
    const char* Caption;
    // Written in the portable form that QKeySequence parses, such as "Ctrl+Shift+S".
    const char* Shortcut;
};

// Where the menus put each command, submenu and item, with its caption and default key.
const TExpectedItem kExpected[] = {
    {"SpTBXSubmenuItem2", "ActionNewEditor", "新規作成(&N)", "Ctrl+N"},
    {"SpTBXSubmenuItem2", "TBXSubmenuTemplate", "テンプレートから新規作成(&T)", ""},
    {"SpTBXSubmenuItem2", "ActionFileOpen", "開く...(&O)", "Ctrl+O"},
    {"SpTBXSubmenuItem2", "TBSubmenuOpenSpl", "お気に入りファイルを開く(&L)", ""},
    {"SpTBXSubmenuItem2", "mnuOpenFavorite", "お気に入りフォルダから開く(&F)", ""},
    {"SpTBXSubmenuItem2", "mnuOpenFolderHistory", "フォルダ履歴から開く(&G)", ""},
    {"SpTBXSubmenuItem2", "mnuHistory", "ファイル履歴から開く(&H)", ""},
    {"SpTBXSubmenuItem2", "mnuReOpen", "文字コードを指定して開き直す(&E)", ""},
    {"mnuReOpen", "ActionSJIS", "SJIS", ""},
    {"mnuReOpen", "ActionUTF8", "UTF8", ""},
    {"mnuReOpen", "ActionUTF8N", "UTF8N", ""},
    {"mnuReOpen", "ActionUNICODE", "UNICODE", ""},
    {"mnuReOpen", "ActionUNICODEBE", "UNICODE(BE)", ""},
    {"mnuReOpen", "ActionJIS", "JIS", ""},
    {"mnuReOpen", "ActionEUC", "EUC", ""},
    {"mnuReOpen", "ActionUTF7", "UTF7", ""},
    {"SpTBXSubmenuItem2", "ActionOpenCursor", "カーソル位置に読込(&I)", ""},
    {"SpTBXSubmenuItem2", "SpTBXSubmenuItem17", "インポート(&M)", ""},
    {"SpTBXSubmenuItem17", "ActionReadDoc", "MSWord書類(&W)", ""},
    {"SpTBXSubmenuItem17", "ActionReadXLS", "MSExcel書類(&E)", ""},
    {"SpTBXSubmenuItem17", "ActionReadRTF", "リッチテキスト(&R)", ""},
    {"SpTBXSubmenuItem17", "ActionReadHTML", "HTMLファイル(&H)", ""},
    {"SpTBXSubmenuItem2", "ActionFileSave", "保存(&S)", "Ctrl+S"},
    {"SpTBXSubmenuItem2", "ActionFileSaveAs", "名前を付けて保存(&A)", "Ctrl+Shift+S"},
    {"SpTBXSubmenuItem2", "mnuSaveFavorite", "お気に入りフォルダに保存(&K)", ""},
    {"SpTBXSubmenuItem2", "mnuSaveFolderHistory", "フォルダ履歴から保存(&R)", ""},
    {"SpTBXSubmenuItem2", "ActionFileSaveAll", "すべて保存(&E)", ""},
    {"SpTBXSubmenuItem2", "ActionBackupFileSave", "バックアップファイル作成(&B)", "Ctrl+Shift+B"},
    {"SpTBXSubmenuItem2", "ActionPrinterSetup", "ページ設定...(&U)", ""},
    {"SpTBXSubmenuItem2", "ActionPreview", "印刷プレビュー(&V)", ""},
    {"SpTBXSubmenuItem2", "ActionPrint", "印刷(&P)", "Ctrl+P"},
    {"SpTBXSubmenuItem2", "SpTBXSubmenuItem8", "オプション印刷(&T)", ""},
    {"SpTBXSubmenuItem8", "ActionPreviewSelect", "選択範囲をプレビュー(&V)", ""},
    {"SpTBXSubmenuItem8", "ActionPrintSelect", "選択範囲を印刷(&P)", "Ctrl+Shift+P"},
    {"SpTBXSubmenuItem2", "ActionCloseActiveTab", "アクティブタブを閉じる(&C)", "Ctrl+F4"},
    {"SpTBXSubmenuItem2", "ActionExit", "終了(&X)", ""},
    {"mnuEdit", "EditUndo1", "やり直し(&U)", "Ctrl+Z"},
    {"mnuEdit", "ActionAllUndo", "すべてやり直し(&U)", ""},
    {"mnuEdit", "EditRedo1", "やり直しのやり直し(&R)", "Ctrl+Y"},
    {"mnuEdit", "EditCut1", "切り取り(&T)", "Ctrl+X"},
    {"mnuEdit", "EditCopy1", "コピー(&C)", "Ctrl+C"},
    {"mnuEdit", "ActionCopyPlus", "追加コピー(&D)", "Ctrl+Shift+C"},
    {"mnuEdit", "EditPaste1", "貼り付け(&P)", "Ctrl+V"},
    {"mnuEdit", "ActionKukei", "矩形貼付(&K)", "Ctrl+Shift+V"},
    {"mnuEdit", "ActionInyoPaste", "引用符付貼付(&I)", "Ctrl+W"},
    {"mnuEdit", "mnuClipbrdSP", "行ごとに連結貼付(&S)", ""},
    {"mnuClipbrdSP", "ActionConcatiGyoEndN", "各行末(&E)", ""},
    {"mnuClipbrdSP", "ActionConcatiGyoEndS", "各行末+スペ－ス(&S)", ""},
    {"mnuClipbrdSP", "ActionConcatiGyoEndT", "各行末+タブ(&T)", ""},
    {"mnuClipbrdSP", "ActionConcatiGyoEndP", "各行末+ := (&P)", ""},
    {"mnuClipbrdSP", "ActionConcatiGyoEndO", "各行末+指定文字列(&R)", ""},
    {"mnuEdit", "EditSelectAll1", "すべてを選択(&A)", "Ctrl+A"},
    {"mnuEdit", "ActionSelDelete", "削除(&D)", ""},
    {"mnuEdit", "ActionReadOnly", "編集不可(&R)", "Ctrl+Shift+R"},
    {"mnuEdit", "ActionNotSave", "上書禁止(&D)", ""},
    {"TBPopupMenuMemo", "ActionGoKakko2", "対応する括弧へ移動(&A)", ""},
    {"TBPopupMenuMemo", "mnuPopSetShiori", "しおりを設定(&Y)", ""},
    {"TBPopupMenuMemo", "mnuPopGoShiori", "しおりに移動(&W)", ""},
    {"TBPopupMenuMemo", "mnuPopKaniShiori", "簡易しおり(&K)", ""},
    {"TBPopupMenuMemo", "ActionShioriView", "しおり一覧(&S)", ""},
    {"TBPopupMenuMemo", "ActionSplit", "エディタの分割・解除(&P)", "Ctrl+F5"},
    {"TBPopupMenuMemo", "ActionPopCut", "切り取り(&T)", ""},
    {"TBPopupMenuMemo", "ActionPopCopy", "コピー(&C)", ""},
    {"TBPopupMenuMemo", "ActionPopCopyPlus", "追加コピー(&D)", ""},
    {"TBPopupMenuMemo", "ActionPopPaste", "貼り付け(&P)", ""},
    {"TBPopupMenuMemo", "ActionPopKukei", "矩形貼付(&K)", ""},
    {"TBPopupMenuMemo", "ActionInyoPaste", "引用符付貼付(&I)", "Ctrl+W"},
    {"TBPopupMenuMemo", "ActionPopUrlCopy", "URLのコピー(&U)", ""},
    {"TBPopupMenuMemo", "EditSelectAll1", "すべてを選択(&A)", "Ctrl+A"},
    {"TBPopupMenuMemo", "ActionSelDelete", "削除(&D)", ""},
    {"TBPopupMenuMemo", "mnuPopSeikei", "整形(&T)", ""},
    {"TBPopupMenuMemo", "ActionFind", "検索(&F)", "Ctrl+F"}, // the one find command, with its key
    {"TBPopupMenuMemo", "ActionFindNext", "次を検索(&N)", "F3"},
    {"TBPopupMenuMemo", "ActionFindPrev", "前を検索(&P)", "Shift+F3"},
    {"TBPopupMenuMemo", "ActionReplace", "置換(&R)", "Ctrl+R"},
    {"TBPopupMenuMemo", "ActionIkinari", "選択文字列で検索(&F)", "Ctrl+Shift+F"},
    {"TBPopupMenuMemo", "ActionSearchALL", "このファイルをGrep(&C)", "F8"},
    {"TBPopupMenuMemo", "ActionKidoGrep", "Grepの起動(&K)", "F7"},
    {"TBPopupMenuMemo", "ActionSingleKidoGrep", "Grepの使い回し起動(&S)", ""},
    {"TBPopupMenuMemo", "ActionReadOnly", "編集不可(&U)", "Ctrl+Shift+R"},
    {"TBPopupMenuMemo", "ActionNotSave", "上書禁止(&V)", ""},
    {"TBPopupMenuMemo", "ActionIMMSaihankan", "IME再変換(&I)", ""},
    {"SpTBXSubmenuItemOthers", "ActionIkinari", "選択文字列で検索(&F)", "Ctrl+Shift+F"},
    {"SpTBXSubmenuItemOthers", "ActionToggleTab", "タブ分割時のタブ移動", "Ctrl+Alt+Tab"},
    {"SpTBXSubmenuItemOthers", "ActionRightCopy", "右手用コピー", "Ctrl+Ins"},
    {"SpTBXSubmenuItemOthers", "ActionRightCut", "右手用切り取り", "Shift+Del"},
    {"SpTBXSubmenuItemOthers", "ActionRightPaste", "右手用貼り付け", "Shift+Ins"},
    {"SpTBXSubmenuItemOthers", "ActionGyoSelect", "カーソル行選択", ""},
    {"SpTBXSubmenuItemOthers", "ActionGyoCopy", "カーソル行コピー", ""},
    {"SpTBXSubmenuItemOthers", "ActionGyoWordCopy", "カーソル行文字列コピー", ""},
    {"SpTBXSubmenuItemOthers", "ActionGyoDelete", "カーソル行削除", ""},
    {"SpTBXSubmenuItemOthers", "ActionCaretWordSelect", "カーソル位置単語選択", ""},
    {"SpTBXSubmenuItemOthers", "ActionCursorUp", "カーソル上移動", ""},
    {"SpTBXSubmenuItemOthers", "ActionCursorDown", "カーソル下移動", ""},
    {"SpTBXSubmenuItemOthers", "ActionCursorLeft", "カーソル左移動", ""},
    {"SpTBXSubmenuItemOthers", "ActionCursorRight", "カーソル右移動", ""},
    {"SpTBXSubmenuItemOthers", "ActionSelectSyntax", "一時単語強調にセット", ""},
    {"SpTBXSubmenuItemOthers", "ActionReOpenNowEncode", "現在の文字コードで再読込", ""},
    {"SpTBXSubmenuItemOthers", "ActionUpperEditor", "上のエディタ(画面分割)にフォーカス", ""},
    {"SpTBXSubmenuItemOthers", "ActionDownerEditor", "下のエディタ(画面分割)にフォーカス", ""},
    {"SpTBXSubmenuItemOthers", "ActionOtherEditorToTopScroll", "アクティブでないエディタ(画面分割)を上にスクロール", ""},
    {"SpTBXSubmenuItemOthers", "ActionOtherEditorToBottomScroll", "アクティブでないエディタ(画面分割)を下にスクロール", ""},
    {"SpTBXSubmenuItemOthers", "SpTBXItemTabPrev", "", ""},
    {"SpTBXSubmenuItemOthers", "SpTBXItemTabNext", "", ""},
    {"SpTBXSubmenuItemOthers", "ActionExchangeSeltextAndClipboard", "クリップボード文字列と交換", ""},
    {"mnuSearch", "ActionFind", "検索(&F)", "Ctrl+F"},
    {"mnuSearch", "ActionFindNext", "次を検索(&N)", "F3"},
    {"mnuSearch", "ActionFindPrev", "前を検索(&P)", "Shift+F3"},
    {"mnuSearch", "ActionReplace", "置換(&R)", "Ctrl+R"},
    {"mnuSearch", "ActionFindErase", "検索語の強調解除", ""},
    {"mnuSearch", "ActionGyo", "指定行に移動(&G)", "Ctrl+G"},
    {"mnuSearch", "SpTBXItem56", "先頭行へ移動(&T)", "Ctrl+Home"},
    {"mnuSearch", "SpTBXItem55", "最終行に移動(&L)", "Ctrl+End"},
    {"mnuSearch", "ActionGoKakko", "対応する括弧へ移動(&A)", "Ctrl+F6"},
    {"mnuSearch", "mnuSetShiori", "しおりを設定(&T)", ""},
    {"mnuSetShiori", "SpTBXItem65", "しおり1(&1)", "Ctrl+F1"},
    {"mnuSetShiori", "SpTBXItem64", "しおり2(&2)", ""},
    {"mnuSetShiori", "SpTBXItem63", "しおり3(&3)", ""},
    {"mnuSetShiori", "SpTBXItem62", "しおり4(&4)", ""},
    {"mnuSetShiori", "SpTBXItem61", "しおり5(&5)", ""},
    {"mnuSetShiori", "SpTBXItem60", "しおり6(&6)", ""},
    {"mnuSetShiori", "SpTBXItem59", "しおり7(&7)", ""},
    {"mnuSetShiori", "SpTBXItem58", "しおり8(&8)", ""},
    {"mnuSetShiori", "SpTBXItemSet9", "しおり9(&9)", ""},
    {"mnuSetShiori", "SpTBXItemSet10", "しおり10(&0)", ""},
    {"mnuSetShiori", "ActionClearShiori", "しおりのクリア(&L)", ""},
    {"mnuSearch", "mnuGoShiori", "しおりに移動(&W)", ""},
    {"mnuGoShiori", "SpTBXItem66", "しおり1(&1)", "Ctrl+F2"},
    {"mnuGoShiori", "SpTBXItem67", "しおり2(&2)", ""},
    {"mnuGoShiori", "SpTBXItem68", "しおり3(&3)", ""},
    {"mnuGoShiori", "SpTBXItem69", "しおり4(&4)", ""},
    {"mnuGoShiori", "SpTBXItem70", "しおり5(&5)", ""},
    {"mnuGoShiori", "SpTBXItem71", "しおり6(&6)", ""},
    {"mnuGoShiori", "SpTBXItem72", "しおり7(&7)", ""},
    {"mnuGoShiori", "SpTBXItem73", "しおり8(&8)", ""},
    {"mnuGoShiori", "SpTBXItemGo9", "しおり9(&9)", ""},
    {"mnuGoShiori", "SpTBXItemGo10", "しおり10(&0)", ""},
    {"mnuSearch", "mnuKaniShiori", "簡易しおり(&K)", ""},
    {"mnuKaniShiori", "ActionNoNumShiori", "簡易しおりの設定/解除(&K)", ""},
    {"mnuKaniShiori", "ActionGotoNextRowmark", "次の簡易しおりに移動(&T)", ""},
    {"mnuKaniShiori", "ActionGotoPrevRowmark", "前の簡易しおりに移動(&M)", ""},
    {"mnuSearch", "ActionShioriView", "しおり一覧(&S)", ""},
    {"mnuSearch", "ActionSearchALL", "このファイルをGrep(&C)", "F8"},
    {"mnuSearch", "ActionKidoGrep", "Grepの起動(&K)", "F7"},
    {"mnuSearch", "ActionSingleKidoGrep", "Grepの使い回し起動(&S)", ""},
    {"mnuSearch", "mnuFindFile", "ファイルの検索(&I)", ""},
    {"mnuView", "ActionSplit", "エディタの分割・解除(&P)", "Ctrl+F5"},
    {"mnuView", "TBItemStrong", "強調表示の切り替え(&S)", ""},
    {"mnuView", "TBXSubmenuItemSubPrefs", "別表示設定切り替え(&E)", ""},
    {"mnuView", "SpTBXSubmenuItem21", "ツールバー(&T)", ""},
    {"SpTBXSubmenuItem21", "SpTBXVisibilityToggleItem2", "メインツールバー", ""},
    {"SpTBXSubmenuItem21", "SpTBXVisibilityToggleItem1", "HTMLツールバー", ""},
    {"SpTBXSubmenuItem21", "SpTBXVisibilityToggleItem5", "レフトバー", ""},
    {"mnuView", "mnuWrap", "一時的に折返設定(&W)", ""},
    {"mnuWrap", "ActionWrapNone", "折り返し無し(&N)", ""},
    {"mnuWrap", "ActionWrapAuto", "右端で折返(&A)", ""},
    {"mnuWrap", "ActionWrapShitei", "指定バイトで折返(&S)", ""},
    {"mnuView", "ActionShowSpace", "一時的にタブ・スペースを強調(&T)", ""},
    {"mnuView", "ActionShowKakko", "括弧の強調(&K)", "Ctrl+Shift+["},
    {"mnuView", "ActionVirticalLine", "縦線表示(&V)", ""},
    {"mnuView", "ActionSetTopMost", "最前面表示(&T)", "F2"},
    {"mnuTool", "SpTBXSubmenuItem6", "キーマクロ(&K)", ""},
    {"SpTBXSubmenuItem6", "ActionRecMacro", "キーマクロ記録/終了(&R)", "Shift+F1"},
    {"SpTBXSubmenuItem6", "ActionExecMacro", "キーマクロ実行(&E)", "Shift+F2"},
    {"SpTBXSubmenuItem6", "ActionExecMacros", "キーマクロ回数指定実行(&K)", "Ctrl+Shift+F2"},
    {"SpTBXSubmenuItem6", "ActionReadMacro", "キーマクロ読込(&O)", "Shift+F4"},
    {"SpTBXSubmenuItem6", "ActionSaveMacro", "キーマクロ保存(&S)", "Shift+F5"},
    {"mnuTool", "mnuOpenGaibuFile", "外部ファイルの起動(&G)", ""},
    {"mnuTool", "mnuOpenOtherProcess", "他のソフトで開く(&O)", ""},
    {"mnuTool", "ActionOpenFileExec", "関連づけで開く(&X)", ""},
    {"mnuTool", "ActionDiff", "ファイル比較モードに移行(&D)", "F11"},
    {"mnuTool", "mnuDIFF", "相違点に移動(&I)", ""},
    {"mnuTool", "ActionSendMail", "メールソフトに文字列送信(&S)", "Ctrl+M"},
    {"mnuTool", "ActionWideCount", "文字数のカウント(&W)", ""},
    {"mnuTool", "ActionIMMWordRegist", "IME単語登録(&R)", "Ctrl+F7"},
    {"mnuTool", "SpTBXSubmenuItem5", "動作設定(&S)", ""},
    {"SpTBXSubmenuItem5", "ActionPrefs", "エディタ設定(&S)", ""},
    {"SpTBXSubmenuItem5", "SpTBXSubmenuItemStrong", "強調表示設定(&F)", ""},
    {"SpTBXSubmenuItemStrong", "SpTBXItem26", "強調表示設定(&F)", ""},
    {"SpTBXSubmenuItemStrong", "SpTBXItem27", "ユーザー強調表示設定(&U)", ""},
    {"SpTBXSubmenuItem5", "SpTBXSubmenuItemFavPrefs", "その他設定(&P)", ""},
    {"SpTBXSubmenuItemFavPrefs", "ActionFavoritePrefs", "お気に入りフォルダ設定(&V)", ""},
    {"SpTBXSubmenuItemFavPrefs", "SpTBXItemFavFilePrefs", "お気に入りファイル設定(&F)", ""},
    // The table's caption gives way to the one the window sets at its creation.
    {"SpTBXSubmenuItemFavPrefs", "SpTBXItemGaibuPrefs", "「他のソフトで開く」メニューの設定(&S)", ""},
    {"SpTBXSubmenuItemFavPrefs", "ActionGFile", "外部ファイルの設定(&G)", "F12"},
    {"SpTBXSubmenuItemFavPrefs", "ActionTeikeiSettei", "定型句設定(&P)", ""},
    {"SpTBXSubmenuItem5", "ActionKeyAssign", "キー割り当て(&K)", ""},
    {"SpTBXSubmenuItem5", "ActionToolbar", "ツールバー設定(&T)", ""},
    {"SpTBXSubmenuItem5", "ActionStatusbar", "ステータスバー設定(&B)", ""},
    {"SpTBXSubmenuItem5", "ActionTheme", "表示テーマの設定(&M)", ""},
    {"SpTBXSubmenuItem5", "SpTBXSubmenuItemWrite", "設定ファイル書出(&W)", ""},
    {"SpTBXSubmenuItemWrite", "ActionWriteToIni", "設定をファイルに書き出し(&W)", ""},
    {"SpTBXSubmenuItemWrite", "ActionFavoriteToIni", "お気に入り等書き出し(&F)", ""},
    {"SpTBXSubmenuItem5", "SpTBXSubmenuItemRead", "設定ファイル読込(&R)", ""},
    {"SpTBXSubmenuItemRead", "ActionReadFromIni", "設定ファイル読込(&R)", ""},
    {"SpTBXSubmenuItemRead", "ActionFavoriteFromIni", "お気に入り等読込(&F)", ""},
    {"mnuFolder", "SpTBXItem19", "デスクトップ(&D)", ""},
    {"mnuFolder", "mnuMyPC", "マイコンピュータ(&C)", ""},
    {"mnuFolder", "SpTBXItem20", "マイコンピュータ(&C)", ""},
    {"mnuFolder", "SpTBXItem21", "マイネットワーク(&N)", ""},
    {"mnuFolder", "SpTBXItem22", "マイドキュメント(&M)", ""},
    {"mnuFolder", "SpTBXItem23", "フォルダを選択して開く(&F)", ""},
    {"mnuFolder", "ActionFileFolder", "ファイルの存在するフォルダ(&L)", ""},
    {"mnuFolder", "SpTBXItem24", "DOSプロンプト起動(&P)", ""},
    {"mnuFolder", "mnuFolderFavoriteFolder", "お気に入りフォルダ(&A)", ""},
    {"mnuFolder", "ActionFavoritePrefs", "お気に入りフォルダの設定(&V)", ""},
    {"mnuFolder", "mnuFolderHistory", "フォルダ履歴(&H)", ""},
    {"mnuFolder", "mnuOpenedFolder", "開いているフォルダ(&O)", ""},
    {"mnuFolder", "TBXSubmenuItemOpenMyFolder", "Quillet専用フォルダ", ""}, // titled at the window's creation
    {"mnuHelp", "ActionShowHelp", "Quilletヘルプ(&H)", "F1"},
    {"mnuHelp", "SpTBXItem25", "Quilletについて(&A)", ""},
    {"SpTBXToolbarDiff", "ActionRecompare", "再比較(&R)", ""},
    {"SpTBXToolbarDiff", "ActionNextPoint", "次の相違点(&N)", "F5"},
    {"SpTBXToolbarDiff", "ActionPrevPoint", "前の相違点(&P)", "F6"},
    {"TBXPopupToolbar", "ActionToolbar", "ツールバー設定(&T)", ""},
    {"TBXPopupToolbar", "ActionStatusbar", "ステータスバー設定(&B)", ""},
    {"TBXPopupMenuTaskTray", "mnuTaskbarNew", "新規作成(&N)", ""},
    {"TBXPopupMenuTaskTray", "mnuTaskbarWindow", "ウインドウ(&W)", ""},
    {"TBXPopupMenuTaskTray", "SpTBXItemTaskbarShow", "タスクトレイ解除(&T)", ""},
    {"TBXPopupMenuTaskTray", "SpTBXItemTaskbarExit", "終了(&X)", ""},
    {"mnuSeikei", "mnuTeikei", "定型句挿入(&T)", ""},
    {"mnuTeikei", "Action1", "定型句1", "Ctrl+1"},
    {"mnuTeikei", "Action2", "定型句2", "Ctrl+2"},
    {"mnuTeikei", "Action3", "定型句3", "Ctrl+3"},
    {"mnuTeikei", "Action4", "定型句4", "Ctrl+4"},
    {"mnuTeikei", "Action5", "定型句5", "Ctrl+5"},
    {"mnuTeikei", "Action6", "定型句6", "Ctrl+6"},
    {"mnuTeikei", "Action7", "定型句7", "Ctrl+7"},
    {"mnuTeikei", "Action8", "定型句8", "Ctrl+8"},
    {"mnuTeikei", "Action9", "定型句9", "Ctrl+9"},
    {"mnuTeikei", "Action10", "定型句10", "Ctrl+0"},
    {"mnuTeikei", "ActionTeikeiSettei", "定型句の設定(&P)", ""},
    {"mnuSeikei", "mnuSelectChange", "選択範囲を文字変換(&M)", ""},
    {"mnuSelectChange", "ActionUpper", "大文字に変換(&U)", "Ctrl+U"},
    {"mnuSelectChange", "Actionlower", "小文字に変換(&L)", "Ctrl+L"},
    {"mnuSelectChange", "ActionDouble", "全角文字に変換(&D)", "Ctrl+D"},
    {"mnuSelectChange", "ActionZenkaku", "種類を指定して全角変換(&Y)", ""},
    {"mnuSelectChange", "ActionSingle", "半角文字に変換(&B)", "Ctrl+B"},
    {"mnuSelectChange", "ActionHankaku", "種類を指定して半角変換(&I)", ""},
    {"mnuSelectChange", "ActionHira", "カタカナ→ひらがな(&H)", "Ctrl+H"},
    {"mnuSelectChange", "ActionKata", "ひらがな→カタカナ(&K)", "Ctrl+K"},
    {"mnuSelectChange", "ActionDSPtoSP", "全角スペース→半角スペース(&Z)", ""},
    {"mnuSelectChange", "Action2SPtoSP", "連続するスペースを一つに(&R)", ""},
    {"mnuSelectChange", "ActionEditConvToTab", "スペース→タブ(&T)", ""},
    {"mnuSelectChange", "ActionEditConvToSpace", "タブ→スペース(&P)", ""},
    {"mnuSelectChange", "mnuRowTopChange", "行先頭文字(&G)", ""},
    {"mnuRowTopChange", "ActionRowTopUppercase", "大文字変換(&U)", ""},
    {"mnuRowTopChange", "ActionRowTopLowercase", "小文字変換(&L)", ""},
    {"mnuSelectChange", "ActionSingleCotation", "シングルコーテーションで囲む(&S)", ""},
    {"mnuSelectChange", "ActionDoubleCotation", "ダブルコーテーションで囲む(&C)", ""},
    {"mnuSeikei", "mnuSelectDelete", "選択範囲で特定文字削除(&D)", ""},
    {"mnuSelectDelete", "ActionDeleteCRLF", "改行を削除(&C)", ""},
    {"mnuSelectDelete", "ActionDeleteCRLFCRLF", "空行を削除(&K)", ""},
    {"mnuSelectDelete", "ActionFrontTrim", "行頭のタブ・スペースを削除(&A)", ""},
    {"mnuSelectDelete", "ActionDoubleTrim", "行末のタブ・スペースを削除(&O)", ""},
    {"mnuSeikei", "ActionWraptoCRLF", "折返しを改行に変換(&W)", ""},
    {"mnuSeikei", "ActionInsertGyoTop", "指定箇所に文字列挿入(&S)", ""},
    {"mnuSeikei", "ActionDelGyoTop", "指定箇所で文字列削除(&K)", ""},
    {"mnuSeikei", "ActionShiteiCRLF", "指定バイトで改行(&F)", ""},
    {"mnuSeikei", "ActionGyoLastBS", "行頭から削除(&X)", "Ctrl+Backspace"},
    {"mnuSeikei", "ActionGyoLastDelete", "行末まで削除(&Z)", "Ctrl+Del"},
    {"mnuSeikei", "ActionDeleteTabSpaceFromCaretPrev", "カーソル前のタブスペースを削除(&Q)", ""},
    {"mnuSeikei", "ActionDeleteTabSpaceFromCaretNext", "カーソル後のタブスペースを削除(&Y)", ""},
    {"mnuSeikei", "ActionSort", "昇順で並び替え(&P)", "Ctrl+Down"},
    {"mnuSeikei", "ActionSort2", "降順で並び替え(&R)", "Ctrl+Up"},
    {"mnuSeikei", "ActionDelDup", "重複行削除(&V)", ""},
    {"mnuSeikei", "ActionMenuIndent", "インデント(&I)", "Ctrl+I"},
    {"mnuSeikei", "ActionMenuUnIndent", "アンインデント(&N)", "Ctrl+Shift+I"},
    {"mnuSeikei", "SpTBXSubmenuItem22", "インデントの変換(&C)", ""},
    {"SpTBXSubmenuItem22", "ActionTabIndentToSP", "タブ→スペース(&T)", ""},
    {"SpTBXSubmenuItem22", "ActionSPIndentToTab", "スペース→タブ(&S)", ""},
    {"mnuSeikei", "ActionExchangeEncode", "文字コードの変更(&E)", ""},
};

// The command name an entry stands for: its own, or the command an item of its own runs.
QString CommandOf(QAction* Entry) {
    // A submenu's entry is the menu's own action, and the name sits on the menu, so the menu has
    // to be asked first.
    if (Entry->menu())
        return Entry->menu()->objectName();
    // A dynamic property: an entry that does not carry it gives an empty string, which equals no
    // name in the expectations. Such an entry can be matched by its object name only.
    return Entry->property("Command").toString();
}

// Caption and shown key of an entry; an item of its own carries the key after a tab.
std::pair<QString, QKeySequence> Shown(QAction* Entry) {
    // A submenu entry opens its menu and runs nothing by key, so the key is left empty and matches
    // an empty Shortcut.
    if (Entry->menu())
        return {Entry->menu()->title(), {}};
    const QString Text = Entry->text();
    // For the text "編集不可(&U)", a tab and "Ctrl+Shift+R", Tab is 8: the first 8 characters are the
    // caption and the text from position 9 is the key. Without a tab the result is -1 and the
    // action's own shortcut counts.
    const qsizetype Tab = Text.indexOf(QLatin1Char('\t'));
    // The key in the text is for display, so it is parsed in the platform's native form, not in
    // the portable form of the expectations. Both end as a QKeySequence and can be compared.
    if (Tab >= 0)
        return {Text.left(Tab), QKeySequence(Text.mid(Tab + 1), QKeySequence::NativeText)};
    return {Text, Entry->shortcut()};
}

// Adds nothing to the fixture but a suite name of its own. The test without a window further down
// uses another suite name, because GoogleTest does not let TEST and TEST_F share one.
class CommandTableTest : public MainWindowTest {};

// Looks up the container of each expected row in a newly made window and counts the entries that
// match the name, then compares the menu bar's titles. Entries that no expected row names are not
// reported, so a new command needs its own row in kExpected to be covered.
TEST_F(CommandTableTest, EveryCaptionAndKeyStandsOnceWhereTheMenusPutIt) {
    TTabEditorBasicForm Window;
    Window.ensurePolished(); // the window made, as it sets a few captions then
    for (const TExpectedItem& Item : kExpected) {
        const QString Container = QString::fromLatin1(Item.Container);
        // The row does not say whether its container is a menu or a toolbar, so both types are
        // searched by name, at any depth below the window. One hit is enough; with none the test
        // stops, as there would be nothing to read the entries from.
        QMenu* Menu = Window.findChild<QMenu*>(Container);
        QToolBar* Bar = Window.findChild<QToolBar*>(Container);
        ASSERT_TRUE(Menu || Bar) << Item.Container;
        const QList<QAction*> Entries = Menu ? Menu->actions() : Bar->actions();
        int Found = 0;
        for (QAction* Entry : Entries) {
            const QString Name = QString::fromLatin1(Item.Name);
            // An entry matches by its own name, or by its menu's name for a submenu, or through
            // the command it runs. The last way finds the popup's separate items, whatever those
            // items are called themselves.
            if ((Entry->menu() ? Entry->menu()->objectName() : Entry->objectName()) != Name && CommandOf(Entry) != Name)
                continue;
            // The loop goes on after a hit, so that a second entry for the same command in this
            // container is counted too.
            ++Found;
            const auto [Caption, Keys] = Shown(Entry);
            // These checks do not stop the test, so one run reports every caption and key that
            // differs.
            EXPECT_EQ(Caption, QString::fromUtf8(Item.Caption)) << Item.Container << " " << Item.Name;
            // An empty Shortcut becomes an empty QKeySequence, which equals the one of an entry
            // without a key; rows without a key are therefore checked as strictly as the others.
            EXPECT_EQ(Keys, QKeySequence(QString::fromLatin1(Item.Shortcut))) << Item.Container << " " << Item.Name;
        }
        // Zero means that the entry is missing from this container, two or more that it was placed
        // repeatedly. Without this check a missing entry would pass, since the comparisons above
        // would never run for it.
        EXPECT_EQ(Found, 1) << Item.Container << " " << Item.Name;
    }
    // The menu bar's menus in their order.
    QStringList Titles;
    // The menus stand as actions on this bar, and the text of a menu's action is the menu's title.
    for (QAction* Entry : Window.SpTBXToolbar1->actions())
        Titles << Entry->text();
    // Joined into one string, so that a missing, additional or swapped menu fails alike and the
    // message shows the whole order.
    EXPECT_EQ(Titles.join(QLatin1Char(' ')),
              QStringLiteral("ファイル(&F) 編集(&E) 検索(&S) 表示(&V) 整形(&P) ツール(&T) フォルダ(&L) ウインドウ(&W) ヘルプ(&H)"));
}

// Turns each toolbar entry into one word and compares the joined words with the expected order. A
// plain command gives its action's name, a button with a menu gives "command+menu", and another
// embedded widget gives the widget's name.
TEST_F(CommandTableTest, TheMainToolbarKeepsItsOrder) {
    TTabEditorBasicForm Window;
    QStringList Order;
    for (QAction* Entry : Window.SpTBXToolbar2->actions()) {
        // Separators are left out, so their positions are not part of this check.
        if (Entry->isSeparator())
            continue;
        // For a plain action this is the button the toolbar made for it; for a widget action it is
        // the embedded widget.
        QWidget* Widget = Window.SpTBXToolbar2->widgetForAction(Entry);
        // The toolbar's own button has the entry itself as its default action, so a different one
        // marks a button placed as a widget, such as "ActionFileOpen+mnuHistory". This branch must
        // come before the QWidgetAction one, which would take such a button too and lose its
        // command and menu. The button needs both a default action and a menu, as both are read
        // here.
        if (auto* Button = qobject_cast<QToolButton*>(Widget); Button && Button->defaultAction() != Entry)
            Order << Button->defaultAction()->objectName() + QStringLiteral("+") + Button->menu()->objectName();
        else if (qobject_cast<QWidgetAction*>(Entry))
            Order << Widget->objectName();
        else
            Order << Entry->objectName();
    }
    // The order is compared as text; a command that is moved, added or removed on the toolbar
    // needs the same change in this string.
    EXPECT_EQ(Order.join(QLatin1Char(' ')).toStdString(),
              "ActionNewEditor ActionFileOpen+mnuHistory ActionFileSave ActionFileSaveAs ActionBackupFileSaveToolbar "
              "SpTBXSubmenuItem11+mnuOpenFavorite SpTBXSubmenuItem10+mnuSaveFavorite EditUndo1 EditRedo1 ActionPreview "
              "ActionPrint ActionPreviewSelect ActionPrintSelect ActionReadOnly ActionNotSave EditCut1 EditCopy1 "
              "EditPaste1 ActionSplit ActionFind ActionFindNext ActionFindPrev ActionReplace ActionFindErase "
              "ActionStrong+TBItemStrong ActionShowKakko ActionShowSpace ActionVirticalLine ActionDiff ActionSeparateTab "
              "ActionSeparateTabJouge SpTBXVisibilityToggleItem4 SpTBXVisibilityToggleItem1 SpTBXItemBrowserPreview1 "
              "TBXComboBoxISelect TBXItem15 ActionRecMacro ActionExecMacro ActionExecMacros ActionWideCount "
              "ActionIntoTaskTray ActionReOpenNowEncode");
    // The button's command has a caption of its own: the submenu mnuOpenFavorite, which the button
    // opens, ends in "(&F)" in the File menu, while this text has no access key.
    EXPECT_EQ(Window.Action(QStringLiteral("SpTBXSubmenuItem11"))->text(), QStringLiteral("お気に入りフォルダから開く"));
    EXPECT_EQ(Window.Action(QStringLiteral("SpTBXItemBrowserPreview1"))->shortcut(), QKeySequence(QStringLiteral("Shift+F11")));
}

// Checks three rules on a newly made window: no key belongs to two actions, a command shared by
// two menus is the same object in both, and a separate popup item takes its enabled state from its
// command and triggers it.
TEST_F(CommandTableTest, EachKeyRunsOneCommandAndSharedPlacesShareTheCommand) {
    TTabEditorBasicForm Window;
    std::map<QKeySequence, QString> Owner;
    // The search is recursive, so it also reaches actions owned by menus and toolbars below the
    // window.
    for (QAction* Command : Window.findChildren<QAction*>()) {
        // An action can have several keys, and each of them is claimed, not just the first.
        for (const QKeySequence& Keys : Command->shortcuts()) {
            // emplace does not overwrite: for a key that is already there Fresh is false and At
            // points to the first owner. The message can so name both actions.
            const auto [At, Fresh] = Owner.emplace(Keys, Command->objectName());
            EXPECT_TRUE(Fresh) << Keys.toString().toStdString() << ": " << At->second.toStdString() << " and "
                               << Command->objectName().toStdString();
        }
    }
    // One command in two places is one QAction: a check in one place is a check in the other.
    QAction* Quote = Window.Action(QStringLiteral("ActionInyoPaste"));
    // contains compares pointers, so an equal-looking second action with the same caption would
    // fail here and on the next line.
    EXPECT_TRUE(Window.findChild<QMenu*>(QStringLiteral("mnuEdit"))->actions().contains(Quote));
    EXPECT_TRUE(Window.TBPopupMenuMemo->actions().contains(Quote));
    // An item of its own follows its command and runs it.
    QAction* ReadOnly = Window.Action(QStringLiteral("ActionReadOnly"));
    QAction* PopupReadOnly = nullptr;
    // The item is found through its Command property, not its name. ReadOnly itself is not what is
    // wanted here, but the separate entry with a caption of its own that stands for it.
    for (QAction* Entry : Window.TBPopupMenuMemo->actions())
        if (CommandOf(Entry) == QStringLiteral("ActionReadOnly"))
            PopupReadOnly = Entry;
    // The pointer is used below, so the test has to stop here if the popup has no such item.
    ASSERT_NE(PopupReadOnly, nullptr);
    // Only the command is switched; the item has to follow without being touched itself.
    ReadOnly->setEnabled(false);
    EXPECT_FALSE(PopupReadOnly->isEnabled());
    // Needed before the trigger below: a disabled QAction ignores trigger(), and Runs would stay
    // 0.
    ReadOnly->setEnabled(true);
    int Runs = 0;
    // The counter hangs on the command while the item is triggered, so it rises only if the item
    // passes its trigger on. A count of 2 would mean that one click runs the command twice.
    QObject::connect(ReadOnly, &QAction::triggered, [&Runs] { ++Runs; });
    PopupReadOnly->trigger();
    EXPECT_EQ(Runs, 1);
}

// A linked popup has to announce its opening to the source menu and then show the source's
// entries. Whatever the source does on aboutToShow to bring its entries up to date therefore
// happens for the popup as well.
TEST_F(CommandTableTest, TheLinkedPopupMenusShowTheirSourcesItems) {
    TTabEditorBasicForm Window;
    auto* Linked = Window.findChild<QMenu*>(QStringLiteral("mnuPopSeikei"));
    auto* Source = Window.findChild<QMenu*>(QStringLiteral("mnuSeikei"));
    ASSERT_TRUE(Linked && Source);
    int Opened = 0;
    QObject::connect(Source, &QMenu::aboutToShow, [&Opened] { ++Opened; });
    // The signal is emitted directly, so no popup opens and the test needs no event loop. The
    // second time shows that the link works at each opening and not just at the first.
    emit Linked->aboutToShow();
    emit Linked->aboutToShow();
    EXPECT_EQ(Opened, 2);
    // The lists hold pointers, so this asks for the same QAction objects in the same order; copies
    // with equal captions would not pass.
    EXPECT_EQ(Linked->actions(), Source->actions());
}

// Checks the table as data, without a window. It walks the menu rows in order, collects the menus
// made so far and the commands placed, and then compares the commands with what was collected.
TEST(CommandTableData, EveryRowNamesWhatExists) {
    // The containers that exist before any row is read. Submenus join the set as their rows come,
    // so a row inside mnuReOpen passes only after the row that makes mnuReOpen.
    std::set<std::string> Menus = {kMenuBar, kMainToolbar, kCompareToolbar, kEditorPopup, kToolbarPopup, kTrayMenu, kHiddenMenu};
    std::set<std::string> Placed;
    for (const TMenuRow& Row : MenuRows()) {
        // Applies to every kind of row, including those the switch below passes over.
        EXPECT_TRUE(Menus.count(Row.Container)) << Row.Container << " before it is made";
        switch (Row.Kind) {
        case TRowKind::Submenu:
            // insert reports false for a name that is already there, so a submenu can neither be
            // made twice nor take the name of one of the containers above.
            EXPECT_TRUE(Menus.insert(Row.Name).second) << Row.Name;
            break;
        case TRowKind::Command:
        case TRowKind::Split:
            // A plain or split entry is the command itself, so its Name has to be in the command
            // table. The name counts as placed even when the lookup fails, which keeps to one
            // report per fault.
            EXPECT_NE(FindCommandSpec(Row.Name), nullptr) << Row.Name;
            Placed.insert(Row.Name);
            break;
        case TRowKind::Item:
            // An item has its own name and runs another command, so Target is the name to look up
            // and to count as placed.
            EXPECT_NE(FindCommandSpec(Row.Target), nullptr) << Row.Target;
            Placed.insert(Row.Target);
            break;
        // Other kinds of row are not checked for a command and place none.
        default:
            break;
        }
    }
    // Duplicates are looked for separately because FindCommandSpec returns the first match and
    // would hide a second entry of the same name.
    std::set<std::string> Names;
    for (const TCommandSpec& Spec : CommandSpecs())
        EXPECT_TRUE(Names.insert(Spec.Name).second) << Spec.Name << " twice";
    // The commands that stand in no menu: the window carries them for their keys and for the layers.
    const std::set<std::string> WindowOnly = {
        "ActionClose", "ActionFileBytes", "ActionBoxLeft", "ActionBoxRight", "ActionBoxUp", "ActionBoxDown",
        "ActionComment", "ActionUnComment", "ActionPopSelDelete", "ActionNextEditor", "ActionPrevEditor",
        "ActionSeparateTab", "ActionSeparateTabJouge", "ActionFloatTab", "ActionFloating", "ActionDontCloseTab",
        "ActionDontCloseTabAllKaijo", "ActionDiffSub", "ActionDiffJoge", "ActionDiffSayu", "ActionBrowse",
        "ActionWordCount", "ActionTabtoSP", "ActionSPtoTab", "ActionIE", "ActionNN", "ActionHTMLColor"};
    // Each count is 0 or 1, so the sum is 0 only for a command found in neither set. A new command
    // therefore needs a menu row or a place in the list above.
    for (const TCommandSpec& Spec : CommandSpecs())
        EXPECT_NE(Placed.count(Spec.Name) + WindowOnly.count(Spec.Name), 0u) << Spec.Name << " stands nowhere";
}

// The running main window with its compare menus built: no key is claimed twice among the window's
// actions (a second claim makes the key do nothing at all).
TEST_F(CommandTableTest, NoKeyIsClaimedTwiceInTheMainWindow) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    // The compare menus are built before the actions are collected; otherwise their keys would be
    // missing from the check.
    BuildDiffMenu(Window, true);
    std::map<QKeySequence, QString> Owner;
    for (QAction* Command : Window.findChildren<QAction*>()) {
        // Such a key works only while the widget that owns the action has the focus, so it is not
        // counted as a claim on the whole window.
        if (Command->shortcutContext() == Qt::WidgetShortcut)
            continue;
        for (const QKeySequence& Keys : Command->shortcuts()) {
            // Keeps the first claimant of each key, as in the test of the bare window above.
            const auto [At, Fresh] = Owner.emplace(Keys, Command->objectName());
            // Looser than the bare window's test: a repeated claim passes if both actions have the
            // same object name.
            EXPECT_TRUE(Fresh || At->second == Command->objectName())
                << Keys.toString().toStdString() << ": " << At->second.toStdString() << " and "
                << Command->objectName().toStdString();
        }
    }
    // If nothing had claimed F11, the index would add an empty name, and the comparison would fail
    // as it should.
    EXPECT_EQ(Owner[QKeySequence(Qt::Key_F11)], QStringLiteral("ActionDiff"));
}

// The access key of a caption: the character after a single '&', upper-cased; none for "&&".
QChar AccessKeyOf(const QString& Caption) {
    // Cuts off a key shown after a tab. Without a tab indexOf gives -1, and left with a negative
    // length returns the whole text, so no separate case is needed.
    const QString Text = Caption.left(Caption.indexOf(QLatin1Char('\t')));
    // The bound leaves a character after At in every round, so a '&' at the very end is not read
    // past and gives no access key. An empty caption skips the loop.
    for (qsizetype At = 0; At + 1 < Text.size(); ++At) {
        if (Text[At] != QLatin1Char('&'))
            continue;
        // The first single '&' decides. Upper-casing makes "&k" and "&K" the same key and matches
        // the capital letters in the list below.
        if (Text[At + 1] != QLatin1Char('&'))
            return Text[At + 1].toUpper();
        // Steps over the second '&' of a pair. In "A&&B&C" the pair at 1 and 2 is passed and the
        // '&' at 4 gives 'C'; without the step the '&' at 2 would give 'B'.
        ++At;
    }
    // A null character means no access key; the caller has to test for it before counting.
    return {};
}

// Access keys that the stored captions give twice within one menu: the captions are kept byte for
// byte, so these stay; the key then steps between the items. Any other shared access key is a fault.
struct TSharedAccessKey {
    // The menu's object name, as the test reads it from the running window.
    const char* Menu;
    // In upper case, as AccessKeyOf returns it; a small letter here would never match.
    char Key;
    // The exact number of visible entries with that key, at least 2, since a key used once is not
    // recorded as shared.
    int Items;
};
// For example 'T' in mnuView has 3: the toolbar submenu, the marking of tabs and spaces, and the
// topmost command all carry "(&T)". The list is checked in both directions, so a changed caption
// may need a row added, removed or recounted.
const TSharedAccessKey kCaptionsSharingAKey[] = {
    {"mnuEdit", 'U', 2},           {"mnuEdit", 'R', 2},         {"mnuEdit", 'D', 2},
    {"mnuSearch", 'K', 2},         {"mnuSearch", 'S', 2},       {"mnuSearch", 'T', 2},
    {"mnuView", 'T', 3},           {"mnuTool", 'S', 2},         {"SpTBXSubmenuItem2", 'E', 2},
    {"SpTBXSubmenuItem2", 'T', 2}, {"TBPopupMenuMemo", 'A', 2}, {"TBPopupMenuMemo", 'F', 2},
    {"TBPopupMenuMemo", 'I', 2},   {"TBPopupMenuMemo", 'K', 2}, {"TBPopupMenuMemo", 'P', 2},
    {"TBPopupMenuMemo", 'S', 2},   {"TBXPopupSPTab", 'C', 2},
};

// Every menu the command table builds in the running main window with a document page: within one
// menu no two shown items share an access key beyond the captions listed above, and F11 reaches
// the compare command.
TEST_F(CommandTableTest, AccessKeysAreSharedOnlyByTheStoredCaptionsAndF11Compares) {
    // The paste items show by what the clipboard holds: the listed sharing is that of an empty one.
    QApplication::clipboard()->clear();
    // The full main window is used here, because its menus can show other entries than the bare
    // form's.
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    std::map<std::pair<std::string, char>, int> Shared;
    for (const QMenu* Menu : Window.findChildren<QMenu*>()) {
        if (Menu->objectName().isEmpty()) // the toolkit's own, such as a toolbar's overflow menu
            continue;
        // Counted anew for each menu: the same letter in two different menus is no conflict.
        std::map<QChar, int> Items;
        for (const QAction* Entry : Menu->actions()) {
            // A submenu's access key stands in its title, other entries have it in their text.
            const QChar Key = AccessKeyOf(Entry->menu() ? Entry->menu()->title() : Entry->text());
            // Hidden entries cannot be reached by key and do not count. Entries without an access
            // key, such as separators, have to be skipped, or they would all seem to share the
            // null character.
            if (Entry->isVisible() && !Key.isNull())
                ++Items[Key];
        }
        // Only keys used at least twice are kept, under the menu's name and the letter. Narrowing
        // to char keeps ASCII letters and digits as they are.
        for (const auto& [Key, Count] : Items)
            if (Count > 1)
                Shared[{Menu->objectName().toStdString(), char(Key.unicode())}] = Count;
    }
    // The list in the same form as what was found, so that the two maps can be compared by menu
    // and letter.
    std::map<std::pair<std::string, char>, int> Known;
    for (const TSharedAccessKey& Entry : kCaptionsSharingAKey)
        Known[{Entry.Menu, Entry.Key}] = Entry.Items;
    // An unlisted pair is expected once, so any count found for it, 2 or more, fails. For mnuView
    // 'T' 3 is expected, and a fourth such entry would fail with 4. The count test comes first
    // because indexing Known with a missing key would add an entry, which the next loop would then
    // check.
    for (const auto& [Where, Count] : Shared)
        EXPECT_EQ(Known.count(Where) ? Known[Where] : 1, Count) << Where.first << " &" << Where.second;
    // The other direction: a listed key that is no longer shared has to leave the list, so that it
    // cannot cover a later clash.
    for (const auto& [Where, Count] : Known)
        EXPECT_EQ(Shared.count(Where), 1u) << Where.first << " &" << Where.second << " is no longer shared";

    // F11 pressed in the window runs the compare command, and only it.
    int Compares = 0;
    QObject::connect(Window.Action(QStringLiteral("ActionDiff")), &QAction::triggered, [&Compares] { ++Compares; });
    QAction* Ambiguous = nullptr;
    // Every action of the window is watched, so a second command run by the same key press is
    // noticed even if the compare command runs as well.
    for (QAction* Command : Window.findChildren<QAction*>())
        QObject::connect(Command, &QAction::triggered, [&Ambiguous, Command] {
            // Only actions with another name are recorded; the last one to fire is kept for the
            // message below.
            if (Command->objectName() != QStringLiteral("ActionDiff"))
                Ambiguous = Command;
        });
    // The compare command asks for the files in a dialog: it is closed as soon as it shows.
    QTimer Closer;
    // While a modal dialog runs inside the key press, this test cannot go on; the timer still
    // fires in the dialog's own event loop and can close it from there.
    QObject::connect(&Closer, &QTimer::timeout, [] {
        // Ticks that come before the dialog is up find no modal widget and do nothing.
        if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            Dialog->reject();
    });
    // Has to run before the key is pressed. It repeats every 5 milliseconds, so it does not matter
    // how long the dialog takes to appear.
    Closer.start(5);
    Window.activateWindow();
    // Window shortcuts are matched only in the active window, and activation comes from the window
    // system with a delay. Pressing the key too early would leave Compares at 0.
    ASSERT_TRUE(PumpUntil([&Window] { return Window.isActiveWindow(); }));
    QTest::keyClick(&Window, Qt::Key_F11);
    // If two active actions claimed F11, Qt would report the key as ambiguous and trigger neither,
    // so the count would be 0. A count of 1 also shows that the dialog's closing did not start the
    // command again.
    EXPECT_EQ(Compares, 1);
    // The message is put together only when the check fails, and then the pointer is set, so
    // reading the name does not touch a null pointer in the passing case.
    EXPECT_EQ(Ambiguous, nullptr) << Ambiguous->objectName().toStdString();
}

} // namespace
