/*
 * Holds the cell grids, mode and puzzle information as globals, and edits the player's grid. One
 * cell goes through setcell and a line through fillline, which fillall repeats for every row; each
 * changed cell is announced through the hook before the checks read the grid. The edits depend on
 * playing, xblocks and yblocks being set beforehand. The other functions format text and time,
 * start an edited puzzle and fit the cell size.
 */
#include "puzzle/model/grid.h"
#include "puzzle/model/checks.h"
#include "puzzle/model/clues.h"
#include <cstdio>
#include <cstring>

int block[GRIDCELLS][GRIDCELLS];
int realblock[GRIDCELLS][GRIDCELLS];
int tempblock[GRIDCELLS][GRIDCELLS];
int tempbl[GRIDCELLS][GRIDCELLS];

int xblocks = 10, yblocks = 10;
int playing = MODENONE;
int blocksize = 14;
int showmistakes = 0;
int drawstate = -1;
uint32_t timer = 0;
uint32_t starttime = 0;

char nononame[NONOTEXT];
char nonoauth[NONOTEXT];
char nonocomment[NONOTEXT];
char nonofile[NONOTEXT];
int nonodiff = 5;
uint32_t nonocompleted = 0;

char basedir[PUZZLEPATH];
char nonodir[PUZZLEPATH];
char imagedir[PUZZLEPATH];
char gamedir[PUZZLEPATH];

MODELHOOKS modelhooks;

void cleargrid(int grid[GRIDCELLS][GRIDCELLS]) {
    // The size is spelled out because an array parameter is really a pointer, so sizeof(grid)
    // would clear only a pointer's worth of bytes.
    memset(grid, 0, sizeof(int) * GRIDCELLS * GRIDCELLS);
}

void copygrid(int to[GRIDCELLS][GRIDCELLS], const int from[GRIDCELLS][GRIDCELLS]) {
    memmove(to, from, sizeof(int) * GRIDCELLS * GRIDCELLS);
}

void clearnonoinfo() {
    nononame[0] = nonoauth[0] = nonocomment[0] = nonofile[0] = 0;
    nonodiff = 5;
    nonocompleted = 0;
}

void setheadertext(char field[NONOTEXT], const char* text) {
    int n = 0;
    if (text) {
        // A null text gives an empty field; the terminator lands at index 253 at most, inside the
        // 256 bytes.
        for (; n < MAXHEADERTEXT && text[n]; n++)
            field[n] = (text[n] == '\r' || text[n] == '\n') ? ' ' : text[n];
    }
    field[n] = 0;
}

bool setcell(int col, int row, int value) {
    if (playing == MODEEDITING && value == CELLMARKED)
        value = CELLUNDECIDED;
    if (col < 0 || row < 0 || col >= xblocks || row >= yblocks)
        return false;
    if (block[col][row] == value)
        return false;
    block[col][row] = value;
    if (modelhooks.cellchanged)
        modelhooks.cellchanged(col, row);
    checkpattern();
    hlinewrong(row);
    vlinewrong(col);
    return true;
}

static bool writeline(bool vertical, int line, int value, bool overwrite) {
    int n = vertical ? yblocks : xblocks;
    bool any = false;
    for (int i = 0; i < n; i++) {
        int& cell = vertical ? block[line][i] : block[i][line];
        if ((cell == CELLUNDECIDED || overwrite) && cell != value) {
            cell = value;
            any = true;
            if (modelhooks.cellchanged)
                modelhooks.cellchanged(vertical ? line : i, vertical ? i : line);
        }
    }
    return any;
}

static void checkline(bool vertical, int line) {
    if (vertical) {
        vlinewrong(line);
        for (int r = 0; r < yblocks; r++)
            hlinewrong(r);
    } else {
        hlinewrong(line);
        for (int c = 0; c < xblocks; c++)
            vlinewrong(c);
    }
}

void fillline(bool vertical, int line, int value, bool overwrite, bool check) {
    if (playing == MODENONE)
        return;
    // Converted before drawstate is derived, so marking a line in the editor gives 3, not 5.
    if (playing == MODEEDITING && value == CELLMARKED)
        value = CELLUNDECIDED;
    if (line < 0 || line >= (vertical ? xblocks : yblocks))
        return;
    writeline(vertical, line, value, overwrite);
    drawstate = value + 3;
    // A changed column touches every row and a changed row every column, so all crossing flags are
    // refreshed too.
    checkline(vertical, line);
    if (check)
        checkpattern();
}

void fillall(int value, bool overwrite) {
    // Passing false for check lets checkpattern run once, on the finished grid, instead of after
    // every row.
    for (int r = 0; r < yblocks; r++)
        fillline(false, r, value, overwrite, false);
    checkpattern();
}

void startedited() {
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            realblock[x][y] = block[x][y];
    // The solution must be copied out before block is emptied.
    cleargrid(block);
    playing = MODESOLVING;
    initclues(realblock, &vclues, &hclues, true);
}

void formattime(uint32_t ms, char* out, int size) {
    snprintf(out, size, "%.2i:%.2i:%.2i", // the same digits as "%0.2i"
             (int)(ms / 3600000), (int)(ms / 60000 % 60), (int)(ms / 1000 % 60));
}

// Fits each direction with a fixed 160 pixels for the clues, and shares the space between clues
// and cells when the clues need over 100. For 800 x 600, 10 x 10 cells and 5 clues each way: by is
// 44, 44 * 5 exceeds 100, so 540 / 15 = 36; bx likewise becomes 49, and the smaller, 36, wins.
int autoblocksize(int clientw, int clienth, bool solving, int vmaxcount, int hmaxcount) {
    int w = xblocks < 1 ? 1 : xblocks, h = yblocks < 1 ? 1 : yblocks;
    int by = solving ? (clienth - 160) / h : (clienth - 60) / h;
    if (solving && by * vmaxcount > 100)
        by = (clienth - 60) / (vmaxcount + h);
    int bx = (clientw - 160) / w;
    if (solving && bx * hmaxcount > 100)
        bx = (clientw - 60) / (hmaxcount + w);
    int bs = bx < by ? bx : by;
    if (solving && bs < 12)
        bs = 12;
    return bs < 7 ? 7 : (bs > 99 ? 99 : bs);
}
