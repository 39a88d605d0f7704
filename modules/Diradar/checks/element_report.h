// The detail lines that describe a drawing element after a page element finding: its
// kind and graphic class, its layer, its line, text and fill attributes and its
// geometry, all taken from the element work area the element was just read into. Lines
// that name a point are written as locations, so that the error list can show the spot.
#pragma once

#include <cstdint>
#include <string>

// The page the location lines point into.
void ElementReportPage(int32_t page);

void ReportElement(int32_t recordType, int32_t layer, int32_t graphicType);

// The class text of a graphic type ("" for 0).
std::string ElementClassText(int32_t graphicType);
// The name a group is described by: the host's texts for the dimension and text block
// groups and for an unnamed one, else the name itself.
std::string ElementGroupName(const char* name);

void ReportElementLayer(int32_t layer);
void ReportPenWidthStyle();
void ReportPolylinePoints();
void ReportTextSettings();
// A symbol's numbers, pen, width and line style; its position, angle and two sizes.
void ReportDimensionSettings();
void ReportDimensionPosition();
void ReportFillSettings();
void ReportArcGeometry(int32_t recordType);
void ReportPictureGeometry();
void ReportBlockGeometry();
void ReportEllipseGeometry(int32_t recordType);
