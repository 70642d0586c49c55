#include "KWDataStoreDatabase.h"

#include "KWDataStoreConnection.h"
#include "KWDataStoreSchema.h"

#include <atomic>

namespace {

// A number for the calling thread that no other thread of this run ever has; a thread id may
// be given again once its thread has ended.
quint64 ThreadNumber()
{
    static std::atomic<quint64> Next{0};
    thread_local const quint64 Number = ++Next;
    return Number;
}

} // namespace

TKWDataStoreDatabase::TKWDataStoreDatabase(const QString& AAddress)
    : FAddress(KWParseDatabaseAddress(AAddress))
{
    Use([](TKWDataStoreConnection& AConnection) { KWMigrateDataStore(AConnection); });
}

// The threads that used their connections are done with them by now.
TKWDataStoreDatabase::~TKWDataStoreDatabase() = default;

void TKWDataStoreDatabase::Use(const std::function<void(TKWDataStoreConnection&)>& AWork)
{
    TKWDataStoreConnection& Connection = ThreadConnection();
    try {
        AWork(Connection);
    } catch (...) {
        DropThreadConnection();
        throw;
    }
}

TKWDataStoreConnection& TKWDataStoreDatabase::ThreadConnection()
{
    const quint64 Thread = ThreadNumber();
    {
        const std::lock_guard Lock(FConnectionsMutex);
        const auto Found = FConnections.find(Thread);
        if (Found != FConnections.end())
            return *Found->second;
    }
    // Opened outside the lock: a slow connect must not hold up the threads that have theirs.
    auto Connection = std::make_unique<TKWDataStoreConnection>(FAddress);
    const std::lock_guard Lock(FConnectionsMutex);
    return *(FConnections[Thread] = std::move(Connection));
}

void TKWDataStoreDatabase::DropThreadConnection()
{
    std::unique_ptr<TKWDataStoreConnection> Dropped;
    {
        const std::lock_guard Lock(FConnectionsMutex);
        const auto Found = FConnections.find(ThreadNumber());
        if (Found == FConnections.end())
            return;
        Dropped = std::move(Found->second);
        FConnections.erase(Found);
    }
}
