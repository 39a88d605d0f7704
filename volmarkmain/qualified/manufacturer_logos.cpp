// Manufacturer logos: loaded from the head element of a manufacturer database, kept
// beside the qualified database table (the table's handle slot stays 0), painted in
// logo buttons and list rows; and the data sheet read for the modules.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "manufacturer_logos.h"
#include "qualified_db.h"
#include "qualified_format.h"
#include "segbase.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr int32_t kLogoMaxWidth = 104;
constexpr int32_t kLogoTallLimit = 105;
constexpr int32_t kLogoTallHeight = 18;
const char* const kAreaManufacturer = "Minősített gyártói adatbázis"_cp.c_str();

HBITMAP g_logos[QUALIFIED_KINDS - QUALIFIED_SYMBOL_KINDS][QUALIFIED_SLOTS] = {};

bool TableReady() { return EllRecord().QualifiedTable != nullptr; }
QualifiedDatabaseTable& Table() { return *reinterpret_cast<QualifiedDatabaseTable*>(EllRecord().QualifiedTable); }
bool SlotValid(int32_t kindIndex, int32_t slot) {
  return kindIndex >= 0 && kindIndex < QUALIFIED_KINDS - QUALIFIED_SYMBOL_KINDS && slot >= 0 && slot < QUALIFIED_SLOTS;
}

void LogoError(HWND window, int32_t number, const char* action, const char* detailFormat, const char* text,
               const char* path) {
  char detail[600];
  std::snprintf(detail, sizeof detail, detailFormat, text ? text : "", path ? path : "");
  LogSystemError(number, window, kAreaManufacturer, action, detail);
}

// The temporary picture file: one name per process and call, so that two shells or two
// loads never meet in the work folder.
void LogoFileName(char* path, int32_t size) {
  static std::atomic<uint32_t> serial{0};
  const ApplDllVezMu* host = ShellHost();
  const char* folder = host ? host->WorkFolderPrefix : "";
  std::snprintf(path, static_cast<size_t>(size), "%.*sManufacturerLogo%lu_%u.Bmp", 259, folder,
                static_cast<unsigned long>(GetCurrentProcessId()), serial.fetch_add(1) + 1);
}

void LogoCopy(HDC dc, HBITMAP logo, int32_t x, int32_t y, int32_t logoWidth, int32_t logoHeight) {
  int32_t width = 0, height = 0;
  LogoDrawSize(logoWidth, logoHeight, &width, &height);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, logo);
  BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void Line(HDC dc, COLORREF colour, const POINT* points, int count) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The framed button face of an item; the logo of the slot in it when there is one.
void LogoButtonPaint(HWND dialog, int32_t itemId, int32_t kind, int32_t slot) {
  HWND item = GetDlgItem(dialog, itemId);
  if (!item) return;
  RECT r{};
  GetClientRect(item, &r);
  HDC dc = GetDC(item);
  if (!dc) return;
  const bool face = kind < 0 || !IsWindowEnabled(item);
  HBRUSH brush = face ? CreateSolidBrush(GetSysColor(COLOR_BTNFACE)) : CreateSolidBrush(RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  const POINT outer[] = {{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 1, r.top}};
  Line(dc, RGB(160, 160, 160), outer, 3);
  const POINT inner[] = {{r.left + 1, r.bottom - 3}, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}};
  Line(dc, RGB(105, 105, 105), inner, 3);
  const POINT light[] = {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top}};
  Line(dc, RGB(227, 227, 227), light, 3);
  if (kind >= 3 && kind <= 8 && TableReady() && SlotValid(kind - 3, slot) && g_logos[kind - 3][slot]) {
    const QualifiedDatabaseEntry& e = Table().Manufacturer[kind - 3][slot];
    int32_t width = 0, height = 0;
    LogoDrawSize(e.LogoWidth, e.LogoHeight, &width, &height);
    LogoCopy(dc, g_logos[kind - 3][slot], (r.right - width - r.left) / 2 + r.left + 2, r.top + 3, e.LogoWidth,
             e.LogoHeight);
  }
  ReleaseDC(item, dc);
}

int32_t SlotOfName(int32_t kind, const char* name) {
  const QualifiedDatabaseTable& table = Table();
  for (int32_t i = 0; i < QUALIFIED_SLOTS; ++i) {
    const QualifiedDatabaseEntry& e = table.Manufacturer[kind - 3][i];
    if (e.InUse && std::strncmp(e.Name, name, QUALIFIED_NAME_SIZE) == 0) return i;
  }
  return -1;
}

}  // namespace

void LogoDrawSize(int32_t logoWidth, int32_t logoHeight, int32_t* width, int32_t* height) {
  *width = logoWidth < kLogoMaxWidth ? logoWidth : kLogoMaxWidth;
  *height = logoHeight < kLogoTallLimit ? logoHeight : kLogoTallHeight;
}

void ManufacturerLogoSet(int32_t kindIndex, int32_t slot, HBITMAP logo) {
  if (!SlotValid(kindIndex, slot)) {
    if (logo) DeleteObject(logo);
    return;
  }
  if (g_logos[kindIndex][slot]) DeleteObject(g_logos[kindIndex][slot]);
  g_logos[kindIndex][slot] = logo;
}

void ManufacturerLogosFree() {
  for (auto& kind : g_logos)
    for (HBITMAP& logo : kind) {
      if (logo) DeleteObject(logo);
      logo = nullptr;
    }
}

int32_t DataSheetFromUnit(HWND window, int32_t unit, char* mark, uint8_t* sheet) {
  std::memset(sheet, 0, QUALIFIED_DATA_SHEET_SIZE);
  std::memset(mark, 0, QUALIFIED_MARK_SIZE);
  char certification[QUALIFIED_CERTIFICATION_SIZE] = {};
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 6, certification, sizeof certification, &got) != 0) return 1;
  if (got != QUALIFIED_CERTIFICATION_SIZE ||
      std::memcmp(certification, QUALIFIED_CERTIFICATION, QUALIFIED_CERTIFICATION_SIZE) != 0) {
    if (window)
      VolmarkBoxQuestion(window, nullptr, 0, "Az adatbázisban\naz azonosítójel nem található, vagy eltér!!!"_cp.c_str(),
                         16, 0);
    LogSystemError(44, nullptr, kAreaManufacturer, "az azonosítójel nem található, vagy eltér"_cp.c_str(),
                   "Adatbázis verzió hiba!"_cp.c_str());
    return 1;
  }
  if (DataBaseSegmensRead(unit, 0, 1, 7, mark, QUALIFIED_MARK_SIZE, &got) != 0) return 1;
  if (DataBaseSegmensRead(unit, 0, 1, 8, sheet, QUALIFIED_DATA_SHEET_SIZE, &got) != 0) return 1;
  if (std::memcmp(sheet, QUALIFIED_DATA_SHEET_VERSION, 6) != 0) {
    if (window)
      VolmarkBoxQuestion(window, nullptr, 0,
                         "Az adatbázisban\na gyártói adatlap verziója hibás, vagy konverzió szükséges!!!"_cp.c_str(), 16, 0);
    LogSystemError(45, nullptr, kAreaManufacturer, "adatlap verziója hibás"_cp.c_str(), "Adatbázis verzió hiba!"_cp.c_str());
    return 1;
  }
  ConvertStringBytes(mark, QUALIFIED_MARK_SIZE, -1);
  ConvertStringBytes(reinterpret_cast<char*>(sheet + QDS_IDENTIFICATION), QUALIFIED_NAME_SIZE, -1);
  ConvertStringBytes(reinterpret_cast<char*>(sheet + QDS_FIRST_TEXT), 128, -1);
  ConvertStringBytes(reinterpret_cast<char*>(sheet + QDS_SECOND_TEXT), 128, -1);
  return 0;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT HBITMAP LoadLogoQualifiedDataBase_Manufacturer(HWND window, int32_t unit, const char* text,
                                                             int32_t logoLength) {
  if (logoLength <= 0) return nullptr;
  std::vector<uint8_t> block(static_cast<size_t>(logoLength), 0);
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 9, block.data(), logoLength, &got) != 0) return nullptr;
  if (got != logoLength) {
    LogoError(window, 35, "hibás a gyártói logó kép adatok leíró"_cp.c_str(), "Adatbázis:%s!"_cp.c_str(), text, nullptr);
    return nullptr;
  }
  char path[MAX_PATH + 40] = {};
  LogoFileName(path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    LogoError(window, 36, "logó kép leíró létrehozás hiba"_cp.c_str(), "Adatbázis:%s ('%s')"_cp.c_str(), text, path);
    return nullptr;
  }
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, block.data(), static_cast<DWORD>(logoLength), &written, nullptr);
  CloseHandle(file);
  if (!wrote || written != static_cast<DWORD>(logoLength)) {
    DeleteFileA(path);
    LogoError(window, 37, "megnyitás során a logó kép leíró írás hiba"_cp.c_str(), "Adatbázis:%s ('%s')"_cp.c_str(),
              text, path);
    return nullptr;
  }
  HBITMAP logo = static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  DeleteFileA(path);
  return logo;
}

TARVO_EXPORT void ManufacturerLogoBMPDrawInButton(HWND dialog, int32_t itemId, int32_t kind, int32_t slot) {
  LogoButtonPaint(dialog, itemId, kind, slot);
}

TARVO_EXPORT void ManufacturerDLGListBMPDraw(HDC dc, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                                             int32_t kindIndex, int32_t slot) {
  if (!dc || !TableReady() || !SlotValid(kindIndex, slot) || !g_logos[kindIndex][slot]) return;
  const QualifiedDatabaseEntry& e = Table().Manufacturer[kindIndex][slot];
  LogoCopy(dc, g_logos[kindIndex][slot], x, y - 2, e.LogoWidth, e.LogoHeight);
}

TARVO_EXPORT int32_t DrawManufacturerLogoButton(HWND dialog, int32_t itemId, ManufacturerReference reference,
                                                int32_t kind, int32_t show) {
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, reference.Name, QUALIFIED_NAME_SIZE);
  if (show <= 0 || !name[0]) {
    LogoButtonPaint(dialog, itemId, -1, -1);
    return 0;
  }
  if (kind < 3 || kind > 8) return 0;
  if (!TableReady()) {
    LogoButtonPaint(dialog, itemId, -1, -1);
    return 1;
  }
  int32_t slot = SlotOfName(kind, name);
  if (slot < 0) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(dialog, kind, name, 1);
    if (unit > 16) slot = SlotOfName(kind, name);
  }
  if (slot < 0)
    LogoButtonPaint(dialog, itemId, -1, -1);
  else
    LogoButtonPaint(dialog, itemId, kind, slot);
  return 1;
}

TARVO_EXPORT int32_t LoadQualifiedDataBase_ManufacturerData(HWND window, int32_t unit, char* mark, uint8_t* sheet) {
  if (!mark || !sheet) return 1;
  return DataSheetFromUnit(window, unit, mark, sheet);
}

TARVO_EXPORT int32_t LoadQualifiedDataBase_ManufacturerData_Versions(int32_t unit, int32_t count,
                                                                     QualifiedVersionEntry* out) {
  if (!out || count <= 0) return 1;
  const int32_t length = count * static_cast<int32_t>(sizeof(QualifiedVersionEntry));
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 11, out, length, &got) != 0) return 1;
  return 0;
}

TARVO_EXPORT void ReLoadDataQualifiedDataBase_Manufacturer(HWND window, int32_t kind) {
  if (kind < 3 || kind > 8 || !TableReady()) return;
  const int32_t slot = Table().Kind[kind].SelectedSlot;
  if (slot < 0 || slot >= QUALIFIED_SLOTS) return;
  QualifiedDatabaseEntry& e = Table().Manufacturer[kind - 3][slot];
  ManufacturerLogoSet(kind - 3, slot, nullptr);
  e.LogoWidth = 0;
  e.LogoHeight = 0;
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, e.Name, QUALIFIED_NAME_SIZE);
  GetDataQualifiedDataBase_Manufacturer(window, e.Unit, name, kind - 3, slot, name);
}
