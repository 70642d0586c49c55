#pragma once

class QWidget;

// Shows AWindow at the main window's size, draws its first frame and says so on standard output:
// the moment the start-up benchmark waits for.
void KWBenchShowFirstFrame(QWidget& AWindow);
