// The host record as the drawing database uses it, the base state record, the
// database's default texts, and the hand-over of the memory blocks the start-up made.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1250.h"
#include "db_internal.h"
#include "database_memory.h"
#include "system_memory.h"
#include "win32.h"

namespace drawdb {
namespace {

ApplDllVezMu* g_HostRecord = nullptr;
// Until the host hands its record over, the database works on a zeroed one of its own.
ApplDllVezMu g_StandInHost{};
BaseState g_BaseState{};
BaseStateLive g_BaseStateLive{};

// The stamp user record of the host record: int32 stamping on, the user name, and an
// 8-byte counter.
uint8_t g_RecordWriteBlock[40] = {};

struct DefaultText {
  int32_t id;
  const char* text;
};

// Default texts of the base's string table used by the drawing database.
constexpr auto kText21 = "Nincs visszavonható parancs."_cp;
constexpr auto kText36 = "Memóriafoglalási hiba: %s"_cp;
constexpr auto kText46 = "A(z) \"%s\" réteg minden eleme törlődik. Folytatja?"_cp;
constexpr auto kText54 = "A rajz adatterülete megtelt, az elem nem írható ki."_cp;
constexpr auto kText75 = "Rajzréteg"_cp;
constexpr auto kText76 = "Feliratok"_cp;
constexpr auto kText77 = "Rejtett"_cp;
constexpr auto kText78 = "Látható"_cp;
constexpr auto kText79 = "Aktív"_cp;
constexpr auto kText80 = "Rétegnév"_cp;
constexpr auto kText119 = "Háttér"_cp;
constexpr auto kText121 = "A párbeszédablak már nyitva van!"_cp;
constexpr auto kText122 = "A papírméret 110 és 32000 mm között lehet!"_cp;
constexpr auto kText128 =
    "Törli a(z) \"%s\" réteget? A felette lévő rétegek eggyel lejjebb kerülnek."_cp;
constexpr auto kText130 = "Ez csak látható réteggel végezhető el!"_cp;
constexpr auto kText257 = "V10.1";
constexpr auto kText19010 = "<új réteg>"_cp;
constexpr auto kText112 = "Ez a név már létezik!"_cp;
constexpr auto kText113 =
    "A rekord nagyobb a rekord pufferénél, nem olvasható be. Szükséges méret (RecBuffMem): %s"_cp;
constexpr auto kText129 = "Alapréteg"_cp;
constexpr auto kText301 =
    "Lezáratlan adatbázis elem: a rajz adatai a csoporton belül értek véget.\r\n"
    "Rekord: %lX, csoport kezdete: %lX"_cp;
constexpr auto kText302 = "Töröljem a hibás adatbázis elem kezdő rekordját (%lX)?"_cp;
constexpr auto kText303 = "Rajzi adatok javítása"_cp;
constexpr auto kText304 =
    "Adatbázis elem kezdete egy másik adatbázis elemen belül.\r\n"
    "Rekord: %lX, csoport kezdete: %lX"_cp;
constexpr auto kText305 = "Adatbázis elem vége csoporton kívül. Rekord: %lX"_cp;
constexpr auto kText306 = "Töröljem a csoporton kívüli adatbázis elem vég rekordját (%lX)?"_cp;
constexpr auto kText307 =
    "Az adatbázis elem (%lX) hossza nem a csoport végére mutat.\r\n"
    "Javítsam az adatbázis elemet?"_cp;
constexpr auto kText308 = "Hiba"_cp;

const DefaultText kDefaults[] = {
    {21, kText21},   {36, kText36},   {46, kText46},   {54, kText54},   {75, kText75},
    {76, kText76},   {77, kText77},   {78, kText78},   {79, kText79},   {80, kText80},
    {112, kText112}, {113, kText113}, {119, kText119}, {121, kText121}, {122, kText122},
    {128, kText128}, {129, kText129}, {130, kText130}, {257, kText257}, {19010, kText19010},
    {301, kText301}, {302, kText302}, {303, kText303}, {304, kText304}, {305, kText305},
    {306, kText306}, {307, kText307}, {308, kText308},
};

void InitDesc(RecordBufferDesc& d, uint8_t* memory, int32_t size, RecordPosition* position,
              UndoBuffer* undo, const char* spillName) {
  d = RecordBufferDesc{};
  d.data = memory;
  d.position = position;
  d.undo = undo;
  d.memoryLimit = size;
  d.memoryCapacity = size;
  d.spillOpen = 0;
  d.spillHandle = INVALID_HANDLE_VALUE;
  std::snprintf(d.spillName, sizeof(d.spillName), "%s", spillName);
}

}  // namespace

ApplDllVezMu* Host() { return g_HostRecord ? g_HostRecord : &g_StandInHost; }
BaseState& State() { return g_BaseState; }
BaseStateLive& Live() { return g_BaseStateLive; }

const char* DatabaseDefaultText(int32_t id) {
  for (const auto& d : kDefaults)
    if (d.id == id) return d.text;
  return "";
}

int32_t CharacteristicBufferEnsure() { return JellRec_MemLefoglal(); }

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SetSubMainAdress(ApplDllVezMu* record) {
  // A refused record is not kept: later calls must not work on a record of another
  // layout.
  if (!record || record->RecordLength != APPL_DLL_VEZ_MU_LENGTH) return 1;
  // The version text is compared up to its terminating zero, which must lie inside the
  // header bytes.
  if (std::memchr(record->VersionText, 0, sizeof(record->VersionText)) == nullptr) return 1;
  if (std::strcmp(record->VersionText, APPL_DLL_VEZ_MU_VERSION) != 0) return 1;
  g_HostRecord = record;
  record->LastCommandId = 105;
  return 0;
}

namespace drawdb {

void DatabaseAddressesPublish() {
  ApplDllVezMu* host = Host();
  host->BaseStateRecord = &g_BaseState;
  host->DrawingSettingsRecord = &Settings();
  host->DrawingPositionRecord = &g_DrawingPosition;
  host->PastePositionRecord = &g_PastePosition;
  host->PasteSpillHandleRef = &g_PasteDesc.spillHandle;
  host->PasteMemoryLimitRef = &g_PasteDesc.memoryLimit;
  host->PasteBufferSizeRef = &g_PasteDesc.memoryCapacity;
  host->DrawingBufferSizeRef = &g_DrawingDesc.memoryCapacity;
  host->CurrentPositionRef = &g_Sel.position;
  host->CurrentDataRef = &g_Sel.data;
  host->RecordIoBufferRef = &g_RecordIo;
  host->RecordIoBufferSizeRef = &g_RecordIoSize;
  if (!host->RecordWriteBlock) host->RecordWriteBlock = g_RecordWriteBlock;
  g_Diag.counter = 0;
}

void DatabaseBuffersClear() {
  DrawingDataAdressExt(&g_PasteDesc, 0);
  grafik_layers_clear();
  g_PastePosition.changed = 0;
  DrawingDataAdressExt(&g_DrawingDesc, 1);
  grafik_layers_clear();
  g_DrawingPosition.changed = 0;
  Host()->GroupSkipMode = 0;
}

void DatabaseMemoryAttach(const DatabaseMemoryBlocks& b) {
  ApplDllVezMu* host = Host();
  g_RecordIo = b.recordIo;
  g_RecordIoSize = b.recordIo ? b.recordIoSize : 0;
  g_GroupHeaderSize = b.groupHeader ? b.groupHeaderSize : 0;
  InitDesc(g_DrawingDesc, b.drawing, b.drawingSize, &g_DrawingPosition, b.drawingUndo, "Draw.tmp");
  InitDesc(g_PasteDesc, b.paste, b.pasteSize, &g_PastePosition, b.pasteUndo, "Paste.tmp");
  g_Sel.drawing = &g_DrawingDesc;
  g_Sel.paste = &g_PasteDesc;
  g_Sel.pasteWorking = &g_PasteDesc;
  host->DrawingDataRef = &g_DrawingDesc.data;
  host->DrawingUndoRef = &g_DrawingDesc.undo;
  host->PasteDataRef = &g_PasteDesc.data;
  host->PasteUndoRef = &g_PasteDesc.undo;
  g_BaseStateLive.GroupHeaderBuffer = b.groupHeader;
  g_BaseStateLive.GroupItemArea = b.groupHeader ? b.groupHeader + DB_ELEM_HEADER_SIZE : nullptr;
  DatabaseBuffersClear();
}

}  // namespace drawdb
