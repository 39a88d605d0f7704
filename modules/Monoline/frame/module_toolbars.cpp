// The single-line module's toolbars and the bar made of them.
#include "frame/module_toolbars.h"

#include <iterator>

#include "frame/module_shell.h"
#include "frame/monoline_commands.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr SingleLineToolButton kPages[] = {
    {IDM_PAGE_SELECT, 301}, {IDM_PAGE_PREVIOUS, 302}, {IDM_PAGE_NEXT, 303}, {IDM_PAGE_STORE, 304}};
// Placing and picking first, then what is drawn on the page, then the field's lists.
constexpr SingleLineToolButton kElements[] = {
    {IDM_SINGLELINE_SYMBOL_PLACE, 305},     {IDM_SINGLELINE_DEVICE_LIST, 306},
    {IDM_SINGLELINE_ELEMENT_MODIFY, 307},   {IDM_SINGLELINE_ELEMENT_DELETE, 308},
    {0, 0},                                 {IDM_SINGLELINE_BUS_WIRE_LINE, 309},
    {IDM_SINGLELINE_BUS_WIRE_CHANGE, 310},  {IDM_SINGLELINE_CONNECTING_LINE, 311},
    {IDM_SINGLELINE_JUNCTION_POINT, 312},   {IDM_SINGLELINE_FIELD_FRAME, 313},
    {IDM_SINGLELINE_FIELD_LINE, 314},       {0, 0},
    {IDM_BUS_WIRE_LIST, 315},               {IDM_CURRENT_MOUNTING_PLACE, 316},
    {IDM_PLAN_SIGN_LIST, 317}};
// The drawing translation of the page (the base's own command), then replace, search and
// translate over every page.
constexpr SingleLineToolButton kTexts[] = {{IDM_BASE_TRANSLATION_DRAW, 318},
                                            {IDM_ALL_PAGES_TEXT_REPLACE, 319},
                                            {IDM_ALL_PAGES_TEXT_SEARCH, 320},
                                            {IDM_ALL_PAGES_TEXT_TRANSLATE, 321}};
constexpr SingleLineToolButton kIec[] = {{14660, 322}};
constexpr SingleLineToolButton kPelo[] = {{14608, 323}};
constexpr SingleLineToolButton kBelix[] = {{14606, 324}, {IDM_SINGLELINE_UTILITY_ENCLOSED_DEVICES, 325}};

struct Bar {
  std::vector<int32_t> commands;
  std::vector<int32_t> bitmaps;
};
Bar& Shown() {
  static Bar bar;
  return bar;
}

}  // namespace

std::span<const SingleLineToolButton> SingleLineToolbarButtons(int32_t number) {
  switch (number) {
    case kSingleLinePagesBar: return kPages;
    case kSingleLineElementsBar: return kElements;
    case kSingleLineTextsBar: return kTexts;
    case kSingleLineIecBar: return kIec;
    case kSingleLinePeloBar: return kPelo;
    case kSingleLineBelixBar: return kBelix;
    default: return {};
  }
}

void SingleLineToolbarAdd(int32_t number) {
  const std::span<const SingleLineToolButton> buttons = SingleLineToolbarButtons(number);
  if (buttons.empty()) return;
  Bar& bar = Shown();
  if (!bar.commands.empty()) {
    bar.commands.push_back(0);
    bar.bitmaps.push_back(0);
  }
  for (const SingleLineToolButton& b : buttons) {
    bar.commands.push_back(b.command);
    bar.bitmaps.push_back(b.bitmap);
  }
  AddVOLMARKToolBar(ModuleResourceInstance(), bar.commands.data(), bar.bitmaps.data(),
                    static_cast<int32_t>(bar.commands.size()));
}

void SingleLineToolbarsClear() { Shown() = Bar{}; }

const std::vector<int32_t>& SingleLineToolbarCommands() { return Shown().commands; }
