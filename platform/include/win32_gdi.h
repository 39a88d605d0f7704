// GDI: device contexts, pens, brushes, fonts, bitmaps, regions and drawing, over
// off-screen images (and PDF pages for printers). Drawing is aliased and exact, as GDI
// draws, so that inversion drawn twice restores the pixels.
#pragma once

#include "win32_base.h"

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Object kinds (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Brushes.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5
#define BS_PATTERN8X8 7
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Mix modes.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Raster operations of BitBlt: the high word's low byte is the truth table over
// pattern, source and destination.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

#define TRANSPARENT 1
#define OPAQUE 2

#define ALTERNATE 1
#define WINDING 2

#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

// Map modes.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define RUSSIAN_CHARSET 204
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TRUETYPE_FONTTYPE 0x0004

// GetDeviceCaps.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define RASTERCAPS 38
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800

// Regions.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Bitmaps.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_CREATEDIBSECTION 0x2000
#define LR_DEFAULTSIZE 0x0040
#define LR_SHARED 0x8000

// System colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // hatch style, or the pattern bitmap for BS_PATTERN
};
typedef LOGBRUSH* LPLOGBRUSH;

struct EXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  DWORD elpStyleEntry[1];
};

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA* LPLOGFONTA;
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored whole in settings files");

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

struct NEWTEXTMETRICA {
  TEXTMETRICA tm;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};

struct ENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[64];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
};

typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

#pragma pack(push, 1)
struct [[gnu::packed]] BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BMP file header layout");

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BMP info header layout");

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// Device contexts.
TARVO_EXPORT HDC CreateCompatibleDC(HDC hdc);
TARVO_EXPORT BOOL DeleteDC(HDC hdc);
TARVO_EXPORT HDC GetDC(HWND hWnd);
TARVO_EXPORT HDC GetWindowDC(HWND hWnd);
TARVO_EXPORT int ReleaseDC(HWND hWnd, HDC hDC);
TARVO_EXPORT HWND WindowFromDC(HDC hDC);
TARVO_EXPORT int SaveDC(HDC hdc);
TARVO_EXPORT BOOL RestoreDC(HDC hdc, int nSavedDC);
TARVO_EXPORT int GetDeviceCaps(HDC hdc, int index);
TARVO_EXPORT int SetMapMode(HDC hdc, int iMode);
TARVO_EXPORT int GetMapMode(HDC hdc);
TARVO_EXPORT BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
TARVO_EXPORT BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt);
TARVO_EXPORT BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
TARVO_EXPORT BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt);
TARVO_EXPORT BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
TARVO_EXPORT BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
TARVO_EXPORT BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
TARVO_EXPORT BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c);
TARVO_EXPORT BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c);

// Drawing state.
TARVO_EXPORT int SetROP2(HDC hdc, int rop2);
TARVO_EXPORT int GetROP2(HDC hdc);
TARVO_EXPORT int SetBkMode(HDC hdc, int mode);
TARVO_EXPORT int GetBkMode(HDC hdc);
TARVO_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color);
TARVO_EXPORT COLORREF GetBkColor(HDC hdc);
TARVO_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color);
TARVO_EXPORT COLORREF GetTextColor(HDC hdc);
TARVO_EXPORT UINT SetTextAlign(HDC hdc, UINT align);
TARVO_EXPORT UINT GetTextAlign(HDC hdc);
TARVO_EXPORT int SetPolyFillMode(HDC hdc, int mode);
TARVO_EXPORT int GetPolyFillMode(HDC hdc);
TARVO_EXPORT int SetStretchBltMode(HDC hdc, int mode);
TARVO_EXPORT int GetStretchBltMode(HDC hdc);
TARVO_EXPORT BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
TARVO_EXPORT BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt);
TARVO_EXPORT int SetArcDirection(HDC hdc, int dir);
TARVO_EXPORT BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt);

// Objects.
TARVO_EXPORT HGDIOBJ GetStockObject(int i);
TARVO_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
TARVO_EXPORT HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
TARVO_EXPORT BOOL DeleteObject(HGDIOBJ ho);
TARVO_EXPORT int GetObjectA(HANDLE h, int c, LPVOID pv);
TARVO_EXPORT DWORD GetObjectType(HGDIOBJ h);
TARVO_EXPORT HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
TARVO_EXPORT HPEN CreatePenIndirect(const LOGPEN* plpen);
TARVO_EXPORT HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle,
                               const DWORD* pstyle);
TARVO_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
TARVO_EXPORT HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
TARVO_EXPORT HBRUSH CreatePatternBrush(HBITMAP hbm);
TARVO_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
TARVO_EXPORT COLORREF GetSysColor(int nIndex);
TARVO_EXPORT HBRUSH GetSysColorBrush(int nIndex);

// Fonts and text.
TARVO_EXPORT HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                               DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                               DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                               DWORD iPitchAndFamily, LPCSTR pszFaceName);
TARVO_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* lplf);
TARVO_EXPORT int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam,
                                     DWORD dwFlags);
TARVO_EXPORT BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
TARVO_EXPORT int GetTextFaceA(HDC hdc, int c, LPSTR lpName);
TARVO_EXPORT BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
TARVO_EXPORT BOOL GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
TARVO_EXPORT BOOL GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
TARVO_EXPORT BOOL GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
TARVO_EXPORT BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
TARVO_EXPORT BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                              UINT c, const INT* lpDx);
TARVO_EXPORT int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);

// Lines and figures.
TARVO_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
TARVO_EXPORT BOOL LineTo(HDC hdc, int x, int y);
TARVO_EXPORT BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
TARVO_EXPORT BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt);
TARVO_EXPORT BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz);
TARVO_EXPORT BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
TARVO_EXPORT BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz);
TARVO_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
TARVO_EXPORT BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
TARVO_EXPORT BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
TARVO_EXPORT BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
TARVO_EXPORT BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
TARVO_EXPORT BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
TARVO_EXPORT BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
TARVO_EXPORT COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
TARVO_EXPORT BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
TARVO_EXPORT COLORREF GetPixel(HDC hdc, int x, int y);
TARVO_EXPORT int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
TARVO_EXPORT int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
TARVO_EXPORT BOOL InvertRect(HDC hDC, const RECT* lprc);
TARVO_EXPORT BOOL DrawFocusRect(HDC hDC, const RECT* lprc);

// Blocks of pixels.
TARVO_EXPORT BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
TARVO_EXPORT BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
TARVO_EXPORT BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                             int ySrc, int wSrc, int hSrc, DWORD rop);

// Bitmaps.
TARVO_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
TARVO_EXPORT HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
TARVO_EXPORT HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                      HANDLE hSection, DWORD offset);
TARVO_EXPORT int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                           UINT usage);
TARVO_EXPORT int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                           const BITMAPINFO* lpbmi, UINT ColorUse);
TARVO_EXPORT int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                               int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                               UINT iUsage, DWORD rop);
TARVO_EXPORT HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
TARVO_EXPORT BOOL GdiFlush(void);

// Regions and clipping.
TARVO_EXPORT HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
TARVO_EXPORT HRGN CreateRectRgnIndirect(const RECT* lprect);
TARVO_EXPORT BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
TARVO_EXPORT int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
TARVO_EXPORT int GetRgnBox(HRGN hrgn, LPRECT lprc);
TARVO_EXPORT BOOL PtInRegion(HRGN hrgn, int x, int y);
TARVO_EXPORT int SelectClipRgn(HDC hdc, HRGN hrgn);
TARVO_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
TARVO_EXPORT int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
TARVO_EXPORT int GetClipBox(HDC hdc, LPRECT lprect);

#include "win32_gdi_print.h"
#include "win32_gdi_clipboard.h"
#include "win32_gdi_shell.h"
