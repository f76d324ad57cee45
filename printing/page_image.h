#pragma once

#include "forms/result.h"

#include <QByteArray>
#include <QString>

class QPageLayout;

namespace forms {
class Form;
class PrinterCatalogue;
} // namespace forms

namespace printing {

// The form's client area in its current state, its visible controls only, as a one-page PDF on
// the sheet: drawn at 1440 twips to the inch (one pixel of the form is 15 twips) from the
// top-left corner of the sheet's printable area, never scaled; what falls outside the printable
// area or the client area is left out. Built in memory, so any failure is seen here.
forms::Result<QByteArray> pageImage(const forms::Form &form, const QPageLayout &sheet);

// Prints the form as one page on the printer: the printer's own sheet, the page image laid out
// on it, and one job of that many copies. Every print of the program goes through here.
forms::Result<> printPageImage(const forms::Form &form, const QString &printer, int copies,
                               forms::PrinterCatalogue &catalogue);

} // namespace printing
