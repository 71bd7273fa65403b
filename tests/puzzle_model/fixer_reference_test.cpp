// The checker and fixer against a plain reading of their search, kept here as the reference: on
// pictures of many sizes, densities and patterns, the first exchange found, the fixed picture, the
// random numbers drawn, the progress shown and the messages pumped must all be the same.
#include "modelfixture.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- The reference: the search as it reads, one loop per step, nothing cached. ----
namespace reference {

// A list holds entries 0 to 50. The tests compare the first W/2 or H/2 entries, so LIST must be at
// least half the longest line.
constexpr int LIST = 51;

// Writes the lengths of the black runs of one line into list, with zeros after the last. A run
// closes at the first cell after it that is not 1, so the cells 1 1 0 1 give 2, 1, 0 and so on.
// Values such as 2 count as gaps. The stride lets the same loop walk a plain array or a row of the
// grid.
void runs(const int* cells, int n, int stride, int* list) {
    for (int i = 0; i < LIST; i++)
        list[i] = 0;
    int k = 0;
    for (int i = 0; i < n; i++) {
        if (cells[i * stride] == 1)
            list[k]++;
        else if (i > 0 && cells[(i - 1) * stride] == 1 && k < LIST - 1)
            k++;
    }
}

// Compares raw cell values, so a 0 and a 2 differ here although both are white to runs.
bool equalblocks(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            if (grid[x1 + i][y1 + j] != grid[x2 + i][y2 + j])
                return false;
    return true;
}

// Tells whether some black cell of the first strip has a black partner in the same place of the
// second. Callers pass strips one cell thick and one step apart, so a hit means black continues
// across that edge of the block.
bool touchblack(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
                int H) {
    // A neighbouring strip outside the picture holds no black, so a block lying on the border
    // passes. This also keeps the loops from reading at index -1.
    if (x2 < 0 || y2 < 0 || x2 >= W || y2 >= H)
        return false;
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            if (grid[x1 + i][y1 + j] == 1 && grid[x2 + i][y2 + j] == 1)
                return true;
    return false;
}

// The exchange test: the lists of every affected row (entries 0 .. W/2 - 1) and column (0 .. H/2 -
// 1) before and after A <-> B and C <-> D. The search only tests blocks that do not overlap.
bool testswap(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
              int H) {
    // Reads the picture as it would be after the exchange, without changing the grid. In either
    // band of rows a cell in one block's columns takes its value from the other's: with x1 = 0, x2
    // = 3 and w = 2, x = 1 reads column 4.
    auto after = [&](int x, int y) {
        bool exchangedrow = (y >= y1 && y < y1 + h) || (y >= y2 && y < y2 + h);
        if (exchangedrow && x >= x1 && x < x1 + w)
            return grid[x - x1 + x2][y];
        if (exchangedrow && x >= x2 && x < x2 + w)
            return grid[x - x2 + x1][y];
        return grid[x][y];
    };
    int line[GRIDCELLS], a[LIST], b[LIST];
    for (int top : {y1, y2})
        for (int y = top; y < top + h; y++) {
            for (int x = 0; x < W; x++)
                line[x] = after(x, y);
            // The grid is indexed by column first, so neighbours in a row lie GRIDCELLS ints
            // apart, while the cells of a column are adjacent and take a stride of 1.
            runs(&grid[0][y], W, GRIDCELLS, a);
            runs(line, W, 1, b);
            if (!std::equal(a, a + W / 2, b))
                return false;
        }
    for (int left : {x1, x2})
        for (int x = left; x < left + w; x++) {
            for (int y = 0; y < H; y++)
                line[y] = after(x, y);
            runs(&grid[x][0], H, 1, a);
            runs(line, H, 1, b);
            if (!std::equal(a, a + H / 2, b))
                return false;
        }
    return true;
}

// A block can start an exchange when each of its four edge lines holds a black cell and no black
// cell in its left column has a black neighbour to the left. The first condition rejects blocks
// with a white border line, which a smaller block would cover.
bool candidate(int x, int y, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W, int H) {
    bool top = false, bottom = false, left = false, right = false;
    for (int i = 0; i < w; i++) {
        top |= grid[x + i][y] == 1;
        bottom |= grid[x + i][y + h - 1] == 1;
    }
    for (int j = 0; j < h; j++) {
        left |= grid[x][y + j] == 1;
        right |= grid[x + w - 1][y + j] == 1;
    }
    return top && bottom && left && right && !touchblack(x, y, x - 1, y, 1, h, grid, W, H);
}

// With A at (x, y), B at (x2, y), C at (x, y2) and D at (x2, y2), this asks that A equals D, C
// equals B and A differs from B. Without the last condition the exchange would change nothing. The
// costly run test comes last and is reached only when the blocks fit.
bool pairat(int x, int y, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W, int H) {
    return equalblocks(x, y, x2, y2, w, h, grid) && equalblocks(x, y2, x2, y, w, h, grid) &&
           !equalblocks(x, y, x2, y, w, h, grid) && testswap(x, y, x2, y2, w, h, grid, W, H);
}

// Above A first, then below; x2 ascending, then y2 ascending.
bool searchat(int x, int y, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W, int H, int* fx,
              int* fy) {
    // On a false return fx and fy are left as they were, so callers read them only after true.
    if (!candidate(x, y, w, h, grid, W, H))
        return false;
    // Black running on below A rules out partners above it, and black running on above A rules out
    // partners below. The loop limits keep the blocks apart: x2 starts at x + w, and y2 ends at y
    // - h or starts at y + h.
    if (!touchblack(x, y + h - 1, x, y + h, w, 1, grid, W, H))
        for (int x2 = x + w; x2 <= W - w; x2++)
            for (int y2 = 0; y2 <= y - h; y2++)
                if (pairat(x, y, x2, y2, w, h, grid, W, H))
                    return *fx = x2, *fy = y2, true;
    if (!touchblack(x, y, x, y - 1, w, 1, grid, W, H))
        for (int x2 = x + w; x2 <= W - w; x2++)
            for (int y2 = y + h; y2 <= H - h; y2++)
                if (pairat(x, y, x2, y2, w, h, grid, W, H))
                    return *fx = x2, *fy = y2, true;
    return false;
}

void fix(int x1, int y1, int x2, int y2, int w, int h, int grid[GRIDCELLS][GRIDCELLS]) {
    // The order of the draws is part of what is compared. The parity of r matters only to the two
    // methods that flip a cell, yet r is drawn for the third as well; leaving it out would shift
    // the later numbers.
    int r = fixrand();
    int dx = fixrand() % w;
    int dy = fixrand() % h;
    if (fixbyadd == 1 || fixbyadd == 0) {
        bool even = r % 2 == 0;
        int& cell = fixbyadd == 1 ? (even ? grid[x2 + dx][y1 + dy] : grid[x1 + dx][y2 + dy])
                                  : (even ? grid[x1 + dx][y1 + dy] : grid[x2 + dx][y2 + dy]);
        cell = 1 - cell;
        return;
    }
    // The third method takes a fourth draw and copies whole blocks instead of flipping one cell.
    // The copies need no temporary because A equals D and B equals C. For m = 0, A takes B's
    // cells, then B takes D's, which are the old A, so the upper two blocks change places.
    int m = fixrand() % 4;
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            int &a = grid[x1 + i][y1 + j], &b = grid[x2 + i][y1 + j];
            int &c = grid[x1 + i][y2 + j], &d = grid[x2 + i][y2 + j];
            if (m == 0)
                a = b, b = d;
            else if (m == 1)
                c = d, d = b;
            else if (m == 2)
                d = b, b = a;
            else
                b = d, d = c;
        }
}

// Tries sizes by width, then height, and for each size positions by column, then row. This order
// decides which exchange counts as the first. Two blocks side by side need 2w <= W, and likewise
// 2h <= H, hence the halves. found is written only on success.
bool findambiguity(int W, int H, const int grid[GRIDCELLS][GRIDCELLS], int found[6]) {
    for (int w = 1; w <= W / 2; w++)
        for (int h = 1; h <= H / 2 && w * h <= 32; h++)
            for (int x = 0; x <= W - w; x++)
                for (int y = 0; y <= H - h; y++) {
                    int x2, y2;
                    if (searchat(x, y, w, h, grid, W, H, &x2, &y2)) {
                        const int f[6] = {x, y, x2, y2, w, h};
                        std::copy(f, f + 6, found);
                        return true;
                    }
                }
    return false;
}

// Maps a column to a percentage of one pass: 1 x 1 blocks cover 0 to 90, 1 x 2 cover 90 to 94, 2 x
// 1 cover 94 to 98 and 2 x 2 cover 98 to 100. For W = 21 and single cells, x = 10 gives 90 * 10 /
// 20 = 45. Since w <= W/2, n is at least 1 and the division is valid.
int progresspoint(int w, int h, int x, int W) {
    int n = W - w;
    if (w == 1 && h == 1)
        return 90 * x / n;
    if (w == 1)
        return 90 + 4 * x / n;
    if (h == 1)
        return 94 + 4 * x / n;
    return 98 + 2 * x / n;
}

// Searches as findambiguity does, but repairs each exchange and carries on. A repair may create a
// new exchange at a place already passed, so passes repeat until one makes no repair or
// FIXMAXPASSES is reached. The result tells whether anything was repaired.
bool fixambiguities(int W, int H, int grid[GRIDCELLS][GRIDCELLS]) {
    cancel = 0;
    if (fixerhooks.begin)
        fixerhooks.begin();
    double base = 0, scale = 1, offset = 0;
    bool changed = false, fixed = true;
    for (int pass = 0; fixed && pass < FIXMAXPASSES; pass++) {
        fixed = false;
        offset = 0;
        // Starts the pass where the last one left the bar: what remains is 100 * scale, the share
        // set aside for a full pass.
        base = 100 - 100 * scale;
        for (int w = 1; w <= W / 2; w++)
            for (int h = 1; h <= H / 2 && w * h <= 32; h++) {
                bool small = w <= 2 && h <= 2;
                for (int x = 0; x <= W - w; x++) {
                    int p = 0;
                    if (small) {
                        p = progresspoint(w, h, x, W);
                        // The two parts are truncated separately, which can give one less than
                        // truncating their sum. The recorded values must match exactly, so this
                        // rounding counts.
                        if (fixerhooks.progress)
                            fixerhooks.progress((int)base + (int)((p - offset) * scale));
                    }
                    for (int y = 0; y <= H - h; y++) {
                        if (fixerhooks.pump)
                            fixerhooks.pump();
                        int x2, y2;
                        // cancel is read after the pump, so a cancel set there already stops the
                        // search at this position. The loops still run on without searching, and
                        // the pumps and progress calls continue.
                        if (cancel || !searchat(x, y, w, h, grid, W, H, &x2, &y2))
                            continue;
                        fix(x, y, x2, y2, w, h, grid);
                        // The first repair of a pass makes another pass necessary, so the rest of
                        // the bar is spread over the 100 - p left here plus 100 for the next. At p
                        // = 45 in the first pass, base becomes 45 and scale 55 / 155, about 0.355;
                        // this pass then ends near 64 and the next fills the rest.
                        if (!fixed && small) {
                            base = base + p * scale;
                            scale = (100 - base) / (200 - p);
                            offset = p;
                        }
                        fixed = changed = true;
                        // The loop's increment turns this into 0, so the same column is searched
                        // again from the top with the repaired cells.
                        y = -1;
                    }
                }
            }
    }
    if (fixerhooks.end)
        fixerhooks.end();
    return changed;
}

} // namespace reference

// ---- The pictures. ----

struct PICTURE {
    std::string name;
    int W, H;
    // The cell (x, y) is at x * H + y.
    std::vector<int> cells; // column-major
};

// A linear congruential generator that relies on unsigned wraparound. The low bits of such a
// generator repeat after short periods, so the lowest 8 are dropped.
uint32_t nextrandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Calls cell once per position, column by column. The random pictures depend on this order, since
// their lambdas advance a seed at each call.
template <class CELL> PICTURE makepicture(std::string name, int W, int H, CELL cell) {
    PICTURE p{std::move(name), W, H, std::vector<int>(W * H)};
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            p.cells[x * H + y] = cell(x, y);
    return p;
}

// Builds the set from fixed seeds, so a failing picture can be found again by its name. Inserting
// a size call shifts the sizes of the pictures after it.
std::vector<PICTURE> pictures() {
    std::vector<PICTURE> set;
    uint32_t seed = 12345;
    // Both ends are included: size(2, 22) adds a remainder of 0 to 20 to 2.
    auto size = [&](int low, int high) { return low + (int)(nextrandom(seed) % (high - low + 1)); };
    // Random pictures of every density, square and not.
    const int densities[] = {10, 30, 50, 70, 90};
    for (int i = 0; i < 150; i++) {
        int W = size(2, 22), H = size(2, 22), density = densities[i % 5];
        // Each picture has its own cell seed, so its cells do not depend on how many numbers the
        // others used.
        uint32_t s = 1000 + i;
        set.push_back(makepicture("random " + std::to_string(i), W, H,
                                  [&](int, int) { return (int)(nextrandom(s) % 100) < density; }));
    }
    // Some larger ones, where fixes come by the dozen.
    for (int i = 0; i < 6; i++) {
        uint32_t s = 2000 + i;
        set.push_back(makepicture("large random " + std::to_string(i), size(28, 36), size(28, 36),
                                  [&](int, int) { return (int)(nextrandom(s) % 2); }));
    }
    // Marks and other values are white to the run lists but not to block equality.
    for (int i = 0; i < 20; i++) {
        uint32_t s = 3000 + i;
        set.push_back(makepicture("marked " + std::to_string(i), size(4, 16), size(4, 16),
                                  [&](int, int) { return (int)(nextrandom(s) % 3); }));
    }
    // Checkerboards in both phases, and with one cell flipped.
    for (int n = 2; n <= 24; n += 2) {
        for (int phase = 0; phase < 2; phase++) {
            set.push_back(makepicture("checkerboard " + std::to_string(n) + "/" + std::to_string(phase), n,
                                      n + phase, [&](int x, int y) { return (x + y + phase) % 2; }));
            // Both coordinates stay below n, so the flipped cell is inside the board for either
            // phase.
            int fx = size(0, n - 1), fy = size(0, n - 1);
            set.push_back(
                makepicture("flipped checkerboard " + std::to_string(n), n + phase, n,
                            [&](int x, int y) { return ((x + y + phase) % 2) ^ (x == fx && y == fy); }));
        }
    }
    set.push_back(makepicture("checkerboard 31 x 27", 31, 27, [](int x, int y) { return (x + y) % 2; }));
    // Stripes: rows, columns and diagonals of several widths.
    for (int width = 1; width <= 3; width++) {
        int W = size(8, 24), H = size(8, 24);
        set.push_back(
            makepicture("rows " + std::to_string(width), W, H, [&](int, int y) { return (y / width) % 2; }));
        set.push_back(makepicture("columns " + std::to_string(width), W, H,
                                  [&](int x, int) { return (x / width) % 2; }));
        set.push_back(makepicture("diagonals " + std::to_string(width), W, H,
                                  [&](int x, int y) { return ((x + y) / width) % 2; }));
        // The 2 * H keeps the dividend positive; x - y alone can be negative, and its remainder
        // could then be -1 instead of 1.
        set.push_back(makepicture("antidiagonals " + std::to_string(width), W, H,
                                  [&](int x, int y) { return ((x + 2 * H - y) / width) % 2; }));
    }
    // Ordered dithering of a few gradients, as a picture taken from a photograph comes out.
    const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int i = 0; i < 12; i++) {
        int W = size(8, 26), H = size(8, 26), level = size(2, 14);
        // The matrix holds 0 to 15 once each, so a level of 4 blackens four cells in every full 4
        // x 4 tile.
        set.push_back(makepicture("flat dither " + std::to_string(level), W, H,
                                  [&](int x, int y) { return bayer[x % 4][y % 4] < level; }));
        // The threshold grows from 0 at the top left to at most 15 at the bottom right, so the
        // picture darkens along the diagonal.
        set.push_back(makepicture("gradient dither " + std::to_string(i), W, H, [&](int x, int y) {
            return bayer[x % 4][y % 4] < 16 * (x + y) / (W + H);
        }));
    }
    // Small puzzle-like shapes: frames, crosses and a ring.
    set.push_back(
        makepicture("frame", 9, 7, [](int x, int y) { return x == 0 || y == 0 || x == 8 || y == 6; }));
    set.push_back(makepicture("cross", 11, 11, [](int x, int y) { return x == 5 || y == 5; }));
    set.push_back(makepicture("ring", 15, 15, [](int x, int y) {
        int d = (x - 7) * (x - 7) + (y - 7) * (y - 7);
        return d >= 16 && d <= 40;
    }));
    // The smallest picture with an exchange: the black cells (0,0) and (1,1) can move to the other
    // two corners with every run list unchanged, so the reference finds 0, 0, 1, 1, 1, 1.
    set.push_back(makepicture("diagonal", 2, 2, [](int x, int y) { return x == y; }));
    // With a height or width of 1 the halved limit is 0, so the reference tries no block at all
    // and reports nothing.
    set.push_back(makepicture("one row", 20, 1, [](int x, int) { return x % 3 == 0; }));
    set.push_back(makepicture("one column", 1, 20, [](int, int y) { return y % 2; }));
    return set;
}

// The grid is cleared first because samegrid compares the whole array, and cells left from a
// larger picture would count as a difference.
void load(const PICTURE& p, int grid[GRIDCELLS][GRIDCELLS]) {
    cleargrid(grid);
    for (int x = 0; x < p.W; x++)
        for (int y = 0; y < p.H; y++)
            grid[x][y] = p.cells[x * p.H + y];
}

// Covers the cells outside the picture too, so a stray write there is noticed.
bool samegrid(const int a[GRIDCELLS][GRIDCELLS], const int b[GRIDCELLS][GRIDCELLS]) {
    return memcmp(a, b, sizeof(int) * GRIDCELLS * GRIDCELLS) == 0;
}

// ---- What a run leaves behind: the random numbers, the progress and the pump count. ----

struct RECORD {
    std::vector<int> draws, progress;
    long pumps = 0;
    // Pumps are counted from 1, so -1 is never reached and the run is not cancelled.
    long cancelat = -1; // the pump that sets cancel, if any
};
// Global because the hooks and recordeddraw are plain functions without captures and have no other
// way to reach it.
RECORD record;
int (*generator)();

// Stands in for fixrand during a test. It must call the saved generator, since calling fixrand
// would lead back here without end.
int recordeddraw() {
    int r = generator();
    record.draws.push_back(r);
    return r;
}

struct RUN {
    bool changed;
    RECORD record;
};

// Runs either fixer from the same start: picture loaded, record emptied, generator seeded. Two
// calls with equal arguments therefore differ only through the fixer itself, and the record is
// copied out before the next run replaces it.
template <class FIXER>
RUN recordedrun(FIXER fixer, const PICTURE& p, int grid[GRIDCELLS][GRIDCELLS], uint32_t seed, long cancelat) {
    load(p, grid);
    record = RECORD{};
    record.cancelat = cancelat;
    fixsrand(seed);
    bool changed = fixer(p.W, p.H, grid);
    return RUN{changed, record};
}

class FixerReference : public ::testing::Test {
  protected:
    void SetUp() override {
        resetmodel();
        generator = fixrand;
        fixrand = recordeddraw;
        fixerhooks.progress = [](int percent) { record.progress.push_back(percent); };
        fixerhooks.pump = [] {
            if (++record.pumps == record.cancelat)
                cancel = 1;
        };
    }
    // Without this the next SetUp could save recordeddraw as the generator, which would then call
    // itself.
    void TearDown() override { fixrand = generator; }
};

TEST_F(FixerReference, TheCheckerFindsTheSameFirstExchange) {
    for (const PICTURE& p : pictures()) {
        load(p, tempblock);
        // Both start at -1, so when nothing is found the comparison also requires the checker to
        // leave its outputs untouched.
        int want[6] = {-1, -1, -1, -1, -1, -1}, got[6] = {-1, -1, -1, -1, -1, -1};
        bool wanted = reference::findambiguity(p.W, p.H, tempblock, want);
        bool gotten =
            findambiguity(p.W, p.H, tempblock, &got[0], &got[1], &got[2], &got[3], &got[4], &got[5]);
        ASSERT_EQ(gotten, wanted) << p.name;
        EXPECT_EQ(std::vector<int>(got, got + 6), std::vector<int>(want, want + 6)) << p.name;
    }
}

TEST_F(FixerReference, TheFixerMakesTheSamePictureFromTheSameDraws) {
    static int plain[GRIDCELLS][GRIDCELLS];
    uint32_t seed = 1;
    for (const PICTURE& p : pictures()) {
        // Methods 0 and 1 flip one cell, 2 copies blocks. Each picture and method gets a new seed,
        // shared by the two runs.
        for (int method = 0; method < 3; method++) {
            fixbyadd = method;
            seed++;
            RUN want = recordedrun(reference::fixambiguities, p, plain, seed, -1);
            RUN got = recordedrun(fixambiguities, p, tempblock, seed, -1);
            std::string what = p.name + " method " + std::to_string(method);
            ASSERT_EQ(got.changed, want.changed) << what;
            ASSERT_TRUE(samegrid(tempblock, plain)) << what << "\n"
                                                    << gridtotext(tempblock, p.W, p.H) << "\n"
                                                    << gridtotext(plain, p.W, p.H);
            EXPECT_EQ(got.record.draws, want.record.draws) << what;
            EXPECT_EQ(got.record.progress, want.record.progress) << what;
            EXPECT_EQ(got.record.pumps, want.record.pumps) << what;
        }
    }
}

TEST_F(FixerReference, CancelStopsBothAtTheSamePlace) {
    static int plain[GRIDCELLS][GRIDCELLS];
    std::vector<PICTURE> set = pictures();
    uint32_t seed = 99;
    // A step of 7 leaves a remainder of 1 when divided by 3, so the methods take turns: picture 0
    // uses 0, picture 7 uses 1, picture 14 uses 2.
    for (size_t i = 0; i < set.size(); i += 7) {
        const PICTURE& p = set[i];
        fixbyadd = (int)(i % 3);
        // Counts the pumps of one pass without repairs. A 4 x 4 picture has 16 + 12 + 12 + 9 = 49.
        long positions = 0;
        for (int w = 1; w <= p.W / 2; w++)
            for (int h = 1; h <= p.H / 2 && w * h <= 32; h++)
                positions += (p.W - w + 1) * (p.H - h + 1);
        // Cancels before the first search, about a third of the way through a pass, and just past
        // a pass without repairs. For 49 positions these are pumps 1, 17 and 54; the last is
        // reached only if repairs add pumps.
        for (long at : {1L, positions / 3 + 1, positions + 5}) {
            RUN want = recordedrun(reference::fixambiguities, p, plain, ++seed, at);
            RUN got = recordedrun(fixambiguities, p, tempblock, seed, at);
            ASSERT_EQ(got.changed, want.changed) << p.name << " cancelled at " << at;
            ASSERT_TRUE(samegrid(tempblock, plain)) << p.name << " cancelled at " << at;
            EXPECT_EQ(got.record.draws, want.record.draws) << p.name;
            EXPECT_EQ(got.record.pumps, want.record.pumps) << p.name;
        }
    }
}

} // namespace
