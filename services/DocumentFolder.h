#pragma once
// The folder a file dialog starts in when nothing else names one.
#include <QString>

// The folder of the last file dialog while it exists, else the user's documents folder.
QString GetDefaultDocumentFolder();
