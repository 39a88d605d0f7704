// Printing: printer device contexts, print jobs, the DEVMODE and DEVNAMES blocks and
// the print dialogs. Every printer writes PDF files. The printers are the entries of
// the [Devices] section of win.ini ("Name=winspool,C:\Output\Folder"), the default
// one is named by device= in [windows]; with none set there is one printer, "Tarvo
// PDF", writing into C:\Printed. A job goes to DOCINFO's output file when given, else
// to "<document name>.pdf" (or the file title the program gave, PrintJobFileTitle) in
// the printer's folder ("<name> (2).pdf" and so
// on when an earlier job wrote that one); the document name (or the title the program
// gave, PrintJobTitle) is the PDF's title, and a job that ends without a page leaves no
// file.
#pragma once

#include "win32_base.h"

#define ERROR_INVALID_PRINTER_NAME 1801L

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#define DM_ORIENTATION 0x00000001u
#define DM_PAPERSIZE 0x00000002u
#define DM_PAPERLENGTH 0x00000004u
#define DM_PAPERWIDTH 0x00000008u
#define DM_SCALE 0x00000010u
#define DM_COPIES 0x00000100u
#define DM_DEFAULTSOURCE 0x00000200u
#define DM_PRINTQUALITY 0x00000400u
#define DM_COLOR 0x00000800u
#define DM_DUPLEX 0x00001000u
#define DM_YRESOLUTION 0x00002000u
#define DM_COLLATE 0x00008000u
#define DM_FORMNAME 0x00010000u

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

struct POINTL {
  LONG x;
  LONG y;
};

struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  union {
    struct {
      SHORT dmOrientation;
      SHORT dmPaperSize;
      SHORT dmPaperLength;  // tenths of a millimetre
      SHORT dmPaperWidth;
      SHORT dmScale;
      SHORT dmCopies;
      SHORT dmDefaultSource;
      SHORT dmPrintQuality;  // dots per inch when positive
    } s;
    struct {
      POINTL dmPosition;
      DWORD dmDisplayOrientation;
      DWORD dmDisplayFixedOutput;
    } d;
  } u;
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
typedef DEVMODEA* LPDEVMODEA;
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA is saved whole with printer settings");

// Followed by the driver, device and output names the offsets point at (in bytes from
// the start of the block).
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001

typedef BOOL(CALLBACK* ABORTPROC)(HDC, int);

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOA* LPDOCINFOA;

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)

// Escapes.
#define NEWFRAME 1
#define ABORTDOC 2
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13

TARVO_EXPORT HDC CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const DEVMODEA* pdm);
TARVO_EXPORT HDC CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm);
TARVO_EXPORT HDC ResetDCA(HDC hdc, const DEVMODEA* lpdm);
TARVO_EXPORT int StartDocA(HDC hdc, const DOCINFOA* lpdi);
TARVO_EXPORT int StartPage(HDC hdc);
TARVO_EXPORT int EndPage(HDC hdc);
TARVO_EXPORT int EndDoc(HDC hdc);
TARVO_EXPORT int AbortDoc(HDC hdc);
TARVO_EXPORT int SetAbortProc(HDC hdc, ABORTPROC proc);
TARVO_EXPORT int Escape(HDC hdc, int iEscape, int cjIn, LPCSTR pvIn, LPVOID pvOut);
TARVO_EXPORT int ExtEscape(HDC hdc, int iEscape, int cjInput, LPCSTR lpInData, int cjOutput, LPSTR lpOutData);

// The print dialogs. In headless runs PrintDlgA and PageSetupDlgA take the oldest answer
// that automation queued for them by name (AutomationAnswerFileDialog("PrintDlgA",
// printer)): the printer to choose, "" for the one the DEVMODE names or the default;
// null, or no answer, cancels. The *_RETURNDEFAULT flags need no answer. Each dialog
// shown is logged as a common dialog with the printer chosen.
typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPPAGESETUPHOOK)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPPAGEPAINTHOOK)(HWND, UINT, WPARAM, LPARAM);

#define PD_ALLPAGES 0x00000000u
#define PD_SELECTION 0x00000001u
#define PD_PAGENUMS 0x00000002u
#define PD_NOSELECTION 0x00000004u
#define PD_NOPAGENUMS 0x00000008u
#define PD_COLLATE 0x00000010u
#define PD_PRINTTOFILE 0x00000020u
#define PD_PRINTSETUP 0x00000040u
#define PD_NOWARNING 0x00000080u
#define PD_RETURNDC 0x00000100u
#define PD_RETURNIC 0x00000200u
#define PD_RETURNDEFAULT 0x00000400u
#define PD_SHOWHELP 0x00000800u
#define PD_ENABLEPRINTHOOK 0x00001000u
#define PD_ENABLESETUPHOOK 0x00002000u
#define PD_USEDEVMODECOPIES 0x00040000u
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000u
#define PD_DISABLEPRINTTOFILE 0x00080000u
#define PD_HIDEPRINTTOFILE 0x00100000u

#define PSD_DEFAULTMINMARGINS 0x00000000u
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004u
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008u
#define PSD_MARGINS 0x00000002u
#define PSD_RETURNDEFAULT 0x00000400u

#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B
#define CDERR_INITIALIZATION 0x0002

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA* LPPRINTDLGA;

struct PAGESETUPDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  DWORD Flags;
  POINT ptPaperSize;
  RECT rtMinMargin;
  RECT rtMargin;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPAGESETUPHOOK lpfnPageSetupHook;
  LPPAGEPAINTHOOK lpfnPagePaintHook;
  LPCSTR lpPageSetupTemplateName;
  HGLOBAL hPageSetupTemplate;
};
typedef PAGESETUPDLGA* LPPAGESETUPDLGA;

TARVO_EXPORT BOOL PrintDlgA(LPPRINTDLGA pPD);
TARVO_EXPORT BOOL PageSetupDlgA(LPPAGESETUPDLGA ppsd);
