// The BELIX XML export of a substation project: the file's name by the export settings,
// the document (declaration, the descriptive comments, the root element and its
// sections in their fixed order) and the export run around it, which opens the
// catalogues, writes the document and puts the drawing's state back.
//
// The file is written beside its final name and renamed only when the whole document
// was written; a failed or stopped run leaves an earlier file as it was and no partial
// one. Texts from the project are written with the XML writer's escaping, so that the
// file stays well-formed whatever the designer typed.
#pragma once

#include <cstdint>
#include <string>

#include "base/belix_settings.h"
#include "win32.h"

constexpr char kBelixModuleVersion[] = "V10.1.200710";

// The full path of the export file; out holds at least 260 bytes.
void BelixXmlFileName(char* out);
// The time of the conversion comment: "2024.03.07.  9: 5: 3':45''".
std::string BelixConversionTime(const SYSTEMTIME& utc);

// The single-line symbol catalogue as unit 5 and the device catalogue as unit 2: 0 both
// open; 1 after message 2006 in the error list or 2001 in a box, none left open.
int BelixCataloguesOpen();

// Writes the whole document to `path` with the given conversion time. 0 written, 1 a
// write failed or the run was stopped (the keep-running word is then 0).
int WriteBelixXmlDocument(const char* path, const SYSTEMTIME& utc);

// The export step of the export job, on the worker thread; the drawing's lists are
// those its classification filled. 0 while the keep-running word is still set at the
// end (the document was written, or a catalogue was missing and no file was written),
// else 1.
int WriteBelixXmlExport();
