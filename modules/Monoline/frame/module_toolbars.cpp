// The single-line module's toolbars and the bar made of them.
#include "frame/module_toolbars.h"

#include <iterator>

#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr SingleLineToolButton kPages[] = {{13003, 301}, {13004, 302}, {13005, 303}, {1003, 304}};
// Placing and picking first, then what is drawn on the page, then the field's lists.
constexpr SingleLineToolButton kElements[] = {
    {13601, 305}, {13604, 306}, {13602, 307}, {13603, 308}, {0, 0},      {13606, 309}, {10108, 310}, {13605, 311},
    {13614, 312}, {13612, 313}, {13613, 314}, {0, 0},       {10034, 315}, {10014, 316}, {22029, 317}};
// The drawing translation of the page (the base's own command), then replace, search and
// translate over every page.
constexpr SingleLineToolButton kTexts[] = {{654, 318}, {655, 319}, {656, 320}, {657, 321}};
constexpr SingleLineToolButton kIec[] = {{14660, 322}};
constexpr SingleLineToolButton kPelo[] = {{14608, 323}};
constexpr SingleLineToolButton kBelix[] = {{14606, 324}, {14659, 325}};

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
