#pragma once

class PrinterSelection4;

// The dialog's Print button: applies the chosen printer and copies, finds the form that waits
// to be printed by its marker (frmCheck, then frmCheckCover, then frmCheck2), prints it as one
// page, closes the dialog and brings the form back, a register page in its Edit view.
void dispatchPrint(PrinterSelection4 &dialog);
