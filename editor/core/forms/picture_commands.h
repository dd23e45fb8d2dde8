// The main window's picture commands: the print preview, printing and the export of
// the map picture as a GIF file. One PictureCommands object lives as a child of the
// main window and keeps what lasts between uses: the printer (with the user's choice
// of printer, file and settings) and the picture's save request. The drawing lives in
// map_picture.h and print_map.h.
#pragma once

#include "editor/core/forms/shared_dialogs.h"

#include <QObject>

#include <memory>

class QPrinter;

namespace zv {

class TMapEdit;

class PictureCommands : public QObject {
    Q_OBJECT
public:
    explicit PictureCommands(TMapEdit& window);
    ~PictureCommands() override;

    void PreviewMapClick(); // PreviewMap, PreviewMapBtn
    void PrintMapBtnClick(); // PrintMap, PrintMapBtn
    void BMP1Click();        // MapToGIF

    // Kept from one print to the next; made at the first print.
    QPrinter& Printer();
    TOpenSave SavePict;

private:
    TMapEdit& w_;
    std::unique_ptr<QPrinter> printer_;
};

// Creates the commands for the window and connects them to its menu items and
// buttons. The window owns the object returned.
PictureCommands* AttachPictureCommands(TMapEdit& window);

} // namespace zv
