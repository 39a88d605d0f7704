// The log viewer's marks, requests and menu states, kept apart from its window so that
// the rules can be tried without one.
#include "log_marks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "volmarkmain_command_ids.h"

namespace volmark {
namespace {

constexpr double kViewMargin = 5.0;

bool NeedsPosition(char letter) { return std::strchr("-ABCDGH", letter) != nullptr; }
bool PlanWide(char letter) { return std::strchr("GHIJ", letter) != nullptr; }
bool PageWide(char letter) { return std::strchr("CDEF", letter) != nullptr; }
bool ByCode(char letter) { return std::strchr("CDGH", letter) != nullptr; }
bool Marking(char letter) { return std::strchr("CEGI", letter) != nullptr; }
bool Unmarking(char letter) { return std::strchr("DFHJ", letter) != nullptr; }

bool InPlan(const LogViewerElement& e, int32_t kind, int32_t field, int32_t sheet) {
  return (e.flags & 1) && e.planKind == kind && e.field == field && e.sheet == sheet;
}

// The index of the first line of the finding that holds the element.
size_t FindingStart(const std::vector<LogViewerElement>& elements, size_t i) {
  while (i > 0 && !elements[i].firstLine && elements[i - 1].errorNumber == elements[i].errorNumber &&
         elements[i - 1].errorCode == elements[i].errorCode)
    --i;
  return i;
}

}  // namespace

LogViewerList& ViewerList() {
  static LogViewerList list;
  return list;
}

bool LogElementValid(const LogViewerList& list, int32_t element) {
  return element >= 0 && static_cast<size_t>(element) < list.log.elements.size();
}

bool LogElementHasPosition(const LogViewerList& list, int32_t element) {
  return LogElementValid(list, element) && (list.log.elements[static_cast<size_t>(element)].flags & 1);
}

int32_t LogMarkIndex(const LogViewerList& list, int32_t element) {
  for (size_t i = 0; i < list.marks.size(); ++i)
    if (list.marks[i].element == element) return static_cast<int32_t>(i);
  return -1;
}

int32_t LogViewTest(double x, double y, const LogViewArea& area) {
  return (x - kViewMargin < area.minX || x + kViewMargin > area.maxX || y - kViewMargin < area.minY ||
          y + kViewMargin > area.maxY)
             ? 1
             : 0;
}

bool LogDrawSkipped(double x, double y, const LogViewArea& area) {
  return x + kViewMargin < area.minX || x - kViewMargin > area.maxX || y + kViewMargin < area.minY ||
         y - kViewMargin > area.maxY;
}

int32_t LogMarksApply(LogViewerList& list, char letter, int32_t kind, int32_t field, int32_t sheet,
                      int32_t page, const LogViewArea& area, bool* redraw) {
  if (redraw) *redraw = false;
  const bool selectedPlaced = LogElementHasPosition(list, list.selected);
  const LogViewerElement* selected =
      selectedPlaced ? &list.log.elements[static_cast<size_t>(list.selected)] : nullptr;
  if (letter == '-' || letter == 'A' || letter == 'B') {
    if (!selected) return 0;
    const int32_t result = LogViewTest(selected->x, selected->y, area);
    const int32_t own = LogMarkIndex(list, list.selected);
    for (LogMark& m : list.marks) m.current = m.element == list.selected ? 1 : 0;
    if (letter == 'B') {
      if (own >= 0) list.marks.erase(list.marks.begin() + own);
      return result;
    }
    if (own < 0) list.marks.push_back({1, list.selected});
    if (redraw) *redraw = true;
    return result;
  }
  if (ByCode(letter) && !selected) return 0;
  if (Marking(letter))
    for (LogMark& m : list.marks) m.current = 0;
  int32_t result = 0;
  for (size_t i = 0; i < list.log.elements.size(); ++i) {
    const LogViewerElement& e = list.log.elements[i];
    if (!InPlan(e, kind, field, sheet)) continue;
    if (PageWide(letter) && e.page != page) continue;
    if (!PageWide(letter) && !PlanWide(letter)) continue;
    if (ByCode(letter) && e.errorCode != selected->errorCode) continue;
    result = selected ? LogViewTest(selected->x, selected->y, area) : 0;
    const int32_t element = static_cast<int32_t>(i);
    const int32_t mark = LogMarkIndex(list, element);
    if (Unmarking(letter)) {
      if (mark >= 0) list.marks.erase(list.marks.begin() + mark);
    } else if (mark >= 0) {
      list.marks[static_cast<size_t>(mark)].current = 1;
    } else {
      list.marks.push_back({1, element});
    }
  }
  if (redraw) *redraw = true;
  return result;
}

std::string LogFindingTexts(const LogViewerList& list, int32_t sheet, int32_t page, double x, double y,
                            double distance, size_t limit) {
  std::string text;
  const auto& elements = list.log.elements;
  // False once the buffer is full.
  auto add = [&](const std::string& piece) {
    if (text.size() + piece.size() <= limit) {
      text += piece;
      return true;
    }
    if (text.size() + 3 <= limit) text += "...";
    return false;
  };
  for (const LogMark& m : list.marks) {
    if (!LogElementValid(list, m.element)) continue;
    const LogViewerElement& e = elements[static_cast<size_t>(m.element)];
    if (e.sheet != sheet || e.page != page) continue;
    if (std::fabs(e.x - x) > distance || std::fabs(e.y - y) > distance) continue;
    const size_t first = FindingStart(elements, static_cast<size_t>(m.element));
    if (!text.empty() && !add("\n")) return text;
    if (!add(elements[first].text)) return text;
    for (size_t i = first + 1; i < elements.size(); ++i) {
      const LogViewerElement& next = elements[i];
      if (next.firstLine || next.errorNumber != elements[first].errorNumber ||
          next.errorCode != elements[first].errorCode)
        break;
      if (!add("\n") || !add(next.text)) return text;
    }
  }
  return text;
}

bool LogPlanPageHasElement(const LogViewerList& list, int32_t kind, int32_t field, int32_t sheet, int32_t page) {
  for (const LogViewerElement& e : list.log.elements)
    if (InPlan(e, kind, field, sheet) && e.page == page) return true;
  return false;
}

namespace {
constexpr int32_t kPlanModules[6] = {IDM_VOLMARK_CIRCUIT_DIAGRAMS, IDM_VOLMARK_COVER_PAGE,  IDM_VOLMARK_SINGLE_LINE,
                                     IDM_VOLMARK_CABLE_LAYING,     IDM_VOLMARK_STATION_BUS, IDM_VOLMARK_TECHNICAL};
}

int32_t LogPlanKindOfModule(int32_t moduleCommand) {
  for (int32_t i = 0; i < 6; ++i)
    if (kPlanModules[i] == moduleCommand) return i + 1;
  return 0;
}

int32_t LogModuleOfPlanKind(int32_t kind) { return kind >= 1 && kind <= 6 ? kPlanModules[kind - 1] : 0; }

LogMarkMenu LogMarkMenuCompute(const LogViewerList& list, const LogPlace& running) {
  LogMarkMenu menu;
  menu.selected = LogElementValid(list, list.selected);
  const bool placed = LogElementHasPosition(list, list.selected);
  const LogViewerElement* selected = placed ? &list.log.elements[static_cast<size_t>(list.selected)] : nullptr;
  menu.enabled[0] = placed;
  LogPlace place = running;
  if (place.kind == 0 && selected && selected->errorCode >= 1)
    place = {selected->planKind, selected->field, selected->sheet, selected->page};
  if (placed && LogMarkIndex(list, list.selected) >= 0) {
    menu.enabled[0] = false;
    menu.enabled[1] = true;
  }
  if (place.kind == 0) return menu;
  struct Count {
    int32_t all = 0, marked = 0;
  } plan, onPage, codePlan, codePage;
  for (size_t i = 0; i < list.log.elements.size(); ++i) {
    const LogViewerElement& e = list.log.elements[i];
    if (!InPlan(e, place.kind, place.field, place.sheet)) continue;
    const int32_t marked = LogMarkIndex(list, static_cast<int32_t>(i)) >= 0 ? 1 : 0;
    const bool samePage = e.page == place.page;
    const bool sameCode = selected && e.errorCode == selected->errorCode;
    plan.all++, plan.marked += marked;
    if (samePage) onPage.all++, onPage.marked += marked;
    if (sameCode) codePlan.all++, codePlan.marked += marked;
    if (sameCode && samePage) codePage.all++, codePage.marked += marked;
  }
  auto some = [](const Count& c) { return c.all > 0 && c.marked < c.all; };
  if (selected) {
    menu.enabled[2] = some(codePage);
    menu.enabled[3] = codePage.marked > 0;
    menu.enabled[6] = some(codePlan);
    menu.enabled[7] = codePlan.marked > 0;
  }
  menu.enabled[4] = some(onPage);
  menu.enabled[5] = onPage.marked > 0;
  menu.enabled[8] = some(plan);
  menu.enabled[9] = plan.marked > 0;
  return menu;
}

LogRequestPlan LogRequestPlanFor(const LogViewerList& list, int32_t element, char letter,
                                 const LogRequestContext& context) {
  LogRequestPlan plan;
  if (!LogElementValid(list, element)) return plan;
  const bool placed = LogElementHasPosition(list, element);
  if (NeedsPosition(letter) && !placed) return plan;
  if (context.project.empty() || context.project[0] == '.' || context.project != list.project) {
    plan.outcome = LogRequestPlan::kOtherProject;
    return plan;
  }
  plan.outcome = LogRequestPlan::kGo;
  const bool wholeLetters = std::strchr("EFIJ", letter) != nullptr;
  if (wholeLetters && LogPlanKindOfModule(context.runningModule) != 0) return plan;
  if (!placed) {
    plan.beepAfterCheck = true;
    return plan;
  }
  const LogViewerElement& e = list.log.elements[static_cast<size_t>(element)];
  const int32_t needed = LogModuleOfPlanKind(e.planKind);
  if (needed == 0) {
    plan.beepAfterCheck = true;
    return plan;
  }
  if (context.fieldLoaded && e.field >= 1 && e.field <= 255 && e.field != context.currentField) {
    plan.newField = e.field;
    if (needed == context.runningModule) {
      plan.endRunning = true;
      plan.startModule = needed;
      return plan;
    }
  }
  if (needed == context.runningModule) return plan;
  plan.endRunning = context.runningModule != 0;
  plan.startModule = needed;
  return plan;
}

namespace {
bool RowPlaced(const LogViewerList& list, int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < list.rows.size() &&
         LogElementHasPosition(list, list.rows[static_cast<size_t>(row)]);
}
}  // namespace

int32_t LogNeighbourRow(const LogViewerList& list, int32_t direction) {
  const int32_t count = static_cast<int32_t>(list.rows.size());
  for (int32_t row = list.currentRow + direction; row >= 0 && row < count; row += direction)
    if (RowPlaced(list, row)) return row;
  return -1;
}

bool LogNeighbourExists(const LogViewerList& list, int32_t direction) {
  for (size_t i = 0; i < list.log.elements.size(); ++i) {
    const LogViewerElement& e = list.log.elements[i];
    if (!(e.flags & 1) || (list.filterCode != -1 && e.errorCode != list.filterCode)) continue;
    const int32_t element = static_cast<int32_t>(i);
    if (direction < 0 ? element < list.selected : element > list.selected) return true;
  }
  return false;
}

LogRect LogPlacementFix(const LogRect& read, int32_t screenWidth, int32_t screenHeight) {
  if (read.right - read.left > 50 && read.bottom - read.top > 50) return read;
  const int32_t left = screenWidth / 2 - 270;
  const int32_t top = screenHeight / 2 - 240;
  return {left, top, left + 540, top + 480};
}

bool LogPlacementRemembered(const LogRect& rect) {
  return rect.right - rect.left > 150 && rect.bottom - rect.top > 150;
}

std::string LogRowNumber(int32_t element) { return std::to_string(element + 1) + "."; }

int32_t LogFilterCodeOf(const char* entry) {
  const long value = entry ? std::strtol(entry, nullptr, 10) : 0;
  return value <= 0 || value > 32000 ? -1 : static_cast<int32_t>(value);
}

}  // namespace volmark
