// The graphic base's resource library as the base loads it: by its Windows path, its
// strings in CP1250, the details the base formats into its messages, its cursors,
// icons and fill patterns, and the hidden dialog that gives the base its dialog font.
// The base's own text tables are walked against these strings in drawcore/base/tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32_gdi.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

class Drawcore32Rc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PlatformSetDriveRoot(TARVO_BUILD_ROOT);
    module_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(module_, nullptr) << GetLastError();
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    PlatformSetDriveRoot(nullptr);
  }
  static std::string String(UINT id) {
    char buf[512] = "";
    return LoadStringA(module_, id, buf, sizeof buf) > 0 ? buf : "<missing>";
  }
  static HMODULE module_;
};
HMODULE Drawcore32Rc::module_ = nullptr;

TEST_F(Drawcore32Rc, MessagesComeInCp1250WithTheirTexts) {
  // The texts are copied: a converted literal lives only as long as its expression.
  const struct {
    UINT id;
    std::string text;
  } cases[] = {
      {2, std::string("Adjon meg egy pontot!"_cp)},
      {8, std::string("A(z) \"%s\" nyomtató nem érhető el: nem található, vagy nem fogad nyomtatási feladatot.\r\n"
                      "Válasszon másik nyomtatót a Nyomtató beállítása... ablakban, vagy nyomtasson PDF-fájlba!"_cp)},
      {21, std::string("Nincs visszavonható parancs."_cp)},
      {25, std::string("A(z) \"%s\" fájl nem nyitható meg!"_cp)},
      {36, std::string("Memóriafoglalási hiba: %s"_cp)},
      {140, std::string("Az ideiglenes mappa nem hozható létre:\r\n%s\r\nA program leáll."_cp)},
      {114, std::string("A parancs befejeződött."_cp)},
      {257, "V10.1"},
      {291, std::string("Nincs szöveg a terven! Így fordítási teendő sincs!"_cp)},
      {19043, std::string("Szövegek ABC szerinti rendezése:"_cp)},
  };
  for (const auto& c : cases) EXPECT_EQ(String(c.id), c.text) << c.id;
  // The font sample is shown at its full length.
  EXPECT_EQ(String(801).size(), 106u);
}

// Each message holds exactly the conversions its caller passes (a path, a block tag, a
// name, a count, record addresses): a missing or extra one would print garbage or
// read past the arguments.
TEST_F(Drawcore32Rc, FormattedMessagesTakeExactlyTheirArguments) {
  struct Case {
    std::vector<UINT> ids;
    const char* conversion;
    size_t count;
  };
  const Case cases[] = {
      {{22,  23,  25,  26,  36,  46,  47,  52,  113, 123, 128,  131,
        140, 141, 142, 153, 160, 186, 187, 200, 239, 319, 19014},
       "%s",
       1},
      {{149, 223, 224, 225, 226, 228, 249, 276, 280, 293, 326, 19183}, "%i", 1},
      {{222, 227, 292}, "%i", 2},
      {{302, 305, 306, 307}, "%lX", 1},
      {{301, 304}, "%lX", 2},
      {{150}, "%.4f", 1},
      {{2, 21, 54, 114, 121, 303, 308}, "%", 0},
  };
  auto count = [](const std::string& s, const char* conversion) {
    size_t n = 0;
    for (size_t at = s.find(conversion); at != std::string::npos; at = s.find(conversion, at + 1))
      ++n;
    return n;
  };
  for (const auto& c : cases)
    for (UINT id : c.ids) {
      const std::string s = String(id);
      EXPECT_EQ(count(s, c.conversion), c.count) << id << ": " << s;
      EXPECT_EQ(count(s, "%"), c.count) << id << ": " << s;
    }
}

TEST_F(Drawcore32Rc, CursorsIconsAndBitmapsLoad) {
  for (const char* name : {"TarvoWin", "NullCursor", "PointRubber", "DragCursor", "StrechCursor",
                           "WindowCursor", "CursorDel", "CursorNot", "CursorSort"}) {
    HCURSOR cursor = LoadCursorA(module_, name);
    EXPECT_NE(cursor, nullptr) << name;
  }
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(LoadCursorA(module_, "TarvoWin"), &info));
  EXPECT_EQ(info.xHotspot, 16u);
  EXPECT_EQ(info.yHotspot, 16u);
  for (HBITMAP b : {info.hbmMask, info.hbmColor})
    if (b) DeleteObject(b);
  for (const char* name : {"HPointIcon", "LeptavIcon", "NagyitIcon", "KicsinyitIcon", "IconStop",
                           "IconQuest", "IconHand", "tarvowin", "OForg_0", "OForg_0M", "OForg_90",
                           "OForg_90M", "OForg_180", "OForg_180M", "OForg_270", "OForg_270M"})
    EXPECT_NE(LoadIconA(module_, name), nullptr) << name;
  for (int i = 0; i < 57; ++i) {  // the root icon buttons
    char name[16];
    std::snprintf(name, sizeof name, "RIcon%02d", i);
    EXPECT_NE(LoadIconA(module_, name), nullptr) << name;
  }

  // The 112 fill patterns: 8 x 8 each, and no two alike.
  std::set<std::vector<uint32_t>> patterns;
  for (int i = 1; i <= 112; ++i) {
    const std::string name = "Brush" + std::to_string(i);
    HBITMAP bitmap = LoadBitmapA(module_, name.c_str());
    ASSERT_NE(bitmap, nullptr) << name;
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 8) << name;
    EXPECT_EQ(bm.bmHeight, 8) << name;
    std::vector<uint32_t> pixels(64);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 8;
    bi.bmiHeader.biHeight = -8;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 8, pixels.data(), &bi, DIB_RGB_COLORS), 8) << name;
    DeleteDC(dc);
    patterns.insert(pixels);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(patterns.size(), 112u);
  EXPECT_EQ(LoadBitmapA(module_, "Brush113"), nullptr);
  for (const char* name : {"Check", "LayerSet", "KeyBoard", "KeyBoardChar", "Arrow", "Replace", "Replace0", "Replace1",
                           "Replace2", "Replace3", "Replace4"}) {
    HBITMAP bitmap = LoadBitmapA(module_, name);
    EXPECT_NE(bitmap, nullptr) << name;
    DeleteObject(bitmap);
  }
  // The element lists cut their cells out of this strip at fixed places.
  HBITMAP cells = LoadBitmapA(module_, "TextPozitions");
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(cells, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 633);
  EXPECT_EQ(bm.bmHeight, 13);
  DeleteObject(cells);
}

INT_PTR CALLBACK FontSetProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The base creates this dialog once, hidden, to take its font and the frame's size.
TEST_F(Drawcore32Rc, FontSetDialogGivesAFontAndAFrame) {
  HWND dialog = CreateDialogParamA(module_, "TarvoWinFontSet", nullptr, FontSetProc, 0);
  ASSERT_NE(dialog, nullptr) << GetLastError();
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_NE(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), nullptr);
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  EXPECT_GT((window.right - window.left) - client.right, 0);
  EXPECT_GT((window.bottom - window.top) - client.bottom, 0);
  EXPECT_TRUE(DestroyWindow(dialog));
}

// The code binds these controls of each template by id: every one must be there.
TEST_F(Drawcore32Rc, TemplatesHoldTheControlsTheirProceduresUse) {
  const struct {
    const char* name;
    std::vector<int> ids;
  } templates[] = {
      {"BaseMessageBox", {2049, IDOK, IDCANCEL, 7}},
      {"BoxSetDrawing", {32001, 32002, 32003, 32004, 32005, 32006, 32007,    32008, 32009, 32010,
                         32011, 32012, 32013, 32014, 32015, 32016, 32021,    32023, 32024, 32028,
                         32029, 32030, 32037, 32038, 32039, IDOK,  IDCANCEL, 2082}},
      {"RajzHatarDlgBox", {29044, 29045, 29046, 29047, IDOK, IDCANCEL}},
      {"RetegListaBetoltVegrehajtDlgBox",
       {32031, 32032, 32033, 32034, 32035, 32036, IDOK, IDCANCEL, 2082}},
      {"BoxSetLayer", {32015, IDOK, IDCANCEL, 7, 2082}},
      {"DeleteLayerDlg", {32015, 32025, 32026, 32027, 32043, IDCANCEL, 2082}},
      {"SetLineAttribBox", {2011, 2401, 2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028,
                            2029, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2100, 2101,
                            2102, 2103, 2104, 2105, 2106, 2110, 161,  2001, 2002, IDOK, IDCANCEL}},
      {"SetStandard", {2101, 2102, 2103, 2104, 2105, 2106, IDOK, IDCANCEL}},
      {"SetTextAttribBox",
       {2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2038,  2039, 2040, 2049, 2050,
        2051, 2052, 2053, 2054, 2055, 2056, 2057, 2058, 2059,  2061, 2062, 2063, 2064,
        2065, 2066, 2067, 2100, 2101, 2106, 2111, 2112, 16101, 2401, 2082, IDOK, IDCANCEL}},
      {"SetTextAttribBoxTranslate", {2030, 2033, 2040, 2049, 2050, 2100, 16101, 16102, 2401, IDOK}},
      {"SetTextStringBox", {305, 652, 653, 16103, 2100, IDOK, IDCANCEL}},
      {"SetTextStringBoxTranslate", {305, 652, 653, 16102, 16103, 16104, 2100, IDOK, IDCANCEL}},
      {"SetsimbolAttribBox",
       {2100, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2208, 2209, 2210, 2211, 2212, IDOK,
        IDCANCEL}},
      {"SetsimbolBox", {2201, 2202, 2203, 2204, 2205, 2206, IDOK, IDCANCEL}},
      {"PointInputBox",
       {32000, 32002, 32003, 32004, 32005, 32006, 32007, 32008, 32011, 32012, 32013, 32014, 32132,
        IDOK, IDCANCEL, 2082}},
      {"PointInputMod0_Box",
       {32161, 32171, 32172, 32182, 32183, 32193, 32001, 32132, 32134, 32135, 32144, 32220,
        IDCANCEL, 2082}},
      {"GridInputModBox", {32020, 32021, 32022, 32023, 32024, 32025,    32027, 32033, 32034,
                           32035, 32036, 32037, 32038, 32039, 32040,    32041, 32042, 32043,
                           32044, 32045, 32046, 32047, IDOK,  IDCANCEL, 2082}},
      {"PtElkapModBeallitDlgBox",
       {32221, 32222, 32223, 32224, 32225, 32226, 32227, 32243,    32244,
        32229, 32230, 32231, 32232, 32233, 32234, 32235, 32245,    32246,
        32237, 32238, 32239, 32240, 32241, 32228, IDOK,  IDCANCEL, 2082}},
      {"OrtoPontMegadDlgBox",
       {2130, 2131, 2132, 2133, 2134, 2135, 2136, 2140, 2141, 2148, 2149, 2163, IDOK, IDCANCEL}},
      {"OrtoPontMegadDlgBox_Ref",
       {2130, 2131, 2132, 2133, 2134, 2135, 2136, 2140, 2141, 2148, 2149, 2163, IDOK, IDCANCEL}},
      {"OrtoPontBeallitDlgBox",
       {2150, 2151, 2152, 2153, 2154, 2155, 2156, 2157, 2158, 2159, 2160, 2161, 2162, IDOK,
        IDCANCEL}},
      {"PontBe_BeallitDlgBox",
       {2150, 2151, 2152, 2153, 2154, 2155, 2156, 2157, 2158, 2159, 2160, 2161, 2162, IDOK,
        IDCANCEL}},
      {"PointModGyorsbill_Box", {32194, 32195, 32218, 32219, 32242, IDCANCEL}},
      {"PointInputModBox", {32002, 32003, 32004, 32005, 32007, 32008, 32009, 32010,   32011, 32012,
                            32013, 32014, 32026, 32028, 32029, 32030, 32031, 32032,   32137, 32139,
                            32140, 32141, 32142, 32143, 32172, 32179, IDOK,  IDCANCEL}},
      {"BoxLineEnd", {1102, 1104, 1105, 1107, IDOK, IDCANCEL}},
      {"BoxLekerekites", {32001, 32002, 32003, 32004, 32017, 32019, IDOK, IDCANCEL}},
      {"MeresNevMegadas", {32001, 32005, 32019, IDOK, IDCANCEL}},
      {"MeresLekerdezes", {32019, IDOK, IDCANCEL}},
      {"BoxArcDialog", {32000, 32001, 32002, 32003, 32004, 32005, 32006, 32007, 32008,
                        32009, 32011, 32012, 32013, 32014, 32015, 32016, 32019, 32020,
                        32022, 32023, 16023, 16024, 2100,  3111,  2082,  IDOK,  IDCANCEL}},
      {"BoxArcModDialog", {32000, 32001, 32002, 32003, 32004, 32005, 32006, 32007, 32008,
                           32009, 32011, 32012, 32013, 32014, 32015, 32016, 32019, 32020,
                           32022, 32023, 16023, 16024, 2100,  3111,  2082,  IDOK,  IDCANCEL}},
      {"BoxEllipseDialog",
       {32001, 32005, 32009, 32013, 32040, 32041, 32042, 32043, 32044, 16023, 16024, 2100, 3111,
        IDOK}},
      {"BoxEllipseModDialog",
       {32001, 32005, 32009, 32013, 32040, 32041, 32042, 32043, 32044, 16023, 16024, 2100, 3111,
        IDOK}},
      {"BoxSokszogSzerkesztes",
       {32000, 32001, 32002, 32003, 32004, 32005, 32006, 32007, 32008, 32009, 32011, 32019,   32020,
        32021, 16023, 16024, 16025, 16026, 16027, 16032, 2100,  3111,  2082,  IDOK,  IDCANCEL}},
      {"SzimbolPozicioBox", {32026, 32139, 32140, 32141, 306, 307, 10332, 10333, IDOK, IDCANCEL}},
      {"BoxSetDesignationLineAttrib", {2113, 2114, 2115, 2110, 2100, IDOK, IDCANCEL, 2082}},
      {"BoxSetDesignationFillAttrib", {2113, 2114, 3111, 2110, 2100, IDOK, IDCANCEL, 2082}},
      {"BoxSetDesignationTextAttrib",
       {2116, 2117, 2118, 2119, 2120, 2121, 2122, 2123, 2124, 2125, 2127, 2049, 2100, IDOK}},
      {"BoxSetDesignationTextAttribTranslate", {2116, 2125, 2127, 2128, 2049, 2100, IDOK}},
      {"BoxSetLayerLineAttrib", {32017, 32015, 2102, 2113, 2114, 2115, 2110, 2100, IDOK}},
      {"BoxSetLayerFillAttrib", {32017, 32015, 2102, 2113, 2114, 3111, 2110, 2100, IDOK}},
      {"BoxSetLayerTextAttrib", {32017, 32015, 2102, 2116, 2125, 2127, 2049, 2100, IDOK}},
      {"BoxSetLayerTextAttribTranslate", {32017, 32015, 2102, 2116, 2127, 2128, 2049, 2100, IDOK}},
      {"ElemToolDlg", {14001, 14011}},
      {"QuestionForTextReaplacingBox", {34101, 34102, IDOK, 7, IDCANCEL, 2082}},
      {"TextSearchBox", {16001, 16002, 16003, 16103, 32015, 16017, 16021, 32017, 2082, IDOK, IDCANCEL}},
      {"TextSearchBox-A", {16001, 16002, 16003, 16103, 32015, 16017, 16021, 32017, 2082, IDOK, IDCANCEL}},
      {"TextReplaceBox", {16001, 16004, 305, 16008, 16011, 16022, 16017, 16021, 32015, 32017, 34101, 34102,
                          16103, 16002, 16003, 16005, 16006, 16009, 16010, 16007, 16012, 16013, 16014, 2082,
                          IDOK, IDCANCEL}},
      {"TextReplaceBox-A", {16001, 16004, 305, 16008, 16011, 16022, 32015, 32017, 34101, 34102, 16103, 16007, 16012,
                            16013, 16014, IDOK, IDCANCEL}},
      {"BoxSetFill", {2401, 3111, 3112, IDOK, IDCANCEL}},
      {"BlokkLoad_Open",
       {1001,  1002,  1003,  1004,  1005,  1006,  1007,  1008,  1009,  1010, 1011,  1012,
        1013,  1014,  1015,  1016,  1017,  1018,  1019,  1020,  1104,  1107, 10332, 10333,
        11026, 11027, 11028, 11029, 11030, 32026, 32030, 32139, 32140, 32141}},
      {"BlokkSave_Open", {1001,  1016,  1017,  1018,  1019,  1020,  11021, 11022, 11023, 11024,
                          11025, 11031, 11032, 11033, 11034, 11035, 11036, 11037, 11038, 11039}},
      {"BlokkSaveDesignationOpen", {1001, 1016, 1017, 1018, 1019, 1020}},
      {"RetegParFigyelmeztetDlgBox", {11047, 11048, IDCANCEL}},
      {"BlokkRetegParosit",
       {11034, 11040, 11041, 11042, 11043, 11044, 11045, 11046, 2082, IDOK, IDCANCEL}},
      {"MadeTextReplaceing", {32017, IDCANCEL}},
      {"MadeLayerLineAttrib", {32017, IDCANCEL}},
      {"ChooseColorBox", {2401, IDOK, IDCANCEL}},
      {"KeyBoardBox", {305, 34101, 34102, 34103, 34104, 2082, IDOK, IDCANCEL}},
      {"CopyClipboardData",
       {1001,  1002,  1003,  1004,  1005,  1006,  1007,  1008,  1009,     1010,
        1011,  1012,  1013,  1014,  1015,  1016,  1017,  1018,  1019,     1104,
        1107,  10332, 10333, 11026, 11027, 11028, 11029, 11030, 19000,    19001,
        19002, 19003, 32026, 32030, 32139, 32140, 32141, IDOK,  IDCANCEL, 2082}},
  };
  // The file dialog parts are child templates: they open inside a parent.
  HWND parent = CreateDialogParamA(module_, "TarvoWinFontSet", nullptr, FontSetProc, 0);
  ASSERT_NE(parent, nullptr);
  for (const auto& t : templates) {
    HWND dialog = CreateDialogParamA(module_, t.name, parent, FontSetProc, 0);
    ASSERT_NE(dialog, nullptr) << t.name;
    for (int id : t.ids) EXPECT_NE(GetDlgItem(dialog, id), nullptr) << t.name << " " << id;
    DestroyWindow(dialog);
  }
  DestroyWindow(parent);
}

}  // namespace
