// The cover page's link list in the module's link list of the IEC 61850 entities.
#include "links/cover_links.h"

#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "iec/cross_links.h"

namespace {

// Set by the project database's opener while the database holds the links.
constexpr int32_t kLinkDataBit = 0x40000;

bool LinkDataEnabled() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kLinkDataBit);
}

}  // namespace

void CoverLinksLoad(const char* planType, int32_t field) {
  if (!LinkDataEnabled()) return;
  ModuleLinkList& list = LinkList();
  try {
    std::vector<Link> links = Link().QueryByPlanField(planType ? planType : "", field);
    list.links = std::move(links);
    list.loaded = !list.links.empty();
  } catch (const std::string&) {
    // A failed query leaves the links as they were.
  }
}

void CoverLinksRelease() {
  ModuleLinkList& list = LinkList();
  list.links.clear();
  list.loaded = false;
  CloseLinkInfoWindow();
}
