#pragma once
// TChartLink: the psychrometric chart of the user's work: the "Chart" action (toolbar, the table's
// context menu, Ctrl+H), the chart window it opens on first use, redrawn from the work whenever
// the calculator or the project changes, the picks and drags it hands the calculator as steps, and
// the chart window's placement among the settings.
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

#include "chart/chartmodel.h"

class QAction;
class TAirConBox;
class TChartForm;
class TSettingsStore;
class TUserWork;

class TChartLink : public QObject {
    Q_OBJECT
public:
    // Installs the action on Host, the calculator's window; the link is Host's child.
    TChartLink(TUserWork& work, TAirConBox& host);
    ~TChartLink() override;

    QAction* chartAction() const { return m_chartAction; }
    // Action, one of the calculator's, works by its keys also while the chart window is active:
    // the same action, so that a key fires it once, and a text field there that takes the key for
    // itself (Ctrl+Z in a field being typed in) still keeps it.
    void shareKeys(QAction* action);
    // The chart window, made when first asked for; it is a window of its own, not a child of Host.
    TChartForm* form();
    bool hasForm() const { return m_form != nullptr; }

    // Shows the chart window with the current state, brought to the front; the first time beside
    // the calculator unless the settings gave it a place.
    void openChart();
    // The Chart action: in the chart window it puts the chart away again, anywhere else it opens it.
    void toggleChart();
    // Hands the chart what the work holds now; nothing while the chart window is hidden.
    void refresh();
    // The calculator's state as the chart takes it.
    TChartInput chartInput() const;

    // The chart window's placement and whether it was open, in its own section of the settings.
    void restorePlacement(const TSettingsStore& store);
    void savePlacement(TSettingsStore& store) const;

signals:
    // The chart window was just made: what lives in it (the project's points) joins it now.
    void formMade(TChartForm* form);

private:
    // Beside the calculator (right, else left), the whole frame on the calculator's screen's work area.
    void placeBesideBox();
    void pick(double dbC, double wKgKg);

    TUserWork& m_work;
    TAirConBox& m_host;
    QAction* m_chartAction = nullptr;
    std::unique_ptr<TChartForm> m_form;
    QList<QAction*> m_sharedActions;
    bool m_placed = false;   // the window has a place: from the settings, or given at its first opening
    int m_dragId = 0;        // the drag under way, whose moves make one step
    // Whether the chart was open when the calculator, the last window, closed: quitting then closes
    // the chart too, before the settings are written.
    std::optional<bool> m_openAtQuit;
};
