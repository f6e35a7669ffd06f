/*
 * Builds Qt items named by a prefix and a number: the constructor checks the composed name in the
 * base's initializer, before the QObject is parented, then sets the object name and a caption that
 * defaults to that name.
 */
#include "core/airconitem.h"

namespace {

bool isIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentChar(char c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

// The name, checked before the QObject is parented, so a refused item never appears among the
// owner's children.
QObject* checkedOwner(QObject* owner, const std::string& name)
{
    if (!TAirconItem::isValidIdent(name))
        throw EComponentError("Component name '" + name + "' is not a valid identifier");
    return owner;
}

}  // namespace

bool TAirconItem::isValidIdent(const std::string& name)
{
    if (name.empty() || !isIdentStart(name.front()))
        return false;
    for (const char c : name)
        if (!isIdentChar(c))
            return false;
    return true;
}

// For example, prefix "Coil" and number 3 give "Coil3", while number -1 gives "Coil-1", which is
// refused because '-' is not an identifier character.
TAirconItem::TAirconItem(QObject* owner, const std::string& caption, std::int32_t number,
                         const std::string& namePrefix)
    : QObject(checkedOwner(owner, namePrefix + std::to_string(number))), m_number(number)
{
    const std::string name = namePrefix + std::to_string(number);
    setObjectName(QString::fromStdString(name));
    m_caption = caption.empty() ? name : caption;
}
