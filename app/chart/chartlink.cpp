#include "app/chart/chartlink.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/frame/guarded.h"
#include "app/frame/placement.h"
#include "app/frame/airconbox.h"
#include "chart/chartform.h"
#include "chart/psychart.h"
#include "chart/chartoverlay.h"
#include "core/userwork.h"
#include "platform/settingsstore.h"

namespace {

// The chart window's object name, which names its section of the settings.
const char* const kFormName = "ChartForm";

// The chart's glyph in the frame's image list.
constexpr int kChartGlyph = 15;

// The error colour of an invalid state on the chart: the window has no other, so it is named here.
const QColor kErrorColor(200, 0, 0);

}  // namespace

TChartLink::TChartLink(TUserWork& work, TAirConBox& host) : QObject(&host), m_work(work), m_host(host)
{
    TAirConBox& box = host;
    setObjectName("ChartLink");
    m_chartAction = new QAction(TTechForm::imageList1(kChartGlyph), "C&hart", &box);
    m_chartAction->setObjectName("ChartAction");
    m_chartAction->setToolTip("Psychrometric chart");
    m_chartAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_chartAction->setShortcutContext(Qt::WindowShortcut);
    box.addAction(m_chartAction);
    connect(m_chartAction, &QAction::triggered, this, [this] { runGuarded([this] { toggleChart(); }); });

    // The button goes at the end of the toolbar's first row, built as the frame builds its own.
    box.addToolButton(m_chartAction, "ButtonChart");
    box.tfPopupMenu()->addAction(m_chartAction);

    // One redraw for any change of the work, whichever window made it.
    connect(&work, &TUserWork::changed, this, [this] { refresh(); });
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { m_openAtQuit = m_form && m_form->isVisible(); });
}

TChartLink::~TChartLink() = default;

TChartForm* TChartLink::form()
{
    if (!m_form) {
        m_form = std::make_unique<TChartForm>();
        // The calculator's closing ends the program even while the chart is open.
        m_form->setAttribute(Qt::WA_QuitOnClose, false);
        m_form->setWindowIcon(TTechForm::imageList1(kChartGlyph));
        m_form->onShown = [this] { refresh(); };
        m_form->chart()->onPick = [this](double db, double w) { runGuarded([this, db, w] { pick(db, w); }); };
        m_form->chart()->onDragStart = [this] { m_dragId = m_work.newDrag(); };
        m_form->chooseFile = [this](QFileDialog* dialog) { return QString::fromStdString(m_host.chooseFile(dialog)); };
        // The user who just clicked the chart takes the click back, or puts the chart away, there.
        m_form->addAction(m_chartAction);
        m_form->addActions(m_sharedActions);
        emit formMade(m_form.get());
    }
    return m_form.get();
}

void TChartLink::pick(double dbC, double wKgKg)
{
    // The moves of one drag of the marker are one step; a click is a step of its own.
    const bool dragging = m_form->chart()->viewState().mode == TChartViewState::Mode::Dragging;
    m_work.act("Chart", TUserWork::TScope::Calc, [this, dbC, wKgKg] { m_work.calc().pickDryBulbAndHumidity(dbC, wKgKg); },
               dragging ? m_dragId : 0);
}

void TChartLink::shareKeys(QAction* action)
{
    m_sharedActions.append(action);
    if (m_form)
        m_form->addAction(action);
}

void TChartLink::openChart()
{
    TChartForm* chart = form();
    if (!m_placed)
        placeBesideBox();
    chart->show();
    chart->raise();
    chart->activateWindow();
    refresh();
}

void TChartLink::toggleChart()
{
    // From the calculator the chart comes to the front even when open: it may lie under other
    // windows, and the calculator stays on top of it.
    if (m_form && m_form->isVisible() && m_form->isActiveWindow())
        m_form->close();
    else
        openChart();
}

void TChartLink::placeBesideBox()
{
    TChartForm& chart = *form();
    m_placed = true;
    const QScreen* screen = m_host.screen() ? m_host.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect work = screen->availableGeometry();
    const QRect box = m_host.frameGeometry();
    // A window never shown has no frame yet; the window manager gives it the calculator's.
    const QSize frame = box.size() - m_host.geometry().size();
    chart.resize(chart.size().boundedTo(work.size() - frame));
    const QSize outer = chart.size() + frame;
    int left = box.right() + 1;
    if (left + outer.width() > work.right() + 1) {
        const int leftOfBox = box.left() - outer.width();
        // No room on either side: the side with more of it, the chart over part of the calculator.
        left = leftOfBox >= work.left() || box.left() - work.left() > work.right() - box.right()
                   ? leftOfBox
                   : left;
    }
    left = std::max(work.left(), std::min(left, work.right() + 1 - outer.width()));
    const int top = std::max(work.top(), std::min(box.top(), work.bottom() + 1 - outer.height()));
    // Moved while hidden: the window manager frames it where move() puts the frame's top left.
    chart.move(left, top);
}

TChartInput TChartLink::chartInput() const
{
    const TCalcModel& calc = m_work.calc();
    TChartInput in;
    in.state = calc.state();
    in.name = calc.caption();
    if (calc.combin().pair.count() == 2)
        in.knownMode = calc.combin().mode;
    in.valid = calc.status().valid;
    in.units = {calc.unit(TCalcModel::DryBulb), calc.unit(TCalcModel::AbsHumidity), calc.unit(TCalcModel::Enthalpy),
                calc.unit(TCalcModel::Pressure)};
    return in;
}

void TChartLink::refresh()
{
    if (!m_form || !m_form->isVisible() || m_work.calc().point() == nullptr)
        return;
    m_form->chart()->setColors({m_host.palette().color(QPalette::Link), kErrorColor});
    m_form->chart()->setInput(chartInput());
    m_form->chart()->setOverlay(projectOverlay(m_work.project().project()));
}

void TChartLink::restorePlacement(const TSettingsStore& store)
{
    // Placed while still hidden and shown afterwards: a window moved right after it was shown is
    // placed before the window manager has framed it, and loses its title bar off the screen top.
    // Without a stored place the window keeps none, so that its first opening puts it beside the
    // calculator instead of at the screen's corner under it.
    // A chart never placed is made only when first opened: start-up stays as quick as without one.
    const std::string section = kFormName;
    if (store.valueExists(section, "Left") || store.valueExists(section, "Top")) {
        restoreFormPlacement(store, *form(), false, true);
        m_placed = true;
    }
    if (store.readBool(section, "Visible", false)) {
        if (!m_placed)
            placeBesideBox();
        form()->show();
    }
}

void TChartLink::savePlacement(TSettingsStore& store) const
{
    if (!m_form)
        return;
    saveFormPlacement(store, *m_form);
    if (m_openAtQuit)
        store.writeBool(m_form->objectName().toStdString(), "Visible", *m_openAtQuit);
}
