#pragma once
// The command line split between the toolkit and the program. The toolkit takes options such as
// "-style", "-stylesheet=", "-platformpluginpath" or "-reverse" out of whatever command line it is
// given, and does not stop at "--"; so it is given the program's path alone, and every argument the
// user wrote stays the program's own, whatever it looks like ("-style" may be a file name).
#include <QStringList>

#include <vector>

class TToolkitCommandLine {
public:
    TToolkitCommandLine(int Count, char** Values);
    TToolkitCommandLine(const TToolkitCommandLine&) = delete;
    TToolkitCommandLine& operator=(const TToolkitCommandLine&) = delete;

    // What the application object is made with; both outlive it as long as this object does.
    int& ToolkitCount() { return FToolkitCount; }
    char** ToolkitValues() { return FToolkitValues.data(); }
    // The user's arguments after the program's path, each decoded as a file name is (DecodeFileName),
    // so that a name in no valid encoding keeps its bytes.
    const QStringList& Arguments() const { return FArguments; }

private:
    int FToolkitCount;
    std::vector<char*> FToolkitValues;
    QStringList FArguments;
};
