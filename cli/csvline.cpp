#include "cli/csvline.h"

#include "cli/csvfield.h"

void TCsvLine::separate()
{
    if (!m_first)
        m_out.push_back(m_delimiter);
    m_first = false;
}

void TCsvLine::field(std::string_view text)
{
    separate();
    appendCsvField(m_out, text, m_delimiter);
}

void TCsvLine::empty()
{
    separate();
}

void TCsvLine::number(double x, char decimal, int decimals)
{
    separate();
    appendCsvNumber(m_out, x, decimal, m_delimiter, decimals);
}
