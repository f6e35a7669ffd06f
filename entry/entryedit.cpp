#include "entry/entryedit.h"

#include <algorithm>

#include "units/displaymode.h"

namespace {

// The check reads an empty text, a lone "-" or "." as 0: a number nobody typed.
bool holdsNoNumber(const QString& text, const std::string& format)
{
    return !isTextFormat(format) && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void TEntryEdit::updateContents()
{
    m_typed.reset();
    m_checked.clear();
    m_limited = false;
    TxInplaceEdit::updateContents();
}

bool TEntryEdit::validateText(const QString& text)
{
    // The check runs again on the text it wrote itself (Enter, then the grid's commit): that is
    // no new typing, and the first text stays the one the user meant.
    if (m_typed && text == m_checked)
        return TxInplaceEdit::validateText(text);
    // Left as typed, so that the owner reading the cell refuses it instead of taking a 0.
    const bool ok = holdsNoNumber(text, valueFormat().toStdString()) || TxInplaceEdit::validateText(text);
    m_typed = text;
    m_checked = this->text();
    m_limited = !ok;
    return ok;
}
