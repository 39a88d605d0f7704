// Every entry of every variant of the single-line module's menu and every button of its
// toolbars reaches a command of the module (its table, the help and the messages every
// page module answers alike, or the base's own drawing translation, which the module
// leaves to the base), so that the shell never answers one with its refusal; and every
// button shows its 16-colour picture of the module's resource library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/monoline_commands.h"
#include "frame/module_globals.h"
#include "module_menus.h"
#include "frame/module_toolbars.h"
#include "moduleframe/page_module_messages.h"
#include "platform_paths.h"

using namespace modulelib;

namespace {

constexpr int32_t kBaseTranslation = 654;
constexpr int32_t kBars[] = {kSingleLinePagesBar, kSingleLineElementsBar, kSingleLineTextsBar,
                             kSingleLineIecBar,   kSingleLinePeloBar,     kSingleLineBelixBar};

bool Reaches(int32_t id) {
  return SingleLineCommandOf(id) != nullptr || ModuleCommonCommand(id) || id == kBaseTranslation;
}

TEST(SingleLineMenus, EveryEntryOfEveryVariantAndEveryButtonReachesItsCommand) {
  std::vector<int32_t> buttons;
  for (int32_t bar : kBars)
    for (const SingleLineToolButton& b : SingleLineToolbarButtons(bar)) buttons.push_back(b.command);
  ASSERT_GT(buttons.size(), 20u);
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(MONOLINE_RC, buttons, Reaches)) refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

TEST(SingleLineToolbars, EachButtonHasItsTooltip) {
  std::vector<int32_t> buttons;
  for (int32_t bar : kBars)
    for (const SingleLineToolButton& b : SingleLineToolbarButtons(bar)) buttons.push_back(b.command);
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(buttons)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

TEST(SingleLineToolbars, EachButtonShowsItsPicture) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  for (int32_t bar : kBars)
    for (const SingleLineToolButton& b : SingleLineToolbarButtons(bar)) {
      if (b.command == 0) continue;
      HBITMAP picture = LoadBitmapA(resources, MAKEINTRESOURCEA(b.bitmap));
      ASSERT_NE(picture, nullptr) << b.command;
      BITMAP look{};
      ASSERT_NE(GetObjectA(picture, sizeof look, &look), 0) << b.command;
      EXPECT_EQ(look.bmWidth, 16) << b.command;
      EXPECT_EQ(look.bmHeight, 15) << b.command;
      DeleteObject(picture);
    }
  FreeLibrary(resources);
}

// The start adds the bars one after the other: each shown bar holds all added so far,
// a gap between two of them.
TEST(SingleLineToolbars, ABarAddedGoesBehindThoseBefore) {
  SingleLineToolbarsClear();
  SingleLineToolbarAdd(kSingleLinePagesBar);
  EXPECT_EQ(SingleLineToolbarCommands(), (std::vector<int32_t>{13003, 13004, 13005, 1003}));
  SingleLineToolbarAdd(kSingleLineIecBar);
  SingleLineToolbarAdd(kSingleLineTextsBar);
  EXPECT_EQ(SingleLineToolbarCommands(),
            (std::vector<int32_t>{13003, 13004, 13005, 1003, 0, 14660, 0, 654, 655, 656, 657}));
  SingleLineToolbarAdd(12345);  // no bar of the module: nothing added
  EXPECT_EQ(SingleLineToolbarCommands().size(), 11u);
  SingleLineToolbarsClear();
  EXPECT_TRUE(SingleLineToolbarCommands().empty());
}

}  // namespace
