#include "editor/core/forms/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace zv {

namespace {

class QtPrintDialog : public PrintDialogProvider {
public:
    bool HasPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    bool Execute(QPrinter& printer, QWidget* owner) override
    {
        const auto dialog = MakeMapPrintDialog(printer, owner);
        return dialog->exec() == QDialog::Accepted;
    }
};

PrintDialogProvider* provider = nullptr;
bool noPrinterHintGiven = false;

} // namespace

PrintDialogProvider& ThePrintDialog()
{
    static QtPrintDialog qt;
    return provider ? *provider : qt;
}

void SetPrintDialogProvider(PrintDialogProvider* p) { provider = p; }

bool NoPrinterHintDue() { return !std::exchange(noPrinterHintGiven, true); }
void ResetNoPrinterHint() { noPrinterHintGiven = false; }

std::unique_ptr<QPrintDialog> MakeMapPrintDialog(QPrinter& printer, QWidget* owner)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
    // Set anew each time: the choices made in the dialog live in the printer, and the
    // options offered never shrink to them.
    dialog->setOptions(MapPrintOptions);
    return dialog;
}

} // namespace zv
