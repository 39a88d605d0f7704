// Compound files: the public structured storage layout (sectors, FAT, directory, mini
// stream) under which workbooks and other documents of the time keep their streams.
// A file is built in memory from named streams at its root and saved whole, or opened
// whole and its streams read by name. Names are CP1250, compared without case.
#pragma once

#include "win32_base.h"

typedef struct CompoundFile* HCOMPOUND;

// An empty compound file to which streams are added, for saving.
TARVO_EXPORT HCOMPOUND CompoundFileCreate(void);
// Adds (or replaces) a stream at the root. FALSE for an empty or over-long name (more
// than 31 characters) or a stream over 2 GB.
TARVO_EXPORT BOOL CompoundFileAddStream(HCOMPOUND file, LPCSTR name, LPCVOID data, DWORD size);
// Writes the file under a Windows path. The old file is replaced only when the new one
// is complete; FALSE (GetLastError) when it cannot be written.
TARVO_EXPORT BOOL CompoundFileSave(HCOMPOUND file, LPCSTR windowsPath);

// Opens and checks a whole compound file: null (GetLastError: ERROR_FILE_NOT_FOUND, or
// ERROR_FILE_CORRUPT for a short, damaged or foreign file) when it cannot be read.
TARVO_EXPORT HCOMPOUND CompoundFileOpen(LPCSTR windowsPath);
// Size of a root stream, or (DWORD)-1 when the file has none of that name.
TARVO_EXPORT DWORD CompoundFileStreamSize(HCOMPOUND file, LPCSTR name);
// Copies at most size bytes of a root stream into buffer; returns the bytes copied, or
// (DWORD)-1 when the stream is absent.
TARVO_EXPORT DWORD CompoundFileStreamRead(HCOMPOUND file, LPCSTR name, LPVOID buffer, DWORD size);
// Name of the index-th root stream (in directory order) into a buffer; FALSE past the end.
TARVO_EXPORT BOOL CompoundFileStreamName(HCOMPOUND file, int index, LPSTR name, int size);

TARVO_EXPORT void CompoundFileClose(HCOMPOUND file);
