#pragma once
// The program-wide variables of the settings: one field per settings item, named after the item. The
// load fills them from the store and the save writes them back. A few items keep their variable in a
// lower library (the colouring flags, the dialog beep, the find-error message, the monitor number).
#include "platform/TStringList.h"

#include <QByteArray>
#include <QString>

#include <string>

struct TQuilletPrefs {
    // Group flags.
    bool UserDefFlgEx = false;

    // Opening files, encodings and line ends.
    std::string FDefaultMoji = "Shift-JIS";
    std::string FOpenDefMoji = "\x8E\xA9\x93\xAE\x94\xBB\x95\xCA"; // 自動判別
    std::string FDefaultCr = "CR + LF";
    std::string FStrExtention = "txt";
    bool FBoolExtention = false;
    bool FReadNullChange = true;
    bool FAutoUTF7 = false;
    bool FCheckUnicode = true;
    bool FWorryCheck = false;
    bool FSameFileDialog = true;

    // Watching files, sharing and large files.
    bool FWatch = false;
    bool FWatchAcitive = false;
    int ShareMode = 0; // 0 share-deny-none, 1 share-deny-write
    int FMaxWrapSize = 3;
    int FDropFileCount = 10;

    // Saving, names and backups.
    bool FBackUpFile = false;
    bool FBackupExtBak = false;
    bool FBackupDateTimeName = false;
    QString FBackupDir;
    bool FBackUpRecycleBin = false;
    int FHandBackup = 0;
    std::string FSaveName = "\x96\xB3\x91\xE8";  // 無題
    std::string FFirstName = "\x96\xB3\x91\xE8"; // 無題
    bool FIncFileNo = false;
    int FFileInt = 0;

    // Editing and display.
    bool FAutoWrap = false;
    int FShiteiByte = 100;
    bool FWrap = true;
    bool FTabSP = false;
    int FRowMargin = 0;
    bool FAfterCopyClear = true;
    bool FCopyIndent = true;
    bool FSmartHome = true;
    bool FSmartIndent = false;
    int FSpaceIndentCol = 0;
    bool FNoIndentEmptyRow = true;
    std::string FInyohu = ">";
    bool FInyoCRLF = true;
    int FInyoByte = 80;
    int FFocusedIME = 0;
    bool FSaiHenkan = true;
    int FUndoMax = 1024;
    bool FScrollEOF = false;
    bool FZeroTopLine = false;
    bool FWordSelect = true;
    int FTripleClickEvent = 0;
    int FUSerDragTime = 1;
    bool FUseRestrictMouseDown = false;
    int FMouseWheelScroll = 0;
    int FMouseWheelGyo = 3;
    int FMouseWheelPage = 0;
    bool FWideCountNow = false;
    bool FStandardLineVisible = true;
    int FStandardLinePosition = 80;
    int FStandardLineColor = 0;
    int FSplSpaceValue = 2;
    int FSplSpaceColor = 0;
    int FZebraColor = 0;
    int FShiftCode = 0;
    int FShiftCodeBack = 0;
    int FZenkaku = 0;
    int FHankaku = 0;
    int FPlatformDependent = 0;
    int FRegExpRange = 5;
    bool FClicktatesen = true;
    bool ErrorRow = true;
    int ErrorRowColor = 0;

    // Find, replace and grep.
    int FDefFirstFindString = 1;
    int FDefFirstReplaceString = 0;
    int FSetHistory = 0;
    int FDefGrepFindString = 1;
    bool FSearchComboSelect = false;
    bool FSearchRowAjustCenter = false;
    bool FDrawHitUnderLine = true;
    bool FDrawHitColor = true;
    bool FShareSearch = true;
    bool FShareSearchNewEditor = false;
    bool FFixReplaceDialog = true;
    int FFixReplaceTop = 0;
    int FFixReplaceLeft = 0;
    bool FGrepClose = true;
    bool FGrepDup = true;
    bool FFileGrepUseGrep = false;

    // Compare view.
    int colorAdd = 0;
    int colorMod = 0;
    int colorDel = 0;
    int GDiffMark = 0;
    int GcolorChg = 0;
    int FDiffMax = 1;
    bool FDiffRowAjustCenter = false;
    bool FDiffSave = true;
    bool FIgnoreCase = false;
    bool FIgnoreBlank = true;

    // File dialogs and their preview.
    bool FPreView = true;
    int FPreSize = 5120;
    int FPreFontSize = 9;
    bool FPreLeftbar = false;
    bool FPreRuler = false;
    bool FPreFountain = true;
    TStringList FDialogExtList;
    TStringList FDialogExtList2;
    int FDialogExtSelect = 0;
    bool FDefaultDirectory = false;
    QString FDefaultDirectoryPath;
    std::string UnicodeDirectory = "0";

    // Appearance, toolbars and dialogs.
    std::string FThemeString = "Office11Adaptive";
    std::string FThemeString2 = "Dream";
    TStringList FVisibleBtnList;
    TStringList FStatusBtnList;
    bool FCustomToolbar2 = false;
    bool FCustomShortCut = false;
    bool FShowMainToolbar = true;
    int FCaption = 1;
    bool FDefaultShortName = true;
    int FHintColor = 0;
    int FHintFontColor = 0;
    bool FThemeHint = true;
    bool FDialogComponentColor = false;
    bool FAsPossibleCenter = true;
    std::string FUserColorList = "ColorA = F0FBFF";

    // Windows and the taskbar.
    int ChildLeft = 0;
    int ChildTop = 0;
    int ChildWidth = 800;
    int ChildHeight = 600;
    int ChildState = 0;
    bool FFixIchi = false;
    int FIchiTate = 0;
    int FichiYoko = 0;
    bool FFixSize = false;
    int FSizeTate = 600;
    int FSizeYoko = 800;
    int FWindowState = 0;
    bool FNeoSDI = true;
    bool FTabEditor = false;
    bool FTabButton = true;
    bool FClientControlAll = false;
    bool FClientControlAllMin = false;
    bool FClientControlAllReturn = false;
    bool FSpritJoge = true;
    bool FWindowShade = true;
    bool FWindowShadeOnly = false;
    bool FWindowShadeBtn = false;
    int FExitStyle = 0;        // the behaviour 0..4, stored through its coding
    int FExitStyleDefault = 0; // likewise
    bool FTrayIcon = false;
    bool FOverlayIcon = false;
    bool FTaskbarWindows = false;
    bool FCreateJumpListFalse = false;
    bool FShowTitleTrayBtn = true;

    // External programs and the clipboard.
    bool FKidoBrowser = true;
    std::string FDblClickBrowser;
    bool FKidoMailer = false;
    std::string FDblClickMailer;
    std::string FXdoc2txtExe;
    bool FClipboardHook = true;
    bool FKidoExplorer = false;

    // User data folders.
    int FTemplateDirIchi = 1;
    int FKeywordDirIchi = 1;
    int FMacroDirIchi = 1;

    // Bracket and comment colouring.
    bool FKakko = true;
    int FKakkoColor = 255;
    bool FKakkoBold = true;
    int FCobolColor = 12632256;
    bool FParenComment = true;

    // Only loaded and saved.
    bool FAllForward = false;
    bool FShioriShortcut = true;
    int FLessSysRes = 10;

    // Tab bar.
    bool FTabStrong = false;
    int FTabFontColor = 0;
    int FTabBackColor = 0;
    bool FTabIcon = true;
    bool FTabTopMoto = false;
    int FTabByte = 12;
    bool FShrinkTab = true;
    bool FWideTab = true;
    int FActiveBatsuTab = 5;
    bool FShowTabBatsuWideOnly = true;
    bool FTabDBLClickNewEditor = false;
    bool FTabMiddleBtnCloseTab = false;
    bool FTabShiftDragDropSort = true;
    bool FTabTimerDragDropSort = false;
    bool FTabMoreHeight = true;
    bool FTabMostHeight = false;
    int FTabModifyFontColor = 0;
    int FEditorBorder = 0;

    // Side panel.
    bool FShowLeftBar = false;
    bool FShowLeftButton = true;
    bool FFixShowLeftBar = false;
    int FShowLeftbarIndex = 0;
    bool FLeftbarHalfHeight = true;
    int FLeftBarWidth = 200;
    int FOutlineBarWidth = 200;
    int FListBoxFavFileHeight = 120;
    int FListViewHistoryHeight = 180;
    int FShellTreeViewUn1Height = 200;
    QString FLastDirW;

    // Files reopened at start and the tab windows.
    bool FSetLastFiles = false;
    int FOpenLastFiles = 0;
    bool FConfirmSetLastFiles = false;
    QString FLastFiles;
    std::string FLastFilesRow;
    std::string FLastFilesTopRow;
    bool FTabKaijo = false;
    bool FExitConfirmSomeTabs = true;
    bool FFloatingFront = false;
    bool FFloatingTaskbar = true;
    bool FShowFullPath = true;
    int FSeparateFileNew = 0;
    int FSeparateFileOpen = 1;

    // HTML features.
    std::string FIEPath;
    std::string FNNPath;
    bool FLittleTag = true;
    std::string FKihonHTML;
    bool FRelativePath = true;
    int FShowHTMLMenu = 1;
    int FDropImage = 1;
    std::string FDosFolder;
    int FDosFolderSelect = 0;
    bool FDiffEmptyRow = false;

    // Section HTMLTAG.
    bool FHTMLTag = false;
    std::string UserTagList;
    std::string FFrameYoko;
    std::string FFrameTate;

    // Recent lists, histories and remembered positions.
    std::string UnicodeHistory = "0";
    TTntStringList FFavoriteList;
    TTntStringList FSpecialDocList2;
    bool FLmhosts = true;
    bool FHosts = true;
    TTntStringList FGFILE;
    TTntStringList FOtherProcessList;
    QString StdDir;
    QString FLastDialogDir;
    TStringList FFindStrList;    // the find history
    TStringList FReplaceStrList; // the replace history
    bool FSystemRecentDoc = false;
    bool FClearHistoryOnExit = false;
    bool FSaveRowCol = false;
    bool FSaveShiori = false;
    QByteArray FBeforeMacro; // the last recorded key macro as stored
};

// The settings of the program.
extern TQuilletPrefs Prefs;

// The fixed initial folder of the file dialogs; set to the documents folder at every load.
extern QString FixedInitialFolder;

// False only when the triple click is to do nothing (FTripleClickEvent 1).
bool CanTripleClick();
