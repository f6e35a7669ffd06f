#pragma once
// The formatted numeric edit: a one-line edit that takes only the characters its format allows,
// checks the number against a range on Enter or when the focus leaves, and rewrites it in the
// format. The grid's in-place editor is built on it.
#include <QCursor>
#include <QLineEdit>
#include <functional>

#include "grid/editstate.h"

class QClipboard;
class QMenu;

class TxCustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TxCustomEdit(QWidget* parent = nullptr);

    // Published for owners that show units next to a value; nothing in the program raises it.
    std::function<void()> onUnitsEdited;

    const QString& oldText() const { return m_state.oldText; }
    double minValue() const { return m_state.minValue; }
    void setMinValue(double value) { m_state.minValue = value; }
    double maxValue() const { return m_state.maxValue; }
    void setMaxValue(double value) { m_state.maxValue = value; }
    int decimals() const { return m_state.decimals; }
    void setDecimals(int value) { m_state.decimals = value; }
    TDisplayMode displayMode() const { return m_state.displayMode; }
    virtual void setDisplayMode(TDisplayMode mode);
    int sigDigits() const { return m_state.sigDigits; }
    void setSigDigits(int value) { m_state.sigDigits = value; }
    QString valueFormat() const { return QString::fromStdString(m_state.valueFormat); }
    // "%S" on the untouched numeric default "0.0" also empties the text: a text edit must not
    // start out showing a number.
    virtual void setFormat(const QString& format);

    // Characters the user may type or paste, 0 for no limit. Unlike QLineEdit's maximum length
    // it never cuts a text given by setText: a loaded value must not lose digits.
    int typingLimit() const { return m_typingLimit; }
    void setTypingLimit(int value) { m_typingLimit = value; }

    // Leaves the text (and with it the modified mark and undo history) alone when it is equal.
    virtual void setTextIfChanged(const QString& text);
    // Caret at Pos with nothing selected; Pos is kept inside the text and off the second half of
    // a surrogate pair. The overload for a mouse cursor shape keeps QWidget's meaning: without
    // it, setCursor(Qt::IBeamCursor) would silently pick the caret overload.
    virtual void setCursor(int pos);
    using QLineEdit::setCursor;
    void setCursor(Qt::CursorShape shape) { QLineEdit::setCursor(QCursor(shape)); }

    // The enter step: the grid calls it each time it loads the edit, and a real focus change
    // runs it too. Records the text for Esc and clears the modified mark.
    virtual void doEnter();

    // Overridable in this order; the in-place editor replaces editCanModify.
    virtual bool editCanModify() const;          // may the user change the text; true here
    virtual void resetText();                    // back to oldText when modified
    virtual bool validateText(const QString& text);   // rewrite in the format; false = corrected
    virtual void validateError();                // the default beep
    // Checks a modified text; on a correction keeps the focus here and beeps.
    virtual void validateEdit();

    // True when X may stay; else X is pulled to the bound it passed.
    bool checkRange(double& x) const { return m_state.checkRange(x); }

    // Inserts clipboard-like text as the user would paste it (control characters dropped, first
    // line only); refuses with a beep what would not leave a readable number in a numeric edit.
    void pasteText(const QString& text);

protected:
    // The key path: keyDown, then for a key that types a character keyPress, then (for a key
    // neither consumed) QLineEdit's own handling of navigation and shortcuts.
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;                       // claims Esc while modified
    void inputMethodEvent(QInputMethodEvent* e) override; // composed text is typed text too
    void contextMenuEvent(QContextMenuEvent* e) override; // its Paste goes through pasteText
    void mouseReleaseEvent(QMouseEvent* e) override;      // so does the X11 middle-button paste

    // Key-down step, before any character: the Backspace rule. True = the key is consumed and
    // QLineEdit does not see it (a character it types still reaches keyPress).
    virtual bool keyDown(QKeyEvent* e);
    // Character step with one whole character (Backspace '\b', Enter '\r', Esc 0x1B included):
    // hands it to handleChar. True = consumed; false lets the key go on to the parent, as an Esc
    // that changes nothing must still reach a dialog.
    virtual bool keyPress(char32_t ch);
    virtual void handleChar(char32_t ch);
    // Marks the text modified, also for a refused character, then tests it against the format.
    bool isValidChar(char32_t ch);
    // Every refusal and correction beeps through here, so a test can count them.
    virtual void beep();

    // The edit menu (undo to select all) with its Paste through pasteText and the entries that
    // change the text disabled while editCanModify is false. A child of the edit; the caller
    // may delete it.
    QMenu* createContextMenu();

    TxEditState& state() { return m_state; }
    const TxEditState& state() const { return m_state; }

private:
    void pasteFrom(const QClipboard* clipboard, bool selection);
    void insertChar(char32_t ch);
    int roomFor(int replaced) const;   // characters typing may still add

    TxEditState m_state;
    int m_typingLimit = 0;
    bool m_showsDefault = true;   // the text is still the "0.0" the edit was built with
};
