// The evaluation run of the single-line pages, the completion of the node list and the
// markers and labels written onto the pages.
#include "evaluation/evaluation_run.h"

int32_t EvaluateSingleLinePages() { return 0; }
void FinishSingleLineEvaluation() {}
void NumberNodes() {}
void AssignTerminalNodes() {}
void SortTerminalsByNode() {}
void DrawEvaluationMarker(double, double, int32_t, int32_t, int32_t) {}
void DrawConnectivityNodeLabels() {}
void SsdPageMemoriesRelease() {}
void SsdDeviceLog(int32_t, int32_t) {}
