// The construction commands' first steps, step functions and rubber bands (circles that
// touch picked elements, the rectangular and polar arrays), exported under their names.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// First step: it only queues the circle pick and returns. CircSzerkAtloPontKor runs once the pick
// is made and queues the point step, whose entered point CircSzerkAtloPontKorKesz turns into the
// written circle.
TARVO_EXPORT int32_t CircSzerkAtloPontKorIni(void);
TARVO_EXPORT int32_t CircSzerkAtloPontKor(void);
TARVO_EXPORT int32_t CircSzerkAtloPontKorKesz(void);
// Rubber bands take flags and return nothing, while steps take nothing and return int32_t; the
// step table relies on both forms. Bit 4 erases the last drawing and bit 2 draws a new one, so 6
// does both in that order; with neither bit set the call is reported through GumiModHiba.
TARVO_EXPORT void CircSzerkAtloPontKorRubber(int32_t flags);
// Same sequence of steps as the group above, with KozepPontKorSzamol as the solver.
TARVO_EXPORT int32_t CircSzerkKozepPontKorIni(void);
TARVO_EXPORT int32_t CircSzerkKozepPontKor(void);
TARVO_EXPORT int32_t CircSzerkKozepPontKorKesz(void);
TARVO_EXPORT void CircSzerkKozepPontKorRubber(int32_t flags);
TARVO_EXPORT int32_t CircSzerkHaromKorIni(void);
// This step and the next two fill circle slots 0, 1 and 2 in turn. A miss here restarts the
// command, while a miss in a later one repeats that pick alone.
TARVO_EXPORT int32_t CircSzerkHaromKorEgy(void);
TARVO_EXPORT int32_t CircSzerkHaromKorKetto(void);
TARVO_EXPORT int32_t CircSzerkHaromKor(void);
TARVO_EXPORT int32_t CircSzerkKetKorEgyenesIni(void);
TARVO_EXPORT int32_t CircSzerkKetKorEgyenesEgy(void);
TARVO_EXPORT int32_t CircSzerkKetKorEgyenesKetto(void);
// Takes the line as the third picked element, then solves with the two circles kept by the steps
// before it.
TARVO_EXPORT int32_t CircSzerkKetKorEgyenes(void);
TARVO_EXPORT int32_t CircSzerkKetPontEgyIni(void);
// Picks the line and queues both points in one table, so CircSzerkKetPontEgyB runs only after the
// second point.
TARVO_EXPORT int32_t CircSzerkKetPontEgyA(void);
TARVO_EXPORT int32_t CircSzerkKetPontEgyB(void);
// Belongs to the second point only, since it reads the first one through LastPoint(). The erase
// pass redraws the stored circles instead of solving again, so the store must not change between a
// draw and its erase.
TARVO_EXPORT void KetPontEgyenestKorRubber(int32_t flags);
TARVO_EXPORT int32_t CircSzerkPontKorEgyIni(void);
TARVO_EXPORT int32_t CircSzerkPontKorEgyA(void);
TARVO_EXPORT int32_t CircSzerkPontKorEgyB(void);
// Solves afresh for the entered point, because the store still holds the circles of the last
// cursor position, which may differ from it.
TARVO_EXPORT int32_t CircSzerkPontKorEgyC(void);
TARVO_EXPORT void CircSzerkPontKorEgyRubber(int32_t flags);

// Circles of given radius: the command id 19067-19070 is kept for the steps.
TARVO_EXPORT int32_t CircSzerkSugarCmd(int32_t command);
// Takes no id, unlike CircSzerkSugarCmd, so it can serve as a step function.
TARVO_EXPORT int32_t CircSzerkSugarIni(void);
// The signature and CALLBACK are those Win32 requires of a dialog procedure; changing either
// breaks the call from the system.
TARVO_EXPORT INT_PTR CALLBACK BoxSugar(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT int32_t CircSzerkSugarKetPont(void);
TARVO_EXPORT void CircSugarKetPontRubber(int32_t flags);
TARVO_EXPORT int32_t CircSzerkSugarKorPont(void);
TARVO_EXPORT int32_t CircSzerkSugarKorPontVan(void);
TARVO_EXPORT void CircSugarKorPontRubber(int32_t flags);
TARVO_EXPORT int32_t CircSzerkSugarKorEgyenesAVan(void);
TARVO_EXPORT int32_t CircSzerkSugarKorEgyenesBVan(void);
TARVO_EXPORT int32_t CircSzerkSugarKetEgyenesA(void);
TARVO_EXPORT int32_t CircSzerkSugarKetEgyenesB(void);

// Construction lines.
TARVO_EXPORT int32_t LineSzerkKetPontIni(void);
// Names in this block have C linkage, so none can be overloaded: a variant with other parameters
// needs a name of its own.
TARVO_EXPORT int32_t LineSzerkKetPont(void);
TARVO_EXPORT void LineKetPontRubber(int32_t flags);
TARVO_EXPORT int32_t LineSzerkMerolegesIni(void);
TARVO_EXPORT int32_t LineSzerkMerolegesVan(void);
TARVO_EXPORT int32_t LineSzerkMerolegesPont(void);
TARVO_EXPORT void LineMerolegesRubber(int32_t flags);
TARVO_EXPORT int32_t LineSzerkPontKorIni(void);
TARVO_EXPORT int32_t LineSzerkPontKor(void);
TARVO_EXPORT int32_t LineSzerkKorMerErIni(void);
TARVO_EXPORT int32_t LineSzerkKorMerErVan(void);
TARVO_EXPORT int32_t LineSzerkKorMerEr(void);
TARVO_EXPORT void LineKorMerRubber(int32_t flags);
TARVO_EXPORT int32_t LineSzerkKetKorIni(void);
TARVO_EXPORT int32_t LineSzerkKetKorEgyVan(void);
TARVO_EXPORT int32_t LineSzerkKetKor(void);
TARVO_EXPORT int32_t LineSzerkSzogIni(void);
TARVO_EXPORT int32_t LineSzerkSzog(void);
TARVO_EXPORT void LineRubber(int32_t flags);
TARVO_EXPORT INT_PTR CALLBACK BoxSzog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT int32_t LineSzerkSzogOsztasIni(void);
TARVO_EXPORT int32_t LineSzerkOsztasEgyVan(void);
TARVO_EXPORT int32_t LineSzerkOsztasKettoVan(void);
TARVO_EXPORT void LineOsztasRubber(int32_t flags);
TARVO_EXPORT int32_t LineSzerkParhuzamIni(void);
TARVO_EXPORT int32_t LineSzerkParhuzam(void);
TARVO_EXPORT int32_t LineSzerkSavIni(void);
TARVO_EXPORT int32_t LineSzerkSav(void);

// The Ini functions of this group are started by ids 19021 to 19024, in the order they are
// declared here.
TARVO_EXPORT int32_t PontSzerkElhelyezIni(void);
TARVO_EXPORT int32_t PontSzerkElhelyez(void);
TARVO_EXPORT void PontSzerkRubber(int32_t flags);
TARVO_EXPORT int32_t PontSzerkModIni(void);
TARVO_EXPORT int32_t PontSzerkMod(void);
TARVO_EXPORT int32_t PontSzerkTavIni(void);
TARVO_EXPORT int32_t PontSzerkTav(void);
TARVO_EXPORT void PontSzerkTavRubber(int32_t flags);
TARVO_EXPORT int32_t PontSzerkTavOsztasIni(void);
TARVO_EXPORT int32_t PontSzerkTavOsztas(void);
// The distance and division count dialogs the point and line constructions share.
TARVO_EXPORT INT_PTR CALLBACK BoxTavolsag(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK BoxOsztas(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Started by id 19090, outside the run of the point and line ids.
TARVO_EXPORT int32_t MultiFillIni(void);
TARVO_EXPORT int32_t MultiFill(void);
TARVO_EXPORT void MultiFillRubber(int32_t flags);

// Started by id 19081; the polar counterpart MatrixIvSzerkesztIni has 19082.
TARVO_EXPORT int32_t MatrixSzerkesztIni(void);
TARVO_EXPORT int32_t MatrixSzerkeszt(void);
TARVO_EXPORT int32_t MatrixGrafikBlokk(void);
TARVO_EXPORT int32_t HivSetOldWindowPointMod(void);
TARVO_EXPORT INT_PTR CALLBACK BoxMatrix(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT int32_t MatrixIvSzerkesztIni(void);
TARVO_EXPORT int32_t MatrixIvSzerkeszt(void);
TARVO_EXPORT INT_PTR CALLBACK BoxMatrixIv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Has the same signature as a rubber band but takes a mode, not pass flags; the compiler would not
// object if it were handed to a point step by mistake.
TARVO_EXPORT void MatrixBlokkStateSync(int32_t mode);
TARVO_EXPORT INT_PTR CALLBACK TeruletBeallDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
