// Building blocks of the small fixed-layout dialogs of the main window (settings, map
// information, ship tables, gate check, object search): the common window set-up and
// named widgets at pixel positions, so that every such dialog looks and localises the
// same way. Each widget is owned by its parent.
#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zv {

class TArtLabel;

// A fixed-size dialog with only the close box, named for the language file, in the
// dialog font (DejaVu Sans, 11 pixels). Qt centres it on its parent when shown.
void SetUpFixedDialog(QDialog* dialog, const char* name, int width, int height);
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry);
// A "..." button: it keeps its caption when the form is localised.
QPushButton* MakeDotsButton(QWidget* parent, const char* name, const QRect& geometry);
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry);
// A sunken panel that shows a value of the program (a path, a number), not a text of
// the language file.
QLabel* MakeValuePanel(QWidget* parent, const char* name, const QRect& geometry);
// A group box with a bold caption; the controls inside keep the regular font.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& geometry);
// The bottom line of such a dialog: the title label at the left, and the two buttons
// Btn1 (the default button) and Btn2, 80 x 28, ending at the right edge.
struct DialogFooter {
    TArtLabel* Art;
    QPushButton* Btn1;
    QPushButton* Btn2;
};
DialogFooter MakeFooter(QDialog* dialog, int artY, int buttonsY);
// A number field with decimals, named for the language file. Every such field of the
// editor is made here, so all follow one rule: it shows "." as the decimal separator
// whatever the locale, as the program's texts print their numbers, and takes a typed
// "," as "."; no separator is ever read as a thousands group, so "33,25" and "33.25"
// are both 33.25 and "1,234.5" is refused.
QDoubleSpinBox* MakeDecimalEdit(QWidget* parent, const char* name, int decimals);
// Opens a help topic with F1 while the dialog has the focus.
void AddHelpKey(QDialog* dialog, const QString& topic);

} // namespace zv
