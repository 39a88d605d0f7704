// The record API of Drawcore32: record buffers (drawing, paste and module page
// buffers, each with a spill file for its tail), buffer selection, clearing and
// compaction, and the cursor, walk, read, write and delete of element records.
// Every function works on the current buffer.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "record_buffer_layout.h"
#include "win32.h"

// Buffers and their selection.
TARVO_EXPORT RecordBufferDesc* DrawingDataAdress(int32_t which);
TARVO_EXPORT RecordBufferDesc* DrawingDataAdressExt(RecordBufferDesc* desc, int32_t asDrawing);
TARVO_EXPORT RecordBufferDesc* GetPasteDataAdress(void);
TARVO_EXPORT RecordBufferDesc* PasteDataAdressExt(RecordBufferDesc* desc, int32_t asPaste);
TARVO_EXPORT int32_t LockPageMemoryAll(RecordBufferDesc* desc, const char* prefix, int32_t number, int32_t bytes, int32_t withUndo);
TARVO_EXPORT void UnLockPageMemoryAll(RecordBufferDesc* desc);
TARVO_EXPORT int32_t LockDrawMemory(HGLOBAL* outHandle, void** outPointer);
TARVO_EXPORT void UnLockDrawMemory(HGLOBAL* inoutHandle, void** outPointer);
TARVO_EXPORT int32_t CreateTmpFile(void);
TARVO_EXPORT int32_t CloseTmpFile(void);
TARVO_EXPORT void grafik_layers_clear(void);
TARVO_EXPORT void all_grafik_layers_clear(void);
TARVO_EXPORT void grafik_data_order(void);
TARVO_EXPORT void OriginalDrawingData(void);

// Cursor and walk.
TARVO_EXPORT uint8_t* set_record_adress(int32_t address);
TARVO_EXPORT void rewind_record(void);
TARVO_EXPORT int32_t get_record_adress(int32_t which);
TARVO_EXPORT int32_t set_next_record(void);
TARVO_EXPORT int32_t set_back_record(void);
TARVO_EXPORT uint8_t next_record(int32_t filter, int32_t direction);

// Header access.
TARVO_EXPORT uint8_t get_record_type(int32_t address);
TARVO_EXPORT uint8_t get_record_sign(int32_t address);
TARVO_EXPORT uint8_t get_record_layer(void);
TARVO_EXPORT int32_t GetGrafikType(void);
TARVO_EXPORT void* set_record_sign(int32_t sign, int32_t address);
TARVO_EXPORT void SetRecordElemType(int32_t graphicType, int32_t address);
TARVO_EXPORT int32_t GetRecordOffset(int32_t type, uint8_t* out90);

// Record content.
TARVO_EXPORT int32_t get_record_bytes(int32_t type);
TARVO_EXPORT void record_data_read(int32_t type);
TARVO_EXPORT int32_t record_write(int32_t type);
TARVO_EXPORT int32_t PasteRecordAppend(int32_t type);

// Write context.
TARVO_EXPORT void SetWriteLayer(int32_t layer);
TARVO_EXPORT void SetWriteLayer_KeepGType(int32_t layer);
TARVO_EXPORT int32_t GetWriteLayer(void);
TARVO_EXPORT int32_t SetWriteGrafikType(int32_t graphicType);
TARVO_EXPORT void SetDbElemHosszEllFlag(int32_t flag);

// Layers.
TARVO_EXPORT void grafik_layer_clear(int32_t layer, int32_t show);
TARVO_EXPORT void grafik_layer_clear_completely(int32_t layer, int32_t show);
