// Test support for the layer dialogs: a drawing with the base's resource library and a
// main window, A3 millimetre settings on layer 1, and dialogs answered by handlers.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "../../database/tests/drawing_fixture.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "layers.h"

using Handler = std::function<int(HWND)>;

inline int RunHandler(HWND dialog, const char*, void* context) {
  return (*static_cast<Handler*>(context))(dialog);
}

// The class of the test's main window, for further windows of its own kind.
constexpr char kLayerDialogMainClass[] = "LayerDialogTestMain";

class LayerDialogTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_TRUE(library_);
    host_->BaseResourceInstance = library_;
    std::strcpy(host_->InstallationRoot, "C:\\");
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = kLayerDialogMainClass;
    RegisterClassA(&wc);
    main_ = CreateWindowExA(0, kLayerDialogMainClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                            nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    DrawingSettings& d = settings();
    d = DrawingSettings{};
    std::memcpy(d.UnitText, "mm", 3);
    d.UnitFactor = d.ScaleFactor = d.DrawingScale = 1.0;
    std::memcpy(d.ScaleText, "M=1:1   ", 9);
    d.PaperWidth = 420;
    d.PaperHeight = 297;
    d.ActiveLayer = 1;
    SetDrawingMod(1);
  }
  void TearDown() override {
    SetDrawingMod(1);
    host_->BaseResourceInstance = nullptr;
    host_->MainWindowHandle = nullptr;
    DestroyWindow(main_);
    FreeLibrary(library_);
    DrawingTest::TearDown();
  }
  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }
  // A layer's name, given in UTF-8, and its state.
  void Name(int32_t layer, const char* utf8, int16_t state) {
    std::snprintf(settings().Layers.Names[layer - 1], 32, "%s", cp1250::FromUtf8(utf8).c_str());
    settings().Layers.States[layer - 1] = state;
  }
  void Answer(const char* dialog, Handler& handler) { AutomationAnswerDialog(dialog, RunHandler, &handler); }

  HINSTANCE library_ = nullptr;
  HWND main_ = nullptr;

 private:
  static LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
};
