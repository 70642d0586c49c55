// The kill test of the program and of the data store: `make soak`. Run with the argument
// KWVisitDriverArgument it is the window's driver instead, which the program's half starts as a
// child process, once per kill.
#include "KWSoakVisitDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], KWVisitDriverArgument) == 0)
        return KWRunVisitDriver(argc, argv);
    // The drivers inherit the home, and with it the data folder and the database.
    QTemporaryDir Home;
    UseTemporaryHome(Home);
    QCoreApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
