#pragma once

#include <QImage>

// The pictures that carry a single word: the "Cut" labels and the test print examples.
namespace art {

QImage cutLabel();
QImage cutLabelTurned();
QImage testPrintFront();
QImage testPrintBack();

} // namespace art
