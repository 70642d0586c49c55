#pragma once

// The window's side of the kill test, run as a child process of the soak program: the
// program's main window (through the host the tests use) over the database, on the offscreen
// platform, opens the visit of the farm through the farm selection and then edits fields and
// changes pages for ever, as a user would, until it is killed. Every event is reported as a
// line on the standard output (KWSoakLine), each finished save among them.
//
// Arguments: the database file, the farm's UUID (KWNoFarm: the window waits on the farm
// selection) and a seed for the driver's choices.
int KWRunVisitDriver(int AArgc, char** AArgv);

// The first argument that makes the soak program the window's driver.
inline constexpr char KWVisitDriverArgument[] = "--visit-driver";
// In place of a farm's UUID: the driver opens no visit.
inline constexpr char KWNoFarm[] = "-";
