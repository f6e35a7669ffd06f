#pragma once
// TVaporixBox: the moist air state window, a view of the calculator model. Thirteen rows (name,
// pressure and eleven properties of the air); each edit goes to the model, which chooses the known
// pair, solves the state at the pressure and validates it; every change of the model is written
// back into every row, the two known rows drawn in the highlight colour.
#include <QUrl>
#include <functional>
#include <string>
#include <utility>

#include "app/frame/airconbox.h"
#include "core/calcmodel.h"
#include "engine/zervo43.h"
#include "grid/gridtypes.h"

class QPainter;
class TAltitudeAction;
class TChartLink;
class TProjectLink;
class TUndoHistory;
class TUserWork;
class TxCustomGrid;

class TVaporixBox : public TAirConBox {
    Q_OBJECT

public:
    // Row numbers of the grid.
    enum TRow { NameRow = 1, PressureRow = 2, DryBulbRow = 3, WetBulbRow = 4, SpecificHeatRow = 12,
                SpecificVolumeRow = 13 };
    // The rows whose units the chart follows besides the dry bulb's; a click on it enters Abs Humidity.
    static constexpr int EnthalpyRow = 5, AbsHumidityRow = 6;

    // Builds the window (its creation handler) as a view of Work, or of work of its own when none
    // is given. ProgramFile is the file whose version block gives the caption.
    explicit TVaporixBox(const std::string& programFile, TUserWork* work = nullptr, QWidget* parent = nullptr);
    ~TVaporixBox() override;

    TUserWork& work() const { return *m_work; }
    TCalcModel& model() const;
    // The application's point: the model keeps its state and name.
    void setPoint(TPsyPoint* point);

    const TAirCombin& combin() const { return model().combin(); }
    const TMoistAirRecord& lastGood() const { return model().lastGood(); }
    // Whether the shown state passed its checks.
    bool shownValid() const { return model().status().valid; }
    // Unsaved work elsewhere may keep the window open: false cancels the close.
    std::function<bool()> onCloseQuery;

    // The rows, units and status written from the model.
    void showPoint() override;
    void loadFromFile() override;
    void saveToFile() override;
    void setupTools() override;
    void helpActionExecute() override;
    void copytoXML1Click() override;

    // The edit of row ARow handed to the model: its value in the base unit (a row whose text the
    // user left as it was shown gives the value behind it with all its digits, a typed text the
    // value typed); a text that holds no number is refused.
    void gridDoSetData(TxCustomGrid* sender, int aCol, int aRow);
    // Draws the value cells of the known pair in the highlight colour.
    void gridDrawCell(TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                      TxGridDrawState state);
    void restoreLastGood();
    void copyDbWb();
    void pasteDbWb();

    // The psychrometric chart of this window.
    TChartLink* chartLink() const { return m_chartLink; }
    // A value set into row ARow (in its base unit) and taken as if the user had typed it there.
    void enterValue(int aRow, double value);
    // What an undo step gives back of the calculator: state, known pair, units and status.
    TCalcModel::TSnapshot snapshot() const { return model().snapshot(); }
    TUndoHistory* undoHistory() const { return m_undo; }
    TProjectLink* projectLink() const { return m_projectLink; }

    // The units the grid shows now become the model's (settings read into the grid): no step.
    void takeUnitsFromGrid();
    // Every property row from SI units to inch-pound ones or back, each system's row-by-row
    // choices kept for the way back; the state stays as it is.
    void switchUnitSystem();
    const TUnitSystem& unitSystem() const { return model().unitSystem(); }

    // The bounds of a property row, in its base unit.
    static std::pair<double, double> rowBoundsBase(int aRow);

protected:
    bool shownStateValid() const override { return shownValid(); }
    void formActivate() override;
    void formDeactivate() override;
    void formClose() override;
    bool formCloseQuery() override;

private:
    void defineRows();
    bool isKnownRow(int aRow) const;
    double rowNumber(int aRow) const;
    // The status bar's words for the model's status.
    std::string statusWords() const;
    // A user's action on the calculator: one undo step.
    void act(const char* text, const std::function<void()>& action);
    void refuseUnlessLoadable(const TMoistAirRecord& state) const;
    // " dry bulb uncertain ±1.5 °C with this pair" after "Ready..." when one unit of the last shown
    // digit of a known input moves the dry bulb by more than 0.5 K (1 °F); empty otherwise.
    std::string weakPairNote() const;

    TUserWork* m_work = nullptr;
    TChartLink* m_chartLink = nullptr;   // child of this window
    TProjectLink* m_projectLink = nullptr;   // child of this window
    TUndoHistory* m_undo = nullptr;      // child of this window
    bool m_showing = false;   // writing the rows: the grid's hooks are not the user's
};
