// The editor's whole-grid edits on the xblocks x yblocks area. Callers wrap each in
// saveundopos / checkundopos, so that the state before an edit can be restored.
#pragma once
#include "puzzle/model/grid.h"

void invert(int w, int h, int grid[GRIDCELLS][GRIDCELLS]);
void crop(int grid[GRIDCELLS][GRIDCELLS]);      // blank edge rows and columns removed; sizechanged
void addborder(int grid[GRIDCELLS][GRIDCELLS]); // one white column left and row on top, up to 99
