#include "puzzle/model/ambiguities.h"
#include "puzzle/model/settings.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Cleared when fixambiguities starts and read after the pump hook has run, so a message handled
// there takes effect at the same position.
int cancel = 0;
// Static storage makes all four hooks null at first, and each call tests its pointer, so the fixer
// also runs without a window.
FIXERHOOKS fixerhooks;

// The classic C-runtime generator, so that every run gives the same sequence.
static uint32_t randstate = 1;
// The unsigned state wraps modulo 2^32, and bits 16 to 30 form the result. From state 1 the next
// state is 2745024, which returns 41.
static int crtrand() {
    randstate = randstate * 214013u + 2531011u;
    return (int)((randstate >> 16) & 0x7FFF);
}
// fix uses remainders of these numbers as cell offsets, so a replacement must never return a
// negative value.
int (*fixrand)() = crtrand;
// Sets the state of crtrand only; another generator put into fixrand is not affected.
void fixsrand(uint32_t seed) {
    randstate = seed;
}

constexpr int LISTSIZE = 51; // run lists: a line of 99 cells has at most 50 runs

// Writes the run lengths from the front and zeros behind them, so two lists can be compared entry
// by entry without a count. The entry index moves on at the first gap cell after a black one:
// cells 1 1 0 0 1 give 2, 1, 0 and so on. The bound on k keeps list[k] inside the array.
static int runlist(const int* cells, int n, int stride, int* list) {
    for (int i = 0; i < LISTSIZE; i++)
        list[i] = 0;
    int k = 0;
    for (int i = 0; i < n; i++) {
        if (cells[i * stride] == 1)
            list[k]++;
        else if (i > 0 && cells[(i - 1) * stride] == 1 && k < LISTSIZE - 1)
            k++;
    }
    return k;
}

// Grid columns are contiguous in memory, so a row is read with a stride of GRIDCELLS. The caller's
// list must have room for W / 2 entries, of which unused ones become 0.
void makexlist(int y, const int grid[GRIDCELLS][GRIDCELLS], int W, int* list) {
    int runs[LISTSIZE];
    runlist(&grid[0][y], W, GRIDCELLS, runs);
    for (int i = 0; i < W / 2; i++)
        list[i] = runs[i];
}

// The column counterpart of makexlist: stride 1, and H / 2 entries are written.
void makeylist(int x, const int grid[GRIDCELLS][GRIDCELLS], int H, int* list) {
    int runs[LISTSIZE];
    runlist(&grid[x][0], H, 1, runs);
    for (int i = 0; i < H / 2; i++)
        list[i] = runs[i];
}

bool blankblock(int x, int y, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            if (grid[x + i][y + j] == 1)
                return false;
    return true;
}

// Compares the stored values themselves, unlike the masks, which only tell 1 from everything else.
bool equalblocks(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            if (grid[x1 + i][y1 + j] != grid[x2 + i][y2 + j])
                return false;
    return true;
}

bool touchblack(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
                int H) {
    // A neighbour block starting outside the picture counts as not black, so the border never
    // touches. Only its first cell is tested; the callers here pass strips one cell thick, shifted
    // by one across their long side.
    if (x2 < 0 || y2 < 0 || x2 >= W || y2 >= H)
        return false;
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            if (grid[x1 + i][y1 + j] == 1 && grid[x2 + i][y2 + j] == 1)
                return true;
    return false;
}

static bool sameruns(const int* a, const int* b, int entries) {
    for (int i = 0; i < entries; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

bool testswap(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
              int H) {
    // The exchange in the scratch grid, one cell after the other (blocks may overlap here). The
    // search itself tests its exchanges on its kept lines instead.
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            tempbl[x][y] = grid[x][y];
    for (int i = 0; i < w; i++) {
        for (int j = 0; j < h; j++) {
            int a = tempbl[x1 + i][y1 + j];
            tempbl[x1 + i][y1 + j] = tempbl[x2 + i][y1 + j];
            tempbl[x2 + i][y1 + j] = a;
            int c = tempbl[x1 + i][y2 + j];
            tempbl[x1 + i][y2 + j] = tempbl[x2 + i][y2 + j];
            tempbl[x2 + i][y2 + j] = c;
        }
    }
    int before[LISTSIZE], after[LISTSIZE];
    const int rows[2] = {y1, y2}, columns[2] = {x1, x2};
    for (int top : rows) {
        for (int y = top; y < top + h; y++) {
            runlist(&grid[0][y], W, GRIDCELLS, before);
            runlist(&tempbl[0][y], W, GRIDCELLS, after);
            if (!sameruns(before, after, W / 2))
                return false;
        }
    }
    for (int left : columns) {
        for (int x = left; x < left + w; x++) {
            runlist(&grid[x][0], H, 1, before);
            runlist(&tempbl[x][0], H, 1, after);
            if (!sameruns(before, after, H / 2))
                return false;
        }
    }
    return true;
}

// Expects 0 or 1, which it turns into the other.
static void toggle(int& cell) {
    cell = 1 - cell;
}

// Breaks a pair found by the search. It relies on A equal to D and B equal to C, and needs w and h
// of at least 1 for the remainders.
void fix(int x1, int y1, int x2, int y2, int w, int h, int grid[GRIDCELLS][GRIDCELLS]) {
    // These three draws happen in every mode, and in this order, even when a block is one cell
    // wide. Changing their number or order changes all later fixes for the same seed.
    int r = fixrand();
    int dx = fixrand() % w;
    int dy = fixrand() % h;
    // One random cell of B or C is flipped here, and one of A or D in the next mode. With 1 x 1
    // blocks from the search A is black and B white, so the first adds a black cell and the second
    // removes one.
    if (fixbyadd == 1) {
        if (r % 2 == 0)
            toggle(grid[x2 + dx][y1 + dy]);
        else
            toggle(grid[x1 + dx][y2 + dy]);
        return;
    }
    if (fixbyadd == 0) {
        if (r % 2 == 0)
            toggle(grid[x1 + dx][y1 + dy]);
        else
            toggle(grid[x2 + dx][y2 + dy]);
        return;
    }
    // The remaining mode moves whole blocks and draws a fourth number to choose how.
    int m = fixrand() % 4;
    for (int i = 0; i < w; i++) {
        for (int j = 0; j < h; j++) {
            int& a = grid[x1 + i][y1 + j];
            int& b = grid[x2 + i][y1 + j];
            int& c = grid[x1 + i][y2 + j];
            int& d = grid[x2 + i][y2 + j];
            // Each case exchanges two blocks without a temporary, because the value overwritten
            // first still exists in its equal partner: in case 0 A takes B, then B takes the old A
            // from D. Cases 0 and 1 leave A equal to C and B equal to D; the others leave A equal
            // to B and C equal to D. The number of black cells stays the same.
            switch (m) {
            case 0:
                a = b;
                b = d;
                break;
            case 1:
                c = d;
                d = b;
                break;
            case 2:
                d = b;
                b = a;
                break;
            default:
                b = d;
                d = c;
                break;
            }
        }
    }
}

// Every row and column of the searched picture in line order, with its run list. The search
// tests each exchange on these instead of rebuilding its lines across the column-major grid, and
// after a fix only the lines that the fix can have changed are read again.
struct LINE {
    int black[GRIDCELLS]; // 1 where the cell is 1, else 0
    int runs[LISTSIZE];
    int runsbefore[GRIDCELLS + 1]; // runs that start left of each cell
};

struct LINES {
    int W, H;
    LINE rows[GRIDCELLS], columns[GRIDCELLS];
    bool binary; // every cell is 0 or 1, so that equal bit masks mean equal blocks
};

static void readline(LINE* line, const int* cells, int n, int stride) {
    for (int i = 0; i < n; i++)
        line->black[i] = cells[i * stride] == 1;
    runlist(line->black, n, 1, line->runs);
    line->runsbefore[0] = 0;
    for (int i = 0; i < n; i++)
        line->runsbefore[i + 1] = line->runsbefore[i] + (line->black[i] && (i == 0 || !line->black[i - 1]));
}

static void readrow(LINES* all, const int grid[GRIDCELLS][GRIDCELLS], int y) {
    readline(&all->rows[y], &grid[0][y], all->W, GRIDCELLS);
}

static void readcolumn(LINES* all, const int grid[GRIDCELLS][GRIDCELLS], int x) {
    readline(&all->columns[x], &grid[x][0], all->H, 1);
}

static bool binarygrid(const int grid[GRIDCELLS][GRIDCELLS], int W, int H) {
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            if (grid[x][y] != 0 && grid[x][y] != 1)
                return false;
    return true;
}

static void readlines(LINES* all, const int grid[GRIDCELLS][GRIDCELLS], int W, int H) {
    all->W = W;
    all->H = H;
    for (int y = 0; y < H; y++)
        readrow(all, grid, y);
    for (int x = 0; x < W; x++)
        readcolumn(all, grid, x);
    all->binary = binarygrid(grid, W, H);
}

// A fix changes cells of the four blocks only: their rows and columns are read again. A move can
// also overwrite the picture's last cell that is neither 0 nor 1.
static void readfixedlines(LINES* all, const int grid[GRIDCELLS][GRIDCELLS], int x1, int y1, int x2, int y2,
                           int w, int h) {
    for (int j = 0; j < h; j++) {
        readrow(all, grid, y1 + j);
        readrow(all, grid, y2 + j);
    }
    for (int i = 0; i < w; i++) {
        readcolumn(all, grid, x1 + i);
        readcolumn(all, grid, x2 + i);
    }
    all->binary = binarygrid(grid, all->W, all->H);
}

// Cell i of a line, white beyond its ends; and the same after the segments at a and b (len cells
// each, a + len <= b) have been exchanged.
static int cellat(const LINE& line, int n, int i) {
    return i >= 0 && i < n ? line.black[i] : 0;
}

static int swappedcellat(const LINE& line, int n, int a, int b, int len, int i) {
    if (i >= a && i < a + len)
        return line.black[i - a + b];
    if (i >= b && i < b + len)
        return line.black[i - b + a];
    return cellat(line, n, i);
}

// Exchanging two segments carries every colour change inside and between them along; only the
// ends of the segments can gain or lose one. A line has two colour changes per run (white beyond
// its ends), so unless the ends keep their count the runs cannot survive, and no cell further in
// need be looked at.
static bool endskeepruncount(const LINE& line, int n, int a, int b, int len) {
    const int ends[4] = {a, a + len, b, b + len};
    int before = 0, after = 0;
    for (int k = 0; k < 4; k++) {
        if (k == 2 && ends[2] == ends[1])
            continue; // touching segments share an end
        int e = ends[k];
        before += cellat(line, n, e - 1) != cellat(line, n, e);
        after += swappedcellat(line, n, a, b, len, e - 1) != swappedcellat(line, n, a, b, len, e);
    }
    return before == after;
}

// The exchange test on one line: its run list after the segments at a and b are exchanged,
// against the kept list. The search compares entries 0 .. n/2 - 1 only, but that is the whole
// list: only an odd line alternating from a black end to a black end has more runs than n/2, and an
// exchange keeps the count of black cells, so one that keeps the first n/2 runs of such a line
// keeps the last as well. Outside first .. last - 1 (the segments, the cells between them and the
// black runs touching their outer ends) the line is the same before and after, with white or the
// line's end on either side, so only the runs from the kept list's run at first can differ.
static bool segmentswapkeepsruns(const LINE& line, int n, int a, int b, int len) {
    if (!endskeepruncount(line, n, a, b, len))
        return false;
    int first = a, last = b + len;
    while (first > 0 && line.black[first - 1])
        first--;
    while (last < n && line.black[last])
        last++;
    int k = line.runsbefore[first], run = 0;
    for (int i = first; i < last; i++) {
        if (swappedcellat(line, n, a, b, len, i)) {
            run++;
        } else if (run > 0) {
            if (line.runs[k++] != run)
                return false;
            run = 0;
        }
    }
    return run == 0 || line.runs[k] == run;
}

// Rows y .. y + h - 1 with their segments at x1 and x2 exchanged: the rows of A and B when y is
// A's, of C and D when it is C's.
static bool rowskeepruns(const LINES& all, int y, int x1, int x2, int w, int h) {
    for (int j = 0; j < h; j++)
        if (!segmentswapkeepsruns(all.rows[y + j], all.W, x1, x2, w))
            return false;
    return true;
}

// Columns x .. x + w - 1 with the segments at y1 and y2 exchanged: with D equal to A and C equal
// to B, the exchanges of A with B and of C with D leave each of these columns with its own two
// segments exchanged.
static bool columnskeepruns(const LINES& all, int x, int y1, int y2, int w, int h) {
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int i = 0; i < w; i++)
        if (!segmentswapkeepsruns(all.columns[x + i], all.H, top, bottom, h))
            return false;
    return true;
}

// The search for one block size. Every position's block is kept as a bit mask of its black cells
// (w x h <= 32 cells), and the positions are chained to the next position, in search order, whose
// mask is the same. A block D equal to A must have A's mask, so the search walks A's chain instead
// of every position; equal masks are confirmed cell by cell unless the picture holds only 0 and 1.
// Each link also knows the first position of the chain in a later column, so that a column x2 that
// cannot hold B is passed over in one step, however many of its positions share A's mask (on a
// checkerboard half of them do).
struct BLOCKINDEX {
    const LINES* lines; // the picture's kept lines
    int W, H, w, h;
    int columns, rows; // positions: x 0..W-w, y 0..H-h
    std::vector<uint32_t> mask;
    std::vector<int> next, nextcolumn;
    std::vector<uint32_t> segment; // w bits of row y from column x, per position
    // Per table slot, the head of the chain for one mask; -1 in hashkey marks a free slot.
    std::vector<int> hashkey, hashslot;
    uint32_t top, bottom, left, right; // edge masks
};

// Numbers positions in search order, x first and then y, so a larger number means a later
// position. searchpair reverses it by division and remainder with rows.
static int position(const BLOCKINDEX& index, int x, int y) {
    return x * index.rows + y;
}

// Masks are built from the kept rows, sliding along: each row segment drops one cell and takes the
// next, each block drops its top row segment and takes the one below.
static void buildindex(BLOCKINDEX* index) {
    const LINES& all = *index->lines;
    int H = index->H, w = index->w, h = index->h;
    int columns = index->columns, rows = index->rows;
    // Row segments of w cells starting at every column, for every row.
    std::vector<uint32_t>& segment = index->segment;
    segment.assign((size_t)columns * H, 0);
    for (int y = 0; y < H; y++) {
        const int* black = all.rows[y].black;
        uint32_t bits = 0;
        for (int i = 0; i < w; i++)
            bits |= (uint32_t)black[i] << i;
        for (int x = 0; x < columns; x++) {
            segment[(size_t)x * H + y] = bits;
            if (x + w < all.W)
                bits = (bits >> 1) | ((uint32_t)black[x + w] << (w - 1));
        }
    }
    index->mask.resize((size_t)columns * rows);
    for (int x = 0; x < columns; x++) {
        const uint32_t* column = &segment[(size_t)x * H];
        uint32_t bits = 0;
        for (int j = 0; j < h; j++)
            bits |= column[j] << (w * j);
        for (int y = 0; y < rows; y++) {
            index->mask[position(*index, x, y)] = bits;
            if (y + h < H)
                bits = (uint32_t)((uint64_t)bits >> w) | (column[y + h] << (w * (h - 1)));
        }
    }
    // Chain equal masks, from the last position back, through an open-addressing table.
    int count = columns * rows;
    int slots = 1;
    while (slots < 2 * count)
        slots <<= 1;
    index->hashkey.assign(slots, -1);
    index->hashslot.resize(slots);
    index->next.assign(count, -1);
    index->nextcolumn.assign(count, -1);
    for (int p = count - 1; p >= 0; p--) {
        uint32_t m = index->mask[p];
        uint32_t s = (m * 2654435761u) & (slots - 1);
        while (index->hashkey[s] != -1 && index->mask[index->hashkey[s]] != m)
            s = (s + 1) & (slots - 1);
        if (index->hashkey[s] != -1) {
            int q = index->hashslot[s];
            index->next[p] = q;
            // q's own later-column link when q is still in p's column.
            index->nextcolumn[p] = q / rows != p / rows ? q : index->nextcolumn[q];
        }
        index->hashkey[s] = p;
        index->hashslot[s] = p;
    }
}

static void initindex(BLOCKINDEX* index, const LINES* lines, int W, int H, int w, int h) {
    index->lines = lines;
    index->W = W;
    index->H = H;
    index->w = w;
    index->h = h;
    index->columns = W - w + 1;
    index->rows = H - h + 1;
    uint32_t row = w == 32 ? 0xFFFFFFFFu : ((1u << w) - 1);
    index->top = row;
    index->bottom = row << (w * (h - 1));
    index->left = index->right = 0;
    for (int j = 0; j < h; j++) {
        index->left |= 1u << (w * j);
        index->right |= 1u << (w * j + w - 1);
    }
}

// A: a black cell on every edge, and no black cell of its left column touching one to its left.
static bool candidate(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x, int y) {
    uint32_t a = index.mask[position(index, x, y)];
    if (!(a & index.top) || !(a & index.bottom) || !(a & index.left) || !(a & index.right))
        return false;
    return !touchblack(x, y, x - 1, y, 1, index.h, grid, index.W, index.H);
}

// The two blocks are equal cell by cell: with only 0 and 1 in the picture their masks tell.
static bool sameblocks(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x1, int y1, int x2,
                       int y2) {
    if (index.mask[position(index, x1, y1)] != index.mask[position(index, x2, y2)])
        return false;
    return index.lines->binary || equalblocks(x1, y1, x2, y2, index.w, index.h, grid);
}

// What depends on x2 alone: B differs from A, and the rows of A and B survive their exchange.
static bool columncanhold(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x, int y,
                          int x2) {
    return !sameblocks(index, grid, x, y, x2, y) && rowskeepruns(*index.lines, y, x, x2, index.w, index.h);
}

// What depends on y2 too: D equals A (its mask is A's, being on A's chain), C equals B, and the rows
// of C and D and the columns of all four blocks survive the exchange.
static bool pairat(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x, int y, int x2,
                   int y2) {
    int w = index.w, h = index.h;
    if (!sameblocks(index, grid, x, y2, x2, y))
        return false;
    const LINES& all = *index.lines;
    if (!all.binary && !equalblocks(x, y, x2, y2, w, h, grid))
        return false;
    return rowskeepruns(all, y2, x, x2, w, h) && columnskeepruns(all, x, y, y2, w, h) &&
           columnskeepruns(all, x2, y, y2, w, h);
}

// Walks A's chain for the first (x2, y2), in the order x2 ascending then y2 ascending, with
// D == A, C == B, A != B and an exchange that keeps every clue; above or below A.
static bool searchpair(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x, int y,
                       bool above, int* fx, int* fy) {
    int w = index.w, h = index.h;
    int q = index.next[position(index, x, y)];
    while (q != -1) {
        int x2 = q / index.rows;
        if (x2 < x + w || !columncanhold(index, grid, x, y, x2)) {
            q = index.nextcolumn[q];
            continue;
        }
        for (; q != -1 && q / index.rows == x2; q = index.next[q]) {
            int y2 = q % index.rows;
            if (above ? y2 > y - h : y2 < y + h)
                continue;
            if (pairat(index, grid, x, y, x2, y2)) {
                *fx = x2;
                *fy = y2;
                return true;
            }
        }
    }
    return false;
}

static bool searchat(const BLOCKINDEX& index, const int grid[GRIDCELLS][GRIDCELLS], int x, int y, int* x2,
                     int* y2) {
    int w = index.w, h = index.h;
    if (!candidate(index, grid, x, y))
        return false;
    // D above A is tried first and needs h free rows there, with no black cell of A's bottom row
    // continuing below. For D below, the same is asked of A's top row and the row above it.
    if (y >= h && !touchblack(x, y + h - 1, x, y + h, w, 1, grid, index.W, index.H) &&
        searchpair(index, grid, x, y, true, x2, y2))
        return true;
    if (y + 2 * h <= index.H && !touchblack(x, y, x, y - 1, w, 1, grid, index.W, index.H) &&
        searchpair(index, grid, x, y, false, x2, y2))
        return true;
    return false;
}

// Maps a column of the search to 0..100 in the order the small sizes are visited: 1 x 1 takes 0 to
// 90, other sizes with w = 1 take 90 to 94, those with h = 1 take 94 to 98 and the rest 98 to 100.
// With W = 21, column 10 of the 1 x 1 search gives 45. As w is at most W / 2, n is never 0.
static int progresspoint(int w, int h, int x, int W) {
    int n = W - w;
    if (w == 1 && h == 1)
        return 90 * x / n;
    if (w == 1)
        return 90 + 4 * x / n;
    if (h == 1)
        return 94 + 4 * x / n;
    return 98 + 2 * x / n;
}

bool findambiguity(int W, int H, const int grid[GRIDCELLS][GRIDCELLS], int* fx1, int* fy1, int* fx2, int* fy2,
                   int* fw, int* fh) {
    if (W < 1 || H < 1 || W > MAXBLOCKS || H > MAXBLOCKS)
        return false;
    auto lines = std::make_unique<LINES>(); // each search its own, should one start inside another
    readlines(lines.get(), grid, W, H);
    BLOCKINDEX index;
    for (int w = 1; w <= W / 2; w++) {
        for (int h = 1; h <= H / 2 && w * h <= 32; h++) {
            initindex(&index, lines.get(), W, H, w, h);
            buildindex(&index);
            for (int x = 0; x <= W - w; x++) {
                for (int y = 0; y <= H - h; y++) {
                    int x2, y2;
                    if (searchat(index, grid, x, y, &x2, &y2)) {
                        const int found[6] = {x, y, x2, y2, w, h};
                        int* out[6] = {fx1, fy1, fx2, fy2, fw, fh};
                        for (int i = 0; i < 6; i++)
                            if (out[i])
                                *out[i] = found[i];
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool fixambiguities(int W, int H, int grid[GRIDCELLS][GRIDCELLS]) {
    cancel = 0;
    if (W < 1 || H < 1 || W > MAXBLOCKS || H > MAXBLOCKS)
        W = H = 0; // nothing to search; the dialog still opens and closes
    if (fixerhooks.begin)
        fixerhooks.begin();
    double base = 0, scale = 1, offset = 0;
    bool changed = false, fixed = true;
    auto lines = std::make_unique<LINES>(); // each search its own, should one start inside another
    readlines(lines.get(), grid, W, H);
    BLOCKINDEX index;
    for (int pass = 0; fixed && pass < FIXMAXPASSES; pass++) {
        fixed = false;
        offset = 0;
        base = 100 - 100 * scale;
        for (int w = 1; w <= W / 2; w++) {
            for (int h = 1; h <= H / 2 && w * h <= 32; h++) {
                initindex(&index, lines.get(), W, H, w, h);
                buildindex(&index);
                bool small = w <= 2 && h <= 2;
                for (int x = 0; x <= W - w; x++) {
                    int p = 0;
                    if (small) {
                        p = progresspoint(w, h, x, W);
                        if (fixerhooks.progress)
                            fixerhooks.progress((int)base + (int)((p - offset) * scale));
                    }
                    for (int y = 0; y <= H - h; y++) {
                        if (fixerhooks.pump)
                            fixerhooks.pump();
                        if (cancel)
                            continue;
                        int x2, y2;
                        if (!searchat(index, grid, x, y, &x2, &y2))
                            continue;
                        fix(x, y, x2, y2, w, h, grid);
                        if (!fixed && small) {
                            base = base + p * scale;
                            scale = (100 - base) / (200 - p);
                            offset = p;
                        }
                        fixed = changed = true;
                        readfixedlines(lines.get(), grid, x, y, x2, y2, w, h);
                        buildindex(&index);
                        y = -1; // this column of positions again from the top
                    }
                }
            }
        }
    }
    if (fixerhooks.end)
        fixerhooks.end();
    return changed;
}
