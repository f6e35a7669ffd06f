#pragma once
// TTechForm: the frame of a calculation window: a two-row toolbar of standard actions, an entry
// grid filling the client area, a status bar with one text, a context menu and the file dialogs.
// A concrete window plugs in through the hooks OnOpen ... OnHelp and the virtual handlers.
#include <QVariant>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/rootform.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TEntryGrid;

class TTechForm : public TRootForm {
    Q_OBJECT

public:
    // The toolbar's tools: each an action and the button bound to it, in the actions' order.
    enum TTool { Open, Save, Copy, Paste, Solve, View, Print, Align, Reset, About, Help, Accept,
                 Cancel, kToolCount };
    // A hook: a notification bound to the concrete window, receiving the action as sender.
    using THook = std::function<void(QObject* sender)>;

    explicit TTechForm(QWidget* parent = nullptr);

    THook onOpen, onSave, onCopy, onPaste, onSolve, onView, onPrint, onReset, onAbout, onHelp;

    TEntryGrid* grid() const { return m_grid; }
    QAction* action(TTool tool) const { return m_actions[tool]; }
    QToolButton* button(TTool tool) const { return m_buttons[tool]; }
    bool buttonVisible(TTool tool) const;
    void setButtonVisible(TTool tool, bool visible);
    QWidget* toolBar1() const { return m_toolBar1; }   // both rows
    // A button for an action at the end of the toolbar's first row, made like the frame's own.
    QToolButton* addToolButton(QAction* action, const QString& name);
    QMenu* tfPopupMenu() const { return m_tfPopupMenu; }
    // The file dialogs, made when first asked for: a file dialog is costly to build and most runs
    // never open one.
    QFileDialog* openDialog1();
    QFileDialog* saveDialog1();
    // The toolbar glyphs, 16 x 16, by image index.
    static QIcon imageList1(int index);

    // The status bar's one text: "Ready..." while the shown state is valid.
    std::string statusText() const;
    void setStatusText(const std::string& text);
    // The height the window gained for a status text of more than one line (0 for one line).
    int statusGrowth() const;

    // Row helpers on the grid's value column. Definitions are row-definition strings, row 0 the
    // header; values are one per data row, numbers in the row's base unit.
    int lineCount() const { return m_lineCount; }
    void setRowDefinitions(const std::vector<std::string>& definitions);
    void setRowValues(const std::vector<QVariant>& values);
    QVariant getRowValue(int aRow) const;
    bool getRowEnabled(int aRow) const;
    void setRowEnabled(int aRow, bool enabled);

    // Both dialogs: a filter written "Description|*.ext|..." and the default extension, and the
    // folder they start in.
    void setDialogFilter(const std::string& filter, const std::string& defaultExt);
    void setDialogFolder(const std::string& folder);

    // The action handlers. Each of the first ten calls its hook when one is set.
    void openActionExecute();
    void saveActionExecute();
    void copyActionExecute();
    void pasteActionExecute();
    void solveActionExecute();
    void viewActionExecute();
    void printActionExecute();
    void resetActionExecute();
    void aboutActionExecute();
    // Fits the columns to their texts and the window to the grid.
    void alignActionExecute();
    // Widens column ACol, and the window with it, to the width Align would give it, when its texts
    // (a unit just picked) need more than it has; a wider column stays as the user made it.
    void fitColumnToTexts(int aCol);
    virtual void helpActionExecute();
    virtual void acceptActionExecute();
    virtual void cancelActionExecute();
    // The context menu's "Copy to XML"; the concrete window supplies it.
    virtual void copytoXML1Click() {}

signals:
    // Every setStatusText, so that views of the state learn whether it is valid.
    void statusTextChanged();

protected:
    // Shown or activated, the window gives the grid the keyboard: the user types into the table.
    bool event(QEvent* e) override;
    // A toolbar button's tooltip: the hint and the keys of its action.
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Whether a right click at this client point of the grid opens the context menu: not in the
    // units column of a data row, where the click opens the units picker instead.
    bool contextMenuAt(const QPoint& pos) const;

private:
    void createActions();
    void createToolBar();
    QToolButton* addToolButton(QToolBar* bar, QAction* action, const QString& name);
    void createGrid();
    void focusGrid();
    // The width Align gives column ACol for its texts now.
    int alignedColWidth(int aCol) const;
    // The status bar as tall as its text, wrapped at the window's width, needs; the window grows or
    // shrinks by as much, so that the grid keeps its rows.
    void fitStatusBar();
    void runHook(const THook& hook, TTool tool);
    QFileDialog* makeDialog(bool save);

    std::array<QAction*, kToolCount> m_actions{};
    std::array<QToolButton*, kToolCount> m_buttons{};
    std::array<QAction*, kToolCount> m_buttonSlots{};   // the toolbar's places of the buttons
    QWidget* m_toolBar1 = nullptr;
    TEntryGrid* m_grid = nullptr;
    QLabel* m_statusText = nullptr;
    QMenu* m_tfPopupMenu = nullptr;
    QFileDialog* m_openDialog1 = nullptr;
    QFileDialog* m_saveDialog1 = nullptr;
    QStringList m_dialogFilters;       // given before the dialogs exist
    QString m_dialogSuffix;
    QString m_dialogFolder;
    int m_lineCount = 0;
};
