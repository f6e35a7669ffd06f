#pragma once
// TPsyChart: the psychrometric chart as a widget. It paints its state struct, shows the values
// under the pointer, and asks its owner for a new state when the user clicks in the plot or drags
// the marker; the owner answers by handing it the state it then shows.
#include <QWidget>
#include <functional>

#include "chart/chartviewstate.h"

class TPsyChart : public QWidget {
    Q_OBJECT
public:
    explicit TPsyChart(QWidget* parent = nullptr);

    // A click in the plot or a drag of the marker asks for the state at this dry bulb (°C) and
    // humidity ratio (kg/kg); empty: pointing changes nothing.
    std::function<void(double dbC, double wKgKg)> onPick;
    // A press on the marker starts a drag: the picks until the release are its moves.
    std::function<void()> onDragStart;

    void setInput(const TChartInput& input);
    void setColors(const TChartColors& colors);
    void setOverlay(const TChartOverlay& overlay);
    const TChartViewState& viewState() const { return m_state; }
    const TChartModel& model() const { return m_state.model; }
    QSize sizeHint() const override { return {900, 600}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void pick(const QPointF& pos);
    void hoverAt(const QPointF& pos);

    TChartViewState m_state;
};
