#pragma once
// TVaporixBox: the moist air state window. Twelve rows (name, pressure and ten properties of the
// air); after each edit the known pair is chosen, the state solved at the pressure, validated and
// written back into every row, the two known rows drawn in the highlight colour.
#include <QUrl>
#include <functional>
#include <string>

#include "app/airconbox.h"
#include "core/aircombin.h"
#include "engine/zervo43.h"
#include "grid/gridtypes.h"

class QPainter;
class TxCustomGrid;

class TVaporixBox : public TAirConBox {
    Q_OBJECT

public:
    // Row numbers of the grid.
    enum TRow { NameRow = 1, PressureRow = 2, DryBulbRow = 3, WetBulbRow = 4, SpecificHeatRow = 12 };

    // Builds the window (its creation handler). ProgramFile is the file whose version block
    // gives the caption.
    explicit TVaporixBox(const std::string& programFile, QWidget* parent = nullptr);
    ~TVaporixBox() override;

    const TAirCombin& combin() const { return *m_combin; }
    const TMoistAirRecord& lastGood() const { return m_lastGood; }

    void showPoint() override;
    void loadFromFile() override;
    void saveToFile() override;
    void setupTools() override;
    void helpActionExecute() override;
    void copytoXML1Click() override;

    // Rows 2 to 12 read back from their displayed text into the point's state, in base units.
    void readRowsIntoPoint();
    // The solve flow after the user changed row ARow.
    void gridDoSetData(TxCustomGrid* sender, int aCol, int aRow);
    // Draws the value cells of the known pair in the highlight colour.
    void gridDrawCell(TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                      TxGridDrawState state);
    void restoreLastGood();
    void copyDbWb();
    void pasteDbWb();

protected:
    void formActivate() override;
    void formDeactivate() override;
    void formClose() override;

private:
    void defineRows();
    bool isKnownRow(int aRow) const;

    std::unique_ptr<TAirCombin> m_combin;
    TMoistAirRecord m_lastGood{};
};
