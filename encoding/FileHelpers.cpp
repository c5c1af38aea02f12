/*
 * Probes how a file can be opened, moves the process's current folder, and turns small inputs into
 * options or sizes. The functions keep no state of their own, but the two folder setters change
 * the current folder of the whole process, which relative names are resolved against.
 */
#include "encoding/FileHelpers.h"

#include "platform/FileNameCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

int CheckFileOpenMode(const QString& path) {
    // Share modes do not exist here: a file that opens for writing is taken as writable, unless an
    // editor of ours holds it under its lock (an exclusive lock of its open file description).
    if (const int fd = ::open(EncodeFileName(path).constData(), O_RDWR | O_CLOEXEC); fd >= 0) {
        // Zeroed l_start and l_len make the probe cover the whole file, and F_OFD_GETLK requires
        // l_pid to be 0.
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        // The call overwrites l_type with F_UNLCK when no lock conflicts; a failed call counts as
        // not held.
        const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::close(fd);
        return held ? 1 : 0;
    }
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        return 1;
    return 9;
}

bool IsRelativeExistingFile(const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    return !QFileInfo::exists(name) && QFileInfo::exists(QDir::current().absoluteFilePath(name));
}

void SetCurrentDirToExeDir() {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void SetCurrentDirToFileDir(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir::current().absolutePath() != folder)
        QDir::setCurrent(folder);
}

TMorvaExSearchOptions DecodeDigitFlags(const QString& digits) {
    bool isNumber = false;
    int value = digits.toInt(&isNumber);
    TMorvaExSearchOptions options;
    if (!isNumber)
        return options;
    // Each step takes its part off the value: 113 gives match case and leaves 13, gives whole word
    // and leaves 3, which selects the plain regular expression. A remainder of 0 adds nothing.
    if (value >= 100) {
        options |= moMatchCase;
        value -= 100;
    }
    if (value >= 10) {
        options |= moWholeWord;
        value -= 10;
    }
    if (value >= 1 && value <= 4)
        options |= moRegexp;
    else if (value >= 5)
        options |= moRegexp | moFuzzy;
    return options;
}

bool IsShiftOrAltDown(Qt::KeyboardModifiers shift) {
    return shift & (Qt::ShiftModifier | Qt::AltModifier);
}

bool SameTextW(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int MarkPenWidth(int cellWidth) {
    return cellWidth < 14 ? 1 : cellWidth < 27 ? 2 : 3;
}
