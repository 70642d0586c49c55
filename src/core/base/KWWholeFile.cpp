#include "core/base/KWWholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

QString KWUnfinishedWriteOf(const QString& AFileName)
{
    // QSaveFile's temporary files: the file's name, a point and six letters or digits.
    static const QRegularExpression Temporary(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch Match = Temporary.match(AFileName);
    return Match.hasMatch() ? Match.captured(1) : QString();
}

namespace {

// Only this file's own writes name their temporary files so; one write runs at a time per file.
void RemoveUnfinishedWrites(const QString& APath)
{
    const QFileInfo Target(APath);
    QDir Folder = Target.dir();
    const QString Prefix = Target.fileName() + u'.';
    for (const QString& Name :
         Folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (Name.startsWith(Prefix) && KWUnfinishedWriteOf(Name) == Target.fileName())
            Folder.remove(Name);
}

} // namespace

QString KWWriteFileWhole(const QString& APath, const std::function<bool(QIODevice&)>& AWrite)
{
    RemoveUnfinishedWrites(APath);
    QSaveFile File(APath);
    if (File.open(QIODevice::WriteOnly) && AWrite(File) && File.commit())
        return {};
    const QString Error = File.errorString();
    return Error.isEmpty() ? QStringLiteral("the content could not be written") : Error;
}
