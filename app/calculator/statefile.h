#pragma once
// The air state document (".psx"): exactly one 120-byte state record, fifteen little-endian IEEE
// doubles in the record's field order, with nothing before or after it.
#include <string>
#include <string_view>

#include "engine/zervo43.h"

constexpr std::size_t kStateFileSize = sizeof(TMoistAirRecord);

// The record in the first 120 bytes of Path (a longer file is read from its start). Throws EError
// "Error reading file " + the full path when the file cannot be opened or read, is not a regular
// file (a FIFO would block the window for ever), is shorter than a record, or holds a record whose
// eleven named fields are not all finite numbers: no state this program writes looks like that,
// and showing it would put NaN in every row.
TMoistAirRecord readStateFile(const std::string& path);

// The record at the start of Bytes, as readStateFile takes it from a file; false, Record
// untouched, for bytes that hold none.
bool stateRecordFrom(std::string_view bytes, TMoistAirRecord& record);

// Writes Record as Path's whole content. The old document is replaced only once the new one is
// complete on disk, so a failed save never loses it. Throws EError with the reason.
void writeStateFile(const std::string& path, const TMoistAirRecord& record);

// The record's bytes as the document holds them, and back.
std::string encodeStateRecord(const TMoistAirRecord& record);
TMoistAirRecord decodeStateRecord(const char* bytes);
