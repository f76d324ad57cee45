#pragma once

#include <QString>

namespace forms {

// The current printer: the system's default printer until the program chooses one (an empty
// name), and the number of copies of each job. What the program sets stays for the whole run.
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

} // namespace forms
