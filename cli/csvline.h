#pragma once
// Writes one CSV line field by field, the delimiter between the fields.
#include <string>
#include <string_view>

class TCsvLine {
public:
    TCsvLine(std::string& out, char delimiter) : m_out(out), m_delimiter(delimiter) {}

    // The next field, quoted as it needs.
    void field(std::string_view text);
    // The next field, empty.
    void empty();
    // The next field, a number (see appendCsvNumber).
    void number(double x, char decimal, int decimals);
    // Ends the line.
    void end() { m_out.push_back('\n'); }

private:
    void separate();

    std::string& m_out;
    char m_delimiter;
    bool m_first = true;
};
