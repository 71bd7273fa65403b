/*
 * Compares the player's grid with the solution's clues, keeps a wrong flag for each line and ends
 * the game once the grid is solved. vlinewrong and hlinewrong refresh one line's check record and
 * flag, whereas gridsolved works from the cells alone and ignores those flags. checkpattern acts
 * on its answer and passes the time to savebesttime, which may rewrite the puzzle file.
 */
#include "puzzle/model/checks.h"
#include "puzzle/model/files.h"
#include "puzzle/model/undo.h"

// One line of the player's grid against its clue line; the check panel's line is rebuilt from the
// grid on the way (only the line itself: the other lines are not read by this check).
static bool linewrong(const CLUELINE& want, CLUELINE* check, const int* cells, int n, int stride) {
    // The check record is filled before any return, with lengths past the count set to 0, so it is
    // current even for a wrong line.
    int lens[MAXCLUES];
    check->count = countruns(cells, n, stride, lens);
    for (int j = 0; j < MAXCLUES; j++)
        check->clue[j].len = j < check->count ? lens[j] : 0;
    if (check->count != want.count)
        return true;
    // A line with an undecided cell counts as wrong even when its runs already match.
    for (int i = 0; i < n; i++)
        if (cells[i * stride] == CELLUNDECIDED)
            return true;
    for (int j = 0; j < want.count; j++)
        if (check->clue[j].len != want.clue[j].len)
            return true;
    return false;
}

static void storewrong(CLUELINE* line, bool wrong, int vertical, int index) {
    int flag = wrong ? 1 : 0;
    // The hook is called only when the flag really changes. The flag is stored even while mistakes
    // are hidden, so it is right when they are shown.
    if (line->wrong == flag)
        return;
    line->wrong = flag;
    if (showmistakes && modelhooks.linewrongchanged)
        modelhooks.linewrongchanged(vertical, index);
}

bool vlinewrong(int col) {
    // A line outside the puzzle is reported as not wrong, and nothing is stored.
    if (col < 0 || col >= xblocks)
        return false;
    bool wrong = linewrong(vclues.line[col], &vclueschk.line[col], &block[col][0], yblocks, 1);
    storewrong(&vclues.line[col], wrong, 1, col);
    return wrong;
}

bool hlinewrong(int row) {
    if (row < 0 || row >= yblocks)
        return false;
    bool wrong = linewrong(hclues.line[row], &hclueschk.line[row], &block[0][row], xblocks, GRIDCELLS);
    storewrong(&hclues.line[row], wrong, 0, row);
    return wrong;
}

void checkalllines() {
    for (int c = 0; c < xblocks; c++)
        vlinewrong(c);
    for (int r = 0; r < yblocks; r++)
        hlinewrong(r);
}

static bool runsmatch(const CLUELINE& want, const int* cells, int n, int stride) {
    int lens[MAXCLUES];
    int count = countruns(cells, n, stride, lens);
    if (count != want.count)
        return false;
    for (int j = 0; j < count; j++)
        if (lens[j] != want.clue[j].len)
            return false;
    return true;
}

bool gridsolved() {
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            if (block[x][y] == CELLUNDECIDED)
                return false;
    for (int x = 0; x < xblocks; x++)
        if (!runsmatch(vclues.line[x], &block[x][0], yblocks, 1))
            return false;
    for (int y = 0; y < yblocks; y++)
        if (!runsmatch(hclues.line[y], &block[0][y], xblocks, GRIDCELLS))
            return false;
    return true;
}

void checkpattern() {
    // Only a game being solved can be solved: the editor never, and a solved or revealed grid
    // (mode 0) not a second time.
    if (playing != MODESOLVING)
        return;
    if (!gridsolved())
        return;
    // The solved hook still sees the game in solving mode. The mode is reset and the undo history
    // emptied before gameended, so that hook sees a finished game.
    if (modelhooks.solved)
        modelhooks.solved();
    savebesttime(timer - starttime);
    playing = MODENONE;
    undoindex = undostart = 0;
    if (modelhooks.gameended)
        modelhooks.gameended();
}

bool savebesttime(uint32_t t) {
    // 0 stands for no time yet. With 120 stored, 120 is refused and 119 accepted.
    if (nonocompleted != 0 && !(t < nonocompleted))
        return false;
    // Must come before the write, because autosavepattern takes the time from this global. The
    // result is true even if the file cannot be written.
    nonocompleted = t;
    char path[PUZZLEPATH];
    if (nonofile[0] && librarypath(nonofile, path, sizeof path))
        autosavepattern(path, xblocks, yblocks, realblock);
    return true;
}

void revealgrid() {
    // A solution cell of 1 stays 1, and 0 becomes 2, which countruns reads as a gap.
    for (int x = 0; x < GRIDCELLS; x++)
        for (int y = 0; y < GRIDCELLS; y++)
            block[x][y] = 2 - realblock[x][y];
    playing = MODENONE;
}
