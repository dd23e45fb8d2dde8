// The export dialog (F3): the two output paths remembered in the settings, their
// choosers and the dust option; OK writes the universe XML and then the text XML.
// Created by RunExportDialog for one use; the main window owns the command.
#pragma once

#include "editor/xml/xml_export.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class MapModel;

class TXMLcnv : public QDialog {
    Q_OBJECT
public:
    TXMLcnv(QWidget* parent, MapModel& model);

    QLabel* L1;
    QLineEdit* Edit1;
    QPushButton* SetXML;
    QCheckBox* Check1;
    QPushButton* Btn1;
    QPushButton* Btn2;
    QLabel* L2;
    QLineEdit* Edit2;
    QPushButton* SetLOC;
    QCheckBox* Check2;
    // The longest files OK writes (tests lower them).
    ExportLimits Limits;

    void SetXMLClick();
    void SetLOCClick();
    void Btn1Click();

private:
    void ChoosePath(QLineEdit* edit, std::string& setting);
    void UpdateOk();

    MapModel& model_;
};

// Shows the export dialog over parent; true when the files were written.
bool RunExportDialog(QWidget* parent, MapModel& model);

} // namespace zv
