#pragma once
// Plain types of the grid family: options, draw state, cell coordinates, the 12-character format
// text and the grid's error class. No Qt here, so the grid's state logic can be tested alone.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/errors.h"

// Every grid failure: one of the messages below, nothing else changed.
struct EInvalidGridOperation : EError {
    using EError::EError;
};

inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* kFixedColsTooBig = "Fixed column count must be less than column count";
inline constexpr const char* kFixedRowsTooBig = "Fixed row count must be less than row count";
inline constexpr const char* kTooManyDeleted = "Too many rows or columns deleted";
inline constexpr const char* kGridTooLarge = "Grid too large for operation";

// A small set of enumerators held as bits; the enumerator's value is its bit number.
template <typename E, typename Bits>
class TxSet {
public:
    constexpr TxSet() = default;
    constexpr TxSet(std::initializer_list<E> items)
    {
        for (E item : items)
            m_bits = static_cast<Bits>(m_bits | bit(item));
    }
    static constexpr TxSet fromBits(Bits bits)
    {
        TxSet s;
        s.m_bits = bits;
        return s;
    }
    constexpr bool contains(E item) const { return (m_bits & bit(item)) != 0; }
    constexpr Bits bits() const { return m_bits; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr TxSet operator+(E item) const { return fromBits(static_cast<Bits>(m_bits | bit(item))); }
    constexpr TxSet operator-(E item) const { return fromBits(static_cast<Bits>(m_bits & ~bit(item))); }
    constexpr TxSet& operator+=(E item) { return *this = *this + item; }
    constexpr TxSet& operator-=(E item) { return *this = *this - item; }
    friend constexpr bool operator==(TxSet a, TxSet b) { return a.m_bits == b.m_bits; }

private:
    static constexpr Bits bit(E item) { return static_cast<Bits>(Bits{1} << static_cast<int>(item)); }
    Bits m_bits = 0;
};

// The grid's options; the position is the bit number in TxGridOptions.
enum TxGridOption : std::uint8_t {
    xgoFixedVertLine = 0,      // lines between fixed columns
    xgoFixedHorzLine = 1,      // lines between fixed rows
    xgoVertLine = 2,           // lines between scrollable columns
    xgoHorzLine = 3,           // lines between scrollable rows
    xgoRangeSelect = 4,        // range selection; only without xgoEditing
    xgoDrawFocusSelected = 5,  // the focused cell is highlighted like other selected cells
    xgoRowSizing = 6,
    xgoColSizing = 7,
    xgoRowMoving = 8,
    xgoColMoving = 9,
    xgoEditing = 10,
    xgoTabs = 11,              // Tab moves between cells
    xgoRowSelect = 12,         // whole-row selection
    xgoAlwaysShowEditor = 13,
    xgoThumbTracking = 14,     // scroll while the scroll-bar thumb is dragged
};
using TxGridOptions = TxSet<TxGridOption, std::uint16_t>;

// What cell painting is told about a cell.
enum TxGridDrawItem : std::uint8_t { gdSelected = 0, gdFocused = 1, gdFixed = 2 };
using TxGridDrawState = TxSet<TxGridDrawItem, std::uint8_t>;

enum TxScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TxBorderStyle : std::uint8_t { bsNone, bsSingle };

// A cell: column, then row.
struct TxGridCoord {
    int x = 0;   // column
    int y = 0;   // row
    friend constexpr bool operator==(const TxGridCoord&, const TxGridCoord&) = default;
};

// A cell range, normalised: left <= right, top <= bottom.
struct TxGridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool contains(int aCol, int aRow) const
    {
        return aCol >= left && aCol <= right && aRow >= top && aRow <= bottom;
    }
    friend constexpr bool operator==(const TxGridRect&, const TxGridRect&) = default;
};

// The range spanned by two cells, whatever their order.
constexpr TxGridRect gridRectOf(TxGridCoord a, TxGridCoord b)
{
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x,
            a.y < b.y ? b.y : a.y};
}

// A column's format text: at most 12 characters. The text is UTF-8, so the cut counts
// characters and never splits one; a stray continuation byte counts as a character of its own.
class String12 {
public:
    static constexpr int kMaxChars = 12;
    String12() = default;
    String12(std::string_view text) : m_text(cut(text)) {}   // NOLINT: a plain text converts
    String12(const char* text) : String12(std::string_view(text ? text : "")) {}
    String12(const std::string& text) : String12(std::string_view(text)) {}

    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }   // NOLINT: reads as a text
    bool empty() const { return m_text.empty(); }
    friend bool operator==(const String12& a, const String12& b) { return a.m_text == b.m_text; }

    // The first 12 characters of Text.
    static std::string cut(std::string_view text)
    {
        std::size_t end = 0;
        for (int chars = 0; chars < kMaxChars && end < text.size(); ++chars) {
            const auto lead = static_cast<unsigned char>(text[end]);
            const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            std::size_t next = end + 1;
            while (next < end + len && next < text.size()
                   && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            end = next;
        }
        return std::string(text.substr(0, end));
    }

private:
    std::string m_text;
};
