// The ambiguity checker and fixer: its block helpers, the exchange test, the fixes of each method,
// the search order against a plain reading of the search, cancel, and the line solver.
#include "modelfixture.h"
#include <gtest/gtest.h>

namespace {

// Checks the search for ambiguities, that is block exchanges that leave the run lists as they
// were, and the fixes that remove them. Expected results come from slow reference functions
// written here: plainswap makes an exchange on a copy and compares the lists, and plainsearch uses
// it while walking the positions in the required order. Both sides get the same picture and random
// seed before their cells are compared. Picture, settings, hooks and the cancel flag are globals,
// so SetUp resets the model before each test.
class Fixer : public ::testing::Test {
  protected:
    void SetUp() override { resetmodel(); }
};

TEST_F(Fixer, RunLists) {
    struct Case {
        const char* row;
        std::vector<int> list; // entries 0 .. W/2 - 1
    } cases[] = {
        {"......", {0, 0, 0}}, {"######", {6, 0, 0}},
        {"#.##.#", {1, 2, 1}}, {"#.#.#", {1, 1}}, // W/2 entries only: the third run is not listed
        {"#2#..", {1, 1}},                        // marks are gaps
    };
    for (const Case& c : cases) {
        gridfromtext(tempblock, {c.row});
        int list[60];
        // The filler tells written entries from untouched ones: unused entries must come back as
        // 0, while entry W/2 must still be -7.
        for (int& v : list)
            v = -7;
        makexlist(0, tempblock, xblocks, list);
        EXPECT_EQ(std::vector<int>(list, list + xblocks / 2), c.list) << c.row;
        EXPECT_EQ(list[xblocks / 2], -7);
    }
    gridfromtext(tempblock, {"#", ".", "#", "#"});
    int list[60];
    makeylist(0, tempblock, 4, list);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 2);
}

TEST_F(Fixer, BlockHelpers) {
    gridfromtext(tempblock, {"#..#", ".##.", "#..#"});
    EXPECT_TRUE(blankblock(1, 0, 2, 1, tempblock));
    EXPECT_FALSE(blankblock(1, 0, 2, 2, tempblock));
    EXPECT_TRUE(equalblocks(0, 0, 3, 0, 1, 3, tempblock));
    EXPECT_FALSE(equalblocks(0, 0, 1, 1, 2, 1, tempblock));
    EXPECT_TRUE(equalblocks(0, 0, 2, 1, 2, 1, tempblock));
    EXPECT_TRUE(equalblocks(1, 0, 1, 2, 2, 1, tempblock));
    // touchblack pairs the cells of two equal-sized blocks by offset and holds when both cells of
    // some pair are black. A second block outside the picture, at x = -1, x = 4 or y = 3 here,
    // gives false, so a caller need not check the border first.
    struct Case {
        int x1, y1, x2, y2, w, h;
        bool touch;
    } cases[] = {
        {0, 0, 0, 2, 1, 1, true},                              // (0,0) and (0,2) both black
        {0, 0, 1, 0, 1, 1, false},  {1, 1, 1, 0, 2, 1, false}, // the row above is white there
        {1, 1, 2, 1, 1, 1, true},                              // right neighbour
        {0, 0, -1, 0, 1, 3, false},                            // outside on the left
        {0, 2, 0, 3, 4, 1, false},                             // below the picture
        {3, 0, 4, 0, 1, 1, false},                             // right of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(touchblack(c.x1, c.y1, c.x2, c.y2, c.w, c.h, tempblock, 4, 3), c.touch)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

// The exchange test as it reads: a scratch copy with the blocks exchanged, lists compared.
bool plainswap(int x1, int y1, int x2, int y2, int w, int h, const int grid[GRIDCELLS][GRIDCELLS], int W,
               int H) {
    static int copy[GRIDCELLS][GRIDCELLS];
    copygrid(copy, grid);
    // The left and right blocks trade places in the upper band and in the lower one. If y1 equals
    // y2 the second swap undoes the first, and if x1 equals x2 nothing moves, so both cases count
    // as unchanged.
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            std::swap(copy[x1 + i][y1 + j], copy[x2 + i][y1 + j]);
            std::swap(copy[x1 + i][y2 + j], copy[x2 + i][y2 + j]);
        }
    int a[60], b[60];
    for (int top : {y1, y2})
        for (int y = top; y < top + h; y++) {
            makexlist(y, grid, W, a);
            makexlist(y, copy, W, b);
            // Just W / 2 entries are compared, because makexlist fills no more and the rest of a
            // and b is uninitialized.
            if (!std::equal(a, a + W / 2, b))
                return false;
        }
    for (int left : {x1, x2})
        for (int x = left; x < left + w; x++) {
            makeylist(x, grid, H, a);
            makeylist(x, copy, H, b);
            if (!std::equal(a, a + H / 2, b))
                return false;
        }
    return true;
}

TEST_F(Fixer, ExchangeTest) {
    gridfromtext(tempblock, {"#.", ".#"});
    EXPECT_TRUE(testswap(0, 0, 1, 1, 1, 1, tempblock, 2, 2));
    gridfromtext(tempblock, {"#.#.", ".#.."});
    EXPECT_FALSE(testswap(0, 0, 1, 1, 1, 1, tempblock, 4, 2)); // row 0 would become one run of 2
    gridfromtext(tempblock, {"#...", ".#..", "....", "...."});
    EXPECT_TRUE(testswap(0, 0, 1, 1, 1, 1, tempblock, 4, 4));
    // Random pictures and block pairs, overlapping ones included, against the plain reading.
    uint32_t seed = 7;
    // The fixed seed makes the rounds repeatable. The upper bits are used because the low bits of
    // such a generator have a short cycle.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; round++) {
        int W = 4 + next() % 9, H = 4 + next() % 9;
        for (int x = 0; x < W; x++)
            for (int y = 0; y < H; y++)
                tempblock[x][y] = next() % 2;
        int w = 1 + next() % (W / 2), h = 1 + next() % (H / 2);
        // W - w + 1 possible starts keep the block inside the picture. x1 and x2 are drawn
        // separately, so they may even be the same.
        int x1 = next() % (W - w + 1), x2 = next() % (W - w + 1);
        int y1 = next() % (H - h + 1), y2 = next() % (H - h + 1);
        EXPECT_EQ(testswap(x1, y1, x2, y2, w, h, tempblock, W, H),
                  plainswap(x1, y1, x2, y2, w, h, tempblock, W, H))
            << round;
    }
}

// The search as it reads, on the public helpers, for comparing order and results.
bool plainsearch(int W, int H, int grid[GRIDCELLS][GRIDCELLS], bool dofix, int* found) {
    // Sizes go by growing width, then height, and positions column by column from the top. With
    // dofix false the first hit is written to found and ends the search. With dofix true found is
    // not used and may be null, and the result tells whether this pass fixed something.
    bool any = false;
    for (int w = 1; w <= W / 2; w++)
        for (int h = 1; h <= H / 2 && w * h <= 32; h++)
            for (int x = 0; x <= W - w; x++)
                for (int y = 0; y <= H - h; y++) {
                    // Top, left, bottom and right edge, in that order. Each needs a black cell, so
                    // a 2 x 1 block with one white cell is passed over.
                    bool edges[4] = {};
                    for (int i = 0; i < w; i++) {
                        edges[0] |= grid[x + i][y] == 1;
                        edges[2] |= grid[x + i][y + h - 1] == 1;
                    }
                    for (int j = 0; j < h; j++) {
                        edges[1] |= grid[x][y + j] == 1;
                        edges[3] |= grid[x + w - 1][y + j] == 1;
                    }
                    if (!edges[0] || !edges[1] || !edges[2] || !edges[3] ||
                        touchblack(x, y, x - 1, y, 1, h, grid, W, H))
                        continue;
                    int fx = -1, fy = -1;
                    auto tryat = [&](int x2, int y2) {
                        // Diagonal partners must match, but the two pairs must differ: four equal
                        // blocks would pass plainswap without changing a cell. The costly
                        // plainswap comes last.
                        if (equalblocks(x, y, x2, y2, w, h, grid) && equalblocks(x, y2, x2, y, w, h, grid) &&
                            !equalblocks(x, y, x2, y, w, h, grid) &&
                            plainswap(x, y, x2, y2, w, h, grid, W, H)) {
                            fx = x2;
                            fy = y2;
                            return true;
                        }
                        return false;
                    };
                    bool hit = false;
                    // Partners to the upper right come first and need no black run going on below
                    // the block; those to the lower right need none above it. x2 starts at x + w,
                    // so the two blocks never overlap.
                    if (!touchblack(x, y + h - 1, x, y + h, w, 1, grid, W, H))
                        for (int x2 = x + w; x2 <= W - w && !hit; x2++)
                            for (int y2 = 0; y2 <= y - h && !hit; y2++)
                                hit = tryat(x2, y2);
                    if (!hit && !touchblack(x, y, x, y - 1, w, 1, grid, W, H))
                        for (int x2 = x + w; x2 <= W - w && !hit; x2++)
                            for (int y2 = y + h; y2 <= H - h && !hit; y2++)
                                hit = tryat(x2, y2);
                    if (!hit)
                        continue;
                    if (!dofix) {
                        const int f[6] = {x, y, fx, fy, w, h};
                        std::copy(f, f + 6, found);
                        return true;
                    }
                    fix(x, y, fx, fy, w, h, grid);
                    any = true;
                    // The loop's y++ makes this 0, so the column is searched again from the top
                    // after a fix. Sizes and columns already passed are not revisited, which is
                    // why a fixing caller repeats the pass.
                    y = -1;
                }
    return any;
}

void randompicture(int grid[GRIDCELLS][GRIDCELLS], int W, int H, uint32_t seed) {
    cleargrid(grid);
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++) {
            // seed is a copy, so the same number gives the same picture again, which
            // CancelEndsTheSearch relies on.
            seed = seed * 1664525u + 1013904223u;
            grid[x][y] = (seed >> 31) & 1;
        }
}

TEST_F(Fixer, DetectorFollowsTheSearchOrder) {
    for (uint32_t seed = 1; seed <= 60; seed++) {
        int W = 6 + seed % 9, H = 6 + (seed * 7) % 9;
        randompicture(tempblock, W, H, seed);
        // Sparse pictures too, where ambiguities are rare and the search runs long.
        if (seed % 2)
            for (int x = 0; x < W; x++)
                for (int y = 0; y < H; y++)
                    if ((x * 3 + y * 5 + seed) % 4)
                        tempblock[x][y] = 0;
        // plainsearch leaves want alone when it finds nothing, so findambiguity must then leave
        // its six outputs at -1 too.
        int want[6] = {-1, -1, -1, -1, -1, -1}, got[6] = {-1, -1, -1, -1, -1, -1};
        bool wanted = plainsearch(W, H, tempblock, false, want);
        bool gotten = findambiguity(W, H, tempblock, &got[0], &got[1], &got[2], &got[3], &got[4], &got[5]);
        ASSERT_EQ(gotten, wanted) << seed;
        EXPECT_EQ(std::vector<int>(got, got + 6), std::vector<int>(want, want + 6)) << seed;
    }
}

TEST_F(Fixer, FixesMatchThePlainSearchAndLeaveNothing) {
    // A seeded property over random pictures from 6 x 6 to 20 x 20 and all three methods: the
    // fixer changes exactly what the plain reading changes, and its detector finds nothing after.
    for (uint32_t seed = 1; seed <= 45; seed++) {
        int W = 6 + seed % 15, H = 6 + (seed * 11) % 15;
        fixbyadd = seed % 3;
        randompicture(tempblock, W, H, seed * 977);
        static int plain[GRIDCELLS][GRIDCELLS];
        copygrid(plain, tempblock);
        fixsrand(seed);
        bool changed = false;
        for (int pass = 0; pass < FIXMAXPASSES && plainsearch(W, H, plain, true, nullptr); pass++)
            changed = true;
        // The seed is set again so that the fixer starts from the same random sequence as the
        // reference run above.
        fixsrand(seed);
        static int lowest, highest;
        // The hook captures nothing and so writes to statics, which keep the last round's values
        // until they are set here.
        lowest = 100;
        highest = 0;
        fixerhooks.progress = [](int percent) {
            lowest = std::min(lowest, percent);
            highest = std::max(highest, percent);
        };
        EXPECT_EQ(fixambiguities(W, H, tempblock), changed) << seed;
        EXPECT_EQ(gridtotext(tempblock, W, H), gridtotext(plain, W, H)) << seed;
        EXPECT_FALSE(findambiguity(W, H, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            << seed;
        EXPECT_GE(lowest, 0);
        EXPECT_LE(highest, 100);
    }
}

TEST_F(Fixer, DiagonalFixedByEachMethod) {
    for (int method = 0; method < 3; method++) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            resetmodel();
            fixbyadd = method;
            fixsrand(seed);
            gridfromtext(tempblock, {"#.", ".#"});
            ASSERT_TRUE(findambiguity(2, 2, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
            EXPECT_TRUE(fixambiguities(2, 2, tempblock));
            std::string result = gridtotext(tempblock, 2, 2);
            // Method 0 leaves one black cell and method 1 three. Method 2 keeps two and moves one
            // to a neighbouring cell: "##" over ".." is (1, 1) moved up to (1, 0).
            if (method == 0)
                EXPECT_TRUE(result == "..\n.#\n" || result == "#.\n..\n") << result; // one black cell white
            else if (method == 1)
                EXPECT_TRUE(result == "##\n.#\n" || result == "#.\n##\n") << result; // one white cell black
            else
                EXPECT_TRUE(result == ".#\n.#\n" || result == "#.\n#.\n" || result == "##\n..\n") << result;
            EXPECT_FALSE(
                findambiguity(2, 2, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        }
    }
}

TEST_F(Fixer, UnambiguousPictureIsLeftAlone) {
    std::vector<std::string> rows = {"#####", "#...#", "#.#.#", "#...#", "#####", "..#.."};
    gridfromtext(tempblock, rows);
    static int pumps;
    pumps = 0;
    fixerhooks.pump = [] { pumps++; };
    EXPECT_FALSE(fixambiguities(5, 6, tempblock));
    EXPECT_EQ(gridtotext(tempblock, 5, 6), gridtotext(tempblock, 5, 6));
    // Width 1 gives 5 * (6 + 5 + 4) = 75 and width 2 gives 4 * 15 = 60, so 135 pumps; a second
    // pass would double that.
    int positions = 0; // one pass: one pump per tested position
    for (int w = 1; w <= 2; w++)
        for (int h = 1; h <= 3; h++)
            positions += (5 - w + 1) * (6 - h + 1);
    EXPECT_EQ(pumps, positions);
    std::string text;
    for (const std::string& r : rows)
        text += r + "\n";
    EXPECT_EQ(gridtotext(tempblock, 5, 6), text);
}

TEST_F(Fixer, CancelEndsTheSearch) {
    const int W = 12, H = 12;
    // The limit on w * h leaves out just 6 x 6 here, so a pass has 57 * 57 - 7 * 7 = 3200
    // positions.
    int positions = 0;
    for (int w = 1; w <= W / 2; w++)
        for (int h = 1; h <= H / 2 && w * h <= 32; h++)
            positions += (W - w + 1) * (H - h + 1);
    static int pumps, cancelat, ends;
    static std::string untouched;

    // Cancelled at the first position: the pass finishes without tests and nothing changes.
    static uint32_t seed;
    seed = 1;
    // The picture must hold an ambiguity, or an unchanged grid would prove nothing about
    // cancelling.
    do
        randompicture(tempblock, W, H, ++seed);
    while (!findambiguity(W, H, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    untouched = gridtotext(tempblock, W, H);
    pumps = ends = 0;
    cancelat = 1;
    fixerhooks.pump = [] {
        if (++pumps == cancelat)
            cancel = 1;
    };
    fixerhooks.end = [] { ends++; };
    EXPECT_FALSE(fixambiguities(W, H, tempblock));
    EXPECT_EQ(gridtotext(tempblock, W, H), untouched);
    // Cancelling skips the tests but not the walk: the pump still runs at each remaining position.
    EXPECT_EQ(pumps, positions);
    EXPECT_EQ(ends, 1);

    // Cancelled right after the first fix: that pass ends untested and one more pass runs.
    randompicture(tempblock, W, H, seed);
    pumps = 0;
    static int afterfix;
    afterfix = -1;
    fixerhooks.pump = [] {
        pumps++;
        // The pump is not told about fixes, so it looks for the first difference in the grid's
        // text and counts its calls from there.
        if (afterfix < 0 && gridtotext(tempblock, 12, 12) != untouched) {
            cancel = 1;
            afterfix = 0;
        } else if (afterfix >= 0) {
            afterfix++;
        }
    };
    EXPECT_TRUE(fixambiguities(W, H, tempblock));
    // The rest of the current pass gives fewer than 3200 further pumps, and the whole pass after
    // it 3200, so the count lies between 3200 and 6399.
    EXPECT_GE(afterfix, positions);
    EXPECT_LT(afterfix, 2 * positions);
}

TEST_F(Fixer, LineSolver) {
    int result[GRIDCELLS][GRIDCELLS];
    gridfromtext(tempblock, {"#.", ".#"});
    EXPECT_FALSE(linesolve(2, 2, tempblock, result));
    std::vector<std::string> rows = {"..#..", ".###.", "#####", ".#.#.", ".#.#."};
    gridfromtext(tempblock, rows);
    // Row 2 is full, which settles columns 0 and 4 with their single 1. Row 1 then has just
    // columns 1 to 3 left for its run of 3.
    ASSERT_TRUE(linesolve(5, 5, tempblock, result));
    for (int x = 0; x < 5; x++)
        for (int y = 0; y < 5; y++)
            EXPECT_EQ(result[x][y], tempblock[x][y] == 1 ? 1 : 2);
    // A solved picture and its solver agree with the fixer: line-solvable means no exchange.
    EXPECT_FALSE(findambiguity(5, 5, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    cleargrid(tempblock);
    EXPECT_TRUE(linesolve(7, 3, tempblock, result)); // all white
    EXPECT_EQ(result[6][2], 2);
}

} // namespace
