// The cables whose cores leave their field through a page connection: found in the
// loaded PageWire tables of a multi-field run, their data read from the cable files, and
// for every field they reach the field connect cables file ("Kabelok.000" in its folder,
// layout in stores/field_connect_record.h) written, which the circuit diagram module
// lists the cables coming in from other fields from.
#pragma once

#include <cstdint>

// Detection, collection, files and release, at the end of the multi-field connections.
void AnalyzeFieldConnections();
// 0 stored, 1 a key out of range or no memory for it.
int32_t AddFieldConnectionCore(int32_t receivingField, int32_t fieldA, int32_t cableField, int32_t cable,
                               int32_t core, int32_t page, int32_t column, int32_t row);
void CollectFieldConnectionCables();
void CollectFieldPairCables(int32_t receivingField, int32_t fieldA, int32_t cableField);
void FillFieldConnectCableEntry(int32_t receivingField, int32_t fieldA, int32_t cableField, int32_t cable);
void WriteFieldConnectCablesFile();
void FreeFieldConnectionTree();
// The number of cables held for receiving field `x` (0-254), for the run's log.
int32_t FieldConnectionCableCount(int32_t x);
