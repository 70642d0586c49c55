#include "FuzzSupport.h"

#include "core/base/KWUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// In memory where the system has such a folder: a target that writes a file on every run would
// otherwise wait for the disk.
QTemporaryDir& Scratch()
{
    static const QString Memory = QStringLiteral("/dev/shm");
    static QTemporaryDir Folder = QFileInfo(Memory).isWritable()
                                      ? QTemporaryDir(Memory + QStringLiteral("/qomvi-fuzz-XXXXXX"))
                                      : QTemporaryDir();
    return Folder;
}

} // namespace

void KWFuzzInitialize(int* AArgc, char*** AArgv)
{
    setenv("XDG_DATA_HOME", KWFuzzScratchPath(QStringLiteral("share")).toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", KWFuzzScratchPath(QStringLiteral("config")).toUtf8().constData(), 1);
    static QCoreApplication App(*AArgc, *AArgv);
    if (!QFile::link(QStringLiteral("/dev/null"), KWLogPath()))
        std::abort();
}

QString KWFuzzScratchPath(const QString& AName)
{
    return Scratch().filePath(AName);
}
