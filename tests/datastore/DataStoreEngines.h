#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

class TPostgresTestCluster;

// The two database engines the data store runs on; every test of its database runs on both.
enum class TTestEngine
{
    SQLite,
    PostgreSQL
};

inline const std::vector<TTestEngine> cBothEngines = {TTestEngine::SQLite, TTestEngine::PostgreSQL};

std::string EngineName(TTestEngine AEngine);
void PrintTo(TTestEngine AEngine, std::ostream* AStream);

// The PostgreSQL server of this test program's run: started on first use, stopped when the
// run ends. A failure to start it fails the test that asked.
TPostgresTestCluster& SharedPostgres();

// A test on both engines with a new empty database of its own.
class TEngineTest : public ::testing::TestWithParam<TTestEngine>
{
protected:
    void SetUp() override;

    // The --db text of the test's database.
    const QString& Database() const { return FDatabase; }

    QTemporaryDir FFolder;

private:
    QString FDatabase;
};

// The name of a test instance: its engine.
std::string EngineTestName(const ::testing::TestParamInfo<TTestEngine>& AInfo);
