#pragma once
// Which programs are the system's own: each carries an identity block (ProgramMark.cpp) with the
// company name, read from the file without running it. This tells our programs from others that
// happen to have the same name; it is no defence against a program made to pass for one of ours.
#include <QString>

// The company name every program of the system carries.
inline const QString kMakerCompanyName = QStringLiteral("Morva");

class TFileInfo {
public:
    QString FileName() const { return FFileName; }
    // A different name reads that file's identity block.
    void SetFileName(const QString& Value);
    // The block's company name; "UnKnown" when the block has none, empty when the file has no block.
    QString CompanyName() const { return FCompanyName; }

private:
    QString FFileName;
    QString FCompanyName;
};

// True when Path names an existing file whose identity block carries the system's company name.
bool IsMakerProgram(const QString& Path);
