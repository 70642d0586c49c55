#pragma once

#include <QString>

// Prepares a fuzz target's process, called from LLVMFuzzerInitialize: a data folder of its own in
// a scratch folder, whose "log.txt" leads to /dev/null (the program logs what it refuses, and
// millions of runs would fill the disk), and the application object that Qt's paths and
// resources need.
void KWFuzzInitialize(int* AArgc, char*** AArgv);

// A scratch folder for the files a target writes, removed when the process ends.
QString KWFuzzScratchPath(const QString& AName);
