/*
 * Hands the toolkit a null-terminated argument list with at most the program's path and decodes
 * the remaining arguments for the program.
 */
#include "platform/ToolkitCommandLine.h"

#include "platform/FileNameCodec.h"

TToolkitCommandLine::TToolkitCommandLine(int Count, char** Values) : FToolkitCount(Count > 0 ? 1 : 0) {
    if (Count > 0)
        FToolkitValues.push_back(Values[0]);
    FToolkitValues.push_back(nullptr);
    for (int i = 1; i < Count; ++i)
        FArguments.append(DecodeFileName(QByteArray(Values[i])));
}
