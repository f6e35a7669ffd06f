// The chart widget on the offscreen platform: where its lines lie against the engine's values,
// the known pair's lines through the state for every mode, pointing, and the exports.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "tests/killwhilewriting.h"

#include "chart/chartexport.h"
#include "chart/psychart.h"
#include "core/psyengine.h"
#include "platform/numtext.h"

namespace {

constexpr double kPa = 101.325;
constexpr double kEpsilon = 0.621945;   // Mw/Ma, ASHRAE Handbook - Fundamentals 2017, ch. 1, eq. (20)

TMoistAirRecord stateOf(double v1, double v2, TStateMode mode, double pa = kPa)
{
    TMoistAirRecord s{};
    callSetState(s, pa, v1, v2, mode);
    return s;
}

double distanceToPolyline(const QPointF& p, const QPolygonF& poly)
{
    double best = 1e300;
    for (int i = 1; i < poly.size(); ++i) {
        const QPointF a = poly[i - 1], b = poly[i];
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        const QPointF q = a + ab * t;
        best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
    }
    return best;
}

double distanceToLine(const QPointF& p, const TPixelLine& line)
{
    double best = 1e300;
    for (const QPolygonF& part : line.parts)
        best = std::min(best, distanceToPolyline(p, part));
    return best;
}

// The y of a polyline at pixel column X (linear between its points).
double yAt(const TPixelLine& line, double x)
{
    for (const QPolygonF& part : line.parts)
        for (int i = 1; i < part.size(); ++i) {
            const QPointF a = part[i - 1], b = part[i];
            if ((a.x() - x) * (b.x() - x) <= 0 && a.x() != b.x())
                return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    return NAN;
}

const TPixelLine* findLine(const TChartModel& model, TIsoKind kind, double displayValue)
{
    for (const TPixelLine& line : model.lines())
        if (line.kind == kind && std::abs(line.displayValue - displayValue) < 1e-9)
            return &line;
    return nullptr;
}

class PsyChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        chart = std::make_unique<TPsyChart>();
        chart->resize(1200, 800);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        chart->onPick = [this](double db, double w) { picks.emplace_back(db, w); };
    }

    void show(const TMoistAirRecord& state, std::optional<TStateMode> mode = std::nullopt, bool valid = true,
              TChartUnits units = {})
    {
        chart->setInput({state, "Moist Air", mode, valid, units});
    }

    QPoint pixelOf(double db, double w) const { return chart->model().toPixel(db, w).toPoint(); }

    std::unique_ptr<TPsyChart> chart;
    std::vector<std::pair<double, double>> picks;
};

// A pixel of the saturation curve's colour within one pixel of P, on the painted widget.
bool saturationPixelNear(const QImage& image, const QPointF& p)
{
    const QColor want = saturationColor();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(static_cast<int>(std::lround(p.x())) + dx,
                                              static_cast<int>(std::lround(p.y())) + dy);
            if (std::abs(c.red() - want.red()) < 25 && std::abs(c.green() - want.green()) < 25
                && std::abs(c.blue() - want.blue()) < 25)
                return true;
        }
    return false;
}

TEST_F(PsyChartTest, SaturationCurvePassesThroughTheEnginesSaturatedStates)
{
    // A humid state grows the humidity axis to 60 g/kg, so that Ws(40 °C), 49 g/kg, is on it.
    show(stateOf(45.0, 0.8, TStateMode::DbRh));
    ASSERT_GT(chart->model().range().wMaxKgKg, 0.050);
    const QImage image = chart->grab().toImage();
    for (double db : {20.0, 40.0}) {
        const TMoistAirRecord sat = stateOf(db, 1.0, TStateMode::DbRh);
        EXPECT_TRUE(saturationPixelNear(image, chart->model().toPixel(db, sat.wa))) << db << " °C";
    }
    // Above the curve the plot is not drawn on: the pixel just above Ws(20 °C) is outside the outline.
    const QPointF above = chart->model().toPixel(20.0, stateOf(20.0, 1.0, TStateMode::DbRh).wa) - QPointF(0, 6);
    EXPECT_FALSE(chart->model().regionPath().contains(above));
}

TEST_F(PsyChartTest, HalfSaturatedCurveLiesAtHalfTheSaturatedVapourPressure)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    // W at 50 %: ASHRAE 2017 ch. 1 eq. (20) with pv half the saturated vapour pressure in air at 30 °C.
    const double pv = 0.5 * stateOf(30.0, 1.0, TStateMode::DbRh).pv;
    const double w = kEpsilon * pv / (kPa - pv);
    const TPixelLine* half = findLine(chart->model(), TIsoKind::RelHumidity, 50);
    ASSERT_NE(half, nullptr);
    const QPointF expected = chart->model().toPixel(30.0, w);
    EXPECT_NEAR(yAt(*half, expected.x()), expected.y(), 1.0);
}

// Units changed under a pointer that stays put (SI/IP from the keyboard): the values it shows
// are written again in the new units.
TEST_F(PsyChartTest, HoverTextFollowsAChangeOfUnits)
{
    const TMoistAirRecord state = stateOf(25.0, 17.0, TStateMode::DbWb);
    show(state);
    // A point no other case points at: a move to where the pointer already is sends no event.
    QTest::mouseMove(chart.get(), pixelOf(23.0, 0.008));
    ASSERT_TRUE(chart->viewState().hovering);
    ASSERT_TRUE(chart->viewState().hoverText.contains("°C"));
    show(state, std::nullopt, true, TChartUnits{1, 2, 1, 1});
    EXPECT_TRUE(chart->viewState().hoverText.contains("°F")) << chart->viewState().hoverText.toStdString();
    EXPECT_FALSE(chart->viewState().hoverText.contains("°C"));
}

TEST_F(PsyChartTest, FahrenheitAxisPuts68WhereTwentyCelsiusWas)
{
    const TMoistAirRecord state = stateOf(25.0, 17.0, TStateMode::DbWb);
    show(state);
    const TPixelLine* twenty = findLine(chart->model(), TIsoKind::DryBulb, 20);
    ASSERT_NE(twenty, nullptr);
    const double x20 = twenty->parts.front().front().x();
    show(state, std::nullopt, true, TChartUnits{1, 2, 1, 1});
    const TPixelLine* f65 = findLine(chart->model(), TIsoKind::DryBulb, 65);
    const TPixelLine* f70 = findLine(chart->model(), TIsoKind::DryBulb, 70);
    ASSERT_TRUE(f65 && f70);
    const double x65 = f65->parts.front().front().x();
    const double x70 = f70->parts.front().front().x();
    EXPECT_NEAR(x65 + (x70 - x65) * 3.0 / 5.0, x20, 1.0);
    // Pointing there reads 68 °F, and the humidity in the Abs Humidity row's unit.
    QTest::mouseMove(chart.get(), QPoint(static_cast<int>(std::lround(x20)), pixelOf(20.0, 0.010).y()));
    ASSERT_TRUE(chart->viewState().hovering);
    EXPECT_TRUE(chart->viewState().hoverText.contains("db 68.0 °F")) << chart->viewState().hoverText.toStdString();
    EXPECT_TRUE(chart->viewState().hoverText.contains("gr/lb"));
    bool titleInPsi = false;   // the pressure in the Pressure row's unit
    for (const TChartLabel& label : chart->model().labels())
        titleInPsi |= label.text == "Psychrometric chart at 14.6959 Psi";
    EXPECT_TRUE(titleInPsi);
}

// The steps between lines of each family, as handbooks draw them in SI and as IP charts do.
struct StepCase {
    const char* name;
    TChartUnits units;
    double wetBulb, enthalpy, volume;
    int count;   // the least number of lines of each of the three families
};
class LineStepTest : public PsyChartTest, public testing::WithParamInterface<StepCase> {};

TEST_P(LineStepTest, FamiliesAreDrawnAtTheirSteps)
{
    const StepCase& c = GetParam();
    show(stateOf(25.0, 17.0, TStateMode::DbWb), std::nullopt, true, c.units);
    std::map<TIsoKind, std::vector<double>> values;
    for (const TPixelLine& line : chart->model().lines())
        values[line.kind].push_back(line.displayValue);
    for (const auto& [kind, step] : {std::pair{TIsoKind::WetBulb, c.wetBulb}, std::pair{TIsoKind::Enthalpy, c.enthalpy},
                                     std::pair{TIsoKind::Volume, c.volume}}) {
        const std::vector<double>& v = values[kind];
        ASSERT_GE(v.size(), static_cast<std::size_t>(c.count)) << static_cast<int>(kind);
        for (std::size_t i = 1; i < v.size(); ++i)
            EXPECT_NEAR(v[i] - v[i - 1], step, step * 1e-9) << static_cast<int>(kind);
    }
    EXPECT_EQ(values[TIsoKind::RelHumidity], (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

const StepCase kStepCases[] = {
    {"Si", TChartUnits{0, 1, 0, 0}, 5.0, 10.0, 0.01, 8},
    {"Ip", TChartUnits{1, 2, 1, 1}, 5.0, 5.0, 0.5, 4},
    {"KelvinKgKg", TChartUnits{2, 0, 0, 0}, 5.0, 10.0, 0.01, 8},
};
INSTANTIATE_TEST_SUITE_P(Chart, LineStepTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PsyChartTest, HoverShowsTheEnginesStateUnderThePointer)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    const QPoint at = pixelOf(30.0, 0.012);
    QTest::mouseMove(chart.get(), at);
    ASSERT_TRUE(chart->viewState().hovering);
    const QPointF data = chart->model().toData(at);
    const TMoistAirRecord s = stateOf(data.x(), data.y(), TStateMode::DbWa);
    const QString text = chart->viewState().hoverText;
    for (const std::string& part : {"db " + formatFloat("%0.1f", s.db) + " °C", "W " + formatFloat("%0.2f", s.wa * 1000) + " g/kg",
                                    "rh " + formatFloat("%0.1f", s.rh * 100) + " %",
                                    "wb " + formatFloat("%0.1f", s.wb) + " °C", "h " + formatFloat("%0.1f", s.ha) + " kJ/kg"})
        EXPECT_TRUE(text.contains(QString::fromStdString(part))) << part << " in " << text.toStdString();
    EXPECT_FALSE(text.endsWith("...")) << text.toStdString();   // air: no refusal after it
    QTest::mouseMove(chart.get(), QPoint(5, 5));   // the margin: nothing to show
    EXPECT_FALSE(chart->viewState().hovering);
}

// Just above the saturation curve (Ws(20 °C) is 14.76 g/kg): fog, which a fixed slack of 1 % on rh
// once let pass as air. The readout says so, as the calculator would.
TEST_F(PsyChartTest, HoverBeyondSaturationIsMarked)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    QTest::mouseMove(chart.get(), pixelOf(20.0, 0.01483));
    ASSERT_TRUE(chart->viewState().hovering);
    const QString text = chart->viewState().hoverText;
    EXPECT_TRUE(text.endsWith("\nHigh Relative Humidity...")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("db 20.0 °C")) << text.toStdString();
}

// The state drawn with the known pair of each mode: 25 °C, 50 %, values of the pair taken from it.
struct PairCase {
    const char* name;
    TStateMode mode;
};
class KnownPairTest : public PsyChartTest, public testing::WithParamInterface<PairCase> {};

TEST_P(KnownPairTest, BothLinesOfThePairPassThroughTheMarker)
{
    show(stateOf(25.0, 0.5, TStateMode::DbRh), GetParam().mode);
    const TChartModel& model = chart->model();
    ASSERT_EQ(model.knownLines().size(), 2u);
    const auto kinds = pairIsolines(GetParam().mode);
    EXPECT_NE(kinds[0], kinds[1]);
    for (const TPixelLine& line : model.knownLines()) {
        ASSERT_FALSE(line.parts.empty());
        EXPECT_LE(distanceToLine(*model.marker(), line), 1.0);
    }
}

const PairCase kPairCases[] = {
    {"DbWb", TStateMode::DbWb}, {"DbHa", TStateMode::DbHa}, {"DbWa", TStateMode::DbWa},
    {"DbRh", TStateMode::DbRh}, {"DbTd", TStateMode::DbTd}, {"DbPv", TStateMode::DbPv},
    {"DbRo", TStateMode::DbRo}, {"WbHa", TStateMode::WbHa}, {"WbWa", TStateMode::WbWa},
    {"WbRh", TStateMode::WbRh}, {"WbTd", TStateMode::WbTd}, {"WbPv", TStateMode::WbPv},
    {"WbPs", TStateMode::WbPs}, {"WbRo", TStateMode::WbRo}, {"HaWa", TStateMode::HaWa},
    {"HaRh", TStateMode::HaRh}, {"HaTd", TStateMode::HaTd}, {"HaPv", TStateMode::HaPv},
    {"HaPs", TStateMode::HaPs}, {"WaRh", TStateMode::WaRh}, {"WaPs", TStateMode::WaPs},
    {"RhTd", TStateMode::RhTd}, {"RhPv", TStateMode::RhPv}, {"RhPs", TStateMode::RhPs},
    {"TdPs", TStateMode::TdPs}, {"PvPs", TStateMode::PvPs},
};
INSTANTIATE_TEST_SUITE_P(Chart, KnownPairTest, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PsyChartTest, ClickInThePlotAsksForTheStateUnderThePointer)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, pixelOf(30.0, 0.010));
    ASSERT_EQ(picks.size(), 1u);
    // One pixel is 60 °C / 1136 and 30 g/kg / 724 at this size.
    EXPECT_NEAR(picks[0].first, 30.0, 0.06);
    EXPECT_NEAR(picks[0].second, 0.010, 0.00005);
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, QPoint(3, 3));   // outside the plot
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PsyChartTest, DraggingTheMarkerAsksForEachStateOnTheWay)
{
    const TMoistAirRecord start = stateOf(25.0, 0.5, TStateMode::DbRh);
    show(start, TStateMode::DbRh);
    const QPoint from = chart->model().marker()->toPoint();
    QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
    EXPECT_TRUE(picks.empty());   // a press on the marker only takes hold of it
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20 * step, 0)), chart->mapToGlobal(QPointF(from + QPoint(20 * step, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart.get(), &move);
    }
    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, from + QPoint(60, 0));
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_LT(picks[0].first, picks[1].first);
    EXPECT_LT(picks[1].first, picks[2].first);
    EXPECT_NEAR(picks[2].second, start.wa, 0.00005);   // a level drag keeps W
    EXPECT_EQ(chart->viewState().mode, TChartViewState::Mode::Normal);
}

TEST_F(PsyChartTest, MovingTheStateKeepsTheLinesOfThePressure)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    const int computed = chart->model().lineComputations();
    show(stateOf(30.0, 0.4, TStateMode::DbRh), TStateMode::DbRh);
    EXPECT_EQ(chart->model().lineComputations(), computed);
    show(stateOf(30.0, 0.4, TStateMode::DbRh, 90.0), TStateMode::DbRh);
    EXPECT_EQ(chart->model().lineComputations(), computed + 1);
}

TEST_F(PsyChartTest, StateOutsideTheDefaultRangeGrowsTheAxes)
{
    const TMoistAirRecord states[] = {stateOf(-25.0, 0.5, TStateMode::DbRh), stateOf(70.0, 0.1, TStateMode::DbRh),
                                      stateOf(35.0, 0.9, TStateMode::DbRh)};
    for (const TMoistAirRecord& s : states) {
        show(s);
        ASSERT_TRUE(chart->model().marker());
        EXPECT_TRUE(chart->model().plotRect().contains(*chart->model().marker())) << s.db << " °C " << s.wa;
    }
}

TEST_F(PsyChartTest, InvalidStateIsDrawnHollowInTheErrorColour)
{
    TChartColors colors;
    colors.error = QColor(255, 0, 255);   // a colour nothing else on the chart has
    chart->setColors(colors);
    const TMoistAirRecord state = stateOf(25.0, 0.5, TStateMode::DbRh);
    show(state, std::nullopt, true);
    const QPoint m = chart->model().marker()->toPoint();
    EXPECT_EQ(chart->grab().toImage().pixelColor(m), colors.known);   // a valid state: filled
    show(state, std::nullopt, false);
    const QImage image = chart->grab().toImage();
    EXPECT_NE(image.pixelColor(m), colors.error);
    int ring = 0;
    for (int dx = -7; dx <= 7; ++dx)
        ring += image.pixelColor(m + QPoint(dx, 0)).red() > 200 && image.pixelColor(m + QPoint(dx, 0)).green() < 80;
    EXPECT_GT(ring, 0);
}

class ChartExportTest : public PsyChartTest {
protected:
    QTemporaryDir dir;
};

TEST_F(ChartExportTest, SvgHoldsTheSaturationPath)
{
    show(stateOf(45.0, 0.8, TStateMode::DbRh));
    const QString file = dir.filePath("chart.svg");
    const QSize size(900, 600);
    saveChart(file, chart->model(), {}, size);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    std::vector<QString> strokes{""};   // the stroke in force: set by the enclosing <g>
    std::vector<QPointF> saturation;
    const QString want = saturationColor().name();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"g")
            strokes.push_back(xml.attributes().value("stroke").toString());
        else if (xml.isEndElement() && xml.name() == u"g")
            strokes.pop_back();
        else if (xml.isStartElement() && xml.name() == u"path" && strokes.back() == want && saturation.empty()) {
            const QStringList numbers = xml.attributes().value("d").toString().split(QRegularExpression("[^-0-9.]+"), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
                saturation.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_GT(saturation.size(), 10u);
    TChartModel atSize = chart->model();
    atSize.setSize(size);
    for (double db : {20.0, 40.0}) {
        const QPointF p = atSize.toPixel(db, stateOf(db, 1.0, TStateMode::DbRh).wa);
        EXPECT_LE(distanceToPolyline(p, QPolygonF(QList<QPointF>(saturation.begin(), saturation.end()))), 1.0) << db;
    }
}

TEST_F(ChartExportTest, PngAndPdfAtTheAskedSize)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    const QString png = dir.filePath("chart.png");
    saveChart(png, chart->model(), {}, QSize(1500, 1000));
    EXPECT_EQ(QImage(png).size(), QSize(1500, 1000));
    const QString pdf = dir.filePath("chart.pdf");
    saveChart(pdf, chart->model(), {}, QSize(1500, 1000));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_THROW(saveChart(dir.filePath("chart.bmp"), chart->model(), {}, QSize(10, 10)), EChartExportError);
    EXPECT_THROW(saveChart(dir.filePath("missing/chart.png"), chart->model(), {}, QSize(10, 10)), EChartExportError);
}

// Each export replaces the previous file only when whole: killed at any moment, or stopped by a
// full disk (the file-size limit), the previous file is still there and nothing else is left.
TEST_F(ChartExportTest, AnExportIsReplacedOnlyWhenWhole)
{
    show(stateOf(25.0, 17.0, TStateMode::DbWb));
    struct Format {
        const char* name;
        std::function<bool(const QByteArray&)> whole;
    };
    const Format formats[] = {
        {"chart.png", [](const QByteArray& b) { return QImage::fromData(b, "PNG").size() == QSize(300, 200); }},
        {"chart.svg", [](const QByteArray& b) { return b.startsWith("<?xml") && b.trimmed().endsWith("</svg>"); }},
        {"chart.pdf", [](const QByteArray& b) { return b.startsWith("%PDF-") && b.trimmed().endsWith("%%EOF"); }},
    };
    for (const Format& format : formats) {
        const QString path = dir.filePath(format.name);
        const auto write = [&] { saveChart(path, chart->model(), {}, QSize(300, 200)); };
        const TKillResult killed = killWhileWriting(path, write, format.whole, 100);
        EXPECT_EQ(killed.bad, 0) << format.name;
        EXPECT_GT(killed.interrupted, 0) << format.name;

        const QByteArray before = fileBytes(path);
        EXPECT_THROW(withFileSizeLimit(static_cast<rlim_t>(before.size() / 2), write), EChartExportError) << format.name;
        EXPECT_TRUE(fileBytes(path) == before) << format.name;
        EXPECT_TRUE(leftoversOf(path).isEmpty()) << format.name;
    }
}

} // namespace
