#pragma once

#include "forms/form.h"

// PrinterSelection4: the modeless dialog every print passes through. It lists the installed
// printers as large icons with the default one selected and takes the number of copies. It is a
// window of its own, never a child of the frame, and it is made afresh on each opening.
class PrinterSelection4 : public forms::Form
{
    Q_OBJECT
public:
    static constexpr const char *kName = "PrinterSelection4";
    explicit PrinterSelection4(forms::FormsApp &app);

    // What the print dispatch reads: the selected row's text and its position counted from 1
    // (empty text and 0 when no row is selected), and the number of copies as NoCopies shows it.
    QString selectedRowText() const;
    int selectedRowPosition() const;
    QString copiesText() const;

protected:
    void onLoad() override;
    void showEvent(QShowEvent *event) override;

private:
    void centreOnFrame();
};
