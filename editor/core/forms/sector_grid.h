// The main window's sector grid: 20 x 15 sector cells under a row and a column of
// two-digit labels, with a rectangular selection and a current cell. Its picture is
// the plain function PaintSectorGrid of the model and a painter, so tests paint it
// into an image. The main window owns the grid and reacts to its signals.
#pragma once

#include "editor/core/sector_commands.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

namespace zv {

class MapModel;

constexpr int GridHeaderSize = 22;  // the label row and column
constexpr int GridCellSize = 32;
constexpr int GridPixelWidth = GridHeaderSize + MaxCols * GridCellSize;
constexpr int GridPixelHeight = GridHeaderSize + MaxRows * GridCellSize;

// Colours of the grid's own marks.
constexpr QRgb GridFrameColor = 0x008000;   // sector frames and borders of empty cells
constexpr QRgb GridLinkColor = 0x000080;    // jump links
constexpr QRgb GridUnavailableColor = 0xA0A0A0; // cells outside the map in use

struct GridPaintOptions {
    CellRect Selection;        // sector cells drawn as selected
    int CurrentCol = -1, CurrentRow = -1;
    bool ShowLinks = false;
    QColor Highlight = QColor(0x31, 0x6A, 0xC5);
    QColor HeaderBack = QColor(0xD4, 0xD0, 0xC8);
    QColor HeaderText = Qt::black;
};

// Pixel rectangle of grid cell (gridCol, gridRow); (c + 1, r + 1) shows sector (c, r).
QRect GridCellRect(int gridCol, int gridRow);
// Colour of a race code as the settings hold it (0x00BBGGRR).
QColor ColorOfRace(const MapModel& model, int race);
// A settings colour (0x00BBGGRR) as Qt's and back.
QColor ToQColor(uint32_t bgr);
uint32_t FromQColor(const QColor& c);
void PaintSectorGrid(QPainter& p, const MapModel& model, const GridPaintOptions& o);

class SectorGrid : public QWidget {
    Q_OBJECT
public:
    explicit SectorGrid(const MapModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {GridPixelWidth, GridPixelHeight}; }

    // Makes sector cell (col, row) current and the whole selection; emits
    // currentCellChanged also when it already was current.
    void SetCurrentCell(int col, int row);
    void SetSelection(const CellRect& r);
    const CellRect& Selection() const { return selection_; }
    int CurrentCol() const { return curCol_; }
    int CurrentRow() const { return curRow_; }
    void SetShowLinks(bool on);
    bool ShowLinks() const { return showLinks_; }

    // Grid cell under a point of the widget, or (-1, -1).
    QPoint CellAt(const QPoint& pos) const;

signals:
    void currentCellChanged(int col, int row);
    // The selection grew or shrank around the current cell (mouse drag, Shift + keys).
    void selectionChanged();
    void cornerDoubleClicked();
    void sectorDoubleClicked(int col, int row);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void moveTo(int col, int row, bool extend);

    const MapModel& model_;
    CellRect selection_{0, 0, 0, 0};
    int curCol_ = 0, curRow_ = 0;
    int farCol_ = 0, farRow_ = 0; // the selection's corner opposite the current cell
    bool dragging_ = false;
    bool showLinks_ = false;
};

} // namespace zv
