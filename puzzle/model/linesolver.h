// A line-by-line solver: decides every cell that follows from the clues one line at a time. A
// puzzle it solves completely has exactly one solution.
#pragma once
#include "puzzle/model/grid.h"

// Solves the w x h puzzle whose solution is picture; result gets 1, 2 (blank) or 0 (undecided).
// True when every cell was decided.
bool linesolve(int w, int h, const int picture[GRIDCELLS][GRIDCELLS], int result[GRIDCELLS][GRIDCELLS]);
