#include "KWDatabaseAddress.h"

#include "core/base/KWException.h"

#include <gtest/gtest.h>

namespace {

using TEngine = TKWDatabaseAddress::TEngine;

struct TAddressCase
{
    const char* Text;
    TKWDatabaseAddress Expected;
    const char* Shown;
};

void PrintTo(const TAddressCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Text;
}

class KWDatabaseAddressTest : public ::testing::TestWithParam<TAddressCase>
{
};

TEST_P(KWDatabaseAddressTest, ReadsTheEngineAndItsSettings)
{
    const TKWDatabaseAddress Address = KWParseDatabaseAddress(QString::fromUtf8(GetParam().Text));
    const TKWDatabaseAddress& Expected = GetParam().Expected;

    EXPECT_EQ(Address.Engine, Expected.Engine);
    EXPECT_EQ(Address.FileName, Expected.FileName);
    EXPECT_EQ(Address.HostName, Expected.HostName);
    EXPECT_EQ(Address.Port, Expected.Port);
    EXPECT_EQ(Address.DatabaseName, Expected.DatabaseName);
    EXPECT_EQ(Address.UserName, Expected.UserName);
    EXPECT_EQ(Address.Password, Expected.Password);
    EXPECT_EQ(Address.Options, Expected.Options);
    EXPECT_EQ(Address.Shown(), QString::fromUtf8(GetParam().Shown));
}

TKWDatabaseAddress PostgreSql(const char* AHost, int APort, const char* ADatabase,
                              const char* AUser, const char* APassword, const char* AOptions)
{
    TKWDatabaseAddress Address;
    Address.Engine = TEngine::PostgreSQL;
    Address.HostName = QString::fromUtf8(AHost);
    Address.Port = APort;
    Address.DatabaseName = QString::fromUtf8(ADatabase);
    Address.UserName = QString::fromUtf8(AUser);
    Address.Password = QString::fromUtf8(APassword);
    Address.Options = QString::fromUtf8(AOptions);
    return Address;
}

TKWDatabaseAddress SqliteFile(const char* AFileName)
{
    TKWDatabaseAddress Address;
    Address.FileName = QString::fromUtf8(AFileName);
    return Address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, KWDatabaseAddressTest,
    ::testing::Values(
        TAddressCase{"/var/lib/qomvi-datastore/uploads.s3db",
                     SqliteFile("/var/lib/qomvi-datastore/uploads.s3db"),
                     "/var/lib/qomvi-datastore/uploads.s3db"},
        TAddressCase{"uploads=old.s3db", SqliteFile("uploads=old.s3db"), "uploads=old.s3db"},
        TAddressCase{
            "postgresql://qomvi:p%40ss'w@db.example.org:5433/uploads?sslmode=require",
            PostgreSql("db.example.org", 5433, "uploads", "qomvi", "p@ss'w", "sslmode='require'"),
            "postgresql://qomvi@db.example.org:5433/uploads sslmode='require'"},
        TAddressCase{"postgres://db.example.org/qomvi",
                     PostgreSql("db.example.org", -1, "qomvi", "", "", ""),
                     "postgresql://db.example.org/qomvi"},
        TAddressCase{"postgresql:///qomvi?host=/run/postgresql",
                     PostgreSql("", -1, "qomvi", "", "", "host='/run/postgresql'"),
                     "postgresql:///qomvi host='/run/postgresql'"},
        TAddressCase{"host=/run/postgresql dbname=qomvi password='a b\\'c'",
                     PostgreSql("", -1, "", "", "",
                                "host=/run/postgresql dbname=qomvi "
                                "password='a b\\'c'"),
                     "host=/run/postgresql dbname=qomvi password=***"}),
    [](const auto& AInfo) { return "Case" + std::to_string(AInfo.index); });

TEST(KWDatabaseAddress, AnEmptyTextOrABrokenUrlIsRefused)
{
    for (const char* Text : {"", "  ", "postgresql://qomvi@db.example.org:port/qomvi"})
        EXPECT_THROW(KWParseDatabaseAddress(QString::fromUtf8(Text)), EKWException) << Text;
}

} // namespace
