#pragma once
// TVaporixBox: the moist air state window. Thirteen rows (name, pressure and eleven properties of
// the air); after each edit the known pair is chosen, the state solved at the pressure, validated and
// written back into every row, the two known rows drawn in the highlight colour.
#include <QUrl>
#include <functional>
#include <string>
#include <utility>

#include "app/airconbox.h"
#include "app/windowsnapshot.h"
#include "core/aircombin.h"
#include "engine/zervo43.h"
#include "grid/gridtypes.h"

class QPainter;
class TChartLink;
class TUndoHistory;
class TxCustomGrid;

class TVaporixBox : public TAirConBox {
    Q_OBJECT

public:
    // Row numbers of the grid.
    enum TRow { NameRow = 1, PressureRow = 2, DryBulbRow = 3, WetBulbRow = 4, SpecificHeatRow = 12,
                SpecificVolumeRow = 13 };
    // The rows whose units the chart follows besides the dry bulb's; a click on it enters Abs Humidity.
    static constexpr int EnthalpyRow = 5, AbsHumidityRow = 6;

    // Builds the window (its creation handler). ProgramFile is the file whose version block
    // gives the caption.
    explicit TVaporixBox(const std::string& programFile, QWidget* parent = nullptr);
    ~TVaporixBox() override;

    const TAirCombin& combin() const { return *m_combin; }
    const TMoistAirRecord& lastGood() const { return m_lastGood; }
    // Whether the shown state passed its checks: the status bar reads "Ready..." (perhaps with a
    // note after it) or that a typed value was pulled to its bound.
    bool shownValid() const { return m_shownValid; }

    void showPoint() override;
    void loadFromFile() override;
    void saveToFile() override;
    void setupTools() override;
    void helpActionExecute() override;
    void copytoXML1Click() override;

    // Rows 2 to 12 read back into the point's state, in base units: a row whose text the user left
    // as it was shown gives the value behind it with all its digits, a typed text the value typed.
    // A text that holds no number throws EConvertError and leaves the state alone.
    void readRowsIntoPoint();
    // The solve flow after the user changed row ARow.
    void gridDoSetData(TxCustomGrid* sender, int aCol, int aRow);
    // Draws the value cells of the known pair in the highlight colour.
    void gridDrawCell(TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                      TxGridDrawState state);
    void restoreLastGood();
    void copyDbWb();
    void pasteDbWb();

    // The psychrometric chart of this window.
    TChartLink* chartLink() const { return m_chartLink; }
    // A state picked on the chart, taken as if the user had typed the dry bulb and then the
    // absolute humidity; a pair that gives no acceptable state is refused: the state stays and the
    // status bar shows the message the grid would give.
    void pickDryBulbAndHumidity(double dbC, double wKgKg);
    // A value set into row ARow (in its base unit) and taken as if the user had typed it there.
    void enterValue(int aRow, double value);
    // What an undo step gives back, and giving it back: state, known pair, units and status.
    TWindowSnapshot snapshot() const;
    void restoreSnapshot(const TWindowSnapshot& snapshot);
    TUndoHistory* undoHistory() const { return m_undo; }

    // Every property row from SI units to inch-pound ones or back, each system's row-by-row
    // choices kept for the way back; the state stays as it is.
    void switchUnitSystem();
    const TUnitSystem& unitSystem() const { return m_unitSystem; }

    // The bounds of a property row, in its base unit.
    static std::pair<double, double> rowBoundsBase(int aRow);

protected:
    bool shownStateValid() const override { return m_shownValid; }
    void formActivate() override;
    void formDeactivate() override;
    void formClose() override;

private:
    void defineRows();
    bool isKnownRow(int aRow) const;
    double rowNumber(int aRow) const;
    // The status text after a solve or load: Message, or "Ready..." (or the note that the value
    // typed into LimitedRow was pulled to its bound) when it is empty.
    void showStatus(const std::string& message, int limitedRow = -1);
    void refuseUnlessLoadable(const TMoistAirRecord& state) const;
    // " dry bulb uncertain ±1.5 °C with this pair" after "Ready..." when one unit of the last shown
    // digit of a known input moves the dry bulb by more than 0.5 K (1 °F); empty otherwise.
    std::string weakPairNote() const;
    // The change just made is an undo step (resync: it is none, but the next one starts here).
    void recordStep();
    void resyncSteps();

    std::unique_ptr<TAirCombin> m_combin;
    TMoistAirRecord m_lastGood{};
    bool m_shownValid = true;   // the rows show a state that passed its checks
    TChartLink* m_chartLink = nullptr;   // child of this window
    TUndoHistory* m_undo = nullptr;      // child of this window
    TUnitSystem m_unitSystem;
};
