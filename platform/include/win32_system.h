// Memory (Global*/Local*), time, users, threads and synchronisation, modules (LoadLibraryA and its kin).
#pragma once

#include "win32_base.h"

// Error codes of this group that the base set lacks.
#ifndef ERROR_BUFFER_OVERFLOW  // also given with the file functions
#define ERROR_BUFFER_OVERFLOW 111L
#endif
#define ERROR_INVALID_LEVEL 124L
#define ERROR_DISCARDED 157L
#define ERROR_NOT_LOCKED 158L

// ---------------------------------------------------------------------------------
// Memory. Global and local memory are one heap, as on Win32: either family's calls
// accept the other's handles. A fixed block's handle is its address; a movable block
// has a handle of its own, distinct from every block address, that stays the same
// while the block moves (GlobalReAlloc) and until GlobalFree.

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_NOCOMPACT 0x0010u
#define GMEM_NODISCARD 0x0020u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GMEM_DISCARDABLE 0x0100u
#define GMEM_SHARE 0x2000u
#define GMEM_DDESHARE 0x2000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000u
#define LMEM_MOVEABLE 0x0002u
#define LMEM_NOCOMPACT 0x0010u
#define LMEM_NODISCARD 0x0020u
#define LMEM_ZEROINIT 0x0040u
#define LMEM_MODIFY 0x0080u
#define LMEM_DISCARDABLE 0x0F00u
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

TARVO_EXPORT HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
TARVO_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// Null on success; the handle itself when it is not a block.
TARVO_EXPORT HGLOBAL GlobalFree(HGLOBAL hMem);
TARVO_EXPORT LPVOID GlobalLock(HGLOBAL hMem);
TARVO_EXPORT BOOL GlobalUnlock(HGLOBAL hMem);
TARVO_EXPORT SIZE_T GlobalSize(HGLOBAL hMem);
// The handle of the block that starts at pMem.
TARVO_EXPORT HGLOBAL GlobalHandle(LPCVOID pMem);

// The process's allocator at the start of the program: blocks up to 64 MB (a drawing's
// query results, the lists built from them) come from its heap and go back to it, kept
// for the next, instead of being mapped afresh for every use, each of their pages a
// fault and zeroed; larger blocks (the drawing buffers) are still mapped of their own,
// and up to 128 MB free at the heap's top stays with the process. False when the
// allocator refuses the settings.
TARVO_EXPORT BOOL PlatformHeapSetup(void);

TARVO_EXPORT HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
TARVO_EXPORT HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags);
TARVO_EXPORT HLOCAL LocalFree(HLOCAL hMem);
TARVO_EXPORT LPVOID LocalLock(HLOCAL hMem);
TARVO_EXPORT BOOL LocalUnlock(HLOCAL hMem);
TARVO_EXPORT SIZE_T LocalSize(HLOCAL hMem);

// ---------------------------------------------------------------------------------
// Time. FILETIME counts 100-ns intervals since 1 January 1601 UTC; local time is that
// of the Linux time zone (TZ). The FILETIME conversions between UTC and local time
// use the zone's offset of the present moment, daylight saving included, as Windows
// does, not the offset in force at the converted time.

TARVO_EXPORT void GetLocalTime(LPSYSTEMTIME lpSystemTime);
TARVO_EXPORT void GetSystemTime(LPSYSTEMTIME lpSystemTime);
TARVO_EXPORT void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
// Fails (ERROR_INVALID_PARAMETER) on a field out of range or a day the month lacks;
// wDayOfWeek is ignored.
TARVO_EXPORT BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
TARVO_EXPORT BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
TARVO_EXPORT BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
TARVO_EXPORT BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1.
TARVO_EXPORT LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
// Milliseconds since the system started; the 32-bit count wraps after 49.7 days.
TARVO_EXPORT DWORD GetTickCount(void);
TARVO_EXPORT ULONGLONG GetTickCount64(void);
TARVO_EXPORT BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
TARVO_EXPORT BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// ---------------------------------------------------------------------------------
// Users: the Linux account stands for the Windows account.

#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15

typedef DWORD NET_API_STATUS;
#define NERR_Success 0u
#define NERR_UserNotFound 2221u
#define NERR_InvalidComputer 2351u

#define USER_PRIV_GUEST 0u
#define USER_PRIV_USER 1u
#define USER_PRIV_ADMIN 2u
#define UF_SCRIPT 0x0001u
#define UF_NORMAL_ACCOUNT 0x0200u
#define TIMEQ_FOREVER ((DWORD)-1)
#define USER_MAXSTORAGE_UNLIMITED ((DWORD)-1)

struct USER_INFO_2 {
  LPWSTR usri2_name;
  LPWSTR usri2_password;
  DWORD usri2_password_age;
  DWORD usri2_priv;
  LPWSTR usri2_home_dir;
  LPWSTR usri2_comment;
  DWORD usri2_flags;
  LPWSTR usri2_script_path;
  DWORD usri2_auth_flags;
  LPWSTR usri2_full_name;
  LPWSTR usri2_usr_comment;
  LPWSTR usri2_parms;
  LPWSTR usri2_workstations;
  DWORD usri2_last_logon;
  DWORD usri2_last_logoff;
  DWORD usri2_acct_expires;
  DWORD usri2_max_storage;
  DWORD usri2_units_per_week;
  PBYTE usri2_logon_hours;
  DWORD usri2_bad_pw_count;
  DWORD usri2_num_logons;
  LPWSTR usri2_logon_server;
  DWORD usri2_country_code;
  DWORD usri2_code_page;
};
typedef USER_INFO_2* PUSER_INFO_2;
typedef USER_INFO_2* LPUSER_INFO_2;

// *pcbBuffer: the buffer size in; the characters written, NUL included, out. A short
// buffer fails with ERROR_INSUFFICIENT_BUFFER and the size needed (NUL included).
TARVO_EXPORT BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);
// The host name as a NetBIOS name: first label, upper case, at most 15 characters.
// *nSize: the buffer size in; the length written (without NUL) out, or the size
// needed (with NUL) and ERROR_BUFFER_OVERFLOW.
TARVO_EXPORT BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize);
// Level 2 only. servername: null, empty or this computer. The block returned in
// *bufptr is released with NetApiBufferFree.
TARVO_EXPORT NET_API_STATUS NetUserGetInfo(LPCWSTR servername, LPCWSTR username, DWORD level,
                                           LPBYTE* bufptr);
TARVO_EXPORT NET_API_STATUS NetApiBufferFree(LPVOID Buffer);

// ---------------------------------------------------------------------------------
// Threads and synchronisation. Thread, event and mutex handles are kernel handles,
// closed with CloseHandle. A thread handle stays valid after the thread ends, until
// it is closed; closing it does not end the thread.

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 WAIT_ABANDONED
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

// Suspension holds only before the thread has run: a thread created with
// CREATE_SUSPENDED starts at the ResumeThread that brings its count to 0.
// SuspendThread on a thread that has started fails ((DWORD)-1, ERROR_NOT_SUPPORTED).
TARVO_EXPORT HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                                 LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                                 DWORD dwCreationFlags, LPDWORD lpThreadId);
// Both return the previous suspend count, or (DWORD)-1.
TARVO_EXPORT DWORD ResumeThread(HANDLE hThread);
TARVO_EXPORT DWORD SuspendThread(HANDLE hThread);
// The priority is recorded and reported back; the Linux scheduler is not asked.
TARVO_EXPORT BOOL SetThreadPriority(HANDLE hThread, int nPriority);
TARVO_EXPORT int GetThreadPriority(HANDLE hThread);
// Unwinds the calling thread's stack (destructors run) and ends it with the code.
TARVO_EXPORT void ExitThread(DWORD dwExitCode) __attribute__((noreturn));
TARVO_EXPORT BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
TARVO_EXPORT DWORD GetCurrentThreadId(void);
// The pseudo handle that stands for the calling thread; it needs no closing.
TARVO_EXPORT HANDLE GetCurrentThread(void);
TARVO_EXPORT DWORD GetCurrentProcessId(void);

TARVO_EXPORT DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
TARVO_EXPORT DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                                          DWORD dwMilliseconds);

// Named events and mutexes share one name space within the process; a second create
// under a known name opens the same object and reports ERROR_ALREADY_EXISTS.
TARVO_EXPORT HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset,
                                 BOOL bInitialState, LPCSTR lpName);
TARVO_EXPORT BOOL SetEvent(HANDLE hEvent);
TARVO_EXPORT BOOL ResetEvent(HANDLE hEvent);
TARVO_EXPORT BOOL PulseEvent(HANDLE hEvent);
// Recursive ownership; a mutex whose owner ends is not reported abandoned.
TARVO_EXPORT HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                                 LPCSTR lpName);
TARVO_EXPORT BOOL ReleaseMutex(HANDLE hMutex);

// A critical section keeps its lock inside the structure, so that a global one needs
// no allocation. Recursive: the owner may enter again and leaves as often.
struct CRITICAL_SECTION {
  LONG RecursionCount;
  DWORD OwningThread;
  alignas(8) unsigned char Lock[48];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
typedef CRITICAL_SECTION* PCRITICAL_SECTION;

TARVO_EXPORT void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
TARVO_EXPORT void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
TARVO_EXPORT BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
TARVO_EXPORT void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
TARVO_EXPORT void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// Sleep(0) gives up the rest of the time slice.
TARVO_EXPORT void Sleep(DWORD dwMilliseconds);

// Full-barrier atomic operations; Increment, Decrement and Add return the new value,
// Exchange, CompareExchange and ExchangeAdd the previous one.
TARVO_EXPORT LONG InterlockedIncrement(LONG volatile* Addend);
TARVO_EXPORT LONG InterlockedDecrement(LONG volatile* Addend);
TARVO_EXPORT LONG InterlockedExchange(LONG volatile* Target, LONG Value);
TARVO_EXPORT LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange,
                                             LONG Comparand);
TARVO_EXPORT LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value);

// ---------------------------------------------------------------------------------
// Modules: shared libraries loaded with dlopen. An HMODULE is the dlopen handle, so
// dlsym works on it directly; the reference count is dlopen's, and the last
// FreeLibrary unloads the library.
//
// LoadLibraryA takes a Windows path (through the drive mapping, every component
// matched without regard to case); a name without an extension gets ".dll". A name
// without a folder is looked for, in this order, in
//   1. the folder of the program,
//   2. the \TarvoWin32 folder of the installation drive,
//   3. the current folder.
// A failed load returns null with ERROR_MOD_NOT_FOUND, or ERROR_BAD_FORMAT when the
// file is there but is not a library of this machine.

// Windows declares FARPROC to return INT_PTR; callers always cast it to the entry's
// real type, and void (*)(void) is the type GCC lets them cast to any other without
// a -Wcast-function-type warning.
typedef void (*FARPROC)(void);

TARVO_EXPORT HMODULE LoadLibraryA(LPCSTR lpLibFileName);
TARVO_EXPORT BOOL FreeLibrary(HMODULE hLibModule);
// Only the module's own exports; an ordinal (a value below 0x10000) is refused.
TARVO_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Null: the program. A name: a module already loaded, matched by its file name (or
// by its full path when a folder is given); no reference is added.
TARVO_EXPORT HMODULE GetModuleHandleA(LPCSTR lpModuleName);
#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x1
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4
// With FROM_ADDRESS the name is an address: the loaded module that holds it (FALSE
// with ERROR_MOD_NOT_FOUND when no loaded module does, e.g. after it was freed).
// Without UNCHANGED_REFCOUNT the module gets a reference that FreeLibrary gives back;
// PIN is refused (modules are never pinned here).
TARVO_EXPORT BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule);
// The Windows path of the module (null: the program). A path longer than the buffer
// is cut to nSize - 1 characters and a NUL; the result is then nSize with
// ERROR_INSUFFICIENT_BUFFER.
TARVO_EXPORT DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
