#pragma once

#include <QObject>

class QAction;

namespace forms {
class Form;
class FormTimer;
class TextBox;
} // namespace forms

// Save As and Open of a register page's "&File" menu: the page's offset text kept in a
// calibration file and brought back. Open shows the file's path in the frame caption and arms
// Timer3, whose tick then moves the page to the opened offset. A file that cannot be written or
// read is named to the user with the reason.
class CalibrationCommands : public QObject
{
    Q_OBJECT
public:
    // Binds mnusave and mnuopen of the page.
    explicit CalibrationCommands(forms::Form &page);

    void saveAs();
    void open();

private:
    // The page's controls the commands work with, bound once.
    struct Controls
    {
        QAction &saveAs;                // mnusave
        QAction &open;                  // mnuopen
        forms::TextBox &offsetBox;      // Text1
        forms::FormTimer &loadedOffset; // Timer3: applies the text in Text1 on its tick
    };

    forms::Form &page_;
    Controls controls_;
};
