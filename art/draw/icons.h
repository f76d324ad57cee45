#pragma once

#include <QImage>

// The window and list icons.
namespace art {

QImage registerIcon();
QImage coverIcon();
QImage printerIcon();
QImage printerFolderIcon();

} // namespace art
