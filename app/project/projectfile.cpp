/*
 * Turns a TAirProject into indented JSON and back, and reads and writes it as a file.
 * encodeProject writes a root holding a format name, a version, the points (id, name and every
 * record field by name) and the processes (a kind by its text name, two values, two airflows and
 * the ids of their points). decodeProject checks the JSON, the format name and the version. It
 * then builds the project with helpers that throw TBadProject at the first fault, wraps that
 * reason with the path into an EProjectFileError, and recomputes. Every double goes through
 * numberValue and numberOf so that NaN, the infinities and -0 survive the trip.
 */
#include "app/project/projectfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/propertytable.h"
#include "platform/atomicfile.h"
#include "platform/fileio.h"

namespace {

// 64 MiB. readProjectFile asks for one byte more than this, so a file above the limit can be told
// apart from one exactly at it.
constexpr std::size_t kMaxProjectBytes = 64u << 20;   // far above any project a person builds
// The text must match exactly on reading, or decodeProject rejects the file as not a project.
const char* const kFormatName = "Vaporix project";

// The record's fields by name; the file names them so that it reads without the layout. Those the
// property table shows go by its codes (pa to cp, and v), the three further ones by their own.
using TRecordField = std::pair<const char*, double TMoistAirRecord::*>;
// The record's fields that have no property code, named here by their own names.
constexpr std::array<TRecordField, 3> kFurtherFields{{
    {"ws", &TMoistAirRecord::ws}, {"f", &TMoistAirRecord::f}, {"wick", &TMoistAirRecord::wick},
}};
// Built at compile time: the property table's code and field pairs first, then the further fields.
constexpr std::array<TRecordField, kProperties.size() + kFurtherFields.size()> kRecordFields = [] {
    std::array<TRecordField, kProperties.size() + kFurtherFields.size()> fields{};
    std::size_t i = 0;
    for (const TPropertyDef& p : kProperties)
        fields[i++] = {p.code, p.field};
    for (const TRecordField& f : kFurtherFields)
        fields[i++] = f;
    return fields;
}();
// The check holds only when the record is made of doubles alone and each one is named once here; a
// field added to the record without a name here breaks the build.
static_assert(kRecordFields.size() * sizeof(double) == sizeof(TMoistAirRecord), "every field of the record, once");

// The file's text for each kind; kindOf accepts only these texts, so a file whose kind has another
// text no longer reads.
constexpr std::array<std::pair<TProcessKind, const char*>, 7> kKindNames{{
    {TProcessKind::Sensible, "sensible"},
    {TProcessKind::CoilByApparatus, "coil-adp"},
    {TProcessKind::CoilByLeaving, "coil-leaving"},
    {TProcessKind::Mixing, "mixing"},
    {TProcessKind::EvaporativeToRh, "evaporative-rh"},
    {TProcessKind::EvaporativeByEffectiveness, "evaporative-effectiveness"},
    {TProcessKind::Steam, "steam"},
}};

// A reason a project is not sound; turned into the file's message by decodeProject.
struct TBadProject {
    // The reason only, without the path; decodeProject adds the path.
    QString why;
};

// JSON has no NaN or infinity; the record's ws is NaN above the boiling point, so those travel as
// text, and so does -0, which Qt's reader would take for the integer 0. Every other double is
// written in its shortest form that reads back to the same bits.
QJsonValue numberValue(double x)
{
    // -0 compares equal to 0.0, so only the sign bit tells it apart.
    if (x == 0.0 && std::signbit(x))
        return QStringLiteral("-0");
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return x;
}

double numberOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Real numbers are read as they are. Otherwise only the four texts are accepted; a missing key
    // or any other value throws.
    if (v.isDouble())
        return v.toDouble();
    const QString s = v.toString();
    if (s == QLatin1String("-0"))
        return -0.0;
    if (s == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    // One branch serves both infinities, taking the sign from the first character.
    if (s == QLatin1String("Infinity") || s == QLatin1String("-Infinity"))
        return s.startsWith('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    throw TBadProject{QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key))};
}

int idOf(const QJsonObject& o, const char* key)
{
    const double x = numberOf(o, key);
    // The negated test also rejects NaN, since every comparison with NaN is false, and the upper
    // bound keeps the value within int. Example: 3.0 gives 3, while 2.5, -1 and "NaN" throw.
    if (!(x >= 0 && x <= 1e9) || x != std::floor(x))
        throw TBadProject{QStringLiteral("\"%1\" is not a point number").arg(QLatin1String(key))};
    return static_cast<int>(x);
}

QJsonObject objectOf(const QJsonValue& v, const char* what)
{
    if (!v.isObject())
        throw TBadProject{QStringLiteral("%1 is not an object").arg(QLatin1String(what))};
    return v.toObject();
}

QJsonArray arrayOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isArray())
        throw TBadProject{QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key))};
    return v.toArray();
}

QJsonObject recordObject(const TMoistAirRecord& r)
{
    QJsonObject o;
    // Every field is written; QJsonObject keeps its keys sorted, so the file's order is by name,
    // not by this table.
    for (const auto& [name, field] : kRecordFields)
        o.insert(QLatin1String(name), numberValue(r.*field));
    return o;
}

TMoistAirRecord recordOf(const QJsonObject& o)
{
    TMoistAirRecord r{};
    // Every field must be present: a missing one throws through numberOf, so a partial state is
    // rejected.
    for (const auto& [name, field] : kRecordFields)
        r.*field = numberOf(o, name);
    return r;
}

QJsonObject flowObject(const TAirflow& f)
{
    // These two texts are the only ones that flowOf accepts.
    return {{"basis", f.basis == TAirflow::Basis::VolumeM3s ? "volume m3/s" : "dry air kg/s"}, {"value", numberValue(f.value)}};
}

TAirflow flowOf(const QJsonObject& o)
{
    const QString basis = o.value(QLatin1String("basis")).toString();
    if (basis != QLatin1String("volume m3/s") && basis != QLatin1String("dry air kg/s"))
        throw TBadProject{QStringLiteral("an airflow has no known basis")};
    // The two accepted texts differ in their first letter, so 'v' alone picks the basis.
    return {basis.startsWith('v') ? TAirflow::Basis::VolumeM3s : TAirflow::Basis::DryAirKgs, numberOf(o, "value")};
}

const char* kindName(TProcessKind kind)
{
    for (const auto& [k, name] : kKindNames)
        if (k == kind)
            return name;
    // An empty name for a kind outside the table; kindOf rejects it on reading.
    return "";
}

TProcessKind kindOf(const QJsonObject& o)
{
    const QString text = o.value(QLatin1String("kind")).toString();
    for (const auto& [k, name] : kKindNames)
        if (text == QLatin1String(name))
            return k;
    throw TBadProject{QStringLiteral("a process is of no known kind")};
}

TProjectPoint pointOf(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "a point");
    // The name must be a string; an empty one is accepted.
    if (!o.value(QLatin1String("name")).isString())
        throw TBadProject{QStringLiteral("a point has no name")};
    return {idOf(o, "id"), o.value(QLatin1String("name")).toString().toStdString(), recordOf(objectOf(o.value(QLatin1String("state")), "a point's state"))};
}

TProjectProcess processOf(const QJsonValue& v, const TAirProject& project)
{
    const QJsonObject o = objectOf(v, "a process");
    TProjectProcess p;
    p.setup = {kindOf(o), numberOf(o, "value1"), numberOf(o, "value2"),
               flowOf(objectOf(o.value(QLatin1String("flowA")), "an airflow")),
               flowOf(objectOf(o.value(QLatin1String("flowB")), "an airflow"))};
    p.fromId = idOf(o, "from");
    p.withId = idOf(o, "with");
    p.resultId = idOf(o, "result");
    // withId 0 means no second point; any other id, like from and result, must name a point. All
    // points are read before any process, so the check sees them all.
    if (!project.point(p.fromId) || !project.point(p.resultId) || (p.withId && !project.point(p.withId)))
        throw TBadProject{QStringLiteral("a process names a point the project does not hold")};
    return p;
}

TAirProject projectOf(const QJsonObject& root)
{
    TAirProject project;
    for (const QJsonValue& v : arrayOf(root, "points")) {
        project.points.push_back(pointOf(v));
        // If the point just pushed is not found at the last index, an earlier point had the same
        // id.
        if (project.indexOf(project.points.back().id) != static_cast<int>(project.points.size()) - 1)
            throw TBadProject{QStringLiteral("two points have the same number")};
    }
    for (const QJsonValue& v : arrayOf(root, "processes"))
        project.processes.push_back(processOf(v, project));
    return project;
}

}  // namespace

std::string encodeProject(const TAirProject& project)
{
    QJsonArray points, processes;
    for (const TProjectPoint& p : project.points)
        points.append(QJsonObject{{"id", p.id}, {"name", QString::fromStdString(p.name)}, {"state", recordObject(p.state)}});
    for (const TProjectProcess& p : project.processes)
        processes.append(QJsonObject{{"kind", kindName(p.setup.kind)},
                                     {"value1", numberValue(p.setup.value1)},
                                     {"value2", numberValue(p.setup.value2)},
                                     {"flowA", flowObject(p.setup.flowA)},
                                     {"flowB", flowObject(p.setup.flowB)},
                                     {"from", p.fromId},
                                     {"with", p.withId},
                                     {"result", p.resultId}});
    // The root carries the format name and version that decodeProject checks first.
    const QJsonObject root{{"format", kFormatName}, {"version", kProjectFormatVersion}, {"points", points}, {"processes", processes}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

TAirProject decodeProject(const std::string& text, const std::string& path)
{
    // The prefix of every message about damaged text.
    const std::string damaged = "Error reading project " + path + ": ";
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &parseError);
    // Example: text cut off after 120 characters gives Qt's parse message followed by "at
    // character" and that offset.
    if (parseError.error != QJsonParseError::NoError)
        throw EProjectFileError(damaged + parseError.errorString().toStdString() + " at character " + std::to_string(parseError.offset));
    // doc.object() on a document that is not an object gives an empty object, and isObject rejects
    // that case first.
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName))
        throw EProjectFileError(damaged + "it is not a Vaporix project");
    const QJsonValue version = root.value(QLatin1String("version"));
    // The version must be a whole number of at least 1; 1.5, 0 or a string are all rejected.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        throw EProjectFileError(damaged + "it has no format version");
    // Example: a file with version 2 read where kProjectFormatVersion is 1 gives the newer-format
    // message, not the damaged one.
    if (version.toDouble() > kProjectFormatVersion)
        throw EProjectFileError("The project " + path + " was saved by a newer Vaporix (format " +
                                QString::number(version.toDouble()).toStdString() + "); this one reads format " +
                                std::to_string(kProjectFormatVersion));
    try {
        TAirProject project = projectOf(root);
        // Results are recomputed only after every point and process has been read and checked.
        project.recompute();
        return project;
    } catch (const TBadProject& bad) {
        // The TBadProject reason gets the same "Error reading project" prefix as parse errors.
        throw EProjectFileError(damaged + bad.why.toStdString());
    }
}

TAirProject readProjectFile(const std::string& path)
{
    // One byte above the limit is asked for, so an oversize file shows a size above
    // kMaxProjectBytes.
    const TFileRead file = readRegularFile(path, kMaxProjectBytes + 1);
    if (file.outcome == TReadOutcome::Missing)
        throw EProjectFileError("Error reading project " + path + ": the file does not exist");
    // Failures other than a missing file carry their own message from the read.
    if (file.outcome != TReadOutcome::Read)
        throw EProjectFileError(file.why);
    if (file.bytes.size() > kMaxProjectBytes)
        throw EProjectFileError("Error reading project " + path + ": the file is too large to be a project");
    return decodeProject(file.bytes, path);
}

void writeProjectFile(const std::string& path, const TAirProject& project)
{
    std::string why;
    // On failure, why holds the reason, which becomes the EError.
    if (!replaceFileAtomically(path, encodeProject(project), why))
        throw EError(why);
}
