// The clue panes beside the grid: the clue font, the layout of the clue boxes, their painting,
// crossing clues off, and the panes' own scroll bars.
#pragma once
#include "platform/win/win.h"
#include "puzzle/commands.h"
#include "puzzle/model/clues.h"

extern HFONT cluefont;          // the clue font, remade at every layout
extern HWND cvscroll, chscroll; // scroll bars of the column and row panes

// Text extent of a clue number in the clue font; tests may replace it.
extern SIZE (*cluetextextent)(HDC dc, const char* text);

HFONT makecluefont(int cellsize);
// Lays out the clue boxes of one panel for the cell size (vertical: the column panel).
void layoutclues(CLUEPANEL* panel, bool vertical, int bs, HDC dc);
// Toggles the clues under (x, y) of a display (a press); returns whether any was hit.
bool crossclueat(CLUEPANEL* panel, int lines, int x, int y, bool press);
