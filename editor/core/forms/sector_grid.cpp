/*
 * Draws and drives the sector grid. PaintSectorGrid paints, in order, the label strips, every
 * sector cell of the model, the selection tint, the dotted current-cell frame and, when asked, the
 * jump links, so each later mark lies over the cells. SectorGrid keeps the current cell, the
 * selection's far corner and the selection rectangle, and turns presses, drags and keys into
 * moveTo calls. moveTo either collapses everything to one cell through SetCurrentCell or stretches
 * the rectangle between the current cell and the far corner. Grid coordinates sit one above sector
 * coordinates, because grid column and row 0 are the label strips.
 */
#include "editor/core/forms/sector_grid.h"

#include "editor/core/map_model.h"
#include "editor/core/map_routines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zv {

namespace {

// Index conversion for the fixed tables; the callers here pass loop counters and cell coordinates
// that start at zero.
size_t Z(int v) { return static_cast<size_t>(v); }

// Bevel: a lighter line along the top and left edges and a darker one along the bottom and right.
// QRect::bottom() and right() are the last pixels inside r, so all four lines stay inside the
// cell. Empty text, as for the corner cell, draws only the bevel.
void PaintHeader(QPainter& p, const QRect& r, const QString& text, const GridPaintOptions& o)
{
    p.fillRect(r, o.HeaderBack);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), o.HeaderBack.lighter(130));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), o.HeaderBack.lighter(130));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), o.HeaderBack.darker(150));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), o.HeaderBack.darker(150));
    if (!text.isEmpty()) {
        p.setPen(o.HeaderText);
        p.drawText(r, Qt::AlignCenter, text);
    }
}

// Sector (c, r) is drawn in grid cell (c + 1, r + 1), and a Race of 0 means no sector. There are
// three looks: an empty cell outside the map is grey and hatched; a sector gets its race colour, a
// full green frame and gate openings; an empty cell inside the map gets the race-0 colour and
// green only on the edges it shares with a sector.
void PaintCell(QPainter& p, const MapModel& m, int c, int r)
{
    const QRect R = GridCellRect(c + 1, r + 1);
    const TSectorRec& s = m.SectorTable[Z(c)][Z(r)];
    const bool exists = s.Race != 0;
    const QColor green = QColor::fromRgb(GridFrameColor);

    if (!exists && !InMap(m, c, r)) {
        // Beyond the map in use: nothing made here would be saved.
        p.fillRect(R, QColor::fromRgb(GridUnavailableColor));
        // The darker diagonal hatch goes over the flat grey, so unavailable cells differ from any
        // race colour.
        p.fillRect(R, QBrush(QColor::fromRgb(GridUnavailableColor).darker(130), Qt::BDiagPattern));
        return;
    }
    const QColor fill = ColorOfRace(m, s.Race);
    p.fillRect(R, fill);
    const int L = R.left(), T = R.top(), Rt = R.right(), B = R.bottom();
    if (exists) {
        p.fillRect(QRect(L, T, R.width(), 1), green);
        p.fillRect(QRect(L, B, R.width(), 1), green);
        p.fillRect(QRect(L, T, 1, R.height()), green);
        p.fillRect(QRect(Rt, T, 1, R.height()), green);
        // An opening in the frame for every standard gate that leads to the neighbour it faces.
        const TObjectBlock& block = m.ObjectTable[Z(c)][Z(r)];
        // The loop stops at MaxGates whatever GateCount holds.
        const int count = std::min<int>(s.GateCount, MaxGates);
        for (int i = 0; i < count; ++i) {
            const TGateRec& g = block.Gates[Z(i)];
            const int tx = g.TargetX, ty = g.TargetY;
            // An opening is cut only when the gate's kind agrees with its target; a north gate of
            // (4, 6) must lead to (4, 5). The gap is 10 pixels wide, starting 11 pixels in (pixels
            // 11 to 20 of 0 to 31), and it is painted in the cell's fill over the green line.
            if (g.GateKind == GateNorth && tx == c && ty == r - 1)
                p.fillRect(QRect(L + 11, T, 10, 1), fill);
            else if (g.GateKind == GateSouth && tx == c && ty == r + 1)
                p.fillRect(QRect(L + 11, B, 10, 1), fill);
            else if (g.GateKind == GateWest && tx == c - 1 && ty == r)
                p.fillRect(QRect(L, T + 11, 1, 10), fill);
            else if (g.GateKind == GateEast && tx == c + 1 && ty == r)
                p.fillRect(QRect(Rt, T + 11, 1, 10), fill);
        }
    } else {
        // Each edge is drawn only beside a neighbouring sector, so a group of sectors is outlined
        // from the outside as well.
        if (m.HasSector(c - 1, r))
            p.fillRect(QRect(L, T, 1, R.height()), green);
        if (m.HasSector(c + 1, r))
            p.fillRect(QRect(Rt, T, 1, R.height()), green);
        if (m.HasSector(c, r - 1))
            p.fillRect(QRect(L, T, R.width(), 1), green);
        if (m.HasSector(c, r + 1))
            p.fillRect(QRect(L, B, R.width(), 1), green);
    }
}

} // namespace

// Grid column 0 is the 22-pixel label strip at x 0. Grid column 3 starts at 22 + 2 * 32 = 86 and
// is 32 pixels wide. Rows work the same way.
QRect GridCellRect(int gridCol, int gridRow)
{
    const int x = gridCol == 0 ? 0 : GridHeaderSize + (gridCol - 1) * GridCellSize;
    const int y = gridRow == 0 ? 0 : GridHeaderSize + (gridRow - 1) * GridCellSize;
    return QRect(x, y, gridCol == 0 ? GridHeaderSize : GridCellSize, gridRow == 0 ? GridHeaderSize : GridCellSize);
}

QColor ToQColor(uint32_t bgr)
{
    // Example: 0x00123456 gives red 0x56, green 0x34 and blue 0x12; the top byte is ignored.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t FromQColor(const QColor& c)
{
    // The reverse of ToQColor: alpha is dropped, so the top byte is always zero.
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
}

QColor ColorOfRace(const MapModel& model, int race) { return ToQColor(RaceColor(model, race)); }

void PaintSectorGrid(QPainter& p, const MapModel& m, const GridPaintOptions& o)
{
    // save and restore keep the pen, brush and hint changes below from leaking into the caller's
    // painter.
    p.save();
    // With antialiasing off, the 1-pixel lines and fills land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintHeader(p, GridCellRect(0, 0), QString(), o);
    for (int c = 0; c < MaxCols; ++c)
        PaintHeader(p, GridCellRect(c + 1, 0), QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), o);
    for (int r = 0; r < MaxRows; ++r)
        PaintHeader(p, GridCellRect(0, r + 1), QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')), o);

    for (int r = 0; r < MaxRows; ++r)
        for (int c = 0; c < MaxCols; ++c)
            PaintCell(p, m, c, r);

    // The selection tints the cells so their owners stay visible.
    if (!o.Selection.IsEmpty()) {
        QColor tint = o.Highlight;
        tint.setAlpha(110);
        // The corners are clamped into the table first; a selection with Left -1 starts at column
        // 0. The union of the first and last cell rectangles covers the whole block.
        const QRect a = GridCellRect(std::max(o.Selection.Left, 0) + 1, std::max(o.Selection.Top, 0) + 1);
        const QRect b = GridCellRect(std::min(o.Selection.Right, MaxCols - 1) + 1,
                                     std::min(o.Selection.Bottom, MaxRows - 1) + 1);
        p.fillRect(a.united(b), tint);
    }
    // paintEvent passes -1 as the column while the widget lacks focus, to hide this frame.
    if (MapModel::InTable(o.CurrentCol, o.CurrentRow)) {
        const QRect cur = GridCellRect(o.CurrentCol + 1, o.CurrentRow + 1).adjusted(2, 2, -2, -2);
        p.setPen(QPen(o.Highlight.darker(140), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A 1-pixel pen's rectangle covers width + 1 pixels, so the -1 keeps the outline inside
        // the 2-pixel inset.
        p.drawRect(cur.adjusted(0, 0, -1, -1));
    }

    // Jump links last, so they stay above every cell.
    if (o.ShowLinks && m.JumpLinkCount > 0) {
        const QColor navy = QColor::fromRgb(GridLinkColor);
        p.setPen(QPen(navy, 1));
        // At most MaxJumpLinks are drawn, whatever JumpLinkCount says.
        const int n = std::min<int>(m.JumpLinkCount, MaxJumpLinks);
        for (int i = 0; i < n; ++i) {
            const TJumpLink& l = m.JumpLinks[Z(i)];
            // The link runs between cell centres, 16 pixels in from each cell's top-left corner.
            const QPoint a = GridCellRect(l.Col + 1, l.Row + 1).topLeft() + QPoint(GridCellSize / 2, GridCellSize / 2);
            const QPoint b =
                GridCellRect(l.DestCol + 1, l.DestRow + 1).topLeft() + QPoint(GridCellSize / 2, GridCellSize / 2);
            p.drawLine(a, b);
            // A 6 x 6 square centred on each end marks the two linked cells.
            p.fillRect(QRect(a.x() - 3, a.y() - 3, 6, 6), navy);
            p.fillRect(QRect(b.x() - 3, b.y() - 3, 6, 6), navy);
        }
    }
    p.restore();
}

SectorGrid::SectorGrid(const MapModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("Map"));
    // The size is fixed, so every row and column is always in view; the key handling relies on
    // this.
    setFixedSize(GridPixelWidth, GridPixelHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
}

QPoint SectorGrid::CellAt(const QPoint& pos) const
{
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= GridPixelWidth || pos.y() >= GridPixelHeight)
        return {-1, -1};
    // Example: point (100, 30) gives gc = (100 - 22) / 32 + 1 = 3 and gr = (30 - 22) / 32 + 1 = 1,
    // which is sector (2, 0). A value of 0 means the label strip.
    const int gc = pos.x() < GridHeaderSize ? 0 : (pos.x() - GridHeaderSize) / GridCellSize + 1;
    const int gr = pos.y() < GridHeaderSize ? 0 : (pos.y() - GridHeaderSize) / GridCellSize + 1;
    return {gc, gr};
}

void SectorGrid::SetCurrentCell(int col, int row)
{
    // The cell is clamped into the table, and both the current cell and the far corner move there,
    // so the selection collapses to that one cell.
    col = std::clamp(col, 0, MaxCols - 1);
    row = std::clamp(row, 0, MaxRows - 1);
    curCol_ = farCol_ = col;
    curRow_ = farRow_ = row;
    selection_ = CellRect{col, row, col, row};
    update();
    emit currentCellChanged(col, row);
}

void SectorGrid::SetSelection(const CellRect& r)
{
    selection_ = r;
    update();
}

void SectorGrid::SetShowLinks(bool on)
{
    showLinks_ = on;
    update();
}

void SectorGrid::moveTo(int col, int row, bool extend)
{
    col = std::clamp(col, 0, MaxCols - 1);
    row = std::clamp(row, 0, MaxRows - 1);
    if (!extend) {
        SetCurrentCell(col, row);
        return;
    }
    // Extending keeps the current cell where the selection began and moves the far corner.
    if (col == farCol_ && row == farRow_)
        return;
    farCol_ = col;
    farRow_ = row;
    // The rectangle is normalised. Example: current (2, 3) and far corner (5, 1) give Left 2, Top
    // 1, Right 5, Bottom 3.
    selection_ = CellRect{std::min(curCol_, col), std::min(curRow_, row), std::max(curCol_, col),
                          std::max(curRow_, row)};
    update();
    emit selectionChanged();
}

void SectorGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    GridPaintOptions o;
    o.Selection = selection_;
    // -1 hides the current-cell frame while another widget has focus.
    o.CurrentCol = hasFocus() ? curCol_ : -1;
    o.CurrentRow = curRow_;
    o.ShowLinks = showLinks_;
    o.Highlight = palette().color(QPalette::Highlight);
    o.HeaderBack = palette().color(QPalette::Button);
    o.HeaderText = palette().color(QPalette::ButtonText);
    PaintSectorGrid(p, model_, o);
}

void SectorGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint cell = CellAt(e->position().toPoint());
    // dragging_ is set only by a press on a sector cell, so a drag that starts on the labels
    // selects nothing.
    if (cell.x() < 1 || cell.y() < 1)
        return; // label cells cannot be selected
    dragging_ = true;
    // Shift + click stretches the selection from the current cell; a plain click restarts it.
    moveTo(cell.x() - 1, cell.y() - 1, e->modifiers() & Qt::ShiftModifier);
}

void SectorGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_ || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = e->position().toPoint();
    // The pointer is clamped into the sector area instead of going through CellAt, so a drag past
    // an edge or over the labels still reaches the edge cell. Example: x 5 is clamped to 22, which
    // is column 0.
    const int col = (std::clamp(pos.x(), GridHeaderSize, GridPixelWidth - 1) - GridHeaderSize) / GridCellSize;
    const int row = (std::clamp(pos.y(), GridHeaderSize, GridPixelHeight - 1) - GridHeaderSize) / GridCellSize;
    moveTo(col, row, true);
}

void SectorGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint cell = CellAt(e->position().toPoint());
    // Only the corner label has its own signal; a double click on any other label does nothing.
    if (cell == QPoint(0, 0))
        emit cornerDoubleClicked();
    else if (cell.x() >= 1 && cell.y() >= 1)
        emit sectorDoubleClicked(cell.x() - 1, cell.y() - 1);
}

void SectorGrid::keyPressEvent(QKeyEvent* e)
{
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Plain keys move the current cell; with Shift they move the selection's far corner.
    const int col = extend ? farCol_ : curCol_;
    const int row = extend ? farRow_ : curRow_;
    switch (e->key()) {
    case Qt::Key_Left: moveTo(col - 1, row, extend); break;
    case Qt::Key_Right: moveTo(col + 1, row, extend); break;
    case Qt::Key_Up: moveTo(col, row - 1, extend); break;
    case Qt::Key_Down: moveTo(col, row + 1, extend); break;
    // Every row is always in view, so a page is the whole height: PgUp and PgDn reach
    // the top and bottom rows, and with Ctrl, Home and End the first and last cells.
    case Qt::Key_PageUp: moveTo(col, row - MaxRows, extend); break;
    // moveTo clamps, so row + MaxRows always lands on the last row.
    case Qt::Key_PageDown: moveTo(col, row + MaxRows, extend); break;
    case Qt::Key_Home: moveTo(0, ctrl ? 0 : row, extend); break;
    case Qt::Key_End: moveTo(MaxCols - 1, ctrl ? MaxRows - 1 : row, extend); break;
    // Other keys go to QWidget, and the return skips the accept below.
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

} // namespace zv
