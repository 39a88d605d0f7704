// The assigned mounting places check of a field delete.
#include "base/field_places_check.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "dialog_place.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "moduleframe/module_frame.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kOtherFieldUnit = 12;
constexpr UINT kWorkerDone = 21002;
constexpr int kListArea = 32102;
constexpr int kHeadline = 32101;
constexpr int kHelpButton = 2082;
constexpr int kHelpTopic = 115;
constexpr int kCommonPartNumber = 255;

std::atomic<int> g_busy{0};
std::atomic<int> g_cancelled{0};

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string FieldName(int field) { return Text(FieldDesignation(field), 17); }

bool LookedAt(int field) { return field != CurrentField() && ProjectFieldTitles().flag[field - 1] == 2; }

void Show(HWND dialog, int id, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, id, text.c_str());
}

INT_PTR CALLBACK CollectProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      KeepRunningSet(1);
      g_busy = 1;
      if (WorkerThreadStartWith(CollectFieldPlacesThread, dialog) != 0) {
        g_busy = 0;
        g_cancelled = 1;
        MessageBeep(0);
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kWorkerDone) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        KeepRunningSet(0);
        if (!g_busy) EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

int TextHeight(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void Out(HDC dc, int x, int y, const std::string& text, bool draw) {
  if (draw) TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

HFONT g_bold = nullptr;

}  // namespace

std::vector<FieldPlacesEntry>& FieldPlacesList() {
  static std::vector<FieldPlacesEntry> list;
  return list;
}

void CollectFieldPlacesOfField(HWND dialog, int field) {
  const FieldTitleTable& titles = ProjectFieldTitles();
  Show(dialog, 2032, "=" + FieldName(field));
  char number[16];
  std::snprintf(number, sizeof number, field == kCommonPartNumber ? "-" : "(%i.)", field);
  Show(dialog, 2021, number);
  Show(dialog, 2022, Text(titles.title[field - 1], 37));
  Show(dialog, 2023, Text(titles.title2[field - 1], 37));
  Show(dialog, 1818, "");
  Show(dialog, 1824, "");
  char path[kFieldPathSize];
  DataDirectoryGet(2, field, path);
  std::strncat(path, "Mezo.Dat", sizeof path - std::strlen(path) - 1);
  DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(kOtherFieldUnit, path, 0);
  if (opened != 0 && opened != 200) return;
  // The place store reads the module's field unit: it is switched for this field.
  FieldUnitState& unit = FieldUnit();
  const FieldUnitState kept = unit;
  unit.unit = kOtherFieldUnit;
  FieldPlacesEntry entry{field, FieldName(field), {}};
  if (PlacesRead(0, 0) == 2) {
    const PlaceStore& places = Places();
    for (int i = 0; i < places.count && KeepRunning(); ++i) {
      const PlaceRecord& place = places.records[static_cast<size_t>(i)];
      if (place.order <= 0) continue;
      Show(dialog, 1818, "+" + Text(place.name, sizeof place.name));
      Show(dialog, 1824, Text(place.description, sizeof place.description));
      const int owner = place.field == 0 ? 1 : place.field;
      if (owner == CurrentField())
        entry.places.push_back({Text(place.name, sizeof place.name), Text(place.description, sizeof place.description)});
    }
  }
  if (!entry.places.empty()) FieldPlacesList().push_back(entry);
  std::vector<PlaceRecord>().swap(Places().records);
  Places().count = 0;
  DataBaseUnitClose(kOtherFieldUnit);
  unit.unit = kept.unit;
  unit.fieldWritable = static_cast<int32_t>(kept.fieldWritable);
}

DWORD WINAPI CollectFieldPlacesThread(LPVOID parameter) {
  HWND dialog = static_cast<HWND>(parameter);
  if (LookedAt(kCommonPartNumber) && KeepRunning()) CollectFieldPlacesOfField(dialog, kCommonPartNumber);
  for (int field = 1; field < kCommonPartNumber && KeepRunning(); ++field)
    if (LookedAt(field)) CollectFieldPlacesOfField(dialog, field);
  g_cancelled = KeepRunning() ? 0 : 1;
  g_busy = 0;
  if (dialog) PostMessageA(dialog, WM_COMMAND, kWorkerDone, 0);
  return 0;
}

int CollectFieldPlaces(HWND owner) {
  FieldPlacesList().clear();
  g_busy = 0;
  g_cancelled = 0;
  DialogBoxParamA(ModuleResourceInstance(), "CollectFieldPlacesBox", owner, CollectProgressDlgProc, 0);
  // The search ends the box before it has returned through this module.
  WorkerThreadStartedRelease();
  int result = 0;
  if (g_cancelled) {
    result = 1;
  } else if (!FieldPlacesList().empty()) {
    result = DialogBoxParamA(ModuleResourceInstance(), "QuestionForFieldPlacesBox", owner,
                             FieldPlacesQuestionDlgProc, 0) == IDOK ? 0 : 1;
  }
  FieldPlacesList().clear();
  return result;
}

int FieldPlacesQuestionPaint(HWND dialog, HFONT bold, int draw) {
  HWND area = GetDlgItem(dialog, kListArea);
  RECT box{};
  GetWindowRect(area, &box);
  POINT corner{box.left, box.top};
  ScreenToClient(dialog, &corner);
  const int left = corner.x;
  const int top = corner.y;
  const int width = box.right - box.left;
  HDC dc = GetDC(dialog);
  HFONT normal = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HGDIOBJ was = SelectObject(dc, normal);
  SetBkMode(dc, TRANSPARENT);
  if (draw) {
    DrawIcon(dc, 4, 4, LoadIconA(nullptr, IDI_HAND));
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, left + width, top);
  }
  const int usable = GetSystemMetrics(SM_CYFULLSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                     2 * GetSystemMetrics(SM_CYDLGFRAME) - 140;
  const int line = TextHeight(dc) + 2;
  int y = top + 4;
  const std::vector<FieldPlacesEntry>& list = FieldPlacesList();
  for (size_t e = 0; e < list.size(); ++e) {
    const FieldPlacesEntry& entry = list[e];
    char head[64];
    std::snprintf(head, sizeof head, "[%i.] =%s", entry.field, entry.name.c_str());
    SelectObject(dc, bold);
    Out(dc, left + 4, y, head, draw);
    int x = left + 4 + TextWidth(dc, head);
    SelectObject(dc, normal);
    const std::string in = std::string(" ") + "mezőben:"_cp.c_str();
    Out(dc, x, y, in, draw);
    x += TextWidth(dc, in) + 4;
    for (size_t p = 0; p < entry.places.size(); ++p) {
      if (p > 0) y += line;
      if (p > 0 && y - top >= usable) {
        char more[96];
        std::snprintf(more, sizeof more, "... és még további %i szereléshely..."_cp.c_str(),
                      static_cast<int>(entry.places.size() - p));
        Out(dc, x, y, more, draw);
        break;
      }
      const std::string name = "+" + entry.places[p].name;
      SelectObject(dc, bold);
      Out(dc, x, y, name, draw);
      const int after = x + TextWidth(dc, name) + 4;
      SelectObject(dc, normal);
      Out(dc, after, y, entry.places[p].description, draw);
    }
    y += line;
    if (y - top >= usable && e + 1 < list.size()) {
      int places = 0;
      for (size_t r = e + 1; r < list.size(); ++r) places += static_cast<int>(list[r].places.size());
      char more[128];
      std::snprintf(more, sizeof more, "... és még további %i mezőben további %i szereléshely..."_cp.c_str(),
                    static_cast<int>(list.size() - e - 1), places);
      Out(dc, left + 4, y, more, draw);
      y += line;
      break;
    }
  }
  y += 4;
  if (draw) {
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, left + width, y);
  }
  char question[128];
  std::snprintf(question, sizeof question, "Mégis végrehajtja a [%i.] =%s mező törlését?"_cp.c_str(), CurrentField(),
                FieldName(CurrentField()).c_str());
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  if (draw) {
    DrawIcon(dc, left, y + 4, LoadIconA(nullptr, IDI_HAND));
    RECT text{left + iconHeight + 4, y + 4, left + width, y + 4 + iconHeight};
    DrawTextA(dc, question, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, was);
  ReleaseDC(dialog, dc);
  return y - top + iconHeight + 2 + 4;
}

void FieldPlacesQuestionLayout(HWND dialog, int height) {
  HWND area = GetDlgItem(dialog, kListArea);
  RECT box{};
  GetWindowRect(area, &box);
  POINT corner{box.left, box.top};
  ScreenToClient(dialog, &corner);
  MoveWindow(area, corner.x, corner.y, box.right - box.left, height, FALSE);
  int x = corner.x;
  const int y = corner.y + height + 6;
  for (int id : {kHelpButton, IDOK, IDCANCEL}) {
    HWND button = GetDlgItem(dialog, id);
    RECT b{};
    GetWindowRect(button, &b);
    MoveWindow(button, x, y, b.right - b.left, b.bottom - b.top, FALSE);
    x += b.right - b.left + 6;
  }
  RECT frame{};
  GetWindowRect(dialog, &frame);
  RECT client{};
  GetClientRect(dialog, &client);
  const int extra = (frame.bottom - frame.top) - (client.bottom - client.top);
  MoveWindow(dialog, frame.left, frame.top, frame.right - frame.left, y + 30 + extra, TRUE);
  if (ModuleHost()) DialogBoxKozepre(ModuleHost()->MainWindowHandle, dialog);
}

INT_PTR CALLBACK FieldPlacesQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char headline[200];
      std::snprintf(headline, sizeof headline,
                    "A törlésre kijelölt [%i.] =%s mezőhöz szerelésheky-(ek) vannak hozzárendelve az alábbi helyeken!"_cp.c_str(),
                    CurrentField(), FieldName(CurrentField()).c_str());
      SetDlgItemTextA(dialog, kHeadline, headline);
      g_bold = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
      FieldPlacesQuestionLayout(dialog, FieldPlacesQuestionPaint(dialog, g_bold, 0));
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      FieldPlacesQuestionPaint(dialog, g_bold, 1);
      return TRUE;
    }
    case WM_DESTROY:
      if (g_bold) DeleteObject(g_bold);
      g_bold = nullptr;
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      if (LOWORD(wParam) == kHelpButton) {
        ModuleHelpTopicShow(dialog, kHelpTopic);
        return TRUE;
      }
      break;
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    default: break;
  }
  return FALSE;
}
