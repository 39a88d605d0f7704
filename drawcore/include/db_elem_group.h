// Database element groups: the group header with its name, codes, frame and named
// characteristic items, characteristic records, and building, reading and finding
// groups in the record buffers (their placement into the drawing is db_elem.h's).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Item function results.
#define JELL_NOT_FOUND (-1)
#define JELL_BAD_INDEX (-2)
#define JELL_TOO_LONG (-10)
#define JELL_NO_ROOM (-11)

TARVO_EXPORT void DbElemHeaderReset(void);
TARVO_EXPORT void DbElemFrameSet(const double* frame4, const double* reference3);
TARVO_EXPORT void DbElemNamesSet(const char* name, const char* code1, const char* code2);
TARVO_EXPORT void DbElemFrameGet(double* outFrame4, double* outReference3);
TARVO_EXPORT void DbElemCornersGet(double* out8);
// The four corners in an element's own order (the frame set puts them in the base's).
TARVO_EXPORT void DbElemCornersSet(const double* corners8);
// The second code field as 9 raw bytes, for an element that keeps a binary number there
// (the names setter ends a code at its first zero byte).
TARVO_EXPORT void DbElemCodeBytesSet(const uint8_t* code2);
TARVO_EXPORT void DbElemNamesGet(char* outName50, char* outCode1, char* outCode2);
TARVO_EXPORT int32_t JellDataAppend(const char* name, const uint8_t* data, int32_t length);
TARVO_EXPORT int32_t JellFind(const char* name, uint8_t** outData);
TARVO_EXPORT int32_t JellFindByIndex(int32_t index, uint8_t** outData);
TARVO_EXPORT int32_t JellOlvAdat_Nev(const char* name, uint8_t* buffer, int32_t size);
TARVO_EXPORT int32_t JellOlvAdat_Index(int32_t index, uint8_t* buffer, int32_t size);
TARVO_EXPORT int32_t JellLength(const char* name);
TARVO_EXPORT int32_t JellLengthByIndex(int32_t index);
TARVO_EXPORT int32_t JellNameByIndex(int32_t index, char* outName50);
TARVO_EXPORT int32_t JellIndexByName(const char* name);
TARVO_EXPORT int32_t JellCount(void);
TARVO_EXPORT int32_t JellDelete(const char* name);
TARVO_EXPORT int32_t JellDeleteByIndex(int32_t index);
TARVO_EXPORT int32_t JellRecordWrite(const char* name, const uint8_t* data, int32_t length);
TARVO_EXPORT int32_t JellRecordFind(int32_t* inoutAddress, const char* name, int32_t stopAtGroupEnd, uint8_t* buffer, int32_t size);
TARVO_EXPORT void RecordsToDbElem(int32_t graphicType);
TARVO_EXPORT void RecordsToDbElemFramed(void);
TARVO_EXPORT void DbElemUngroupPaste(void);
TARVO_EXPORT int32_t DbElemDeleteAt(int32_t address);
TARVO_EXPORT int32_t DbElemReadAt(int32_t address);
// The name of the drawing's group at the address rewritten in place (cut to 49
// characters); the rest of the group stays as it is. 1 done, 0 no group there.
TARVO_EXPORT int32_t DbElemNameRewriteAt(int32_t address, const char* name);
TARVO_EXPORT int32_t DbElemFindByName(const char* name, int32_t activeLayerOnly);
TARVO_EXPORT int32_t ActiveLayerGet(void);
TARVO_EXPORT void SetActiveWriteLayer(int32_t layer);
