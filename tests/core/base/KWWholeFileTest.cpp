#include "core/base/KWWholeFile.h"

#include "core/base/KWUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A write killed between writing its temporary file and renaming it over the file leaves the
// temporary file behind: the next write of that file removes it, and only what writes of that
// file left. The name's brackets are those of a numbered page's picture.
TEST(KWWholeFile, AWriteRemovesWhatKilledWritesOfTheSameFileLeft)
{
    QTemporaryDir Folder;
    const QString File = QStringLiteral("ErfassungStallerhebungLiegebereich[1].png");
    const QStringList Leftovers = {File + ".iQtjay", File + ".0aZ9xY"};
    const QStringList Others = {"ErfassungStallerhebungLiegebereich1.png.iQtjay", File + ".tmp",
                                File + ".iQtja-", "BeratungVoll.json.iQtjay"};
    for (const QString& Name : Leftovers + Others) {
        QFile Leftover(Folder.filePath(Name));
        ASSERT_TRUE(Leftover.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(KWWriteFileWhole(Folder.filePath(File),
                               [](QIODevice& ADevice) { return ADevice.write("PNG") == 3; }),
              "");

    QStringList Expected = Others;
    Expected << File;
    Expected.sort();
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), Expected);
    EXPECT_EQ(KWReadTextFile(Folder.filePath(File)), "PNG");
    for (const QString& Name : Leftovers)
        EXPECT_EQ(KWUnfinishedWriteOf(Name), File);
    for (const char* Name : {"BeratungVoll.json", "Bericht.0A1B2C3D.pdf", ".iQtjay"})
        EXPECT_EQ(KWUnfinishedWriteOf(Name), "") << Name;
}

// A write that fails leaves the file as it was and says why.
TEST(KWWholeFile, AFailedWriteKeepsTheFile)
{
    QTemporaryDir Folder;
    const QString Path = Folder.filePath("BeratungVoll.json");
    KWSaveTextFile(Path, QByteArray("{}"));
    EXPECT_NE(KWWriteFileWhole(Path, [](QIODevice& ADevice) { return ADevice.write("{") < 0; }),
              "");
    EXPECT_EQ(KWReadTextFile(Path), "{}");
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"BeratungVoll.json"});
}

} // namespace
