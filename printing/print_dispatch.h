#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PrinterSelection4;

namespace printing {

// A page form the dispatch may print, and the forms it hides before it shows the printed form
// again.
struct PrintBranch
{
    QString form;
    QStringList hideFirst;
};

// The page forms in the order their print request markers are tested: the first marked one is
// printed. The program sets it up.
using PrintOrder = QList<PrintBranch>;

// The dialog's Print button: applies the chosen printer and copies, finds the first marked form
// in the order, prints it as one page, closes the dialog and brings the form back (which then
// runs its afterPrint). When the print fails the user is told why, and the form stays marked
// and in its view with the dialog open.
void dispatchPrint(PrinterSelection4 &dialog, const PrintOrder &order);

// What the user is told when a print failed: the reason as one sentence, then that nothing was
// printed.
QString nothingPrintedMessage(const QString &reason);

} // namespace printing
