#pragma once
// TUnitsForm: the units picker, a small borderless list of the unit labels of one numeric row's
// quantity kind, shown modally at the mouse cursor. Enter, Esc or any click closes it and takes
// the unit selected at that moment; the grid then shows the row in that unit.
#include <QDialog>

class TEntryGrid;
class TField;
class TMyListBox;
class TNumField;
class TxCustomGrid;

class TUnitsForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 13;   // the list's item height, the unit of all sizes
    static constexpr int kMinTextWidth = 50;
    static constexpr int kWidthMargin = 10;

    explicit TUnitsForm(QWidget* parent = nullptr);

    TMyListBox* listBox1() const { return m_listBox1; }
    TNumField* field() const { return m_field; }
    void setField(TNumField* value) { m_field = value; }

    // Loads the labels of the field's kind, selects its unit and sizes the form to the list.
    void fillList();

protected:
    void showEvent(QShowEvent* e) override;   // the form's activation: the list takes the focus

public slots:
    void done(int result) override;           // every way of closing passes here

private:
    void formActivate();
    void formClose();
    void listBox1KeyDown(int& key);
    void listBox1MouseDown();

    TMyListBox* m_listBox1;       // fills the form; child of it
    TNumField* m_field = nullptr; // the row's descriptor; the grid owns it
};

// The picker while it is open, else nullptr; there is at most one.
TUnitsForm* unitsForm();

// The grid's units-column routine (TEntryGrid::setUnitsClickProc): for a numeric row with a
// quantity kind, shows the picker at the screen point (X, Y) and then, also when showing failed,
// redisplays the row in the chosen unit (TEntryGrid::applyUnits) and frees the picker. Any other
// row is left alone.
void showUnitsPicker(TxCustomGrid* grid, int aRow, int x, int y, TField& field);

// Whether a key opens the picker on a unit cell as a click does: Space, Enter, F4 or Alt+Down.
bool opensUnitsPicker(int key, Qt::KeyboardModifiers modifiers);

// Lets the keyboard open Grid's units-column routine: on a unit cell of a row with units, the
// keys above open it just below the cell, and the grid then fires OnAfterRightClick as after a
// click. The grid owns what this installs.
void openUnitsPickerByKeys(TEntryGrid& grid);
