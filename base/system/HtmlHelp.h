#pragma once
// The application's help requests and the component that sends them to the help viewer. There is
// no HTML Help viewer here: the default viewer opens the help file with the desktop's handler for its
// type, which shows the file from its start whatever topic was asked for.
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <memory>

// Commands of the application's help event.
inline constexpr unsigned HELP_CONTEXT = 1;
inline constexpr unsigned HELP_QUIT = 2;
inline constexpr unsigned HELP_CONTENTS = 3;
inline constexpr unsigned HELP_CONTEXTPOPUP = 8;
inline constexpr unsigned HELP_FINDER = 11;
inline constexpr unsigned HELP_SETPOPUP_POS = 13;

// The application's help file; empty when none was set.
extern QString ApplicationHelpFile;

// What the help component asks of a viewer. The display requests answer whether a window shows.
class THelpViewer {
public:
    virtual ~THelpViewer() = default;
    virtual int Initialize() = 0;
    virtual bool DisplayTopic(const QString& HelpFile) = 0;
    virtual bool DisplayContext(const QString& HelpFile, int Context) = 0;
    // A text pop-up of string StringId of the topic file, at a screen point.
    virtual bool DisplayTextPopup(const QString& TopicFile, int StringId, QPoint At) = 0;
    virtual void CloseAll() = 0;
    // The description of the last failure; empty when there was none or it has no description.
    virtual QString LastError() = 0;
};

// Opens the help file with the desktop's handler; it has no pop-ups and no windows of its own.
class TDesktopHelpViewer final : public THelpViewer {
public:
    int Initialize() override { return 0; }
    bool DisplayTopic(const QString& HelpFile) override;
    bool DisplayContext(const QString& HelpFile, int Context) override;
    bool DisplayTextPopup(const QString&, int, QPoint) override { return false; }
    void CloseAll() override {}
    QString LastError() override { return FLastError; }

private:
    bool Open(const QString& HelpFile);
    QString FLastError;
};

class THTMLHelp {
public:
    explicit THTMLHelp(std::unique_ptr<THelpViewer> Viewer = std::make_unique<TDesktopHelpViewer>());
    ~THTMLHelp();
    THTMLHelp(const THTMLHelp&) = delete;
    THTMLHelp& operator=(const THTMLHelp&) = delete;

    // After the owning form is loaded: routes the application's help requests here when AutoInstall is set.
    void Loaded();
    void Initialize();
    // Answers one help request of the application. Returns the handled flag (always false, as the
    // application expects); CallHelp says whether the ordinary help must still run.
    bool ApplicationHelp(unsigned Command, qintptr Data, bool& CallHelp);

    int Cookie = -1;
    bool AutoInstall = true;
    int PopupX = 0;
    int PopupY = 0;

private:
    std::unique_ptr<THelpViewer> FViewer;
};

// The application's help event: the installed help component first; then, when it leaves the
// request to the ordinary help, the help file is opened with the desktop's handler.
void ApplicationHelpCommand(unsigned Command, qintptr Data);
// Makes Name the help file (a bare name is taken from the program folder) and shows its contents.
void ShowHelpContents(const QString& HelpFileName);
