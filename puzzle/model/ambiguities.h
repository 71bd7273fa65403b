// The ambiguity checker and fixer: finds pairs of equal block columns that can be exchanged
// without changing any clue and alters the picture until none is left.
#pragma once
#include "puzzle/model/grid.h"

constexpr int FIXMAXPASSES = 1000; // a bound so that alternating fixes can never hang the program

extern int cancel; // set by the progress dialog's Cancel

struct FIXERHOOKS {
    void (*begin)();               // make and show the progress dialog
    void (*pump)();                // handle one waiting window message, if any (once per position)
    void (*progress)(int percent); // set the bar and paint the dialog
    void (*end)();                 // destroy the dialog
};
extern FIXERHOOKS fixerhooks;

// The fixer's random numbers: 0..32767, by default the classic C-runtime generator seeded with 1.
extern int (*fixrand)();
void fixsrand(uint32_t seed);

bool fixambiguities(int W, int H, int grid[GRIDCELLS][GRIDCELLS]); // true when it changed anything
void fix(int x1, int y1, int x2, int y2, int w, int h, int grid[GRIDCELLS][GRIDCELLS]);
bool testswap(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
              int H);
void makexlist(int y, const int grid[GRIDCELLS][GRIDCELLS], int W, int* list);
void makeylist(int x, const int grid[GRIDCELLS][GRIDCELLS], int H, int* list);
bool blankblock(int x, int y, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]);
bool equalblocks(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]);
bool touchblack(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
                int H);

// The detector alone: true when some searched block pair is exchangeable; the first one found in
// the fixer's order is returned through the pointers (any may be null).
bool findambiguity(int W, int H, const int grid[GRIDCELLS][GRIDCELLS], int* x1, int* y1, int* x2, int* y2,
                   int* w, int* h);
