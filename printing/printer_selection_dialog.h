#pragma once

#include "forms/form.h"
#include "forms/services.h"
#include "printing/print_dispatch.h"

namespace forms {
class CommandButton;
class ListViewControl;
class ScrollBarControl;
class TextBox;
} // namespace forms

// PrinterSelection4: the modeless dialog every print passes through. It lists the installed
// printers as large icons with the default one selected and takes the number of copies; its
// Print button prints the first marked form of the print order. It is a window of its own, never
// a child of the frame, and it is made afresh on each opening.
class PrinterSelection4 : public forms::Form
{
    Q_OBJECT
public:
    static constexpr const char *kName = "PrinterSelection4";
    PrinterSelection4(forms::FormsApp &app, printing::PrintOrder order);

    // What the print dispatch reads: the selected row's text and its position counted from 1
    // (empty text and 0 when no row is selected), the number of copies as NoCopies shows it, and
    // the installed printers as the dialog listed them when it opened.
    QString selectedRowText() const;
    int selectedRowPosition() const;
    QString copiesText() const;
    const forms::PrinterList &installed() const { return installed_; }

protected:
    void onLoad() override;
    void showEvent(QShowEvent *event) override;

private:
    struct Controls
    {
        forms::ListViewControl &printerList;
        forms::TextBox &noCopies;
        forms::ScrollBarControl &vScroll1;
        forms::CommandButton &cmdPrint;
        forms::CommandButton &cmdCancel;
    };
    Controls buildAndBind();
    void addPrinterItem(int index, const QString &deviceName, bool isDefault);
    void centreOnFrame();

    const Controls controls_;
    const printing::PrintOrder order_;
    forms::PrinterList installed_;
};
