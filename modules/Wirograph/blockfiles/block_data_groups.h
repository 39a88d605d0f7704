// The XML groups of a logical block file that carry the field records its cells refer
// to: mounting places, bus-wire groups and bus wires, terminal types and wire types.
// The writers take them from the open field; the readers rebuild them as the block's
// own records, with the field entry of the same name as each one's automatic target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "blockfiles/block_redirect.h"
#include "blocks/block_work.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"

namespace circuit {

constexpr char kUnnamedPlace[] = "Nincs elnevezve...";

// Writers of the open field's records that the block rectangle (columns 0..w, rows
// 0..h of `planes`) uses; 0 when done, 1 after the XML writer reported an error.
// `wireTypeUsed` marks (by wire type index) the types the block's drawn wires have.
int32_t WriteBlockPlaces(const BlockPlanes& planes, int32_t w, int32_t h);
int32_t WriteBlockBusWires(const BlockPlanes& planes, int32_t w, int32_t h);
int32_t WriteBlockTerminals(const BlockPlanes& planes, int32_t w, int32_t h);
int32_t WriteBlockWires(const uint8_t* wireTypeUsed);
int32_t WriteStyleRecord(const char* name, const modulekit::StyleRecord& style);
int32_t WriteTextStyle(const char* name, const TextAttrib& text);

// Readers, called by the group dispatcher at their group's start tag; 0, or 1 when a
// record buffer cannot be taken. A group the file ends in stops there, read so far.
int32_t ReadBlockPlaces();
int32_t ReadBlockBusGroups();
int32_t ReadBlockBusWires();
int32_t ReadBlockTerminals();
int32_t ReadBlockWires();
void ReadLineStyle(const char* attributes, LineAttrib& line);
void ReadStyleRecord(const char* attributes, modulekit::StyleRecord& style);
void ReadTextStyle(const char* attributes, TextAttrib& text);

// The XML part of a block file: the device groups, then the field record groups; 0, or
// 1 when the XML writer reported an error.
int32_t WriteBlockXmlData(const char* name, const BlockPlanes& planes, int32_t w, int32_t h,
                          const uint8_t* wireTypeUsed, std::string& out);

// The group dispatcher over the XML part of a block file (bytes in memory, `name` for
// the error texts); 0, or 1 when a group reader failed or the XML part ends inside a
// group. The extent is the block's being read, which bounds its raster points and boxes.
int32_t ReadBlockXmlData(const char* name, const uint8_t* bytes, size_t size, int32_t lastColumn = logical::kLogicalColumns - 1,
                         int32_t lastRow = logical::kLogicalRows - 1);

}  // namespace circuit
