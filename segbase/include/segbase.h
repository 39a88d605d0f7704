// Segbase, the segment database manager: its 31 exports. A unit is an open database
// file addressed by a number 0-127; elements sit on five levels and hold up to 512
// numbered segments. Every function returns 0 on success and a negative code on
// failure (1 from a few when the manager is not started).
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32_base.h"

// Receives every later error report instead of the message box.
typedef void (*DataBaseErrorMapping)(int code, const char* message);

// Manager life, error reporting and the owner window of the boxes.
TARVO_EXPORT int DataBaseStart(HWND owner, const char* languageSuffix, const char* folder);
TARVO_EXPORT int DataBaseStop(void);
TARVO_EXPORT int DataBaseSetNoError(int code);
TARVO_EXPORT DataBaseErrorMapping DataBaseSetErrorMapping(DataBaseErrorMapping callback);
TARVO_EXPORT int SetNewHwnd(HWND owner);
TARVO_EXPORT HWND GetDatabaseHwnd(void);

// Units: create, open, close, reopen, read-only switch.
TARVO_EXPORT int DataBaseUnitNewOpen(int unit, const char* path, const int16_t* levelSizes);
TARVO_EXPORT int DataBaseUnitOpen(int unit, const char* path, int write);
TARVO_EXPORT int DataBaseUnitClose(int unit);
TARVO_EXPORT int DataBaseUnitCloseOpen(int unit);
TARVO_EXPORT int SetDataBaseOnlyReadAble(int unit);
TARVO_EXPORT int IsDataBaseWrite(int unit);
TARVO_EXPORT int DataBaseGetTime(int unit, SYSTEMTIME* created, SYSTEMTIME* lastOpen,
                                 SYSTEMTIME* lastClose);
TARVO_EXPORT int GetFirstFreeUnit(void);

// Level sizes (element slots per level).
TARVO_EXPORT int GetHiearcElems(int unit, int level, int* size);
TARVO_EXPORT int SetDataNewHiearc(int unit, int level, int size);
TARVO_EXPORT int ReduceDataHiearc(int unit, int level, int size);

// Elements: address check, name, characteristic values, segments, stamps, delete.
TARVO_EXPORT int DataBaseCheck(int unit, int level, int element);
TARVO_EXPORT int DataBaseNameRead(int unit, int level, int element, char* buffer, int length);
TARVO_EXPORT int DataBaseNameWrite(int unit, int level, int element, const char* text);
TARVO_EXPORT int DataBaseJellemzoRead(int unit, int level, int element, int16_t* values,
                                      int count);
TARVO_EXPORT int DataBaseJellemzoWrite(int unit, int level, int element, const int16_t* values,
                                       int count);
TARVO_EXPORT int DataBaseSetSegmens(int unit, int level, int element, int count);
TARVO_EXPORT int DataBaseGetSegmens(int unit, int level, int element, int* count, int* lengths,
                                    int maximum);
TARVO_EXPORT int DataBaseSegmensRead(int unit, int level, int element, int segment, void* buffer,
                                     int bufferLength, int* length);
TARVO_EXPORT int DataBaseSegmensWrite(int unit, int level, int element, int segment,
                                      const void* data, int length);
TARVO_EXPORT int DataBaseGetElemTime(int unit, int level, int element, SYSTEMTIME* created,
                                     SYSTEMTIME* changed);
TARVO_EXPORT int DataBaseDeleteElem(int unit, int level, int element);
TARVO_EXPORT int DataBaseFirstEmpty(int unit, int level, int start, int* element);

// Lost space and compression into a new file.
TARVO_EXPORT int DataBaseGetLostSpace(int unit, int* lost, int* fileSize);
TARVO_EXPORT int DataBaseCompress(int unit, int newUnit, const char* newPath, void* buffer,
                                  int bufferLength, HWND progress);
