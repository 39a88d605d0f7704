// Menu states of the electrical modules and the floating menus of the shell: the page
// entries and page bar flags, the right-click menu while no module runs, and the menu of
// a running command built from the command flag word F and command id C of the host.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base_state.h"
#include "host_base_state.h"
#include "clipboard.h"
#include "command_sequencer.h"
#include "drawing_settings_record.h"
#include "plan_page_file.h"
#include "record_buffer_layout.h"
#include "selection_lists.h"
#include "cp1250.h"
#include "floating_menus.h"
#include "context/running_module.h"
#include "explorer/explorer.h"
#include "markers/marker_state.h"
#include "volmarkmain_menus_internal.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

// 0 enabled, MF_GRAYED greyed: the entries 1001, 13004 and 13005.
UINT g_PageFlags[3] = {MF_GRAYED, MF_GRAYED, MF_GRAYED};
int32_t g_ExtendBar = 0;

enum PageFlag { kNewPage, kPageDown, kPageUp };

struct CommandText {
  int32_t id;
  int32_t size;
  const char* fallback;
  char text[36];
};

// Each text is replaced once from the string table; the defaults serve for missing ids.
CommandText g_Texts[] = {
    {167, 23, "Utolsó pont törlése   ", {}}, {168, 18, "Utolsó törlése   ", {}},
    {169, 14, "Vonal Vége   ", {}},          {170, 12, "Új vonal   ", {}},
    {171, 13, "Vonal Zár   ", {}},           {172, 11, "Folytat   ", {}},
    {173, 9, "Lezár   ", {}},                {174, 9, "Eldob   ", {}},
    {175, 11, "Kilépés   ", {}},             {31, 16, "Új kapcsolat   ", {}},
    {32, 18, "Kapcsolat Vége   ", {}},       {33, 17, "Új körvezeték   ", {}},
    {34, 15, "Új csatrona   ", {}},          {35, 10, "Új sín   ", {}},
    {36, 15, "Új rövidzár   ", {}},          {204, 32, "Vonal rajzolás KI kapcsolása...", {}},
    {205, 32, "Vonal rajzolás BE kapcsolása...", {}},
    {206, 35, "Kitöltés rajzolás KI kapcsolása...", {}},
    {207, 35, "Kitöltés rajzolás BE kapcsolása...", {}}};
bool g_TextsLoaded = false;

const char* Text(int32_t id) {
  for (const CommandText& t : g_Texts)
    if (t.id == id) return t.text;
  return "";
}

// What the menus read of the base: the host's page-open word, the state record's
// point-input mode word and line and fill bits, the running command's drawing bits,
// the selection, the base clipboard and the translation's on-flag as the indicator.
struct BasePageWords {
  int32_t pageOpen;
  int32_t pointInputMode;    // 0, 1 or 200
  int32_t stateDrawBits;     // 0x2 line, 0x4 fill drawing
  int32_t settingsDrawBits;  // 0x1 line, 0x2 fill drawing
  bool elementsSelected;
  bool clipboardBaseData;
  int32_t indicator;
};

BasePageWords BasePageWordsOf() {
  BasePageWords words{0, 0, 0, 0, false, false, 0};
  const ApplDllVezMu* host = ShellHost();
  if (!host) return words;
  words.pageOpen = host->EditAllowed;
  if (const BaseState* state = HostBaseState(host)) {
    words.pointInputMode = state->RightButtonMode;
    words.stateDrawBits = state->ConstructionFlags;
  }
  words.settingsDrawBits = ProcessParamGet();
  words.elementsSelected = GetDesignationElemNumber() > 0;
  words.clipboardBaseData = IsDataInBaseClipboard() != 0;
  words.indicator = host->TranslationSettingsRecord ? host->TranslationSettingsRecord->On : 0;
  return words;
}

bool PageOpen() { return BasePageWordsOf().pageOpen != 0; }

// The owner-drawn separator: a zeroed entry that the menu drawing paints as a line.
const MenuEntry kSeparatorEntry{};

class MenuBuilder {
 public:
  explicit MenuBuilder(HMENU menu) : menu_(menu), pageOpen_(PageOpen() ? 1 : 0) {}

  int32_t pageOpen() const { return pageOpen_; }
  int32_t result() const { return result_; }

  void Separator() {
    Note(AppendMenuA(menu_, MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(&kSeparatorEntry)));
  }
  void SeparatorWhenAny() {
    if (any_) Separator();
  }
  void PlainSeparator() { Note(AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr)); }
  void Floating(int32_t id, int32_t enabled) { Note(AddFloatingMenu(menu_, id, enabled)); }
  void Floating(int32_t id) { Floating(id, pageOpen_); }
  void Base(int32_t id, int32_t enabled) { Note(AddBaseMenu(menu_, id, enabled)); }
  void Base(int32_t id) { Base(id, pageOpen_); }
  void Electrical(int32_t id, int32_t enabled) { Note(AddVOLMARKMenu(menu_, id, enabled)); }
  // The entry of `id` as it stands, sending `sent` when chosen.
  void ElectricalSending(int32_t id, int32_t sent, int32_t enabled) {
    Note(AddVOLMARKMenuChanged(menu_, id, sent, enabled));
  }
  // A step item: plain text, with its key after a tab when owner-drawn menus are on.
  void Item(int32_t id, const char* text) {
    static const struct {
      int32_t id;
      const char* key;
    } kKeys[] = {{1101, "Delete"}, {1105, "Insert"}, {1106, "End"}, {1107, "Home"}, {1108, "Esc"}};
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    if (OwnerDrawMenusOn())
      for (const auto& k : kKeys)
        if (k.id == id) std::snprintf(buffer, sizeof buffer, "%s\t%s", text, k.key);
    Note(AppendMenuA(menu_, MF_STRING, static_cast<UINT_PTR>(id), buffer));
  }
  void Item(int32_t id, int32_t textId) { Item(id, Text(textId)); }
  void Item(int32_t id, int32_t first, int32_t second) {
    char joined[80];
    std::snprintf(joined, sizeof joined, "%s + %s", Text(first), Text(second));
    Item(id, joined);
  }

 private:
  void Note(int32_t added) {
    if (!added) return;
    result_ = added;
    any_ = true;
  }
  HMENU menu_;
  int32_t pageOpen_;
  int32_t result_ = 0;
  bool any_ = false;
};

bool OneOf(int32_t c, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (id == c) return true;
  return false;
}

// The fourth step of the line drawing: a connection on table 20 with the text block's
// name, owner-drawn from a copy of its table entry when the table has it.
void ConnectionNameItem(MenuBuilder& m, HMENU menu) {
  static MenuEntry entry;
  char joined[80] = {};
  const int32_t offset = TextBlockOffset(1606);
  const char* name = offset >= 0 && EllRecord().TextBlock ? reinterpret_cast<const char*>(EllRecord().TextBlock + offset) : "";
  std::snprintf(joined, sizeof joined, "%s + %s", Text(32), name);
  m.PlainSeparator();
  const MenuEntry* source = CurrentMenuEntry(14639);
  if (source && OwnerDrawMenusOn()) {
    entry = *source;
    std::snprintf(entry.Text, sizeof entry.Text, "%s", joined);
    entry.KeyLabel[0] = '\0';
    entry.LabelWidth = 0;
    AppendMenuA(menu, MF_OWNERDRAW, 1104, reinterpret_cast<LPCSTR>(&entry));
  } else {
    m.Item(1104, joined);
  }
  m.PlainSeparator();
}

void StepItems(MenuBuilder& m, HMENU menu, uint32_t f, int32_t points, int32_t table) {
  if (f & 0x80000000u) {
    if (f & 0x1000000) {
      if (f & 0x600000) {
        m.Base(32135);
        m.Base(32145);
        m.Base(32146);
        m.Separator();
      }
      m.Item(1101, 167);
      m.Item(1107, 174, (f & 0x400000) ? 36 : (f & 0x200000) ? 35 : 31);
    } else {
      if (points > 1) m.Item(1101, 167);
      if (points > 2 && !(f & 0x2000000)) {
        m.Item(1102, 171, 172);
        m.Item(1104, 171, 170);
        m.Item(1103, 171, 175);
      }
      if (f & 0x800000) {
        m.Item(1105, 32, 31);
        m.Item(1106, 32, 175);
      } else if (points > 1) {
        m.Item(1105, 169, 170);
        m.Item(1106, 169, 175);
      }
      if (points > 0) m.Item(1107, 174, (f & 0x100000) ? 33 : 170);
    }
    if (table == 20 && (f & 0x20000)) ConnectionNameItem(m, menu);
    m.Item(1108, 174);
  } else if (f & 0x40000000) {
    m.Item(1101, 168);
    m.Item(1106, 173);
    m.Item(1108, 174);
  } else if (f & 0x20000000) {
    if (f & 0x10000000) m.Item(1101, 167);
    if (f & 0x8000000) m.Item(1105, 173, 172);
    if (f & 0x4000000) m.Item(1106, 173);
    m.Item(1108, 174);
  } else {
    if ((f & 0x100000) && points == 0) m.Item(1107, 174, 33);
    if ((f & 0x80000) && points == 0) m.Item(1107, 174, 34);
    m.Item(1108, 175);
  }
}

// The host table's entry 1015 as it came from the menu, its text cut after ": ".
MenuEntry g_RepeatTemplate{};
int32_t g_RepeatIndex = -1;

int32_t HostEntryIndex(int32_t id) {
  const ApplDllVezMu* host = ShellHost();
  for (int32_t k = 0; host && host->MenuTable && k < host->MenuTableCount; ++k)
    if (host->MenuTable[k].Id == id) return k;
  return -1;
}

// The entry that repeats the last command, named after it.
void RepeatCommandEntry(HMENU menu, int32_t ownerDraw) {
  ApplDllVezMu* host = ShellHost();
  if (!menu || !host) return;
  DeleteMenu(menu, 1015, MF_BYCOMMAND);
  if (g_RepeatIndex < 0) {
    g_RepeatIndex = HostEntryIndex(1015);
    if (g_RepeatIndex < 0) return;
    g_RepeatTemplate = host->MenuTable[g_RepeatIndex];
    if (char* colon = std::strstr(g_RepeatTemplate.Text, ": ")) colon[2] = '\0';
  }
  if (g_RepeatIndex >= host->MenuTableCount || host->MenuTable[g_RepeatIndex].Id != 1015) return;
  MenuEntry& slot = host->MenuTable[g_RepeatIndex];
  UINT state = MF_ENABLED;
  if (host->LastCommandId == 105) {
    slot = g_RepeatTemplate;
    std::strncat(slot.Text, " -", sizeof slot.Text - std::strlen(slot.Text) - 1);
    slot.TextWidth = static_cast<int16_t>(slot.TextWidth + 4);
    state = MF_GRAYED;
  } else {
    const int32_t index = host->LastCommandId > 0 ? HostEntryIndex(host->LastCommandId) : -1;
    const MenuEntry* source = index >= 0 ? &host->MenuTable[index] : CurrentMenuEntry(host->LastCommandId);
    if (!source || host->LastCommandId <= 0) return;
    MenuEntry entry = *source;
    entry.Id = 1015;
    std::memcpy(entry.KeyLabel, g_RepeatTemplate.KeyLabel, sizeof entry.KeyLabel);
    entry.LabelWidth = g_RepeatTemplate.LabelWidth;
    char joined[2 * sizeof entry.Text];
    std::snprintf(joined, sizeof joined, "%s%s", g_RepeatTemplate.Text, source->Text);
    std::memcpy(entry.Text, joined, sizeof entry.Text - 1);  // cut to 63 characters
    entry.Text[sizeof entry.Text - 1] = '\0';
    entry.TextWidth = static_cast<int16_t>(g_RepeatTemplate.TextWidth + source->TextWidth);
    slot = entry;
  }
  if (OwnerDrawMenusOn() || ownerDraw)
    AppendMenuA(menu, MF_OWNERDRAW | state, 1015, reinterpret_cast<LPCSTR>(&slot));
  else
    AppendMenuA(menu, MF_STRING | state, 1015, slot.Text);
}

void EnableIds(HMENU menu, std::initializer_list<UINT> ids, bool enabled) {
  for (UINT id : ids) EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void EnablePositions(HMENU menu, std::initializer_list<UINT> positions, bool enabled) {
  for (UINT p : positions) EnableMenuItem(menu, p, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Whether the selected marker kind has markers on the page (kind 0: bits 0x1 or 0x4, kind 1:
// 0x2 or 0x8, kinds 2-29 one bit each above the lowest four).
bool KindHasMarkers(const MarkerMenuState& m) {
  if (m.selectedKind == 0) return (m.pageMarkerBits & 0x5) != 0;
  if (m.selectedKind == 1) return (m.pageMarkerBits & 0xA) != 0;
  if (m.selectedKind >= 2 && m.selectedKind < 30) return ((m.pageMarkerBits >> 4) >> (m.selectedKind - 2)) & 1;
  return false;
}

bool KindInRange(const MarkerMenuState& m) { return m.selectedKind >= 0 && m.selectedKind < 30; }

bool DifferencesInFront() { return IsDiffrent(4) && (DifferenceWord() & 0x20); }

bool NoMarkerTable(int32_t table) { return (table >= 11 && table <= 17) || table == 23; }

int32_t CommandFloatingMenu(HMENU popup) {
  CommandMenuTextsLoad();
  const ApplDllVezMu* host = ShellHost();
  if (!popup || !host) return 0;
  const uint32_t f = static_cast<uint32_t>(host->CommandMenuBits);
  const int32_t c = host->CommandMenuId;
  const BasePageWords words = BasePageWordsOf();
  const BaseState* state = HostBaseState(host);
  const int32_t points = state ? state->InputPointCount : 0;
  const int32_t table = CurrentMenuTable();
  MenuBuilder m(popup);
  const int32_t open = m.pageOpen();

  static const int32_t kBaseBits[] = {301, 302, 312, 300, 306, 311};
  for (int i = 0; i < 6; ++i)
    if (f & (1u << i)) m.Base(kBaseBits[i]);
  if ((f & 0x40) && c > 0) m.Base(c, g_PageFlags[kPageUp] == 0);
  if ((f & 0x80) && c > 0) m.Electrical(c, open);

  if ((f & 0x40) && open && OneOf(c, {307, 323, 8004})) {
    m.SeparatorWhenAny();
    m.Floating((f & 0x800) ? 8218 : 8217);
  }
  if ((f & 0x80) && open) {
    if (c == 14625) {
      m.SeparatorWhenAny();
      m.Floating((f & 0x1000) ? 8218 : 8217);
    } else if (OneOf(c, {8003, 8004, 25003, 25007, 25008})) {
      m.SeparatorWhenAny();
      m.Floating((f & 0x1000) ? 8218 : 8217);
      if (c != 25008) m.Floating((f & 0x2000) ? 31719 : 31718);
    } else if (c == 13023) {
      m.SeparatorWhenAny();
      m.Floating((f & 0x4000) ? 31720 : 31721);
      m.Floating((f & 0x8000) ? 31722 : 31723);
    }
  }
  if (f & 0x40000) AddVOLMARKMenuChanged(popup, 16007, 1105, open);

  if (table == 2) {
    if (words.pointInputMode == 200 && (f & 0x80) && c == 13027 && !(f & 0x2000000)) {
      if (f & 0x20000) {
        m.SeparatorWhenAny();
        m.Floating(31741);
      }
      m.Separator();
      m.Floating((f & 0x10000) ? 31742 : 31743);
      m.Floating((f & 0x8000) ? 31744 : 31745);
      m.Floating((f & 0x4000) ? 31746 : 31747);
      m.Item(31748, "A készülék-rész elhelyezés folytatása"_cp.c_str());
    } else if (words.pointInputMode == 0 && (f & 0x10000)) {
      m.Floating(31737, open && (f & 0x8000));
      m.Floating(31738, open && (f & 0x4000));
      m.Floating(31739);
      m.Item(31740, "Folytatás a kijelölt bekötés pont elhelyezéssel"_cp.c_str());
    }
  }

  if (f & 0x200) {
    m.SeparatorWhenAny();
    const bool fromState = (f & 0x400) != 0;
    const bool line = fromState ? (words.stateDrawBits & 0x2) : (words.settingsDrawBits & 0x1);
    const bool fill = fromState ? (words.stateDrawBits & 0x4) : (words.settingsDrawBits & 0x2);
    m.Item(650, line ? 204 : 205);
    m.Item(651, fill ? 206 : 207);
  } else if (f & 0x800) {
    m.SeparatorWhenAny();
    m.Item(650, (words.settingsDrawBits & 0x1) ? 204 : 205);
    m.Separator();
  } else {
    m.SeparatorWhenAny();
  }

  const bool extended5 = table == 5 && g_ExtendBar != 0;
  if (table >= 13 && table <= 17) {
    m.Electrical(20101, open);
    m.Electrical(13766, g_PageFlags[kPageDown] == 0);
    m.Electrical(13767, g_PageFlags[kPageUp] == 0);
    m.Separator();
    if (table == 13) {
      m.Item(1108, 175);
      return m.result();
    }
  } else if (table != 12) {
    const bool prohibited = (f & 0x100) != 0;
    m.Electrical(13003, !prohibited);
    m.Electrical(13004, !prohibited && g_PageFlags[kPageDown] == 0);
    m.Electrical(13005, !prohibited && g_PageFlags[kPageUp] == 0);
    m.Separator();
  }
  if (words.pointInputMode == 1 || table != 2) {
    if (!extended5) m.Base(1016);
    if (OneOf(table, {7, 8, 12})) m.Base(1017);
    if (!extended5) {
      m.Base(32135);
      m.Base(32145);
      m.Base(32146);
      m.Separator();
    }
    m.Base(1005, open && Is_Undo_Command(1));
    m.Base(1006, open && Is_Undo_Command(2));
    m.PlainSeparator();
  }
  StepItems(m, popup, f, points, table);
  return m.result();
}

int32_t ModuleFloatingMenu(HMENU popup) {
  ApplDllVezMu* host = ShellHost();
  if (!popup || !host) return 0;
  const BasePageWords words = BasePageWordsOf();
  const int32_t table = CurrentMenuTable();
  MenuBuilder m(popup);
  const int32_t open = m.pageOpen();
  if (table != 13) {
    RepeatCommandEntry(popup, 0);
    m.Separator();
  }
  if (words.elementsSelected) {
    if (EllRecord().SelectionMenuProc) {
      EllRecord().SelectionMenuProc(popup);
    } else if (DifferencesInFront() && !NoMarkerTable(table)) {
      m.Electrical(32704, 1);
      m.Separator();
      DesignationMenu(popup, 66);
    } else {
      DesignationMenu(popup, 2);
    }
    return 0;
  }
  if (table == 2 && host->ApplicationHook && host->ApplicationHook(13, 0, 0, 0) == 1) m.Base(8001);
  if (table != 13) {
    m.Base(8003, open && words.clipboardBaseData);
    m.Base(8004, open && words.clipboardBaseData);
  }
  if (!NoMarkerTable(table)) {
    const MarkerMenuState marker = MarkerMenuStateRead();
    m.Separator();
    HMENU sub = CreatePopupMenu();
    MenuBuilder k(sub);
    k.Electrical(31724, open);
    k.Separator();
    for (int32_t id = 31725; id <= 31729; ++id) k.Electrical(id, open && KindInRange(marker));
    k.Separator();
    k.Electrical(31730, open);
    k.Separator();
    for (int32_t id = 31731; id <= 31735; id += 2) {
      k.Electrical(id, open && marker.pageMarkerBits && KindHasMarkers(marker));
      k.Electrical(id + 1, open && marker.pageMarkerBits);
    }
    if (GetMenuItemCount(sub) > 0)
      AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Jelölt tervek készítése"_cp.c_str());
    else
      DestroyMenu(sub);
    m.Separator();
    // The menu stays the ended module's until the next start, when its databases are
    // closed: the tree's pages are then asked for as the page strip asks for them.
    m.ElectricalSending(8804, ModuleRunning() ? 8804 : 8802, 1);
  }
  if (IsDiffrent(4) && !NoMarkerTable(table)) {
    m.Separator();
    m.Electrical(32702, open);
    if (DifferenceWord() & 0x40) m.Electrical(DifferencesInFront() ? 32703 : 32701, open);
  }
  const bool extended = g_ExtendBar != 0;
  auto list = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) m.Electrical(id, open);
  };
  bool pageBlock = table != 12 && !(table >= 13 && table <= 17) && table != 23;
  switch (table) {
    case 0: m.Separator(); m.Electrical(13761, 1); m.Separator(); list({13756}); break;
    case 1: case 6: case 18: case 19: case 22:
      m.Separator(); list({13601, 13602, 13603, 13604}); m.Separator(); list({13612, 13613}); m.Separator();
      list({13606, 10108}); m.Separator(); list({13605, 13614, 13607, 13608, 13014});
      break;
    case 2:
      m.Separator(); list({13018, 13019, 13027, 13020, 13022, 10551, 13023, 13025, 13026});
      if (SettingsOptionWord() & 0x1) {
        m.Separator();
        list({14655});
      }
      break;
    case 3: m.Separator(); m.Electrical(13502, 1); break;
    case 4:
      m.Separator(); m.Electrical(13403, 1);
      for (int32_t id : {13702, 13703, 14661, 13704, 13405, 14651, 13705}) m.Electrical(id, open && !extended);
      m.Separator(); list({13015, 13016});
      break;
    case 5: m.Separator(); list({13401}); m.Electrical(13403, 1); m.Separator();
      list({13406, 13407, 13408, 13409, 13410, 13411, 13412, 13413, 13414}); break;
    case 7: m.Separator(); m.Electrical(13012, 1); m.Separator(); list({13013, 13014, 13015, 13016}); break;
    case 8:
      m.Separator(); m.Electrical(13851, !extended); m.Electrical(13852, !extended); m.Electrical(13853, !extended);
      m.Separator(); m.Electrical(13855, !extended); list({13858}); m.Electrical(13860, open && !extended);
      m.Electrical(13861, open && !extended); list({13862});
      break;
    case 9: m.Separator(); m.Electrical(13757, 1); m.Electrical(13758, 1); break;
    case 10: m.Separator(); m.Electrical(13759, 1); m.Electrical(13760, 1); break;
    case 11: m.Separator(); for (int32_t id : {13751, 13752, 13754}) m.Electrical(id, 1); break;
    case 12: m.Separator(); m.Electrical(1007, 1); break;
    case 13: case 14: case 15: case 16: case 17:
      if (table != 13) m.Separator();
      m.Electrical(20101, open);
      m.Electrical(13766, g_PageFlags[kPageDown] == 0);
      m.Electrical(13767, g_PageFlags[kPageUp] == 0);
      if (table == 13) return 0;
      break;
    default: break;
  }
  if (pageBlock) {
    m.Separator();
    m.Electrical(13007, 1);
    list({13008});
    m.Separator();
    m.Electrical(13003, 1);
    m.Electrical(13004, g_PageFlags[kPageDown] == 0);
    m.Electrical(13005, g_PageFlags[kPageUp] == 0);
  }
  m.Separator();
  m.Base(303);
  m.Base(-1);
  m.Base(305);
  m.Base(626);
  if (table == 2) {
    m.Separator();
    for (int32_t id : {309, 624, 623, 628}) m.Base(id);
  } else {
    m.Base(-2);
    if (table == 7) m.Base(-3);
    m.Separator();
    for (int32_t id : {513, 309, 624}) m.Base(id);
    m.Separator();
    m.Base(307);
    m.Base(323);
    m.Separator();
    m.Base(1005, open && Is_Undo_Command(1));
    m.Base(1006, open && Is_Undo_Command(2));
  }
  return 0;
}

// While no module runs: the items of the first pull-down of the shell's current menu bar.
int32_t RootFloatingMenu(HMENU popup) {
  HMENU bar = ShellMainWindow() ? GetMenu(ShellMainWindow()) : nullptr;
  HMENU first = bar ? GetSubMenu(bar, 0) : nullptr;
  if (!popup || !first) return 0;
  if (ExplorerFloatingMenuItems(popup) > 0) return 1;
  int32_t result = 0;
  const int n = GetMenuItemCount(first);
  for (int i = 0; i < n; ++i) {
    const UINT id = GetMenuItemID(first, i);
    if (id == 0 || id == static_cast<UINT>(-1)) {
      if (!GetSubMenu(first, i)) result = AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    char text[84] = {};
    GetMenuStringA(first, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT greyed = GetMenuState(first, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
    result = AppendMenuA(popup, MF_STRING | (greyed ? MF_GRAYED : MF_ENABLED), id, text);
  }
  return result;
}

int32_t ExitOnlyFloatingMenu(HMENU popup) {
  CommandMenuTextsLoad();
  if (!popup) return 0;
  char text[48];
  std::snprintf(text, sizeof text, "%s%s", Text(175), OwnerDrawMenusOn() ? "Esc" : "");
  return AppendMenuA(popup, MF_STRING, 1108, text);
}

}  // namespace

void CommandMenuTextsLoad() {
  if (g_TextsLoaded) return;
  for (CommandText& t : g_Texts) {
    std::snprintf(t.text, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.fallback).c_str());
    char loaded[36] = {};
    if (ShellResources() && LoadStringA(ShellResources(), static_cast<UINT>(t.id), loaded, t.size) > 0)
      std::memcpy(t.text, loaded, sizeof loaded);
  }
  g_TextsLoaded = true;
}

void PageBarsToolbarSync(int32_t flag) {
  const int32_t table = CurrentMenuTable();
  const bool pageTables = table >= 13 && table <= 17;
  const int32_t buttons[4] = {pageTables ? 20102 : 1001, pageTables ? 13766 : 13004, pageTables ? 13767 : 13005,
                              pageTables ? 20101 : 13003};
  const ApplDllVezMu* host = ShellHost();
  const bool prohibited = flag != 0 && host && (host->CommandMenuBits & 0x100);
  const UINT states[4] = {g_PageFlags[kNewPage], g_PageFlags[kPageDown], g_PageFlags[kPageUp], 0};
  for (int i = 0; i < 4; ++i)
    DisabledVOLMARKToolBar(buttons[i], prohibited ? static_cast<int32_t>(MF_GRAYED) : static_cast<int32_t>(states[i]));
}

int32_t ShellRootFloatingMenu(HMENU popup) { return RootFloatingMenu(popup); }

void FloatingMenuHooksInstall() {
  if (!ShellHost()) return;
  ShellHost()->FloatingMenuHook = RootFloatingMenu;
  ShellHost()->PointInputMenuHook = ExitOnlyFloatingMenu;
  ShellHost()->PageBarHook = PageBarsToolbarSync;
}

void ModuleFloatingMenuHooksInstall() {
  if (!ShellHost()) return;
  ShellHost()->FloatingMenuHook = ModuleFloatingMenu;
  ShellHost()->PointInputMenuHook = CommandFloatingMenu;
}

}  // namespace volmark

using volmark::g_ExtendBar;
using volmark::g_PageFlags;

TARVO_EXPORT void SetMainVOLMARKPageBars(int32_t newPage, int32_t pageDown, int32_t pageUp) {
  g_PageFlags[volmark::kNewPage] = newPage ? 0 : MF_GRAYED;
  g_PageFlags[volmark::kPageDown] = pageDown ? 0 : MF_GRAYED;
  g_PageFlags[volmark::kPageUp] = pageUp ? 0 : MF_GRAYED;
}

TARVO_EXPORT int32_t SetModulEXTENDBarEnabled(int32_t value) { return g_ExtendBar = value; }

TARVO_EXPORT int32_t IsPageChange(void) {
  const ApplDllVezMu* host = volmark::ShellHost();
  if (!host) return 0;
  const RecordPosition* store = host->DrawingPositionRecord;
  const auto* page = static_cast<const DrawingDataPage*>(host->DrawingDataPage);
  const bool storeChanged = store && store->changed;
  const bool pending = host->ChangeCountWord != -1;
  const bool pageWord = page && page->PageDataFlag != 0;
  return storeChanged || pending || pageWord ? 1 : 0;
}

TARVO_EXPORT void CheckRootModulMenu(HMENU menu, int32_t pageOpen, int32_t page, int32_t pageCount,
                                     int32_t pageLimit) {
  if (!menu) return;
  auto set = [menu](UINT id, bool enabled) { EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); };
  const bool open = pageOpen != 0;
  set(1003, open && IsPageChange());
  set(1005, open && Is_Undo_Command(1));
  set(1006, open && Is_Undo_Command(2));
  for (UINT id : {13008u, 13009u, 13010u}) set(id, open);
  const bool upward = page < pageLimit && page <= pageCount;
  g_PageFlags[volmark::kNewPage] = open && upward ? 0 : MF_GRAYED;
  g_PageFlags[volmark::kPageDown] = page >= 2 ? 0 : MF_GRAYED;
  g_PageFlags[volmark::kPageUp] = upward ? 0 : MF_GRAYED;
  set(1001, g_PageFlags[volmark::kNewPage] == 0);
  set(13004, g_PageFlags[volmark::kPageDown] == 0);
  set(13005, g_PageFlags[volmark::kPageUp] == 0);
  const ApplDllVezMu* host = volmark::ShellHost();
  set(13003, !(host && (host->CommandMenuBits & 0x100)));
}

TARVO_EXPORT void CheckModulRootBars(int32_t state) {
  EnableIcon(state);
  for (int32_t id : {1003, 1005, 1006, 13008, 13009, 13010}) DisabledEXTERN_VOLMARKToolBar(id, state);
  DisabledVOLMARKToolBar(-1, state);
  DisabledEXTERN_VOLMARKToolBar(1002, 1);
  DisabledEXTERN_VOLMARKToolBar(1004, 1);
}

TARVO_EXPORT int32_t CheckMenuItems(HMENU bar, HMENU own, HMENU opened, int32_t position) {
  using namespace volmark;
  if (!opened || opened == own) return 1;
  const BasePageWords words = BasePageWordsOf();
  const bool open = words.pageOpen != 0;
  if (!bar || opened != GetSubMenu(bar, position)) {
    if (position == 10 && GetMenuItemCount(opened) == 33 && bar) {
      EnableIds(bar, {654, 657}, words.indicator != 0 && open);
      return 0;
    }
    return 1;
  }
  switch (position) {
    case 2:
      EnableIds(opened, {11001, 11003}, open);
      break;
    case 4:
      EnableIds(opened, {303, 305, 626, 307, 11010, 610, 501, 502, 308, 310, 513, 309, 624, 637, 19081, 19082}, open);
      EnablePositions(opened, {1, 4, 5, 22, 23, 24}, open);
      break;
    case 5: {
      const ApplDllVezMu* host = ShellHost();
      const bool selected = words.elementsSelected != 0;
      EnableIds(opened, {8003, 8004}, words.clipboardBaseData && open);
      const bool asSelection = host && host->ApplicationHook && host->ApplicationHook(13, 0, 0, 0) == 1;
      EnableIds(opened, {8001}, selected || asSelection);
      if (selected) {
        EnableIds(opened, {8002}, true);
        EnableIds(opened, {8005, 8006, 8007}, open);
        EnableIds(opened, {8008}, (IsDiffrent(4) && (DifferenceWord() & 0x20)) || open);
      } else {
        EnableIds(opened, {8002, 8005, 8006, 8007, 8008}, false);
      }
      EnablePositions(opened, {10, 11, 12, 13, 14, 15}, open);
      EnableIds(opened, {390}, open);
      EnableIds(opened, {1005}, open && Is_Undo_Command(1));
      EnableIds(opened, {1006}, open && Is_Undo_Command(2));
      RepeatCommandEntry(opened, 0);
      break;
    }
    case 6:
      EnableIds(opened, {654, 657}, words.indicator != 0 && open);
      break;
    case 7:
      EnableIds(opened, {323, 324, 325, 512, 326, 327, 328}, open);
      break;
    case 8:
      EnablePositions(opened, {2}, open);
      break;
    default:
      break;
  }
  return 0;
}

TARVO_EXPORT int32_t VolmarkModulFloatMemu(HMENU popup) { return volmark::ModuleFloatingMenu(popup); }

TARVO_EXPORT void CheckMarkeredModulMenu(HMENU menu) {
  using namespace volmark;
  if (!menu) return;
  const bool open = BasePageWordsOf().pageOpen != 0;
  const MarkerMenuState marker = MarkerMenuStateRead();
  EnableIds(menu, {31724, 31730}, open);
  EnableIds(menu, {31725, 31726, 31727, 31728, 31729}, open && KindInRange(marker));
  EnableIds(menu, {31732, 31734, 31736}, open && marker.pageMarkerBits);
  EnableIds(menu, {31731, 31733, 31735}, open && marker.pageMarkerBits && KindHasMarkers(marker));
}
