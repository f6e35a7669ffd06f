/*
 * Converts the state record to and from its fixed little-endian byte form and reads or writes it
 * as a whole file. Encoding views the record as an array of doubles and writes each one as 8
 * little-endian bytes; decoding reverses this. stateRecordFrom also requires the named fields to
 * be finite. readStateFile and writeStateFile add file access and report failures as EError.
 */
#include "app/calculator/statefile.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/atomicfile.h"
#include "platform/byteorder.h"
#include "platform/errors.h"
#include "platform/fileio.h"

namespace {

// The record is handled purely as consecutive doubles, so a 120-byte record gives 15 fields.
constexpr std::size_t kFieldCount = kStateFileSize / sizeof(double);
constexpr std::size_t kNamedFieldCount = 11;   // pa to cp; the engine's four further fields follow

std::array<double, kFieldCount> fieldsOf(const TMoistAirRecord& record)
{
    std::array<double, kFieldCount> fields{};
    // This view holds only while the record consists of nothing but doubles.
    std::memcpy(fields.data(), &record, sizeof record);
    return fields;
}

std::string fullName(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // When the path cannot be made absolute, the message shows it as given.
    return ec ? path : full.string();
}

} // namespace

std::string encodeStateRecord(const TMoistAirRecord& record)
{
    std::string bytes;
    bytes.reserve(kStateFileSize);
    for (double field : fieldsOf(record))
        putLe(bytes, std::bit_cast<std::uint64_t>(field), 8);
    return bytes;
}

TMoistAirRecord decodeStateRecord(const char* bytes)
{
    const std::string_view all(bytes, kStateFileSize);
    std::array<double, kFieldCount> fields{};
    for (std::size_t i = 0; i < kFieldCount; ++i)
        fields[i] = std::bit_cast<double>(getLe(all, 8 * i, 8));
    TMoistAirRecord record{};
    std::memcpy(&record, fields.data(), sizeof record);
    return record;
}

bool stateRecordFrom(std::string_view bytes, TMoistAirRecord& record)
{
    if (bytes.size() < kStateFileSize)
        return false;
    const TMoistAirRecord read = decodeStateRecord(bytes.data());
    const auto fields = fieldsOf(read);
    // Only the first eleven fields must be finite; the engine's trailing fields are not checked.
    for (std::size_t i = 0; i < kNamedFieldCount; ++i)
        if (!std::isfinite(fields[i]))
            return false;
    record = read;
    return true;
}

TMoistAirRecord readStateFile(const std::string& path)
{
    const TFileRead file = readRegularFile(path, kStateFileSize);
    TMoistAirRecord record{};
    if (file.outcome != TReadOutcome::Read || !stateRecordFrom(file.bytes, record))
        throw EError("Error reading file " + fullName(path));
    return record;
}

void writeStateFile(const std::string& path, const TMoistAirRecord& record)
{
    std::string why;
    if (!replaceFileAtomically(path, encodeStateRecord(record), why))
        throw EError(why);
}
