// The features that are not available yet.
#include "waiting_features.h"

#include "manager_state.h"

namespace {

constexpr int kMessageNotAvailable = 903;
constexpr int kInformationIcon = 64;

}  // namespace

void DeleteProjectOrField(HWND dialog, int) { FeatureNotAvailable(dialog); }

int FieldHasAssignedPlaces(HWND, int) { return 0; }

void FeatureNotAvailable(HWND) { ManagerMessage(kMessageNotAvailable, "", kInformationIcon, 0); }
