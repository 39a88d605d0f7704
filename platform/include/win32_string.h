// Strings: lstr*, wsprintfA, CharUpper/Lower, IsCharAlpha, CompareStringA, the
// Microsoft C runtime helpers glibc lacks, MultiByteToWideChar/WideCharToMultiByte.
// Texts are code page 1250 (the ANSI code page here); the OEM code page is 852.
#pragma once

#include <cstdarg>

#include "win32_base.h"

typedef DWORD LCID;

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

// ---------------------------------------------------------------------------
// wsprintfA / wvsprintfA (wsprintf.cpp)
//
// %[-][#][0][width][.precision]type with the types c C d i u x X s S, the sizes
// h (hc hd hs hu) and l (lc ld li ls lu lx), and p (a pointer in upper-case hex,
// two digits per byte). `l` means 32 bits, as for the original's LONG: pass
// int32_t/LONG/DWORD, never a Linux `long` wider than that. C, lc, S and ls take
// WCHAR arguments and write them in code page 1250 ('?' where it has none).
// A zero character argument writes nothing; a null string writes "(null)".
// Precision is the minimum digit count of a number (0 or absent: 1) and the most
// characters of a string. No floating point, no '*': an unknown type character is
// copied as it is ("%%" gives "%"). At most 1024 bytes are stored, the NUL
// included; the result is the number of characters stored without the NUL.
// ---------------------------------------------------------------------------
TARVO_EXPORT int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...);
TARVO_EXPORT int wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist);

// ---------------------------------------------------------------------------
// lstr* (strings.cpp). A null pointer gives NULL (copy, append), 0 (length).
// lstrcpynA copies at most iMaxLength - 1 characters and always ends with a NUL
// (iMaxLength <= 0 writes nothing).
// ---------------------------------------------------------------------------
TARVO_EXPORT LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
TARVO_EXPORT LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
TARVO_EXPORT LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2);
TARVO_EXPORT int lstrlenA(LPCSTR lpString);

// ---------------------------------------------------------------------------
// Comparison in the user locale (Hungarian), strings.cpp.
//
// Windows compares linguistically, not byte by byte. This is a deterministic
// approximation of the Hungarian sort over code page 1250, compared in levels:
//  1. base characters: symbols and punctuation first (in Unicode order), then the
//     digits, then the letters A..Z. An accented letter weighs as its base letter
//     (á as a, č as c, ł as l, ß as s), except the Hungarian letters Ö/Ő and Ü/Ű,
//     which sort as letters of their own right after O and U. µ follows Z.
//  2. accents: none < acute < diaeresis < double acute < circumflex < breve <
//     caron < ring < dot < ogonek < cedilla < stroke < sharp s.
//  3. case: lower case before upper case (NORM_IGNORECASE skips this level).
//  4. word sort: hyphen and apostrophe weigh nothing on the levels above, so
//     "coop" and "co-op" sort together; here the one without (or with its first
//     such mark later) comes first. SORT_STRINGSORT makes them ordinary symbols.
// Hungarian double letters (cs, dz, dzs, gy, ly, ny, sz, ty, zs) count as two
// letters. Without NORM_IGNORENONSPACE and NORM_IGNORESYMBOLS, two texts compare
// equal only when they are the same bytes (the same up to case with
// NORM_IGNORECASE). lstrcmp* sort NULL before every text.
// ---------------------------------------------------------------------------
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define NORM_IGNORECASE 0x00000001u
#define NORM_IGNORENONSPACE 0x00000002u
#define NORM_IGNORESYMBOLS 0x00000004u
#define SORT_STRINGSORT 0x00001000u
// Code page 1250 has neither kana nor full-width forms: these two change nothing.
#define NORM_IGNOREKANATYPE 0x00010000u
#define NORM_IGNOREWIDTH 0x00020000u
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// cchCount < 0: the text ends at its NUL. Returns CSTR_* or 0 (error set).
TARVO_EXPORT int CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                                LPCSTR lpString2, int cchCount2);
TARVO_EXPORT int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);   // -1, 0, 1
TARVO_EXPORT int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);  // -1, 0, 1

// ---------------------------------------------------------------------------
// Characters of code page 1250 (strings.cpp). CharUpperA/CharLowerA convert a
// text in place and return it; a pointer whose high bits are zero carries one
// character in its low byte instead and the converted character comes back the
// same way.
// ---------------------------------------------------------------------------
TARVO_EXPORT LPSTR CharUpperA(LPSTR lpsz);
TARVO_EXPORT LPSTR CharLowerA(LPSTR lpsz);
TARVO_EXPORT DWORD CharUpperBuffA(LPSTR lpsz, DWORD cchLength);
TARVO_EXPORT DWORD CharLowerBuffA(LPSTR lpsz, DWORD cchLength);
TARVO_EXPORT LPSTR CharNextA(LPCSTR lpsz);
TARVO_EXPORT LPSTR CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent);
TARVO_EXPORT BOOL IsCharAlphaA(CHAR ch);
TARVO_EXPORT BOOL IsCharAlphaNumericA(CHAR ch);
TARVO_EXPORT BOOL IsCharUpperA(CHAR ch);
TARVO_EXPORT BOOL IsCharLowerA(CHAR ch);

// ---------------------------------------------------------------------------
// Microsoft C runtime helpers (strings.cpp). As the Microsoft runtime in its "C"
// locale, case is ASCII only: accented letters are left as they are. A null
// argument gives NULL (_NLSCMPERROR for the compares), with errno EINVAL.
// _itoa/_ltoa write a '-' only in radix 10; other radices show the 32-bit
// pattern unsigned. A radix outside 2..36 writes "" (errno EINVAL).
// ---------------------------------------------------------------------------
#define _NLSCMPERROR 2147483647

TARVO_EXPORT int _stricmp(const char* string1, const char* string2);
TARVO_EXPORT int _strnicmp(const char* string1, const char* string2, size_t count);
TARVO_EXPORT char* _strupr(char* str);
TARVO_EXPORT char* _strlwr(char* str);
TARVO_EXPORT char* _strrev(char* str);
TARVO_EXPORT char* _itoa(int value, char* buffer, int radix);
TARVO_EXPORT char* _ltoa(LONG value, char* buffer, int radix);
TARVO_EXPORT char* _ultoa(ULONG value, char* buffer, int radix);

// ---------------------------------------------------------------------------
// Code pages (codepages.cpp): 1250 (CP_ACP, CP_THREAD_ACP), 852 (CP_OEMCP) and
// UTF-8; any other gives ERROR_INVALID_PARAMETER. A count of -1 takes the text
// up to and including its NUL; an output size of 0 asks for the size needed.
// Invalid UTF-8 becomes U+FFFD per bad sequence, a lone surrogate U+FFFD in
// UTF-8 (unless the *_ERR_INVALID_CHARS flag fails the call with
// ERROR_NO_UNICODE_TRANSLATION). Characters a single-byte code page lacks become
// the default character ('?' unless lpDefaultChar gives one): there is no
// best-fit mapping, and a surrogate pair gives two default characters.
// ---------------------------------------------------------------------------
#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_MACCP 2u
#define CP_THREAD_ACP 3u
#define CP_UTF7 65000u
#define CP_UTF8 65001u

#define MB_PRECOMPOSED 0x00000001u
#define MB_COMPOSITE 0x00000002u
#define MB_USEGLYPHCHARS 0x00000004u
#define MB_ERR_INVALID_CHARS 0x00000008u

#define WC_DISCARDNS 0x00000010u
#define WC_SEPCHARS 0x00000020u
#define WC_DEFAULTCHAR 0x00000040u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_COMPOSITECHECK 0x00000200u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// Flags: MB_PRECOMPOSED and MB_ERR_INVALID_CHARS (only the latter for UTF-8).
TARVO_EXPORT int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                                     int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar);
// Flags: WC_NO_BEST_FIT_CHARS for 1250/852, WC_ERR_INVALID_CHARS for UTF-8, where
// lpDefaultChar and lpUsedDefaultChar must be NULL.
TARVO_EXPORT int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                                     int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                                     LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);
// 1250 <-> 852 text, NUL-terminated; the two pointers may be the same buffer.
TARVO_EXPORT BOOL CharToOemA(LPCSTR pSrc, LPSTR pDst);
TARVO_EXPORT BOOL OemToCharA(LPCSTR pSrc, LPSTR pDst);
TARVO_EXPORT UINT GetACP(void);
TARVO_EXPORT UINT GetOEMCP(void);
