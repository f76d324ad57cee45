#pragma once

#include <QString>

namespace forms {

class Form;
class PrinterCatalogue;

// The current printer: the print server's default printer until the program chooses one, and the
// number of copies of each job.
class CurrentPrinter
{
public:
    QString deviceName() const { return deviceName_; }
    void setDeviceName(const QString &name) { deviceName_ = name; }
    int copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies; }

private:
    QString deviceName_;
    int copies_ = 1;
};

struct PrintOutcome
{
    bool printed = false;
    QString error; // what failed, for the user, when nothing was printed
};

// The form's client area in its current state, its visible controls only, as one page on the
// current printer at 1440 twips to the inch from the top-left corner of the printable area, and
// the job sent with its copies.
PrintOutcome printPageImage(Form &form, const CurrentPrinter &printer, PrinterCatalogue &printers);

} // namespace forms
