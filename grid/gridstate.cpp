/*
 * Keeps a grid's per-line sizes and formats and turns them into pixel geometry, scroll positions
 * and keyboard moves, all without a widget. colAxis and rowAxis copy one axis's counts, line width
 * and a pointer to its size array into a TxAxisInfo, and measureAxis fills in its boundaries.
 * lineStart, lineAt, span, firstShowing and the sizing hit test then read only those fields, so an
 * axis must be rebuilt after the state changes and must not outlive the state whose array it
 * points to. Per-line arrays stay empty until their first write and then follow the line counts.
 */
#include "grid/gridstate.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <climits>

namespace {

// Pixel sums are kept in 64 bits and cut to the client area: widths are ints and a few huge
// ones must not overflow.
int toPixel(std::int64_t v)
{
    // Half the int range leaves room to add one more int to the result without overflow.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

}   // namespace

// ---- TxAxisInfo ----

int TxAxisInfo::extent(int i) const
{
    // With no array, or past its end, a line has the default extent.
    if (extents && i >= 0 && i < static_cast<int>(extents->size()))
        return (*extents)[static_cast<std::size_t>(i)];
    return defaultExtent;
}

std::int64_t TxAxisInfo::pitch(int i) const
{
    // The line's extent plus the grid line after it, never negative, so a negative extent cannot
    // move later positions backwards.
    return std::max<std::int64_t>(0, std::int64_t{extent(i)} + lineWidth);
}

int TxAxisInfo::lineStart(int i) const
{
    // Scrollable lines before firstCell are scrolled away and have no start.
    if (i < 0 || i >= count || (i >= fixedCount && i < firstCell))
        return kNotShown;
    std::int64_t pos = 0;
    int from = 0;
    // Scrollable lines are counted from the fixed boundary shifted by origin, beginning at
    // firstCell.
    if (i >= fixedCount) {
        pos = std::int64_t{fixedBoundary} + origin;
        from = firstCell;
    }
    for (int k = from; k < i; ++k) {
        pos += pitch(k);
        // Example: gridExtent 100, fixedBoundary 20, pitch 31 from firstCell gives starts 20, 51
        // and 82; the next line would start at 113 and is not shown.
        if (pos >= gridExtent)
            return kNotShown;
    }
    return pos < gridExtent ? toPixel(pos) : kNotShown;
}

int TxAxisInfo::lineAt(int n) const
{
    if (n < 0 || n >= gridExtent)
        return -1;
    // Points left of the fixed boundary are searched among the fixed lines from 0, and the others
    // among the scrollable lines from firstCell.
    const bool fixedPart = n < fixedBoundary;
    std::int64_t start = fixedPart ? 0 : std::int64_t{fixedBoundary} + origin;
    const int end = fixedPart ? fixedCount : count;
    for (int i = fixedPart ? 0 : firstCell; i < end && start <= n; ++i) {
        const std::int64_t stop = start + pitch(i);
        if (n < stop)
            return i;
        start = stop;
    }
    // The point lies past the last line.
    return -1;
}

bool TxAxisInfo::span(int lo, int hi, int& from, int& to) const
{
    // A range that begins among scrolled-away lines starts at firstCell instead, or is hidden
    // entirely when it also ends there.
    lo = std::max(lo, 0);
    hi = std::min(hi, count - 1);
    if (lo >= fixedCount && lo < firstCell) {
        if (hi < firstCell)
            return false;
        lo = firstCell;
    }
    if (hi >= fixedCount && hi < firstCell)
        hi = fixedCount - 1;   // from the fixed lines into scrolled-away ones: the fixed part
    // Of the lines past the last fully shown one, only the first, partly shown line is kept.
    if (hi >= firstCell && hi > lastFullVisible)
        hi = std::min(lastFullVisible + 1, count - 1);
    if (hi < lo)
        return false;
    const int start = lineStart(lo);
    if (start == kNotShown)
        return false;
    int last = hi;
    int lastStart = lineStart(last);
    // Walks back to the last line whose start lies inside the client area.
    while (lastStart == kNotShown && last > lo)
        lastStart = lineStart(--last);
    from = std::max(start, 0);
    // The end is that line's start plus its extent, cut at the client edge.
    to = toPixel(std::min<std::int64_t>(std::int64_t{lastStart} + std::max(0, extent(last)), gridExtent));
    return to > from;
}

int TxAxisInfo::firstShowing(int last) const
{
    // Walk back from Last while the lines still fit below the fixed ones.
    std::int64_t room = std::int64_t{gridExtent} - fixedBoundary + lineWidth;
    int result = std::min(last, count - 1);
    for (int i = result; i >= fixedCount; --i) {
        const std::int64_t p = pitch(i);
        // Lines with zero pitch cost no room and are always taken.
        if (p > 0) {
            room -= p;
            if (room < 0)
                break;
        }
        result = i;
    }
    // The result is never before the first scrollable line.
    return std::max(result, fixedCount);
}

// ---- per-line values ----

int TxGridState::colWidth(int i) const
{
    // Past the array, or while it is empty, every column has the default width.
    return i >= 0 && i < static_cast<int>(colWidths.size()) ? colWidths[static_cast<std::size_t>(i)]
                                                            : defaultColWidth;
}

int TxGridState::rowHeight(int i) const
{
    return i >= 0 && i < static_cast<int>(rowHeights.size()) ? rowHeights[static_cast<std::size_t>(i)]
                                                             : defaultRowHeight;
}

const String12& TxGridState::colFormatStr(int i) const
{
    // The array follows ColCount, so its own count and ColCount agree.
    return i >= 0 && i < static_cast<int>(colFormats.size()) && i < colCount
               ? colFormats[static_cast<std::size_t>(i)]
               : defaultColFormatStr;
}

namespace {

template <typename T>
bool writeLine(std::vector<T>& a, int lineCount, int i, const T& value, const T& defaultValue)
{
    // Checked before the array is created: a failed write changes nothing.
    if (i < 0 || i >= lineCount)
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    // The first write creates the whole array at the line count, filled with defaults.
    if (a.empty())
        TxGridState::resizeLineArray(a, lineCount, defaultValue);
    T& slot = a[static_cast<std::size_t>(i)];
    // True only when the value actually changed.
    if (slot == value)
        return false;
    slot = value;
    return true;
}

}   // namespace

bool TxGridState::setColWidth(int i, int value)
{
    return writeLine(colWidths, colCount, i, value, defaultColWidth);
}

bool TxGridState::setRowHeight(int i, int value)
{
    return writeLine(rowHeights, rowCount, i, value, defaultRowHeight);
}

void TxGridState::setColFormatStr(int i, const String12& value)
{
    // Whether the format changed is not reported.
    writeLine(colFormats, colCount, i, value, defaultColFormatStr);
}

template <typename T>
void TxGridState::resizeLineArray(std::vector<T>& a, int count, const T& defaultValue)
{
    // A negative count is reported as too many lines deleted.
    if (count < 0)
        throw EInvalidGridOperation(kTooManyDeleted);
    if (count > kMaxLineCount)
        throw EInvalidGridOperation(kGridTooLarge);
    a.resize(static_cast<std::size_t>(count), defaultValue);
}

// Explicit instantiations for the two element types used here, int and String12.
template void TxGridState::resizeLineArray<int>(std::vector<int>&, int, const int&);
template void TxGridState::resizeLineArray<String12>(std::vector<String12>&, int, const String12&);

void TxGridState::resizeLineArrays(int newColCount, int newRowCount)
{
    // All checks first, so that no array is left at a new count when another one fails.
    const bool cols = !colWidths.empty() || !colFormats.empty();
    for (const int n : {cols ? newColCount : 0, rowHeights.empty() ? 0 : newRowCount}) {
        if (n < 0)
            throw EInvalidGridOperation(kTooManyDeleted);
        if (n > kMaxLineCount)
            throw EInvalidGridOperation(kGridTooLarge);
    }
    if (!colWidths.empty())
        resizeLineArray(colWidths, newColCount, defaultColWidth);
    if (!colFormats.empty())
        resizeLineArray(colFormats, newColCount, defaultColFormatStr);
    if (!rowHeights.empty())
        resizeLineArray(rowHeights, newRowCount, defaultRowHeight);
}

namespace {

template <typename T>
void moveEntry(std::vector<T>& a, int from, int to)
{
    const int n = static_cast<int>(a.size());
    // Equal or out-of-range indices change nothing.
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return;
    const auto f = a.begin() + from;
    const auto t = a.begin() + to;
    // The rotation moves one entry and shifts those between it and its new place by one: from 1 to
    // 3 turns A B C D into A C D B.
    if (from < to)
        std::rotate(f, f + 1, t + 1);
    else
        std::rotate(t, f, f + 1);
}

}   // namespace

void TxGridState::moveColumnData(int from, int to)
{
    moveEntry(colWidths, from, to);
    moveEntry(colFormats, from, to);
}

void TxGridState::moveRowData(int from, int to)
{
    moveEntry(rowHeights, from, to);
}

// Where an index ends up after moveEntry: moving 1 to 3 sends 1 to 3, 2 to 1, 3 to 2, and leaves 0
// where it is.
int TxGridState::shiftedIndex(int value, int from, int to)
{
    if (value == from)
        return to;
    if (from < to && value > from && value <= to)
        return value - 1;
    if (from > to && value >= to && value < from)
        return value + 1;
    return value;
}

TxGridCoord TxGridState::anchorFor(TxGridCoord cell) const
{
    // With row select, the anchor is put in the last column, so the selection spans the whole row.
    if (options.contains(xgoRowSelect))
        cell.x = colCount - 1;
    return cell;
}

// ---- geometry ----

int TxGridState::colLineWidth() const
{
    // Either the fixed or the normal vertical-line option gives the columns a grid line; a
    // negative width counts as zero.
    const bool lines = options.contains(xgoFixedVertLine) || options.contains(xgoVertLine);
    return lines ? std::max(0, gridLineWidth) : 0;
}

int TxGridState::rowLineWidth() const
{
    const bool lines = options.contains(xgoFixedHorzLine) || options.contains(xgoHorzLine);
    return lines ? std::max(0, gridLineWidth) : 0;
}

namespace {

void measureAxis(TxAxisInfo& a)
{
    std::int64_t pos = 0;
    // Stops once the sum is past the client extent; the boundary is capped at gridExtent + 1.
    for (int i = 0; i < a.fixedCount && pos <= a.gridExtent; ++i)
        pos += a.pitch(i);
    a.fixedBoundary = toPixel(std::min<std::int64_t>(pos, std::int64_t{a.gridExtent} + 1));
    pos = std::int64_t{a.fixedBoundary} + a.origin;
    // When not even firstCell fits, lastFullVisible still holds firstCell and fullVisBoundary
    // stays at the fixed boundary.
    a.lastFullVisible = a.firstCell;
    a.fullVisBoundary = a.fixedBoundary;
    a.gridBoundary = std::min(a.fixedBoundary, a.gridExtent);
    for (int i = a.firstCell; i < a.count; ++i) {
        pos += a.pitch(i);
        // A line counts as fully shown when it fits without its trailing grid line.
        if (pos - a.lineWidth > a.gridExtent) {
            a.gridBoundary = a.gridExtent;
            return;
        }
        a.lastFullVisible = i;
        a.fullVisBoundary = toPixel(pos);
        a.gridBoundary = toPixel(std::min<std::int64_t>(pos, a.gridExtent));
        if (pos >= a.gridExtent)
            return;
    }
}

}   // namespace

TxAxisInfo TxGridState::colAxis(int clientWidth) const
{
    TxAxisInfo a;
    a.lineWidth = colLineWidth();
    a.gridExtent = std::max(0, clientWidth);
    a.fixedCount = fixedCols;
    a.firstCell = topLeft.x;
    a.count = colCount;
    a.extents = &colWidths;
    a.defaultExtent = defaultColWidth;
    // Only a grid of a single column and no fixed ones shifts by colOffset pixels; every other
    // axis starts at the fixed boundary.
    if (colCount == 1 && fixedCols == 0)
        a.origin = -colOffset;
    measureAxis(a);
    return a;
}

TxAxisInfo TxGridState::rowAxis(int clientHeight) const
{
    TxAxisInfo a;
    a.lineWidth = rowLineWidth();
    a.gridExtent = std::max(0, clientHeight);
    a.fixedCount = fixedRows;
    a.firstCell = topLeft.y;
    a.count = rowCount;
    a.extents = &rowHeights;
    a.defaultExtent = defaultRowHeight;
    measureAxis(a);
    return a;
}

namespace {

// The zone rule of one axis: each shown scrollable line's grid line at L gives the zone
// L - B .. L - B + R, both ends included, with R = max(7, W) and B = (7 - W) / 2 when W < 7.
bool axisSizingHit(const TxAxisInfo& a, int pos, int& index, int& sizingPos, int& sizingOfs)
{
    const int w = a.lineWidth;
    const int range = std::max(7, w);
    // Example: W = 1 gives R = 7 and B = 3, so a grid line at 50 gives the zone 47..54.
    const int back = w < 7 ? (7 - w) / 2 : 0;
    std::int64_t line = std::int64_t{a.fixedBoundary} + a.origin;
    for (int i = a.firstCell; i < a.count; ++i) {
        // line is now the end of line i, where its grid line begins.
        line += std::max(0, a.extent(i));
        if (line > a.gridBoundary)
            break;
        if (pos >= line - back && pos <= line - back + range) {
            index = i;
            sizingPos = toPixel(line);
            sizingOfs = toPixel(line - pos);
            return true;
        }
        // Steps over the grid line to the start of the next line.
        line += w;
    }
    // The last pixels before the edge size the first line that is not fully shown.
    const bool anyFull = a.fullVisBoundary != a.fixedBoundary;
    const int cut = anyFull ? a.lastFullVisible + 1 : a.firstCell;
    // This applies only when the lines reach the edge and the cut line has a start on screen.
    if (a.gridBoundary == a.gridExtent && cut < a.count && a.lineStart(cut) != TxAxisInfo::kNotShown
        && pos >= a.gridExtent - back && pos <= a.gridExtent) {
        index = cut;
        sizingPos = a.gridExtent;
        sizingOfs = a.gridExtent - pos;
        return true;
    }
    return false;
}

}   // namespace

TxGridState::Mode TxGridState::sizingHit(int x, int y, const TxAxisInfo& horz, const TxAxisInfo& vert,
                                         int& index, int& pos, int& ofs) const
{
    const bool colSizing = options.contains(xgoColSizing);
    const bool rowSizing = options.contains(xgoRowSizing);
    // Columns are sized only from the fixed rows, to the right of the fixed columns; rows only
    // from the fixed columns, below the fixed rows.
    if (colSizing && y >= 0 && y < vert.fixedBoundary && x >= horz.fixedBoundary)
        return axisSizingHit(horz, x, index, pos, ofs) ? Mode::ColSizing : Mode::Normal;
    if (rowSizing && x >= 0 && x < horz.fixedBoundary && y >= vert.fixedBoundary)
        return axisSizingHit(vert, y, index, pos, ofs) ? Mode::RowSizing : Mode::Normal;
    return Mode::Normal;
}

// Maps the first cell onto a 0..127 scroll position, rounded. Example: fixed 1, maxFirst 11, first
// 6 gives span 10, off 5 and (635 + 5) / 10 = 64.
int TxGridState::scrollPosOf(int first, int fixedCount, int maxFirst)
{
    if (maxFirst <= fixedCount)
        return 0;
    const std::int64_t span = std::int64_t{maxFirst} - fixedCount;
    const std::int64_t off = std::clamp<std::int64_t>(std::int64_t{first} - fixedCount, 0, span);
    return static_cast<int>((off * 127 + span / 2) / span);
}

int TxGridState::firstOfScrollPos(int pos, int fixedCount, int maxFirst)
{
    if (maxFirst <= fixedCount)
        return fixedCount;
    pos = std::clamp(pos, 0, 127);
    const std::int64_t span = std::int64_t{maxFirst} - fixedCount;
    // Inverts scrollPosOf: 64 gives 1 + (640 + 63) / 127 = 6 again.
    return fixedCount + static_cast<int>((span * pos + 63) / 127);
}

// ---- keys ----

TxKeyIntent TxGridState::keyIntent(int key, bool ctrl, bool shift, bool alt) const
{
    using I = TxKeyIntent;
    // With Ctrl, the arrows scroll and the page and home keys jump; with row select, Ctrl+Left and
    // Ctrl+Right do nothing.
    if (ctrl) {
        switch (key) {
        case Qt::Key_Up: return I::ScrollUp;
        case Qt::Key_Down: return I::ScrollDown;
        case Qt::Key_Left: return options.contains(xgoRowSelect) ? I::None : I::PageLeft;
        case Qt::Key_Right: return options.contains(xgoRowSelect) ? I::None : I::PageRight;
        case Qt::Key_PageUp: return I::TopOfPage;
        case Qt::Key_PageDown: return I::BottomOfPage;
        case Qt::Key_Home: return I::First;
        case Qt::Key_End: return I::Last;
        default: return I::None;
        }
    }
    switch (key) {
    case Qt::Key_Up: return I::Up;
    case Qt::Key_Down: return I::Down;
    case Qt::Key_Left: return I::Left;
    case Qt::Key_Right: return I::Right;
    case Qt::Key_PageUp: return I::PageUp;
    case Qt::Key_PageDown: return I::PageDown;
    case Qt::Key_Home: return I::Home;
    case Qt::Key_End: return I::End;
    // Alt+Tab is left alone, and Shift+Tab goes back.
    case Qt::Key_Tab: return alt ? I::None : (shift ? I::TabBack : I::TabNext);
    case Qt::Key_Backtab: return alt ? I::None : I::TabBack;
    case Qt::Key_F2: return I::ShowEditor;
    default: return I::None;
    }
}

TxKeyMove TxGridState::keyMove(TxKeyIntent intent, bool shift, const TxAxisInfo& horz,
                               const TxAxisInfo& vert) const
{
    using I = TxKeyIntent;
    // Summed in 64 bits: a grid may have close to INT_MAX lines and a page added to the last.
    std::int64_t cx = current.x, cy = current.y, tx = topLeft.x, ty = topLeft.y;
    const bool rowSelect = options.contains(xgoRowSelect);
    const int pageWidth = horz.pageSize();
    const int pageHeight = vert.pageSize();
    switch (intent) {
    case I::Up: --cy; break;
    case I::Down: ++cy; break;
    // With row select, Left and Right move between rows.
    case I::Left: rowSelect ? --cy : --cx; break;
    case I::Right: rowSelect ? ++cy : ++cx; break;
    // A page moves the current cell and the top together, so the current cell keeps its place on
    // screen.
    case I::PageUp: cy -= pageHeight; ty -= pageHeight; break;
    case I::PageDown: cy += pageHeight; ty += pageHeight; break;
    case I::Home: rowSelect ? (cy = fixedRows) : (cx = fixedCols); break;
    case I::End: rowSelect ? (cy = rowCount - 1) : (cx = colCount - 1); break;
    case I::ScrollUp: --ty; break;
    case I::ScrollDown: ++ty; break;
    case I::PageLeft: cx -= pageWidth; tx -= pageWidth; break;
    case I::PageRight: cx += pageWidth; tx += pageWidth; break;
    case I::TopOfPage: cy = topLeft.y; break;
    // Moves to the last fully shown row.
    case I::BottomOfPage: cy = vert.lastFullVisible; break;
    case I::First: cx = fixedCols; cy = fixedRows; break;
    case I::Last: cx = colCount - 1; cy = rowCount - 1; break;
    case I::TabNext:
        // Every column is a tab stop, so one step always lands.
        if (++cx >= colCount) {
            // Past the last column, the move wraps to the first scrollable column of the next row,
            // and past the last row back to the first scrollable row.
            cx = fixedCols;
            if (++cy >= rowCount)
                cy = fixedRows;
        }
        break;
    case I::TabBack:
        if (--cx < fixedCols) {
            cx = colCount - 1;
            if (--cy < fixedRows)
                cy = rowCount - 1;
        }
        // TabBack never reports shift, even though Shift+Tab arrives here with shift set.
        shift = false;
        break;
    case I::ShowEditor:
    case I::None: break;
    }
    // When hi is below lo, lo is used, so an empty range yields lo.
    auto keep = [](std::int64_t v, int lo, int hi) {
        return static_cast<int>(std::clamp<std::int64_t>(v, lo, std::max(lo, hi)));
    };
    TxKeyMove m;
    // The top is kept between the fixed lines and maxFirstCell, and the current cell between the
    // fixed lines and the last line.
    m.topLeft = {keep(tx, fixedCols, horz.maxFirstCell()), keep(ty, fixedRows, vert.maxFirstCell())};
    m.current = {keep(cx, fixedCols, colCount - 1), keep(cy, fixedRows, rowCount - 1)};
    m.shift = shift;
    return m;
}
