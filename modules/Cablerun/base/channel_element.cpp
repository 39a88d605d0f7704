// The channel element's blocks between the drawing and memory: written around the
// records of the current buffer, read back from the group header (the older single
// block converted), the geometry taken from the header so that a channel moved or
// turned as a drawing element reads back where it now lies.
#include "base/channel_element.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/channel_state_files.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "record_api.h"

using namespace modulekit;

namespace {

constexpr char kVersion[] = "V10.0";
constexpr char kDataName[] = "ChanelData";
constexpr char kGraphicsName[] = "ChanelGraphics";
constexpr char kConsignName[] = "Consign";
constexpr char kOldName[] = "KabelChanelGrafikAttributum";

bool VersionIs(const void* text, const char* version) {
  return std::strncmp(static_cast<const char*>(text), version, 6) == 0;
}

uint8_t* Bytes(ChanelElement& c) { return reinterpret_cast<uint8_t*>(&c); }

}  // namespace

void WriteChannelElementData(const ChanelElement& channel) {
  auto c = std::make_unique<ChanelElement>(channel);
  DbElemHeaderReset();
  const double frame[4] = {0, -static_cast<double>(SideDistNeg(*c)), c->data.length,
                           static_cast<double>(SideDistPos(*c))};
  DbElemFrameSet(frame, nullptr);
  DbElemNamesSet(kChanelElementName, "", "");
  std::memcpy(c->data.version, kVersion, sizeof kVersion);
  std::memcpy(c->settings.version, kVersion, sizeof kVersion);
  std::memcpy(c->settings.consign, kVersion, sizeof kVersion);
  JellDataAppend(kDataName, reinterpret_cast<const uint8_t*>(&c->data), sizeof c->data);
  JellDataAppend(kGraphicsName, reinterpret_cast<const uint8_t*>(&c->settings), kChannelGraphicsSize);
  if (const int32_t used = ConsignUsedEntries(c->settings))
    JellDataAppend(kConsignName, c->settings.consign, kConsignHeadSize + kConsignEntrySize * used);
  RecordsToDbElem(kChanelGroupType);
}

int32_t ReadChanelGrafikAttributum_V810(ChanelElement& channel) {
  auto old = std::make_unique<ChanelBlockV810>();
  std::memset(old.get(), 0, sizeof *old);
  if (JellOlvAdat_Nev(kOldName, reinterpret_cast<uint8_t*>(old.get()), sizeof *old) < 0 ||
      !VersionIs(old->version, "V8.10"))
    return 1;
  uint8_t* data = reinterpret_cast<uint8_t*>(&channel.data);
  std::memcpy(data + offsetof(ChanelData, start), old->geometry, sizeof old->geometry);
  channel.data.startFlags = old->flags[0];
  channel.data.farFlags = old->flags[1];
  std::memcpy(data + offsetof(ChanelData, p), old->outline, sizeof old->outline);
  // A count the block cannot hold is not trusted beyond the breaks a channel keeps.
  int32_t count = old->breakCount;
  if (count < 0) count = 0;
  if (count > kChanelBreaksHeld) count = kChanelBreaksHeld;
  channel.data.breakCount = count;
  std::memcpy(data + offsetof(ChanelData, breaks), old->breaks, sizeof(ChanelBreak) * static_cast<size_t>(count));
  std::memcpy(reinterpret_cast<uint8_t*>(&channel.settings) + 6, old->drawing, sizeof old->drawing);
  return 0;
}

int32_t ReadChannelElementData(ChanelElement& channel) {
  std::memset(&channel, 0, sizeof channel);
  uint8_t* bytes = Bytes(channel);
  if (JellOlvAdat_Nev(kDataName, bytes, sizeof channel.data) < 0) {
    char version[6] = {};
    if (JellOlvAdat_Nev(kOldName, reinterpret_cast<uint8_t*>(version), sizeof version) < 0 ||
        !VersionIs(version, "V8.10") || ReadChanelGrafikAttributum_V810(channel) != 0) {
      std::memset(&channel, 0, sizeof channel);
      return 0;
    }
  } else {
    uint8_t* graphics = bytes + offsetof(ChanelElement, settings);
    if (!VersionIs(channel.data.version, kVersion) ||
        JellOlvAdat_Nev(kGraphicsName, graphics, kChannelGraphicsSize) < 0 ||
        !VersionIs(channel.settings.version, kVersion)) {
      std::memset(&channel, 0, sizeof channel);
      return 0;
    }
    if (JellOlvAdat_Nev(kConsignName, channel.settings.consign, kConsignAreaSize) < 0 ||
        !VersionIs(channel.settings.consign, kVersion))
      std::memset(channel.settings.consign, 0, kConsignAreaSize);
  }
  // Where the element lies now: its header's reference point and angle, and its length.
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  const double start[2] = {reference[0], reference[1]};
  GeoPoint far{};
  PolarPoint(start[0], start[1], frame[2], reference[2], far);
  const double end[2] = {far.x, far.y};
  channel.data.start[0] = start[0];
  channel.data.start[1] = start[1];
  channel.data.angle = reference[2];
  channel.data.end[0] = end[0];
  channel.data.end[1] = end[1];
  channel.data.length = std::hypot(end[0] - start[0], end[1] - start[1]);
  return 1;
}
