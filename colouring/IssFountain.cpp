/*
 * Colours installer scripts by three word lists and by the kind of each token. The parser's tables
 * send a token's first character to a handler, or the kind carried over a wrap to the handler that
 * resumes it. Handlers leave TokenKind and ScanPos behind, and TokenToFountainColor reads the
 * result. It looks words up without regard to the section they stand in, so code keywords are
 * coloured in other sections as well.
 */
#include "colouring/IssFountain.h"

using namespace FountainKinds;
using namespace IssKinds;

// ---- TIssFountain

TIssFountain::TIssFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TIssFountain::~TIssFountain() = default;

void TIssFountain::Construct() {
    TFountain::Construct();
    // Both lists have to exist before the two calls below, which add words through these pointers.
    FConstantWordList = CreateFileExtList();
    FCodeKeywordList = CreateFileExtList();
    InitConstantWordList();
    InitCodeKeywordList();
}

void TIssFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".iss", ".isl"});
}

void TIssFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    using namespace WinColors;
    // Reserve is only restyled here, not created in the loop below, so it has to exist once the
    // base call returns.
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    for (auto* color : {&FAnk, &FCodeKeyword, &FComment, &FConstant, &FDBCS, &FInt, &FMail, &FQuotation, &FScript,
                        &FStr, &FSymbol, &FUrl})
        *color = CreateFountainColor();
    SetColorDefault(*FCodeKeyword, clMaroon, TFountainColor::fsBold);
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FConstant, clPurple, TFountainColor::fsBold);
    SetColorDefault(*FQuotation, clOlive);
    SetColorDefault(*FScript, clRed);
}

void TIssFountain::InitBracketItems() {
    for (const auto& [left, right] : {std::pair{"[", "]"}, std::pair{"{", "}"}}) {
        AddBracketItem(*this, left, right, WinColors::clBlack);
        // The new item is fetched as the last one, so this relies on AddBracketItem appending:
        // with two items it is index 1. Another item added between these two lines would get the
        // bold style instead.
        Brackets()->Items(Brackets()->Count() - 1)->ItemColor()->SetStyle(TFountainColor::fsBold);
    }
}

void TIssFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"AboutSetupNote", "AdminPrivilegesRequired", "AllowNoIcons", "AllowRootDirectory", "AllowUNCPath",
              "AlwaysCreateUninstallIcon", "AlwaysRestart", "AlwaysShowComponentsList", "AlwaysShowDirOnReadyPage",
              "AlwaysShowGroupOnReadyPage", "AlwaysUsePersonalGroup", "AppCopyright", "AppId", "AppModifyPath",
              "AppMutex", "AppName", "AppPublisher", "AppPublisherURL", "AppSupportURL", "AppUpdatesURL",
              "AppVerName", "AppVersion", "BackColor", "BackColor2", "BackColorDirection", "BackSolid", "Bits",
              "ChangesAssociations", "Check", "Components", "Compression", "CompressLevel", "CopyMode",
              "CopyrightFontName", "CopyrightFontSize", "CreateAppDir", "CreateUninstallRegKey", "DefaultDirName",
              "DefaultGroupName", "Description", "DestDir", "DialogFontName", "DialogFontSize",
              "DialogFontStandardHeight", "DirExistsWarning", "DisableAppendDir", "DisableDirExistsWarning",
              "DisableDirPage", "DisableFinishedPage", "DisableProgramGroupPage", "DisableReadyMemo",
              "DisableReadyPage", "DisableStartupPrompt", "DiskClusterSize", "DiskSize", "DiskSpanning",
              "DontMergeDuplicateFiles", "EnableDirDoesntExistWarning", "Encryption", "ExtraDiskSpaceRequired",
              "Filename", "Flags", "FlatComponentsList", "GroupDescription", "InfoAfterFile", "InfoBeforeFile",
              "InternalCompressLevel", "LanguageID", "LanguageName", "LicenseFile", "MessagesFile", "MinVersion",
              "Name", "OnlyBelowVersion", "OutputBaseFilename", "OutputDir", "OverwriteUninstRegEntries",
              "Parameters", "Password", "PrivilegesRequired", "ReserveBytes", "Root", "SetupIconFile",
              "ShowComponentSizes", "SolidCompression", "Source", "SourceDir", "Subkey", "Tasks", "TitleFontName",
              "TitleFontSize", "Type", "Uninstallable", "UninstallDisplayIcon", "UninstallDisplayName",
              "UninstallFilesDir", "UninstallIconName", "UninstallLogMode", "UninstallStyle",
              "UpdateUninstallLogAppName", "UsePreviousAppDir", "UsePreviousGroup", "UsePreviousSetupType",
              "UsePreviousTasks", "UseSetupLdr", "ValueData", "ValueType", "VersionInfoCompany",
              "VersionInfoDescription", "VersionInfoVersion", "WelcomeFontName", "WelcomeFontSize",
              "WindowResizable", "WindowShowCaption", "WindowStartMaximized", "WindowVisible",
              "WizardImageBackColor", "WizardImageFile", "WizardImageStretch", "WizardSmallImageFile", "WizardStyle",
              "WorkingDir"});
}

void TIssFountain::InitConstantWordList() {
    AddWords(*FConstantWordList,
             {"alwaysoverwrite", "alwaysskipifsameorolder", "closeonexit", "createkeyifdoesntexist",
              "createonlyiffileexists", "createvalueifdoesntexist", "deleteafterinstall", "deletekey", "deletevalue",
              "dontcloseonexit", "dontcreatekey", "hidewizard", "ignoreversion", "Inno", "noerror", "normal",
              "nowait", "onlyifdoesntexist", "postinstall", "preservestringtype", "runmaximized", "runminimized",
              "shellexec", "skipifdoesntexist", "skipifnotsilent", "skipifsilent", "unchecked",
              "uninsalwaysuninstall", "uninsclearvalue", "uninsdeleteentry", "uninsdeletekey",
              "uninsdeletekeyifempty", "uninsdeletesection", "uninsdeletesectionifempty", "uninsdeletevalue",
              "uninsneveruninstall", "useapppaths", "waituntilidle"});
}

void TIssFountain::InitCodeKeywordList() {
    // Tested last of the three lists: a word here that is also a reserve or constant word does not
    // show the CodeKeyword colour.
    AddWords(*FCodeKeywordList, {"and", "begin", "const", "do", "else", "end", "except", "external", "finally",
                                 "function", "if", "not", "or", "procedure", "result", "then", "try", "var", "with"});
}

void TIssFountain::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (!KeepsOwnColour(PropInfo.name()))
        TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

void TIssFountain::SetConstantWordListStrings(const QStringList& Value) {
    // The strings go into a temporary list first, because the public setter is what copies them
    // and tells the editors.
    TStringList words;
    FromStrings(Value, words);
    SetConstantWordList(words);
}

void TIssFountain::SetCodeKeywordListStrings(const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    SetCodeKeywordList(words);
}

TFountainParserClass TIssFountain::GetParserClass() const {
    return &TFountainParser::Make<TIssFountainParser>;
}

// ---- TIssFountainParser

void TIssFountainParser::InitExtraMethods() {
    CharTable['#'] = Handler(&TIssFountainParser::IssPreProcessorProc);
    CharTable[';'] = Handler(&TIssFountainParser::IssCommentProc);
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['/'] = Handler(&TIssFountainParser::IssSlashProc);
    // Resuming skips the line-start test in IssPreProcessorProc, so the later rows of a directive
    // need no "#" of their own.
    ResumeTable[KindPreProcessor] = Handler(&TIssFountainParser::PreProcessorRestProc);
    ResumeTable[KindUnused] = Handler(&TIssFountainParser::WrappedConstantProc);
}

void TIssFountainParser::IssCommentProc() {
    // In "Source: a; DestDir: b" the ";" only separates parameters, and taking it for a comment
    // would swallow DestDir.
    if (AtLineStart())
        CommentProc();
    else
        SymbolProc();
}

void TIssFountainParser::IssPreProcessorProc() {
    if (AtLineStart())
        PreProcessorRestProc();
    else
        SymbolProc();
}

// Serves a fresh directive and a resumed one alike: it does not skip the "#" first, as the loop
// takes it like any other character. A resumed row therefore loses nothing at its start.
void TIssFountainParser::PreProcessorRestProc() {
    TokenKind = KindPreProcessor;
    // Single bytes are enough here, since the loop stops only at the row end and not at a
    // character that a trail byte could equal.
    while (!IsRowEnd(*ScanPos))
        ++ScanPos;
}

TFountainColor* TIssFountainParser::TokenToFountainColor() {
    TIssFountain& s = *FScheme;
    // A listed word has to be caught before its kind is looked at, or it would get the colour of
    // that kind. "AppName" returns at this first test, while "begin" fails two and returns at the
    // third.
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Constant();
    if (IsCodeKeyword())
        return s.CodeKeyword();
    // The result of KindColour tells whether it handled the kind, and the colour comes back in the
    // last argument; other kinds go on to the switch. The colours are passed by position, so their
    // order matters.
    TFountainColor* colour = nullptr;
    if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), s.Url(), s.Mail()},
                   colour))
        return colour;
    switch (TokenKind) {
    case KindSingleQuoted:
    case KindDoubleQuoted: return s.Quotation();
    // The rest of a word cut by a wrap, say "version" of "ignoreversion", is in none of the
    // default lists, so its kind has to give the colour.
    case ConstantWordKinds::KindConstantRest: return s.Constant();
    case KindPreProcessor: return s.Script();
    default: return nullptr;
    }
}
