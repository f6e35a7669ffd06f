#pragma once
// The project document (".vxp"): the points and processes of a TAirProject as JSON, with a format
// version, every number in the program's base units (kPa, °C, kJ/kg dry air, kg/kg dry air,
// fraction, kg/m³, m³/s or kg/s dry air) written so that it reads back bit for bit.
#include <string>

#include "core/airproject.h"
#include "platform/errors.h"

// A project file that cannot be read: damaged, not a project, or written by a newer program.
struct EProjectFileError : EError {
    using EError::EError;
};

constexpr int kProjectFormatVersion = 1;

// The project as the document's text.
std::string encodeProject(const TAirProject& project);
// The project in Text. Throws EProjectFileError "Error reading project <Path>: <why>" for text that
// is not a whole, sound project, and "The project <Path> was saved by a newer Vaporix (format N);
// this one reads format 1" for a newer format. The results are recomputed.
TAirProject decodeProject(const std::string& text, const std::string& path);

// Reads the project in Path; throws EProjectFileError as decodeProject, or for a file that cannot
// be read.
TAirProject readProjectFile(const std::string& path);
// Writes the project as Path's whole content; the old file is replaced only once the new one is
// complete on disk. Throws EError with the reason.
void writeProjectFile(const std::string& path, const TAirProject& project);
