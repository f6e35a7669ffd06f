#pragma once
// TEntryEdit: the entry grid's in-place editor. It keeps the number as the user typed it before
// the check rewrote it in the row's display format, so that the grid can take every digit typed
// while the cell shows the rounded text, and it knows when the check pulled the number to a bound.
#include <QString>
#include <optional>

#include "grid/inplaceedit.h"

class TEntryEdit : public TxInplaceEdit {
    Q_OBJECT

public:
    using TxInplaceEdit::TxInplaceEdit;

    // The text as typed, absent until a check ran on a text typed since the editor was loaded.
    const std::optional<QString>& typedText() const { return m_typed; }
    // The text the check wrote for it; the typed text stands behind a cell only while the cell
    // shows exactly this.
    const QString& checkedText() const { return m_checked; }
    // The typed number lay beyond the row's bounds and the check put the bound in its place.
    bool limited() const { return m_limited; }

    void updateContents() override;
    bool validateText(const QString& text) override;

private:
    std::optional<QString> m_typed;
    QString m_checked;
    bool m_limited = false;
};
