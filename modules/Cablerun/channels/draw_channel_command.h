// The draw-channel command: two clicks a channel, a rubber band of the outline between
// them, both points snapped to the channels already drawn; and the snapping itself,
// which the comb and place commands use as well.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

// Starts the command (again after each channel).
void StartDrawChanelCommand();
// p snapped to the nearest end point or axis of a channel within half the tolerance: 1
// snapped (`out` the snapped point), else 0 (`out` = p). `graphics` (1063 bytes, may be
// null) gets the snapped channel's graphics block.
int32_t SnapToChanel(const double p[2], double out[2], int32_t skipAddress, double tolerance, uint8_t* graphics);
// The angle the last snap left: the snapped channel's, negated at its end point; 0 after
// a miss.
double& LastSnapAngle();

// A channel's outline from s to c with its half widths, the cross at s and the axis,
// drawn on the screen only (the rubber bands of the draw and joint-move commands).
void DrawChanelOutlineRubber(const double c[2], const double s[2], double pos, double neg, const LineAttrib& outline);

// The command's steps and rubber band, as the sequencer runs them.
int32_t ChanelFirstPointStep();
int32_t ChanelSecondPointStep();
void ChanelRubberBand(int32_t flags);
// The snapped start point of the channel being drawn.
const double* ChanelStartPoint();
