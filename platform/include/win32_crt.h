// C-runtime file calls that take Windows paths ("C:\TarvoWin32\x.Lst", CP1250) and
// behave as the Microsoft C runtime's do. Code that used fopen, _access, remove,
// rename, _stat, _mkdir or _unlink calls the win_ function of the same name instead;
// the results and errno values are the Microsoft ones.
#pragma once

#include <stdio.h>
#include <sys/stat.h>

#include "tarvo_export.h"

// fopen. Modes "r", "w", "a", each with an optional "+", and "b" or "t"; "x" with "w"
// fails when the file exists. Without "b" the file is in TEXT mode, the Microsoft
// default: "\n" is written as "\r\n", "\r\n" reads back as "\n", and a Ctrl-Z byte
// ends the text when reading ("a+" removes a final Ctrl-Z before appending). "a"
// writes always go to the end of the file. The file is opened through CreateFileA,
// sharing reading and writing, so share modes of other handles apply. The stream is
// an ordinary FILE*: read, write, seek and fclose it with the C library. Returns null
// with errno (ENOENT, EACCES, EEXIST, EINVAL, ...) on failure.
TARVO_EXPORT FILE* win_fopen(const char* path, const char* mode);

// _access: mode 0 existence, 2 writing, 4 reading, 6 both. 0 when allowed, else -1 with
// errno ENOENT, or EACCES for writing to a read-only file. Folders answer existence only.
TARVO_EXPORT int win_access(const char* path, int mode);

// remove and _unlink: delete a file (not a folder). 0, or -1 with ENOENT or EACCES
// (folder, read-only file, file open without shared deleting).
TARVO_EXPORT int win_remove(const char* path);
TARVO_EXPORT int win_unlink(const char* path);

// rename: moves a file or folder; fails with EACCES when newPath exists, ENOENT when
// oldPath does not.
TARVO_EXPORT int win_rename(const char* oldPath, const char* newPath);

// _stat into a Linux struct stat filled as the Microsoft one is: st_mode holds
// S_IFDIR or S_IFREG with read, write (unless read-only) and execute (folders and
// .exe, .com, .bat, .cmd) for owner, group and others alike; st_dev and st_rdev the
// drive number (0 = A:); st_ctim the creation time; st_ino 0; st_nlink 1.
TARVO_EXPORT int win_stat(const char* path, struct stat* buffer);

// _mkdir: 0, or -1 with EEXIST or ENOENT (missing parent folder).
TARVO_EXPORT int win_mkdir(const char* path);
