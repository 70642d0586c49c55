#include "gui/app/KWDesktopKeyring.h"

#include "core/base/KWUtils.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// As long as an upload waits for a silent server.
constexpr int TimeoutMs = 30000;

// Runs AJob to its end and gives its error. A job that does not end in time is left to free
// itself when it ends.
QKeychain::Error Run(std::unique_ptr<QKeychain::Job>& AJob, const QString& AName)
{
    AJob->setAutoDelete(false);
    AJob->setKey(AName);
    QEventLoop Loop;
    bool Finished = false;
    QObject::connect(AJob.get(), &QKeychain::Job::finished, &Loop, [&] {
        Finished = true;
        Loop.quit();
    });
    QTimer::singleShot(TimeoutMs, &Loop, &QEventLoop::quit);
    AJob->start();
    if (!Finished)
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!Finished) {
        AJob->setAutoDelete(true);
        (void)AJob.release();
        return QKeychain::OtherError;
    }
    return AJob->error();
}

// A missing entry is the ordinary answer; anything else is worth a line in the log.
void LogFailure(const char* AOperation, const QKeychain::Job* AJob, QKeychain::Error AError)
{
    if (AError == QKeychain::NoError || AError == QKeychain::EntryNotFound)
        return;
    KWLog(QStringLiteral("TKWDesktopKeyring.") + QString::fromLatin1(AOperation) +
          QStringLiteral(" - Info"));
    KWLog(QStringLiteral("  Message: ") +
          (AJob ? AJob->errorString() : QStringLiteral("the keyring did not answer in time")));
}

} // namespace

TKWDesktopKeyring::TKWDesktopKeyring(QString AService) : FService(std::move(AService)) {}

std::optional<QString> TKWDesktopKeyring::Read(const QString& AName)
{
    auto* Reader = new QKeychain::ReadPasswordJob(FService);
    std::unique_ptr<QKeychain::Job> Job(Reader);
    const QKeychain::Error Error = Run(Job, AName);
    LogFailure("Read", Job.get(), Error);
    if (Error != QKeychain::NoError)
        return std::nullopt;
    return Reader->textData();
}

bool TKWDesktopKeyring::Write(const QString& AName, const QString& ASecret)
{
    auto* Writer = new QKeychain::WritePasswordJob(FService);
    Writer->setTextData(ASecret);
    std::unique_ptr<QKeychain::Job> Job(Writer);
    const QKeychain::Error Error = Run(Job, AName);
    LogFailure("Write", Job.get(), Error);
    return Error == QKeychain::NoError;
}

void TKWDesktopKeyring::Remove(const QString& AName)
{
    std::unique_ptr<QKeychain::Job> Job(new QKeychain::DeletePasswordJob(FService));
    LogFailure("Remove", Job.get(), Run(Job, AName));
}
