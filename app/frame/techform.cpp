#include "app/frame/techform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/frame/guarded.h"
#include "entry/entrygrid.h"
#include "entry/unitsform.h"
#include "platform/messagebox.h"

namespace {

struct TActionDef {
    const char* name;
    const char* caption;
    const char* hint;
    int image;
    QList<QKeySequence> shortcuts;   // the first is the one menus would show
};

// Indexed by TTechForm::TTool. Open, Save and Help also have the keys every desktop program
// gives them; Save keeps its Alt+S.
const TActionDef kActions[TTechForm::kToolCount] = {
    {"Open", "&Open", "Open", 0, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    {"Save", "&Save", "Save", 1, {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_S)}},
    {"Copy", "&Copy", "Copy", 2, {}},
    {"Paste", "&Paste", "Paste", 3, {}},
    {"Solve", "S&olve", "Solve", 4, {QKeySequence(Qt::Key_F9)}},
    {"View", "&View", "View", 5, {}},
    {"Print", "&Print", "Print", 6, {}},
    {"Align", "&Align", "Align", 7, {}},
    {"Reset", "&Reset", "Reset", 9, {}},
    {"About", "&About", "About", 8, {}},
    {"Help", "&Help", "Help", 10, {QKeySequence(Qt::Key_F1)}},
    {"Accept", "&Accept", "Accept", 11, {}},
    {"Cancel", "&Cancel", "Cancel", 12, {}},
};

// The two rows of the toolbar; the first wraps after Print.
const TTechForm::TTool kFirstRow[] = {TTechForm::Open, TTechForm::Save, TTechForm::Copy,
                                      TTechForm::Paste, TTechForm::Solve, TTechForm::View,
                                      TTechForm::Print};
const TTechForm::TTool kSecondRow[] = {TTechForm::Align, TTechForm::Reset, TTechForm::About,
                                       TTechForm::Help, TTechForm::Cancel, TTechForm::Accept};

// The glyphs' pixels, kGlyphPixels, as app/icons/make_icons.py writes them.
#include "app/icons/glyphs.inc"

constexpr int kButtonWidth = 24;
constexpr int kStatusBarHeight = 19;

// "Description|*.a;*.b|..." as Qt's filters: a description that names its patterns already is
// kept, else the patterns are added in brackets.
QStringList qtFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters;
}

// A button's tooltip: the action's hint, then its keys, as "Save air state (Ctrl+S, Alt+S)".
QString hintWithKeys(const QAction& action)
{
    QStringList keys;
    for (const QKeySequence& key : action.shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return keys.isEmpty() ? action.toolTip() : action.toolTip() + " (" + keys.join(", ") + ")";
}

} // namespace

TTechForm::TTechForm(QWidget* parent) : TRootForm(parent)
{
    setWindowTitle("TechForm");
    setMinimumSize(120, 120);
    createActions();
    createToolBar();
    createGrid();

    m_statusText = new QLabel(this);
    m_statusText->setObjectName("StatusBar1");
    // A long message (a weak pair's note) goes on over more lines instead of being cut at the
    // narrow window's edge; fitStatusBar() gives it the height.
    m_statusText->setWordWrap(true);
    m_statusText->installEventFilter(this);
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->setFixedHeight(kStatusBarHeight);
    statusBar()->setSizeGripEnabled(false);

    m_tfPopupMenu = new QMenu(this);
    m_tfPopupMenu->setObjectName("tfPopupMenu");
    QAction* copyToXml = m_tfPopupMenu->addAction("Copy to XML");
    copyToXml->setObjectName("CopytoXML1");
    connect(copyToXml, &QAction::triggered, this, [this] { runGuarded([this] { copytoXML1Click(); }); });

    resize(210, 218);
}

void TTechForm::createActions()
{
    const std::function<void()> handlers[kToolCount] = {
        [this] { openActionExecute(); },   [this] { saveActionExecute(); },
        [this] { copyActionExecute(); },   [this] { pasteActionExecute(); },
        [this] { solveActionExecute(); },  [this] { viewActionExecute(); },
        [this] { printActionExecute(); },  [this] { alignActionExecute(); },
        [this] { resetActionExecute(); },  [this] { aboutActionExecute(); },
        [this] { helpActionExecute(); },   [this] { acceptActionExecute(); },
        [this] { cancelActionExecute(); },
    };
    for (int t = 0; t < kToolCount; ++t) {
        const TActionDef& def = kActions[t];
        auto* a = new QAction(imageList1(def.image), def.caption, this);
        a->setObjectName(QString(def.name) + "Action");
        a->setToolTip(def.hint);
        a->setShortcuts(def.shortcuts);
        // Shortcuts work also while a button is hidden: the window owns the actions.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        const std::function<void()> handler = handlers[t];
        connect(a, &QAction::triggered, this, [handler] { runGuarded(handler); });
        m_actions[static_cast<std::size_t>(t)] = a;
    }
}

void TTechForm::createToolBar()
{
    m_toolBar1 = new QWidget(this);
    m_toolBar1->setObjectName("ToolBar1");
    auto* rows = new QVBoxLayout(m_toolBar1);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto addRow = [&](std::initializer_list<TTool> tools) {
        auto* bar = new QToolBar(m_toolBar1);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (TTool t : tools) {
            QToolButton* b = addToolButton(bar, m_actions[t], QString("Button") + kActions[t].name);
            m_buttons[t] = b;
            m_buttonSlots[t] = bar->actions().constLast();
        }
        // The bar's own extension button, too: nothing in the toolbar takes the focus.
        for (QToolButton* own : bar->findChildren<QToolButton*>())
            own->setFocusPolicy(Qt::NoFocus);
        rows->addWidget(bar);
    };
    addRow({kFirstRow[0], kFirstRow[1], kFirstRow[2], kFirstRow[3], kFirstRow[4], kFirstRow[5], kFirstRow[6]});
    addRow({kSecondRow[0], kSecondRow[1], kSecondRow[2], kSecondRow[3], kSecondRow[4], kSecondRow[5]});
    setMenuWidget(m_toolBar1);
    setButtonVisible(Reset, false);
    setButtonVisible(About, false);
}

void TTechForm::createGrid()
{
    m_grid = new TEntryGrid(this);
    m_grid->setObjectName("Grid");
    m_grid->setBorderStyle(bsNone);
    m_grid->setColor(palette().color(QPalette::Button));
    m_grid->setColCount(3);
    m_grid->setDefaultColWidth(60);
    m_grid->setDefaultColFormatStr(String12("%S"));
    m_grid->setDefaultRowHeight(16);
    m_grid->setFixedCols(0);
    m_grid->setRowCount(2);
    m_grid->setOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoRangeSelect,
                        xgoColSizing, xgoEditing});
    m_grid->setScrollBars(ssVertical);   // rows that do not fit scroll instead of disappearing
    m_grid->setAlwaysShowCell(false);
    m_grid->setDelim(';');
    m_grid->setColorEditCol(palette().color(QPalette::Base));
    m_grid->setColorEditMode(palette().color(QPalette::Base));
    m_grid->setColorEditModeText(palette().color(QPalette::Text));
    const int widths[] = {90, 60, 50};
    for (int c = 0; c < 3; ++c)
        m_grid->setColWidths(c, widths[c]);
    m_grid->setFillCol(TEntryGrid::kValueCol);   // a wider window widens the values
    setCentralWidget(m_grid);
    m_grid->createAccessories();
    openUnitsPickerByKeys(*m_grid);
    m_grid->setFocus();   // the window's first focus, given when it is first activated

    // The viewport's context-menu events reach the grid with the viewport's coordinates.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (contextMenuAt(pos))
            m_tfPopupMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
}

bool TTechForm::event(QEvent* e)
{
    const bool result = TRootForm::event(e);
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        focusGrid();
    if (e->type() == QEvent::Show)
        fitStatusBar();   // a text given while hidden
    return result;
}

bool TTechForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_statusText && e->type() == QEvent::Resize)
        fitStatusBar();   // a new width wraps the text anew
    if (e->type() == QEvent::ToolTip)
        if (auto* b = qobject_cast<QToolButton*>(watched); b != nullptr && b->defaultAction() != nullptr) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), hintWithKeys(*b->defaultAction()), b);
            return true;
        }
    return TRootForm::eventFilter(watched, e);
}

void TTechForm::focusGrid()
{
    // The grid's in-place editor is part of the grid: a value being typed keeps its focus.
    const QWidget* focus = focusWidget();
    if (focus != m_grid && !m_grid->isAncestorOf(focus))
        m_grid->setFocus(Qt::ActiveWindowFocusReason);
}

bool TTechForm::contextMenuAt(const QPoint& pos) const
{
    int col = -1;
    int row = -1;
    m_grid->mouseToCell(pos.x(), pos.y(), col, row);
    return !(col == m_grid->unitsColumn() && row > 0);
}

QIcon TTechForm::imageList1(int index)
{
    if (index < 0 || index >= kGlyphCount)
        return {};
    // Straight from the pixels: no image reader, whose plugins a first read looks up at start.
    const QImage image(kGlyphPixels[index], 16, 16, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

QToolButton* TTechForm::addToolButton(QToolBar* bar, QAction* action, const QString& name)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setFixedWidth(kButtonWidth);
    b->setFocusPolicy(Qt::NoFocus);   // a click leaves the keyboard with the grid
    b->installEventFilter(this);       // its tooltip names the keys
    bar->addWidget(b);
    return b;
}

QToolButton* TTechForm::addToolButton(QAction* action, const QString& name)
{
    auto* bar = m_toolBar1->findChild<QToolBar*>();
    return bar != nullptr ? addToolButton(bar, action, name) : nullptr;
}

bool TTechForm::buttonVisible(TTool tool) const
{
    return m_buttonSlots[tool]->isVisible();
}

void TTechForm::setButtonVisible(TTool tool, bool visible)
{
    m_buttonSlots[tool]->setVisible(visible);
}

std::string TTechForm::statusText() const
{
    return m_statusText->text().toStdString();
}

void TTechForm::setStatusText(const std::string& text)
{
    m_statusText->setText(QString::fromStdString(text));
    fitStatusBar();
    emit statusTextChanged();
}

int TTechForm::statusGrowth() const
{
    return statusBar()->minimumHeight() - kStatusBarHeight;
}

void TTechForm::fitStatusBar()
{
    // Before the window is laid out the label's width means nothing: the window's showing fits it.
    if (!isVisible())
        return;
    const int oneLine = m_statusText->heightForWidth(QWIDGETSIZE_MAX);
    const int lines = m_statusText->heightForWidth(std::max(1, m_statusText->width()));
    const int height = kStatusBarHeight + std::max(0, lines - oneLine);
    // The height last given, whether or not the layout has applied it yet.
    const int delta = height - statusBar()->minimumHeight();
    if (delta == 0)
        return;
    statusBar()->setFixedHeight(height);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(width(), this->height() + delta);
}

void TTechForm::setRowDefinitions(const std::vector<std::string>& definitions)
{
    m_grid->setLines(definitions);
    m_lineCount = static_cast<int>(definitions.size()) - 1;
}

void TTechForm::setRowValues(const std::vector<QVariant>& values)
{
    if (static_cast<int>(values.size()) != m_lineCount)
        showMessage("DataCount<>LineCount");
    const int count = std::min(static_cast<int>(values.size()), m_lineCount);
    for (int i = 1; i <= count; ++i)
        m_grid->setValue(TEntryGrid::kValueCol, i, values[static_cast<std::size_t>(i - 1)]);
}

QVariant TTechForm::getRowValue(int aRow) const
{
    return m_grid->getValue(TEntryGrid::kValueCol, aRow);
}

bool TTechForm::getRowEnabled(int aRow) const
{
    return m_grid->getRowEnabled(aRow);
}

void TTechForm::setRowEnabled(int aRow, bool enabled)
{
    m_grid->setRowEnabled(aRow, enabled);
}

QFileDialog* TTechForm::makeDialog(bool save)
{
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName(save ? "SaveDialog1" : "OpenDialog1");
    // Our own dialog, the same everywhere; it asks before a document is replaced, and an opened
    // name need not exist (reading it then reports the failure).
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save)
        dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(m_dialogFilters);
    dialog->setDefaultSuffix(m_dialogSuffix);
    if (!m_dialogFolder.isEmpty())
        dialog->setDirectory(m_dialogFolder);
    // A name typed and Enter pressed while its completion list showed leaves the list open after
    // the dialog has gone, on screen and taking the next click: it goes with the dialog.
    connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>())
            if (QAbstractItemView* list = completer->popup(); list->isVisible())
                list->hide();
    });
    return dialog;
}

QFileDialog* TTechForm::openDialog1()
{
    if (m_openDialog1 == nullptr)
        m_openDialog1 = makeDialog(false);
    return m_openDialog1;
}

QFileDialog* TTechForm::saveDialog1()
{
    if (m_saveDialog1 == nullptr)
        m_saveDialog1 = makeDialog(true);
    return m_saveDialog1;
}

void TTechForm::setDialogFilter(const std::string& filter, const std::string& defaultExt)
{
    m_dialogFilters = qtFilters(filter);
    m_dialogSuffix = QString::fromStdString(defaultExt);
    for (QFileDialog* dialog : {m_openDialog1, m_saveDialog1})
        if (dialog != nullptr) {
            dialog->setNameFilters(m_dialogFilters);
            dialog->setDefaultSuffix(m_dialogSuffix);
        }
}

void TTechForm::setDialogFolder(const std::string& folder)
{
    m_dialogFolder = QString::fromStdString(folder);
    for (QFileDialog* dialog : {m_openDialog1, m_saveDialog1})
        if (dialog != nullptr)
            dialog->setDirectory(m_dialogFolder);
}

void TTechForm::runHook(const THook& hook, TTool tool)
{
    if (hook)
        hook(m_actions[tool]);
}

void TTechForm::openActionExecute() { runHook(onOpen, Open); }
void TTechForm::saveActionExecute() { runHook(onSave, Save); }
void TTechForm::copyActionExecute() { runHook(onCopy, Copy); }
void TTechForm::pasteActionExecute() { runHook(onPaste, Paste); }
void TTechForm::solveActionExecute() { runHook(onSolve, Solve); }
void TTechForm::viewActionExecute() { runHook(onView, View); }
void TTechForm::printActionExecute() { runHook(onPrint, Print); }
void TTechForm::resetActionExecute() { runHook(onReset, Reset); }
void TTechForm::aboutActionExecute() { runHook(onAbout, About); }
void TTechForm::helpActionExecute() { runHook(onHelp, Help); }
void TTechForm::acceptActionExecute() {}
void TTechForm::cancelActionExecute() {}

void TTechForm::alignActionExecute()
{
    int sum = 0;
    for (int c = 0; c < m_grid->colCount(); ++c) {
        const int width = alignedColWidth(c);
        m_grid->setColWidths(c, width);
        sum += width;
    }
    const int border = m_grid->borderStyle() == bsSingle ? 3 : -1;
    const int line = m_grid->gridLineWidth();
    // Qt sizes the client area: the frame's own extent needs no adding.
    int width = line * m_grid->colCount() + border + sum;
    int height = (m_grid->rowHeights(0) + line) * m_grid->rowCount() + border + 2
                 + m_toolBar1->sizeHint().height() + statusBar()->height();
    if (height > 400) {
        height = 400;
        width += 19;   // room for the vertical scroll bar
    }
    // Never larger than the screen's work area, frame included; the grid scrolls what is cut.
    const QRect work = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::min(width, work.width() - frame.width()), std::min(height, work.height() - frame.height()));
}

int TTechForm::alignedColWidth(int aCol) const
{
    const QFontMetrics metrics(m_grid->font());
    int w = 50;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(m_grid->cells(aCol, r))));
    return aCol == 0 ? std::max(w + 10, 90) : aCol == 1 ? std::max(w + 25, 60) : w + 15;
}

void TTechForm::fitColumnToTexts(int aCol)
{
    if (aCol < 0 || aCol >= m_grid->colCount())
        return;
    const int delta = alignedColWidth(aCol) - m_grid->colWidths(aCol);
    if (delta <= 0)
        return;
    m_grid->setColWidths(aCol, m_grid->colWidths(aCol) + delta);
    // The other columns keep their widths: the window takes the difference, within the work area.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect work = screen()->availableGeometry();
    const int frame = frameGeometry().width() - geometry().width();
    resize(std::min(width() + delta, std::max(width(), work.width() - frame)), height());
}
