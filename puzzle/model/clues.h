// Clue records and their computation from a grid.
#pragma once
#include "puzzle/model/grid.h"

struct HWND__;
typedef struct HWND__* HWND;

constexpr int MAXCLUES = 50; // a line of 99 cells has at most 50 runs

struct CLUERECT {
    int32_t left, top, right, bottom; // laid out as the window layer's RECT
};

struct CLUE {
    CLUERECT rect; // the clue box in display coordinates
    int len;       // the run length shown
    int crossed;   // 1 when the player crossed it off
};

struct CLUELINE {
    CLUE clue[MAXCLUES]; // runs in order from the grid outward
    int count;           // number of runs
    int extent;          // pixels from the grid side to the end of the last box
    int wrong;           // 1 while the line is unfinished or wrong
};

struct CLUEPANEL {
    HWND pane;
    HWND disp;
    HWND frame;
    CLUELINE line[GRIDCELLS]; // one per column (column panel) or row (row panel)
    int maxextent;
    int maxcount;
};

extern CLUEPANEL vclues, hclues;       // the solution's column and row clues
extern CLUEPANEL vclueschk, hclueschk; // the same from the player's grid (len and count only)

// Runs of a line of n cells read with a stride (cells other than 1 are gaps); returns the count
// and writes the lengths into lens (room for MAXCLUES).
int countruns(const int* cells, int n, int stride, int* lens);

// Column and row runs of the xblocks x yblocks area; crossed marks are cleared with reset.
void initclues(const int grid[GRIDCELLS][GRIDCELLS], CLUEPANEL* vc, CLUEPANEL* hc, bool reset);

// Clue font size in points: cellsize / 2 + 1 with AUTO FONT SIZE, else fontsize; at least 5.
int cluefontpoints(int cellsize);
