// The standard pictures: a red disc with a white cross for a stop, a yellow triangle with
// a black "!" for a warning, a blue disc with a white "?" or "i" for a question or an
// information, and a window with its blue title bar for an application.
#include "standard_icons.h"

namespace platform::user {
namespace {

constexpr int kSize = kStandardIconSize;

void Filled(HDC dc, COLORREF fill, COLORREF edge, void (*shape)(HDC, int, int), int x, int y) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, edge);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  shape(dc, x, y);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void Disc(HDC dc, int x, int y) { Ellipse(dc, x, y, x + kSize, y + kSize); }

void Triangle(HDC dc, int x, int y) {
  POINT corners[3] = {{x + kSize / 2, y + 1}, {x + kSize - 1, y + kSize - 2}, {x, y + kSize - 2}};
  Polygon(dc, corners, 3);
}

void Cross(HDC dc, int x, int y) {
  HPEN cross = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
  HGDIOBJ oldPen = SelectObject(dc, cross);
  MoveToEx(dc, x + 10, y + 10, nullptr);
  LineTo(dc, x + kSize - 10, y + kSize - 10);
  MoveToEx(dc, x + kSize - 10, y + 10, nullptr);
  LineTo(dc, x + 10, y + kSize - 10);
  SelectObject(dc, oldPen);
  DeleteObject(cross);
}

void Glyph(HDC dc, int x, int y, const char* glyph, COLORREF ink, int drop) {
  HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldInk = SetTextColor(dc, ink);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT area{x, y + drop, x + kSize, y + kSize};
  DrawTextA(dc, glyph, 1, &area, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldInk);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void Window(HDC dc, int x, int y) {
  Filled(dc, RGB(255, 255, 255), RGB(0, 0, 0),
         [](HDC d, int left, int top) { Rectangle(d, left + 1, top + 3, left + kSize - 1, top + kSize - 3); }, x, y);
  Filled(dc, RGB(0, 80, 200), RGB(0, 0, 0),
         [](HDC d, int left, int top) { Rectangle(d, left + 1, top + 3, left + kSize - 1, top + 10); }, x, y);
}

}  // namespace

StandardIcon StandardIconOfBox(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return StandardIcon::kStop;
    case MB_ICONQUESTION: return StandardIcon::kQuestion;
    case MB_ICONEXCLAMATION: return StandardIcon::kWarning;
    case MB_ICONINFORMATION: return StandardIcon::kInformation;
  }
  return StandardIcon::kNone;
}

StandardIcon StandardIconOfSystem(uintptr_t id) {
  switch (id) {
    case 32512:  // IDI_APPLICATION
    case 32517:  // IDI_WINLOGO, the application's picture as on current systems
      return StandardIcon::kApplication;
    case 32513: return StandardIcon::kStop;         // IDI_HAND, IDI_ERROR
    case 32514: return StandardIcon::kQuestion;     // IDI_QUESTION
    case 32515: return StandardIcon::kWarning;      // IDI_EXCLAMATION, IDI_WARNING
    case 32516: return StandardIcon::kInformation;  // IDI_ASTERISK, IDI_INFORMATION
  }
  return StandardIcon::kNone;
}

void StandardIconPaint(HDC dc, int x, int y, StandardIcon icon) {
  switch (icon) {
    case StandardIcon::kNone: return;
    case StandardIcon::kApplication: Window(dc, x, y); return;
    case StandardIcon::kStop:
      Filled(dc, RGB(200, 0, 0), RGB(200, 0, 0), Disc, x, y);
      Cross(dc, x, y);
      return;
    case StandardIcon::kWarning:
      Filled(dc, RGB(255, 200, 0), RGB(255, 200, 0), Triangle, x, y);
      Glyph(dc, x, y, "!", RGB(0, 0, 0), 6);
      return;
    case StandardIcon::kQuestion:
    case StandardIcon::kInformation:
      Filled(dc, RGB(0, 80, 200), RGB(0, 80, 200), Disc, x, y);
      Glyph(dc, x, y, icon == StandardIcon::kQuestion ? "?" : "i", RGB(255, 255, 255), 2);
      return;
  }
}

}  // namespace platform::user
