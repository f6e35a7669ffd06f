#pragma once
// TEntryGrid: the data-entry grid of the tool windows. Column 0 holds a row's name, column 1 its
// value, column 2 its unit; row 0 is the header. Each row is declared by a definition string in
// Lines and gets a field descriptor that says how its value is shown, read, converted and edited.
// Values cross to the owner as variants, numbers always in the row's base unit.
#include <QColor>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entry/accessorybutton.h"
#include "entry/field.h"
#include "entry/precisevalues.h"
#include "grid/stringgrid.h"
#include "units/displaymode.h"
#include "units/unitcatalogue.h"

class TEnumField;
class TMyListBox;
class TNumField;

class TEntryGrid : public TxStringGrid {
    Q_OBJECT

public:
    // The units-column routine: a plain function, not bound to an object. X and Y are the
    // pointer's screen coordinates; Field is the clicked row's descriptor. The standard routine
    // is showUnitsPicker (entry/unitsform.h).
    using TUnitsClickProc = void (*)(TxCustomGrid* grid, int aRow, int x, int y, TField& field);
    using TAfterRightClickEvent = std::function<void(TEntryGrid* sender, int aRow)>;

    // Columns with a fixed meaning, whatever the units column is.
    static constexpr int kNameCol = 0;
    static constexpr int kValueCol = 1;
    static constexpr int kUnitCol = 2;

    explicit TEntryGrid(QWidget* parent = nullptr);
    ~TEntryGrid() override;

    // One definition string per row (UTF-8); assigning rebuilds every row and descriptor.
    const std::vector<std::string>& lines() const { return m_lines; }
    void setLines(std::vector<std::string> value);
    char delim() const { return m_delim; }
    void setDelim(char value) { m_delim = value; }

    // Colours taken from the palette follow it, as the grid's own colours do (TxGridColor).
    QColor colorEditCol() const { return m_colorEditCol.in(palette()); }   // background of the value cells
    void setColorEditCol(const QColor& value);
    QColor colorEditMode() const { return m_colorEditMode.in(palette()); } // background of the editor
    void setColorEditMode(const QColor& value) { m_colorEditMode = TxGridColor::of(value, palette()); }
    QColor colorEditModeText() const { return m_colorEditModeText.in(palette()); }
    void setColorEditModeText(const QColor& value) { m_colorEditModeText = TxGridColor::of(value, palette()); }

    // Fired after a click in the units column, once the row shows its (new) unit.
    TAfterRightClickEvent onAfterRightClick;

    // A definition cut at every Delim, each piece trimmed of blanks and control characters. An
    // empty text gives no pieces, a trailing Delim no empty last piece, two in a row an empty one.
    static std::vector<std::string> splitDefinition(std::string_view text, char delim);

    // Descriptors: entry i for row i, the header's included; the grid owns them. field() is null
    // for a row without one.
    const std::vector<std::unique_ptr<TField>>& fields() const { return m_fields; }
    TField* field(int aRow) const;

    // Row configuration. None of these tells the owner through onDoSetData: only the user's
    // changes do. Failures show the message box of each operation and never throw, except
    // where a row without descriptor throws EListError as noted.
    void setRowUnits(int aRow, TQuantityKind kind, int baseUnit, int unitIndex, std::uint8_t mode,
                     double factor, double offset);
    void setRowSigDigits(int aRow, int digits);
    int unitsColumn() const { return m_unitsColumn; }
    void setUnitsColumn(int aCol) { m_unitsColumn = aCol; }   // negative: no unit labels at all
    TUnitsClickProc unitsClickProc() const { return m_unitsClickProc; }
    void setUnitsClickProc(TUnitsClickProc proc) { m_unitsClickProc = proc; }
    // Column 1: the row's value in its base unit (see readValue); other columns: the text.
    QVariant getValue(int aCol, int aRow) const;
    // Column 1: Value, in the base unit, shown in the row's unit (see formatValue); other
    // columns: Value as text. A number row keeps the number with all its digits for as long as
    // the cell shows the text written for it: getValue then gives that number, not the rounded
    // text read back, and so does a number the user typed (see rememberTypedValue).
    void setValue(int aCol, int aRow, const QVariant& value);
    // True during the data-set notification of a typed value that lay beyond ARow's bounds and
    // was pulled to the bound the cell now shows.
    bool editLimited(int aRow) const;
    void setRowEnabled(int aRow, bool enabled);
    bool getRowEnabled(int aRow) const;   // true for a row without descriptor
    // Bounds in the display unit; 0.0 for a row that is not numeric. EListError without descriptor.
    double getRangeLo(int aRow);
    double getRangeHi(int aRow);
    // The numeric row's unit, 0 for other rows. EListError without descriptor.
    int getRowUnit(int aRow) const;
    // Shows a numeric row in another unit; a unit its kind lacks falls back to unit 0. Other
    // rows are left alone. EListError without descriptor.
    void setRowUnit(int aRow, int unitIndex);
    bool rowHasUnits(int aRow) const;   // numeric with a quantity kind; EListError without descriptor
    // Takes the descriptor's unit: label, factor, offset and format, then the row's value again
    // in the new unit. Throws EUnitError when the descriptor's kind or units do not exist.
    void applyUnits(int aRow, TNumField& field);

    // A column that takes the width the others leave, so that the grid fills its window (-1:
    // none). It never gets narrower than the width last given to it by the program or by
    // sizing it with the mouse; the other columns keep theirs.
    int fillCol() const { return m_fillCol; }
    void setFillCol(int aCol);

    // The accessories live in the window holding the grid: call once the grid has its parent.
    // Without a parent every accessory step is skipped. The buttons are made when the first is
    // shown, the pull-down list when first opened.
    void createAccessories();
    void hideAccessories();
    TAccessoryButton* propEdButton() const { return m_propEdButton; }
    TAccessoryButton* pullDownButton() const { return m_pullDownButton; }
    TAccessoryButton* spinUpButton() const { return m_spinUpButton; }
    TAccessoryButton* spinDownButton() const { return m_spinDownButton; }
    TMyListBox* choiceList() const { return m_choiceList; }   // made when first opened

    // What the last selected value cell prepared for the editor and the accessories.
    TField* currentField() const { return m_current.field; }
    TNumField* currentNumField() const { return m_current.numField; }
    TEnumField* currentChoiceField() const { return m_current.choiceField; }
    const std::string& currentFormat() const { return m_current.format; }
    TDisplayMode currentMode() const { return m_current.mode; }
    double currentLo() const { return m_current.lo; }
    double currentHi() const { return m_current.hi; }

    // The user's actions, each ending in doSetData(1, Row) when it changed the value.
    void cycleChoice(bool forward);
    void spinUp();
    void spinDown();
    void propEdClick();
    void togglePullDown();
    void openChoiceList(int aRow);
    void commitChoice();

protected:
    bool selectCell(int aCol, int aRow) override;
    bool canEditShow() override;
    void refreshEditor() override;
    void commitEditorText() override;
    TxInplaceEdit* createCellEditor() override;   // a TEntryEdit
    void drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state) override;
    void topLeftChanged() override;
    void colWidthsChanged() override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x, int y) override;
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void doEnter() override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;   // an open editor takes a new palette's colours
    bool viewportEvent(QEvent* e) override; // a new client width goes to the fill column

private:
    // The current-row state: set by selectCell, read when the editor is prepared and by the
    // accessories. Pointers are into m_fields and are cleared whenever the rows are rebuilt.
    struct CurrentRow {
        TField* field = nullptr;
        TNumField* numField = nullptr;
        TEnumField* choiceField = nullptr;
        std::string format = "%S";
        TDisplayMode mode = dmFormat;
        double lo = 0.0, hi = 0.0;   // display unit; 0 and 0: no range
    };

    void buildRows();
    // The precise value behind a number row's text: the one set, or the one the user typed.
    void rememberValue(int aRow, const QVariant& value);
    void rememberTypedValue(int aRow);
    std::unique_ptr<TField> buildRow(int aRow);
    void setRowCells(int aRow, const std::vector<std::string>& pieces);
    TField& descriptorAt(int aRow) const;   // EListError for a row without descriptor
    void applyUnitsOrFallBack(int aRow, TNumField& field);
    double rangeBound(int aRow, bool hi);
    void selectValueCell(int aRow);
    bool isChoiceRow() const;
    bool editorRefusedHere() const;
    void prepareEditor();
    // A value cell's text colour: the palette's, greyed for a disabled row but readable on Background.
    QColor rowTextColour(bool disabledRow, const QColor& background) const;
    void spin(bool up);
    void fitFillCol();
    void unitsColumnClick(int aCol, int aRow, TField& field, int x, int y);

    // Accessory placement in the parent's coordinates.
    QRect valueCellInParent(int aRow) const;
    // A button h wide and Height high at the right end of the value cell, Top pixels down,
    // h being the row's height; hidden while the cell is out of sight (then false).
    bool placeAccessory(TAccessoryButton* button, int aRow, int top, int height);
    void placePropEdButton(int aRow);
    void placePullDownButton(int aRow);
    void placeSpinButtons(int aRow);
    void placeVisibleAccessories();
    void placeChoiceList(int aRow);
    void createChoiceList();
    bool makeAccessories();   // false without accessories
    void closeChoiceList();
    void dismissChoiceList();   // closes the list and gives the grid the focus
    bool overChoiceValueCell(int x, int y) const;
    void choiceListPressOutside(const QPoint& globalPos);
    void choiceListMouseOutside(const QPoint& globalPos, bool release);

    std::vector<std::string> m_lines;
    std::vector<std::unique_ptr<TField>> m_fields;
    char m_delim = ';';
    TxGridColor m_colorEditCol{QPalette::Base};
    TxGridColor m_colorEditMode{QPalette::Base};
    TxGridColor m_colorEditModeText{QPalette::Text};
    int m_unitsColumn = kUnitCol;
    int m_fillCol = -1;
    int m_fillMinWidth = 0;     // the fill column's own width, below which it never shrinks
    bool m_fitting = false;     // the width being set is the fill, not a new minimum
    TUnitsClickProc m_unitsClickProc = nullptr;
    CurrentRow m_current;
    TPreciseValues m_precise;

    // Children of the parent window, which may delete them first; the grid deletes what is left.
    bool m_accessoriesWanted = false;
    QPointer<TAccessoryButton> m_propEdButton;
    QPointer<TAccessoryButton> m_pullDownButton;
    QPointer<TAccessoryButton> m_spinUpButton;
    QPointer<TAccessoryButton> m_spinDownButton;
    TMyListBox* m_choiceList = nullptr;   // a pop-up child of the grid, made when first opened; Qt deletes it
};
