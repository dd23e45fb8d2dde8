// The print dialog behind one small interface, like the file dialogs: the print
// command asks it for a printer, and tests answer without a modal loop (they set the
// printer to a PDF file). The default provider runs QPrintDialog on the command's own
// QPrinter, which keeps the chosen printer and its settings from one print to the next.
#pragma once

#include <QAbstractPrintDialog>

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace zv {

class PrintDialogProvider {
public:
    virtual ~PrintDialogProvider() = default;
    // True when the system has at least one printer (a PDF file is offered regardless).
    virtual bool HasPrinter() = 0;
    // Lets the user choose on `printer`; true when confirmed.
    virtual bool Execute(QPrinter& printer, QWidget* owner) = 0;
};

PrintDialogProvider& ThePrintDialog();
void SetPrintDialogProvider(PrintDialogProvider* p); // tests; nullptr restores the Qt one

// The hint that no printer is installed is given once in a run of the program: true
// the first time it is asked for, false after.
bool NoPrinterHintDue();
void ResetNoPrinterHint(); // tests: the next print gives the hint again

// What the map's print dialog offers, the same at every print whatever the user chose
// last time: collating and printing to a file; no page range, no selection.
constexpr QAbstractPrintDialog::PrintDialogOptions MapPrintOptions =
    QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
    QAbstractPrintDialog::PrintShowPageSize;

// The dialog the default provider shows, not yet run.
std::unique_ptr<QPrintDialog> MakeMapPrintDialog(QPrinter& printer, QWidget* owner);

} // namespace zv
