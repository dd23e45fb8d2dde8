// TVisSect, the sector look dialog: name and description, the skybox picture, the
// music track, the background and fog colours and the fog distances of the sector
// open in the sector editor. It reads the cell when it is made and writes nothing:
// the editor's SectOptions command (look_generator_commands.h) stores Look() against
// Shown() through ApplySectorLook once the dialog is confirmed.
#pragma once

#include "editor/sector/sector_look.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zv {

class MapModel;
class MusicPlayer;
class TBI_Button;
class TTrkBar;

class TVisSect : public QDialog {
    Q_OBJECT
public:
    // programFolder holds skybox/NNN.jpg (with or without a trailing "/").
    TVisSect(QWidget* parent, const MapModel& model, int col, int row, const QString& programFolder);
    ~TVisSect() override;

    // The values of the fields now, and as the dialog showed them at opening.
    SectorLook Look() const;
    const SectorLook& Shown() const { return shown_; }

    void SkyboxChange(int position);
    void TrackClick();
    void FilesDblClick();
    void FonColorClick(TBI_Button* swatch);
    void ClearAllClick();

    QTabWidget* PC = nullptr;
    QWidget *TS1 = nullptr, *TS2 = nullptr, *TS3 = nullptr, *TS4 = nullptr;
    QLabel *L1 = nullptr, *L2 = nullptr, *L3 = nullptr, *L4 = nullptr, *L5 = nullptr, *L6 = nullptr, *L7 = nullptr,
           *L8 = nullptr, *L9 = nullptr, *L10 = nullptr;
    QLineEdit *SectName = nullptr, *Peop = nullptr;
    QPlainTextEdit* SectDesc = nullptr;
    TTrkBar* Skybox = nullptr;
    QLabel *SkyNum = nullptr, *Img = nullptr;
    QCheckBox* Track = nullptr;
    QListWidget* Files = nullptr;
    TBI_Button *FonColor = nullptr, *FogColor = nullptr;
    QSpinBox *FogNear = nullptr, *FogFar = nullptr;
    QPushButton *ClearAll = nullptr, *Btn1 = nullptr, *Btn2 = nullptr, *Btn3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildPages();
    void Fill(const MapModel& model, int col, int row);

    QString skyboxFolder_, soundtrackFolder_;
    std::unique_ptr<MusicPlayer> player_;
    SectorLook shown_;
};

} // namespace zv
