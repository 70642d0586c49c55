// Program entry: the first log lines, the application object, the command line, and then the
// start screen handing over to the main window, or the tour through every page.
#include "core/base/KWUtils.h"
#include "core/data/KWDBUtil.h"
#include "gui/app/KWApplication.h"
#include "gui/app/KWMain.h"
#include "gui/app/KWMainFormHost.h"
#include "gui/app/KWMainFormServices.h"
#include "gui/app/KWPictureSheet.h"
#include "gui/app/KWStartScreen.h"
#include "gui/app/KWTour.h"
#include "gui/app/KWUtilsGui.h"

#include <QCommandLineParser>

#include <cstdio>
#include <exception>

namespace {

void PrintError(const QString& AText)
{
    std::fprintf(stderr, "qomvi: %s\n", qPrintable(AText));
}

// Where the program keeps its database and which dictionary it shows.
struct TKWStart
{
    QString DatabasePath;
    QString Language;
};

int RunTour(const TKWStart& AStart, const QString& AFolder)
{
    TKWMainFormHost Host;
    Host.Make(AStart.DatabasePath, {}, AStart.Language);
    TMainForm& Form = *Host;
    Form.resize(KWTourWindowSize);
    Form.show();
    QString Error;
    if (KWRunTour(Form, AFolder, Error))
        return 0;
    PrintError(Error);
    return 1;
}

int RunPictureSheet(const QString& AFile)
{
    const QString Error = KWWritePictureSheet(AFile);
    if (Error.isEmpty())
        return 0;
    PrintError(QStringLiteral("%1: %2").arg(AFile, Error));
    return 1;
}

int RunWindow(const TKWStart& AStart)
{
    // Made with the window, freed after the start screen has freed it.
    std::unique_ptr<TKWMainFormServices> Services;
    TStartScreen StartScreen([AStart, &Services] {
        Services = std::make_unique<TKWMainFormServices>(AStart.DatabasePath, AStart.Language);
        return std::make_unique<TMainForm>(*Services, TKWMainFormSetup{});
    });
    KWShowMaximized(&StartScreen);
    return TKWApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Records and evaluates farm visits on dairy farms."));
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    const QCommandLineOption Language(
        QStringLiteral("language"),
        QStringLiteral("Starts with the dictionary of LANGUAGE active (EN)."),
        QStringLiteral("LANGUAGE"));
    const QCommandLineOption Tour(
        QStringLiteral("tour"),
        QStringLiteral("Opens the example visit, saves a picture of every page into FOLDER "
                       "and ends."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption PictureSheet(
        QStringLiteral("picture-sheet"),
        QStringLiteral("Draws every picture the program carries, each with its name, into the "
                       "PNG file FILE and ends."),
        QStringLiteral("FILE"));
    Parser.addOptions({Language, Tour, PictureSheet});
    // Read before the application object exists: asking for help or mistyping an option needs
    // no display and starts nothing.
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index)
        Arguments << QString::fromLocal8Bit(argv[Index]);
    if (!Parser.parse(Arguments)) {
        PrintError(Parser.errorText());
        return 1;
    }
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object the parser does not know the program's name.
        std::fputs(qPrintable(Parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QStringLiteral("qomvi"))),
                   stdout);
        return 0;
    }
    if (Parser.isSet(Version)) {
        std::fputs("qomvi " QOMVI_VERSION "\n", stdout);
        return 0;
    }

    // The picture sheet opens no window, so it needs no display: unless told otherwise it draws
    // on the offscreen platform.
    if (Parser.isSet(PictureSheet) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KWLogStarted();
    int Result = 1;
    try {
        TKWApplication App(argc, argv);
        const TKWStart Start{TKWDBUtil::DefaultDatabasePath(), Parser.value(Language)};
        if (Parser.isSet(PictureSheet)) {
            Result = RunPictureSheet(Parser.value(PictureSheet));
        } else if (!Start.Language.isEmpty() &&
                   KWResourcePath(QStringLiteral("Dictionary_") + Start.Language).isEmpty()) {
            PrintError(QStringLiteral("No dictionary for the language %1").arg(Start.Language));
            Result = 2;
        } else {
            Result = Parser.isSet(Tour) ? RunTour(Start, Parser.value(Tour)) : RunWindow(Start);
        }
    } catch (const std::exception& E) {
        KWLog(QString::fromUtf8(E.what()));
        PrintError(QString::fromUtf8(E.what()));
    }
    KWLogClose();
    return Result;
}
