/*
 * Connects the main window's preview, print and GIF export commands to the drawing code. Each
 * command returns at once when no map is open. Export and print run a dialog first and return
 * quietly when it is cancelled; the export then draws through SaveMapPicture, and the print lays
 * out the page with ComputePrintLayout before PaintPrintedMap. The printer and the save request
 * persist in this object, so each use starts from the previous choices.
 */
#include "editor/core/forms/picture_commands.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/map_picture.h"
#include "editor/core/forms/preview.h"
#include "editor/core/forms/print_dialog.h"
#include "editor/core/forms/print_map.h"
#include "editor/core/language.h"

#include <QAction>
#include <QPainter>
#include <QPrinter>

namespace zv {

// Parented to the window, so Qt destroys it with the window; the filter is a description and a
// file pattern split by a bar.
PictureCommands::PictureCommands(TMapEdit& window) : QObject(&window), w_(window)
{
    setObjectName(QStringLiteral("PictureCommands"));
    SavePict.Owner = &window;
    SavePict.Filter = QStringLiteral("CompuServe GIF|*.gif");
    SavePict.DefaultExt = QStringLiteral("gif");
}

PictureCommands::~PictureCommands() = default;

QPrinter& PictureCommands::Printer()
{
    // Made on first use at high resolution, then reused so the dialog's choices carry over to the
    // next print.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PictureCommands::PreviewMapClick()
{
    if (!w_.MapOpen())
        return;
    TPreview preview(&w_, w_.Model(), w_.MapFontFamily());
    preview.exec();
}

void PictureCommands::BMP1Click()
{
    if (!w_.MapOpen())
        return;
    // Set at each export, so a change of language shows in the next save dialog.
    SavePict.Title = GetLangText(QStringLiteral("SavePictHint"));
    if (!ExecuteSaveDialog(SavePict))
        return;
    // The export follows the main window's links button, unlike the preview, which always shows
    // the links.
    const bool links = w_.Action(QStringLiteral("LinksBtn"))->isChecked();
    const QString err = SaveMapPicture(w_.Model(), links, w_.MapFontFamily(), SavePict.FileName);
    if (!err.isEmpty())
        ShowError(&w_, err);
}

void PictureCommands::PrintMapBtnClick()
{
    if (!w_.MapOpen())
        return;
    PrintDialogProvider& dialog = ThePrintDialog();
    // Without a printer the dialog still prints to a PDF file; the user learns why no
    // printer is listed instead of finding an empty choice, once: after that it is news
    // to nobody.
    if (!dialog.HasPrinter() && NoPrinterHintDue())
        ShowInfo(&w_, GetLangText(QStringLiteral("NoPrinter")), w_.EditorTitleText);
    QPrinter& printer = Printer();
    if (!dialog.Execute(printer, &w_))
        return;
    printer.setDocName(PrintJobTitle(w_.Model()));
    QPainter p;
    if (!p.begin(&printer)) {
        ShowError(&w_, GetLangText(QStringLiteral("PrintFailed")));
        return;
    }
    // The layout takes the printer's page size in device pixels and its logical resolution on each
    // axis.
    const PrintLayout layout = ComputePrintLayout(printer.width(), printer.height(), printer.logicalDpiX(),
                                                  printer.logicalDpiY(), w_.Model().MapWidth, w_.Model().MapHeight);
    PaintPrintedMap(p, w_.Model(), layout, w_.MapFontFamily());
    if (!p.end())
        ShowError(&w_, GetLangText(QStringLiteral("PrintFailed")));
}

PictureCommands* AttachPictureCommands(TMapEdit& window)
{
    auto* c = new PictureCommands(window);
    window.AttachCommand(QStringLiteral("PreviewMap"), [c] { c->PreviewMapClick(); });
    window.AttachCommand(QStringLiteral("PrintMap"), [c] { c->PrintMapBtnClick(); });
    window.AttachCommand(QStringLiteral("MapToGIF"), [c] { c->BMP1Click(); });
    return c;
}

} // namespace zv
