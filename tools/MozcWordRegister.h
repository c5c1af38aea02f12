#pragma once
// The word registration of Mozc, where its tool is installed: the tool's word-register dialog opens
// with the word and its reading filled in from two environment variables.
#include <QString>
#include <QStringList>

// The folders where the distributions install the tool.
extern QStringList MozcInstallFolders;

// The tool: "mozc_tool" on PATH, else in MozcInstallFolders; empty when none is found.
QString MozcToolPath();
// Starts the tool's word-register dialog with Word and Reading (either may be empty: the dialog then
// asks, and finds a reading of its own for the word). False when it could not start.
bool OpenMozcWordRegister(const QString& Word, const QString& Reading);
