// The start picture's painting and the about box (internal to the shell).
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace volmark {

// The character set of the splash fonts by the host's language code.
uint8_t SplashCharset(const char* language);
LOGFONTA SplashFont(int32_t width, int32_t height, int32_t weight, bool italic, const char* face);
// Draws the text at the fraction of the start picture's width and height.
void SplashText(HDC dc, double x, double y, int32_t width, int32_t height, int32_t weight, bool italic,
                const char* face, const char* text);
// The width in pixels of the text in that splash font.
int32_t SplashTextWidth(HDC dc, int32_t width, int32_t height, int32_t weight, bool italic, const char* face,
                        const char* text);

// The product texts that depend on the options: the edition line (the given one
// unless IEC 61850), the version and whether the IEC 61850 corner label is painted.
struct SplashBrand {
  std::string edition;
  std::string version;
  bool corner = false;
};
SplashBrand SplashBrandTexts(int32_t options, const std::string& edition);
void SplashBrandPaint(HDC dc);

// The area the start picture is centred on: the saved main window rectangle when it
// lies on a work area and is larger than 200 pixels both ways, else the whole screen.
RECT SplashArea(const RECT& saved, const RECT& workArea, int32_t frameX, int32_t frameY, int32_t screenX,
                int32_t screenY);

// The start window's parts: its brush (at opening), its place, picture and fonts, its
// painting, its control colours and the release of all of it.
void SplashBrushCreate();
void SplashLayout(HWND dialog);
// Centres the start window's picture on the area (screen coordinates) by its layout's rule.
void SplashPlace(HWND dialog, const RECT& area);
void SplashPaint(HWND dialog);
INT_PTR SplashColour(UINT message, WPARAM wParam);
void SplashRelease();

// The about box's title line: the module's title string, a blank, the version and,
// under the GOST standard, "+GOST Standard".
void AboutTitleCompose(HINSTANCE instance, int32_t titleId, const char* version);
const char* AboutTitle();
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace volmark
