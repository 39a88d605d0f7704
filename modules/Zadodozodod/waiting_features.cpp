// The features that are not available yet.
#include "waiting_features.h"

#include "cp1250.h"
#include "manager_state.h"
#include "volmarkmain.h"

namespace {

constexpr int kMessageNotAvailable = 903;
constexpr int kInformationIcon = 64;

}  // namespace

void FeatureNotAvailable(HWND) { ManagerMessage(kMessageNotAvailable, "", kInformationIcon, 0); }
