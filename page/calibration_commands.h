#pragma once

#include <QObject>

namespace forms {
class Form;
}

// Save As and Open of a register page's "&File" menu: the page's offset text kept in a
// calibration file and brought back. Open shows the file's path in the frame caption and arms
// Timer3, whose tick then moves the page to the opened offset.
class CalibrationCommands : public QObject
{
    Q_OBJECT
public:
    // Binds mnusave and mnuopen of the page.
    explicit CalibrationCommands(forms::Form &page);

    void saveAs();
    void open();

private:
    forms::Form &page_;
};
