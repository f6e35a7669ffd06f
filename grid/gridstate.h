#pragma once
// TxGridState: everything the grid's handlers read, and the logic that needs no widget: the
// per-line arrays, counts, current cell and selection, line geometry, hit tests and key moves.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "grid/gridtypes.h"

// One axis of the grid as it lies on the client area (columns: x, rows: y).
struct TxAxisInfo {
    static constexpr int kNotShown = INT_MIN;
    int origin = 0;           // pixel scroll of a grid without fixed lines (ColOffset), as -offset
    int lineWidth = 0;        // effective width of the grid lines of this axis
    int fixedBoundary = 0;    // first pixel after the fixed lines
    int gridBoundary = 0;     // first pixel after the last visible line, at most gridExtent
    int gridExtent = 0;       // client extent
    int lastFullVisible = 0;  // last scrollable line whose far edge lies within the client area
                              // (firstCell when none does)
    int fullVisBoundary = 0;  // first pixel after lastFullVisible's grid line
    int fixedCount = 0;
    int firstCell = 0;        // first scrollable line shown
    int count = 0;
    const std::vector<int>* extents = nullptr;   // per-line extents; null or short: the default
    int defaultExtent = 0;

    int extent(int i) const;
    // Extent plus grid line; never negative, so a line of extent -lineWidth takes no room.
    std::int64_t pitch(int i) const;
    // Client pixel where line I begins, or kNotShown when it is not on the client area.
    int lineStart(int i) const;
    // The line under client pixel N, or -1 before the first or beyond the last line.
    int lineAt(int n) const;
    // Fully visible scrollable lines from the first shown, at least 1.
    int pageSize() const { return lastFullVisible - firstCell + 1 > 0 ? lastFullVisible - firstCell + 1 : 1; }
    // Pixel span [From, To) of lines Lo..Hi as shown (cut at the client edge); false when no part
    // of them is shown.
    bool span(int lo, int hi, int& from, int& to) const;
    // One past the last line that may show: the last fully visible one and the partly visible
    // one after it. Summed in 64 bits, as lastFullVisible may be INT_MAX - 1.
    int shownEnd() const
    {
        return static_cast<int>(std::min<std::int64_t>(count, std::int64_t{lastFullVisible} + 2));
    }
    // The last first line that still fills the client area (at least fixedCount).
    int maxFirstCell() const { return firstShowing(count - 1); }
    // The smallest first line with which line Last is fully shown (Last itself when it never is).
    int firstShowing(int last) const;
};

// What a key asks of the grid (the key table: arrows, Page keys, Home/End with and without Ctrl,
// Tab, F2).
enum class TxKeyIntent {
    None, Up, Down, Left, Right, PageUp, PageDown, Home, End,
    ScrollUp, ScrollDown, PageLeft, PageRight, TopOfPage, BottomOfPage, First, Last,
    TabNext, TabBack, ShowEditor,
};

// Where a key moves the grid; Shift counts as released after Shift+Tab.
struct TxKeyMove {
    TxGridCoord current;
    TxGridCoord topLeft;
    bool shift = false;
};

struct TxGridState {
    enum class Mode { Normal = 0, Selecting = 1, RowSizing = 2, ColSizing = 3, RowMoving = 4, ColMoving = 5 };
    static constexpr int kMaxLineCount = 134'217'725;   // entries a per-line array may hold

    int colCount = 5;
    int rowCount = 5;
    int fixedCols = 1;
    int fixedRows = 1;
    int defaultColWidth = 64;
    int defaultRowHeight = 16;
    int gridLineWidth = 1;
    String12 defaultColFormatStr{"%S"};
    TxGridOptions options{xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine,
                          xgoRangeSelect, xgoEditing};
    // Per-line arrays; empty while every line has the default, else one entry per line.
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
    std::vector<String12> colFormats;

    TxGridCoord anchor{1, 1};    // fixed corner of the selection
    TxGridCoord current{1, 1};   // the current cell
    TxGridCoord topLeft{1, 1};   // first scrollable column and row shown
    int colOffset = 0;           // pixel scroll of a one-column grid

    Mode mode = Mode::Normal;
    int sizingIndex = -1;        // line being sized
    int sizingPos = -1;          // pixel of its sizing line
    int sizingOfs = 0;           // sizingPos minus the pointer at the press
    int moveIndex = -1;          // line being moved
    int movePos = -1;            // its drop position

    bool editorMode = false;
    bool editModifiable = true;
    int editedCol = -1;          // cell whose text the editor holds; -1 when none
    int editedRow = -1;

    // Per-line values; an index outside the array (or no array) reads the default.
    int colWidth(int i) const;
    int rowHeight(int i) const;
    const String12& colFormatStr(int i) const;
    // Writes create the array on first use; I at or beyond the count (or negative) throws
    // "Grid index out of range". True when the stored value changed.
    bool setColWidth(int i, int value);
    bool setRowHeight(int i, int value);
    void setColFormatStr(int i, const String12& value);

    // Brings an existing array to Count entries, new ones Default. Checks before allocating:
    // "Too many rows or columns deleted" below 0, "Grid too large for operation" above
    // kMaxLineCount.
    template <typename T>
    static void resizeLineArray(std::vector<T>& a, int count, const T& defaultValue);
    // Every existing per-line array to the counts, all checked before any is changed.
    void resizeLineArrays(int newColCount, int newRowCount);

    // Takes line From out and puts it back at To, the lines between shifting by one.
    void moveColumnData(int from, int to);
    void moveRowData(int from, int to);
    // Where index Value lands when line From moves to To.
    static int shiftedIndex(int value, int from, int to);

    TxGridRect selection() const { return gridRectOf(current, anchor); }
    // Whether the selection may span more than the current cell: an editing grid never lets
    // the anchor stay behind, whatever xgoRangeSelect says.
    bool rangeSelects() const { return options.contains(xgoRangeSelect) && !options.contains(xgoEditing); }
    bool inGrid(int aCol, int aRow) const { return aCol >= 0 && aRow >= 0 && aCol < colCount && aRow < rowCount; }
    // The anchor that goes with a current cell that also moves the anchor.
    TxGridCoord anchorFor(TxGridCoord cell) const;

    int colLineWidth() const;   // effective: GridLineWidth when a vertical line option is set
    int rowLineWidth() const;
    TxAxisInfo colAxis(int clientWidth) const;   // a one-column grid is shifted by colOffset
    TxAxisInfo rowAxis(int clientHeight) const;

    // Column sizing zone under X (a press within the fixed rows right of the fixed columns),
    // else row sizing under Y; Mode::Normal when neither. On a hit: the line, the pixel of its
    // sizing line and that pixel less X (Y).
    Mode sizingHit(int x, int y, const TxAxisInfo& horz, const TxAxisInfo& vert, int& index, int& pos,
                   int& ofs) const;

    // Scroll bars: position 0 .. 127 of a first line, and back.
    static int scrollPosOf(int first, int fixedCount, int maxFirst);
    static int firstOfScrollPos(int pos, int fixedCount, int maxFirst);

    // The intent of a key; Tab only when the grid takes it (xgoTabs), never with Alt.
    TxKeyIntent keyIntent(int key, bool ctrl, bool shift, bool alt) const;
    // Where an intent moves the current cell and the first visible cell, both already kept in
    // range (first visible cell within fixed .. maxFirst, current cell within the scrollable cells).
    TxKeyMove keyMove(TxKeyIntent intent, bool shift, const TxAxisInfo& horz, const TxAxisInfo& vert) const;
};
