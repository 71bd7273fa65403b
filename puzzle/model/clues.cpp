/*
 * Turns the lines of a grid into run lengths and stores them in the clue panels. countruns does
 * the counting for one line, and initclues applies it to every column and row.
 */
#include "puzzle/model/clues.h"
#include "puzzle/model/settings.h"

CLUEPANEL vclues, hclues;
CLUEPANEL vclueschk, hclueschk;

// Cells 1 1 2 1 give lengths 2 and 1 and return 2. Entries of lens past the count are not written,
// so callers must not read them.
int countruns(const int* cells, int n, int stride, int* lens) {
    int k = 0;
    int run = 0;
    for (int i = 0; i < n; i++) {
        if (cells[i * stride] == 1) {
            run++;
        } else if (run) {
            if (k < MAXCLUES)
                lens[k] = run;
            k++;
            run = 0;
        }
    }
    // A run that reaches the end of the line has no gap after it to close it.
    if (run) {
        if (k < MAXCLUES)
            lens[k] = run;
        k++;
    }
    return k < MAXCLUES ? k : MAXCLUES;
}

// Without reset the crossed marks survive, which loadgamefile needs after restoring them.
static void lineruns(CLUELINE* line, const int* cells, int n, int stride, bool reset) {
    for (int j = 0; j < MAXCLUES; j++) {
        line->clue[j].len = 0;
        if (reset)
            line->clue[j].crossed = 0;
    }
    int lens[MAXCLUES];
    line->count = countruns(cells, n, stride, lens);
    for (int j = 0; j < line->count; j++)
        line->clue[j].len = lens[j];
}

void initclues(const int grid[GRIDCELLS][GRIDCELLS], CLUEPANEL* vc, CLUEPANEL* hc, bool reset) {
    for (int i = 0; i < GRIDCELLS; i++) {
        bool inx = i < xblocks, iny = i < yblocks;
        // Lines outside the puzzle area end up empty.
        lineruns(&vc->line[i], &grid[i][0], inx ? yblocks : 0, 1, reset);
        lineruns(&hc->line[i], &grid[0][i], iny ? xblocks : 0, GRIDCELLS, reset);
    }
}

int cluefontpoints(int cellsize) {
    // A cell size of 20 gives 11 points; 6 gives 4, raised to 5.
    int points = autofontsize ? cellsize / 2 + 1 : fontsize;
    return points < 5 ? 5 : points;
}
