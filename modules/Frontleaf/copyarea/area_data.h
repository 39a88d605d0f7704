// The copy areas' stored forms: the item "Copy Area Data" that the area marker of a
// single-line page and the area block of a cover page both carry, the groups' name and
// code, and the two layers they are written on.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr const char* kCopyAreaGroupName = "Copy Area";
inline constexpr const char* kCopyAreaItemName = "Copy Area Data";
inline constexpr const char* kCopyAreaVersion = "V8.40";
// The layer of the markers and of the blocks' groups, and the layer of the copied
// graphics (CP1250); the designer reads them in the layer list.
inline constexpr const char* kCopyAreaLayerName = "M\xE1solt ter\xFCletek...";
inline constexpr const char* kCopiedGraphicsLayerName = "M\xE1solt egyvonalas r\xE9szletek...";

#pragma pack(push, 1)
struct [[gnu::packed]] CopyAreaData {
  char version[6];          // "V8.40"
  int32_t identifier;       // 1, 2, ...
  int32_t singleLinePage;   // where the area was marked
  double reference[2];      // the outline is stored relative to it
  int32_t field;            // in which the area was made
  int32_t coverPage;        // that holds the block
  double insertion[2];      // of the block on the cover page
  double angle;             // of the block, degrees
  int32_t recolour;         // 1: the block in the single colour ChangeColor
  double distortion[2];     // scale of the block, 0.1..5
  int32_t lineCut;
  int32_t textCut;
  int32_t symbolCut;
  int32_t pictureCut;
  int32_t groupCut;
};
#pragma pack(pop)
static_assert(sizeof(CopyAreaData) == 102);
static_assert(offsetof(CopyAreaData, identifier) == 6);
static_assert(offsetof(CopyAreaData, singleLinePage) == 10);
static_assert(offsetof(CopyAreaData, reference) == 14);
static_assert(offsetof(CopyAreaData, field) == 30);
static_assert(offsetof(CopyAreaData, coverPage) == 34);
static_assert(offsetof(CopyAreaData, insertion) == 38);
static_assert(offsetof(CopyAreaData, angle) == 54);
static_assert(offsetof(CopyAreaData, recolour) == 62);
static_assert(offsetof(CopyAreaData, distortion) == 66);
static_assert(offsetof(CopyAreaData, lineCut) == 82);
static_assert(offsetof(CopyAreaData, groupCut) == 98);
// Where the cut values begin: an older, shorter item ends before them.
constexpr int32_t kCopyAreaCutsOffset = offsetof(CopyAreaData, lineCut);

// The five cut values: lines, texts, symbols, pictures, groups.
struct CopyAreaCuts {
  int32_t line, text, symbol, picture, group;
};

// The item of the group just read (its start record current): true when the group is a
// copy area (its name "Copy Area", its item beginning with "V8.40"). An item shorter
// than the record takes the cut values given.
bool CopyAreaDataOfGroup(const char* groupName, CopyAreaData* out, const CopyAreaCuts& currentCuts);
// The same from the item's stored bytes (`length` of them).
bool CopyAreaDataFromItem(const uint8_t* item, int32_t length, CopyAreaData* out, const CopyAreaCuts& currentCuts);
// The groups' first code: "BlCp" and the identifier, cut to the code field's 8
// characters.
void CopyAreaCode(int32_t identifier, char out[9]);

// The index of the first unnamed layer of the current page, named `name` now with its
// state word cleared and the page settings marked changed; 254 when every slot is
// named (nothing is written then).
int32_t LayerAppend(const char* name);
// The number (index + 1) of the named layer of the current page, appended and shown when
// missing.
int32_t CopyAreaLayerNumber(const char* name);
