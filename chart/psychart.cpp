#include "chart/psychart.h"

#include <QMouseEvent>
#include <QPainter>

TPsyChart::TPsyChart(QWidget* parent) : QWidget(parent)
{
    setObjectName("PsyChart");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);   // paintChart fills every pixel
    m_state.model.setFont(font());
    m_state.model.setSize(size());
}

void TPsyChart::setInput(const TChartInput& input)
{
    m_state.model.setInput(input);
    // The values under a pointer that stays put are written again in the units now shown.
    if (m_state.hovering)
        hoverAt(m_state.hoverAt);
    update();
}

void TPsyChart::setColors(const TChartColors& colors)
{
    m_state.colors = colors;
    update();
}

void TPsyChart::setOverlay(const TChartOverlay& overlay)
{
    m_state.overlay = overlay;
    update();
}

void TPsyChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p, m_state.model, m_state.colors);
    paintOverlay(p, m_state.model, m_state.overlay, m_state.colors);
    if (m_state.hovering && m_state.mode == TChartViewState::Mode::Normal)
        paintHover(p, m_state.model, m_state.hoverAt, m_state.hoverText);
}

void TPsyChart::resizeEvent(QResizeEvent*)
{
    m_state.model.setSize(size());
}

void TPsyChart::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (e->button() != Qt::LeftButton || !m_state.model.inPlot(pos))
        return;
    if (m_state.model.onMarker(pos)) {
        m_state.mode = TChartViewState::Mode::Dragging;   // the marker follows until release
        if (onDragStart)
            onDragStart();
    }
    else
        pick(pos);
}

void TPsyChart::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    switch (m_state.mode) {
    case TChartViewState::Mode::Dragging: {
        // Held inside the plot, so that a drag past an edge keeps moving along it.
        const QRectF plot = m_state.model.plotRect();
        pick(QPointF(std::clamp(pos.x(), plot.left(), plot.right()), std::clamp(pos.y(), plot.top(), plot.bottom())));
        break;
    }
    case TChartViewState::Mode::Normal:
        hoverAt(pos);
        break;
    }
}

void TPsyChart::mouseReleaseEvent(QMouseEvent*)
{
    m_state.mode = TChartViewState::Mode::Normal;
}

void TPsyChart::leaveEvent(QEvent*)
{
    m_state.hovering = false;
    update();
}

void TPsyChart::pick(const QPointF& pos)
{
    const QPointF data = m_state.model.toData(pos);
    if (onPick)
        onPick(data.x(), data.y());
}

void TPsyChart::hoverAt(const QPointF& pos)
{
    TMoistAirRecord s{};
    std::string refusal;
    m_state.hovering = m_state.model.inPlot(pos) && m_state.model.stateAtPixel(pos, s, refusal);
    m_state.hoverAt = pos;
    if (m_state.hovering)
        m_state.hoverText = m_state.model.hoverText(s, refusal);
    update();
}
