#pragma once
// A draw grid for the widget tests: it keeps its own cell texts, draws them, records the calls
// the tests look at, and lets the tests reach the protected steps.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "grid/drawgrid.h"
#include "grid/inplaceedit.h"
#include "platform/messagebox.h"

class TextGrid : public TxDrawGrid {
public:
    explicit TextGrid(QWidget* parent = nullptr)
        : TxDrawGrid(parent)
    {
        onGetEditText = [this](TxCustomGrid*, int c, int r, std::string& v) { v = text(c, r); };
        onSetEditText = [this](TxCustomGrid*, int c, int r, const std::string& v) {
            texts[{c, r}] = v;
            log("setEditText " + cell(c, r) + "=" + v);
        };
        onDoSetData = [this](TxCustomGrid*, int c, int r) { log("doSetData " + cell(c, r)); };
        onSelectCell = [this](TxCustomGrid*, int c, int r, bool& can) {
            log("selectCell " + cell(c, r));
            if (refuseSelect)
                can = false;
        };
        onDrawCell = [this](TxCustomGrid*, QPainter& p, int c, int r, const QRect& rect, TxGridDrawState) {
            p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text(c, r)));
        };
    }

    std::string text(int c, int r) const
    {
        const auto it = texts.find({c, r});
        return it == texts.end() ? std::string() : it->second;
    }
    static std::string cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
    void log(const std::string& s) { calls.push_back(s); }
    // Calls of one kind ("doSetData", "selectCell", "setEditText"), in order.
    std::vector<std::string> callsOf(const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(kind + " ", 0) == 0)
                out.push_back(c.substr(kind.size() + 1));
        return out;
    }

    std::map<std::pair<int, int>, std::string> texts;
    std::vector<std::string> calls;
    bool refuseSelect = false;
    int editLimit = 0;                                  // -1: the editor's text may not change
    std::function<bool(const QString&)> acceptKey;      // empty: every character

    int getEditLimit() override { return editLimit; }
    bool canEditAcceptKey(const QString& key) override { return !acceptKey || acceptKey(key); }

    using TxCustomGrid::canEditShow;
    using TxCustomGrid::keyDown;
    using TxCustomGrid::moveCurrent;
    using TxCustomGrid::reloadEditor;
    using TxCustomGrid::removeColumn;
    using TxCustomGrid::removeRow;
};

// Shows a grid as the active window with the focus on it, as a user would find it.
inline void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(w.window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// Client (viewport) centre of a cell.
inline QPoint cellCentre(const TxCustomGrid& g, int c, int r)
{
    return g.cellRect(c, r).center();
}

inline void clickCell(TxCustomGrid& g, int c, int r, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, cellCentre(g, c, r));
}

// A real drag on the viewport: press, moves in steps, release.
inline void dragOnViewport(TxCustomGrid& g, QPoint from, QPoint to, int steps = 4)
{
    QWidget* v = g.viewport();
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &move);
    }
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
}

inline void typeInto(QWidget* w, const char* text)
{
    QTest::keyClicks(w, QString::fromUtf8(text));
}
