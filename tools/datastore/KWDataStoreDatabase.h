#pragma once

#include "KWDatabaseAddress.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class TKWDataStoreConnection;

// The data store's database as the threads of one process use it: each thread gets its own
// connection on its first use and keeps it, so threads never wait for each other here; the
// database itself orders their writes. A connection that failed is dropped and the thread's next
// use opens a new one, so a database restart costs one failed request per thread.
class TKWDataStoreDatabase final
{
public:
    // Opens the database and brings its schema up to date (KWMigrateDataStore); raises
    // EKWException when that fails.
    explicit TKWDataStoreDatabase(const QString& AAddress);
    ~TKWDataStoreDatabase();

    TKWDataStoreDatabase(const TKWDataStoreDatabase&) = delete;
    TKWDataStoreDatabase& operator=(const TKWDataStoreDatabase&) = delete;

    const TKWDatabaseAddress& Address() const { return FAddress; }

    // Runs AWork with the calling thread's connection; what AWork raises is passed on.
    void Use(const std::function<void(TKWDataStoreConnection&)>& AWork);

private:
    TKWDataStoreConnection& ThreadConnection();
    void DropThreadConnection();

    TKWDatabaseAddress FAddress;
    // Guards the map alone, never a statement.
    std::mutex FConnectionsMutex;
    std::unordered_map<quint64, std::unique_ptr<TKWDataStoreConnection>> FConnections;
};
