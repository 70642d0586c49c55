#pragma once

class QWidget;

// A finger's tap on the middle of AButton: press and release, delivered at once.
void KWBenchTap(QWidget* AButton);
