#pragma once
// A named item of air-conditioning data owned by a Qt parent: its object name is a prefix and a
// number, and it carries a caption for display.
#include <QObject>
#include <cstdint>
#include <string>

#include "platform/errors.h"

// A component name that is not a valid identifier.
struct EComponentError : EError {
    using EError::EError;
};

class TAirconItem : public QObject {
    Q_OBJECT
public:
    // Object name := NamePrefix followed by Number in decimal; Caption, or that name when Caption is
    // empty. A name that is not an identifier (a letter or "_", then letters, digits and "_")
    // throws EComponentError before anything is created under Owner. Owner frees the item.
    TAirconItem(QObject* owner, const std::string& caption, std::int32_t number, const std::string& namePrefix);

    const std::string& caption() const { return m_caption; }
    void setCaption(const std::string& value) { m_caption = value; }
    std::int32_t number() const { return m_number; }

    static bool isValidIdent(const std::string& name);

private:
    std::string m_caption;
    std::int32_t m_number;
};
