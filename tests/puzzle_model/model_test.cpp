// Grid model: runs and clues, line checks and the solve test, the undo ring, the editor's edits
// and the sampling of a picture.
#include "modelfixture.h"
#include <gtest/gtest.h>

namespace {

// Only the first count entries are read, so whatever the clue array holds past them does not enter
// a comparison.
std::vector<int> lens(const CLUELINE& line) {
    std::vector<int> out;
    for (int j = 0; j < line.count; j++)
        out.push_back(line.clue[j].len);
    return out;
}

class Model : public ::testing::Test {
  protected:
    // The model lives in globals, so each test starts by putting them back; without this a grid, a
    // mode or a hook set by one test would leak into the next one run in the same process.
    void SetUp() override { resetmodel(); }
};

TEST_F(Model, RunsOfLines) {
    // Each row of text is a line of its own and its length sets the puzzle's width. In "#2#22##0#"
    // the mark at index 1, the two marks at 3 and 4 and the undecided cell at 7 each end a run,
    // which leaves the lengths 1, 1, 2, 1.
    struct Case {
        const char* line;
        std::vector<int> runs;
    } cases[] = {
        {"..........", {}},          {"##########", {10}},
        {"#.#.#.", {1, 1, 1}},       {".##..###", {2, 3}}, // a run that ends on the last cell counts
        {"#2#22##0#", {1, 1, 2, 1}},                       // marks and undecided cells are gaps
    };
    for (const Case& c : cases) {
        // The case lines differ in length, so a reset between them keeps cells of a longer line
        // from staying beyond a shorter one.
        resetmodel();
        gridfromtext(realblock, {c.line});
        initclues(realblock, &vclues, &hclues, true);
        EXPECT_EQ(lens(hclues.line[0]), c.runs) << c.line;
    }
    // A 99-cell line alternating filled and empty has 50 clues of 1.
    resetmodel();
    // The size is set by hand because the cells are written straight into realblock, which is
    // indexed column first. Filling columns 0, 2, ... 98 gives 50 runs, the most a line of 99
    // cells can hold, since both end cells are filled.
    xblocks = 99;
    yblocks = 1;
    for (int x = 0; x < 99; x += 2)
        realblock[x][0] = 1;
    initclues(realblock, &vclues, &hclues, true);
    EXPECT_EQ(hclues.line[0].count, 50);
    EXPECT_EQ(lens(hclues.line[0]), std::vector<int>(50, 1));
}

TEST_F(Model, CluesOfANonSquareGridAndTheirMarks) {
    // Only rows 0, 2 and 9 hold filled cells. Column 0 is filled in all three and gets 1 1 1,
    // column 14 misses row 9 and gets 1 1, and column 13 is filled in row 9 alone. Width and
    // height differ, so a mix-up of rows and columns would show.
    std::vector<std::string> rows = {
        "###....#......#", "...............", "#.#.#.#.#.#.#.#", "...............", "...............",
        "...............", "...............", "...............", "...............", "##############.",
    };
    gridfromtext(realblock, rows);
    ASSERT_EQ(xblocks, 15);
    ASSERT_EQ(yblocks, 10);
    initclues(realblock, &vclues, &hclues, true);
    EXPECT_EQ(lens(hclues.line[0]), (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(hclues.line[1].count, 0);
    EXPECT_EQ(lens(hclues.line[2]), std::vector<int>(8, 1));
    EXPECT_EQ(lens(hclues.line[9]), (std::vector<int>{14}));
    EXPECT_EQ(lens(vclues.line[0]), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(lens(vclues.line[14]), (std::vector<int>{1, 1}));
    EXPECT_EQ(lens(vclues.line[13]), (std::vector<int>{1}));
    // Lines beyond the puzzle area are empty.
    EXPECT_EQ(vclues.line[15].count, 0);
    EXPECT_EQ(hclues.line[10].count, 0);

    // The last argument of initclues decides what happens to crossed-off clues: false rebuilds the
    // lengths and keeps the crossing, true clears it. The grid stays the same here, so the
    // crossing is the only thing that can differ.
    vclues.line[0].clue[1].crossed = 1;
    initclues(realblock, &vclues, &hclues, false);
    EXPECT_EQ(vclues.line[0].clue[1].crossed, 1);
    initclues(realblock, &vclues, &hclues, true);
    EXPECT_EQ(vclues.line[0].clue[1].crossed, 0);
}

TEST_F(Model, ClueFontPoints) {
    // With the automatic size the points follow the cell size, 5 at 7 pixels and 16 at 30. With a
    // fixed size the setting counts whatever the cell size, but a setting of 3 still comes out as
    // 5.
    autofontsize = 1;
    EXPECT_EQ(cluefontpoints(7), 5);
    EXPECT_EQ(cluefontpoints(30), 16);
    autofontsize = 0;
    fontsize = 3;
    EXPECT_EQ(cluefontpoints(30), 5);
    fontsize = 12;
    EXPECT_EQ(cluefontpoints(30), 12);
}

// Solving the 2 x 2 diagonal: the anti-diagonal fits the clues too.
void startdiagonal() {
    // Every row and column gets the single clue 1, which is why two different grids satisfy the
    // puzzle. The mode is set last, once solution, size and clues are in place, because
    // checkpattern acts on a game being solved.
    gridfromtext(realblock, {"#.", ".#"});
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
}

// A grid wins when its runs match every row and column clue and no cell is undecided; it need not
// equal realblock. In the last case each column has its one filled cell, but row 0 has a run of 2
// and row 1 has none.
TEST_F(Model, SolveRules) {
    struct Case {
        std::vector<std::string> player;
        bool solved;
    } cases[] = {
        {{"#2", "2#"}, true},  // the stored solution
        {{"2#", "#2"}, true},  // another grid that fits every clue
        {{"#2", "20"}, false}, // one undecided cell
        {{"#0", "0#"}, false}, // undecided cells where blanks belong
        {{"##", "22"}, false}, // columns match in count, not the rows
    };
    for (const Case& c : cases) {
        resetmodel();
        startdiagonal();
        // The false leaves xblocks and yblocks as startdiagonal set them; only the player's cells
        // are written.
        gridfromtext(block, c.player, false);
        int solvedcalls = 0;
        // The hook is a lambda without captures, so it reaches the local count through a static
        // pointer, which is aimed at a new count in each case.
        static int* counter;
        counter = &solvedcalls;
        modelhooks.solved = [] { ++*counter; };
        checkpattern();
        EXPECT_EQ(solvedcalls, c.solved ? 1 : 0) << c.player[0] << "/" << c.player[1];
        EXPECT_EQ(playing, c.solved ? MODENONE : MODESOLVING);
    }
}

TEST_F(Model, NoSolveInTheEditorOrASecondTime) {
    startdiagonal();
    gridfromtext(block, {"#2", "2#"}, false);
    // The grid already fits every clue, so the editing mode alone is what keeps checkpattern from
    // ending the game.
    playing = MODEEDITING;
    checkpattern();
    EXPECT_EQ(playing, MODEEDITING);

    // A revealed grid fits every clue, but a press on it (select-all still reaches the test)
    // must not count as a solve with a best time.
    playing = MODESOLVING;
    // The reveal writes 1 for filled cells and 2 for all others, over the whole array and not just
    // the 2 x 2 area. That grid would pass the clue test, so nonocompleted staying 0 shows that
    // checkpattern told it apart from a solve.
    revealgrid();
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[1][0], 2);
    EXPECT_EQ(block[50][50], 2); // outside the puzzle area too
    checkpattern();
    EXPECT_EQ(nonocompleted, 0u);
}

TEST_F(Model, SolveEndsTheGameAndEmptiesTheUndoRing) {
    startdiagonal();
    // Cell (1, 1) is the last one undecided, so the setcell below completes the puzzle. The
    // snapshot taken first makes the ring non-empty, which gives the later zeros for undoindex and
    // undostart a meaning.
    gridfromtext(block, {"#2", "20"}, false);
    saveundopos();
    redoend = 5;
    // The recorded time is timer minus starttime, here 9000 - 1000 = 8000 milliseconds.
    timer = 9000;
    starttime = 1000;
    EXPECT_TRUE(setcell(1, 1, 1));
    EXPECT_EQ(playing, MODENONE);
    EXPECT_EQ(nonocompleted, 8000u);
    EXPECT_EQ(undoindex, 0);
    EXPECT_EQ(undostart, 0);
    EXPECT_EQ(redoend, 5); // left as it was
}

TEST_F(Model, LineFlagsFollowEveryChange) {
    // The row clues are 2, then 1, then 1 1; the column clues are 1 1, then 1, then 2. With the
    // player's grid still undecided, every line is flagged wrong at first.
    gridfromtext(realblock, {"##.", "..#", "#.#"});
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
    checkalllines();
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(vclues.line[i].wrong, 1);
        EXPECT_EQ(hclues.line[i].wrong, 1);
    }
    // Row 1 and column 0 already hold the right runs but contain an undecided cell, and that alone
    // keeps them wrong. Row 0 and column 2 are fully decided and match, so their flags clear.
    gridfromtext(block, {"##2", "00#", "#0#"}, false);
    checkalllines();
    EXPECT_EQ(hclues.line[0].wrong, 0);
    EXPECT_EQ(hclues.line[1].wrong, 1); // undecided cells
    EXPECT_EQ(vclues.line[2].wrong, 0);
    EXPECT_EQ(vclues.line[0].wrong, 1);
    // A wrong length with every cell decided.
    gridfromtext(block, {"#22", "22#", "#2#"}, false);
    checkalllines();
    EXPECT_EQ(hclues.line[0].wrong, 1);
    EXPECT_EQ(vclues.line[1].wrong, 1);

    // The flag changes reach the windows only while mistakes are shown.
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    // The hook receives the direction first, 1 for a column and 0 for a row, then the line number;
    // the static vector lets a lambda without captures record it.
    modelhooks.linewrongchanged = [](int vertical, int line) { seen.push_back({vertical, line}); };
    // Filling (1, 0) turns both row 0 and column 1 right, yet nothing is reported while
    // showmistakes is off. Marking the cell again with showmistakes on turns both wrong and
    // reports the row before the column.
    setcell(1, 0, 1);
    EXPECT_TRUE(seen.empty());
    showmistakes = 1;
    setcell(1, 0, 2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

TEST_F(Model, FillLineAndSelectAll) {
    gridfromtext(realblock, {"#..", "###", "..#"});
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
    gridfromtext(block, {"02.", "...", "..."}, false);
    // The fourth argument decides whether decided cells are overwritten. With false the mark in
    // column 1 survives the row fill, giving "#2#"; with true the column call that follows clears
    // that same mark to undecided.
    fillline(false, 0, 1, false, true);
    EXPECT_EQ(gridtotext(block, 3, 3), "#2#\n...\n...\n");
    EXPECT_EQ(drawstate, 4);
    fillline(true, 1, 0, true, true);
    EXPECT_EQ(gridtotext(block, 3, 3), "#.#\n...\n...\n");
    // In the editor marks become white.
    playing = MODEEDITING;
    // The value 2 is asked for, but the editor has no marks, so the undecided cell (0, 1) ends as
    // 0.
    fillline(true, 0, 2, false, false);
    EXPECT_EQ(block[0][1], 0);
    EXPECT_EQ(drawstate, 3);
    // Without a puzzle nothing happens.
    playing = MODENONE;
    fillline(false, 2, 1, true, true);
    EXPECT_EQ(block[0][2], 0);

    playing = MODESOLVING;
    cleargrid(block);
    // The fill stops at the edge of the 3 x 3 area, so column 3 keeps its 0. The line flags must
    // be right afterwards as well: row 1 needs a run of three and now has only marks.
    fillall(2, false);
    EXPECT_EQ(gridtotext(block, 3, 3), "222\n222\n222\n");
    EXPECT_EQ(block[3][0], 0);
    EXPECT_EQ(hclues.line[1].wrong, 1);
}

TEST_F(Model, SetCellStaysInsideThePuzzle) {
    xblocks = 5;
    yblocks = 4;
    playing = MODESOLVING;
    // With 5 columns and 4 rows the last valid cell is (4, 3). A position outside is refused and
    // nothing is written. The result also tells whether the cell changed: setting (4, 3) to the
    // value it already has returns false.
    EXPECT_FALSE(setcell(5, 0, 1));
    EXPECT_FALSE(setcell(0, 4, 1));
    EXPECT_FALSE(setcell(-1, 0, 1));
    EXPECT_EQ(block[5][0], 0);
    EXPECT_TRUE(setcell(4, 3, 1));
    EXPECT_FALSE(setcell(4, 3, 1));
}

// The undo ring, driven like the grid drives it: a snapshot before each press, a check after it.
void press(int col, int row, int value) {
    // The cell is written straight into block between the two undo calls, so setcell and its solve
    // check stay out of the way. A negative column stands for a press that touches no cell.
    saveundopos();
    if (col >= 0)
        block[col][row] = value;
    checkundopos();
}

int countundos() {
    // The limit of 200 ends the loop even if canundo stays true, so a broken ring gives a wrong
    // count and not a test that hangs.
    int n = 0;
    while (canundo() && n < 200) {
        undo();
        n++;
    }
    return n;
}

class Undo : public Model {
  protected:
    // The editing mode keeps any grid drawn by these tests from counting as a solve, which would
    // empty the ring halfway through.
    void SetUp() override {
        resetmodel();
        xblocks = 5;
        yblocks = 4;
        playing = MODEEDITING;
    }
};

TEST_F(Undo, NoChangePressLeavesTheRing) {
    press(1, 1, 1);
    // The snapshot taken before a press has to be dropped again when checkundopos finds no change,
    // so all three ring positions must be the same after two idle presses.
    int index = undoindex, start = undostart, end = redoend;
    press(1, 1, 1); // the cell is already filled
    press(-1, 0, 0);
    EXPECT_EQ(undoindex, index);
    EXPECT_EQ(undostart, start);
    EXPECT_EQ(redoend, end);
}

TEST_F(Undo, FirstSnapshotOfAnEmptyRingIsAlwaysStored) {
    // The slot before the index holds the current grid, yet the ring is empty.
    undox[99] = xblocks;
    undoy[99] = yblocks;
    EXPECT_TRUE(saveundopos());
    EXPECT_EQ(undoindex, 1);
}

TEST_F(Undo, HundredAndFiftyChangesKeepNinetyNineUndos) {
    // The presses walk over the 20 cells and toggle each in turn, so each of the 150 is a real
    // change; at i = 20 the walk is back at (0, 0) and clears it. The ring has wrapped by then,
    // and 99 steps back remain.
    for (int i = 0; i < 150; i++)
        press(i % 5, (i / 5) % 4, 1 - block[i % 5][(i / 5) % 4]);
    EXPECT_EQ(countundos(), 99);
}

TEST_F(Undo, UndoThenChangeDropsRedo) {
    press(0, 0, 1);
    press(1, 0, 1);
    press(2, 0, 1);
    undo();
    EXPECT_TRUE(canredo());
    EXPECT_EQ(block[2][0], 0);
    // A new change after an undo cuts off the undone step, so the redo that follows has nothing to
    // do and (2, 0) stays empty.
    press(3, 3, 1);
    EXPECT_FALSE(canredo());
    redo();
    EXPECT_EQ(block[2][0], 0);
    EXPECT_EQ(block[3][3], 1);
}

TEST_F(Undo, UndoRedoAcrossSizeChanges) {
    static int sizecalls;
    sizecalls = 0;
    modelhooks.sizechanged = [] {
        sizecalls++;
        // The assignment imitates a handler that alters the width while undo or redo runs. The
        // size stored with the snapshot has to win, so xblocks must read 5 after the undos and not
        // 2.
        xblocks = 2; // the size edits' handler meddling: the slot's size must hold
    };
    press(0, 0, 1);
    std::string first = gridtotext(block, 5, 4);
    // A size change (as the grid-size edits do it) between two presses.
    saveundopos();
    // The size alone changes between snapshot and check, with no cell touched, and this still has
    // to count as one step.
    xblocks = 7;
    yblocks = 6;
    checkundopos();
    press(6, 5, 1);
    std::string last = gridtotext(block, 7, 6);

    // The first undo takes back the press at (6, 5) and stays at 7 x 6, the second returns to 5 x
    // 4. Just one of them changes the size, hence one call of the hook.
    undo();
    undo();
    EXPECT_EQ(xblocks, 5);
    EXPECT_EQ(yblocks, 4);
    EXPECT_EQ(gridtotext(block, 5, 4), first);
    EXPECT_EQ(sizecalls, 1);
    redo();
    redo();
    EXPECT_EQ(xblocks, 7);
    EXPECT_EQ(yblocks, 6);
    EXPECT_EQ(gridtotext(block, 7, 6), last);
    EXPECT_FALSE(canredo());
}

TEST_F(Undo, StatesReachTheMenusAndToolbar) {
    static std::vector<std::pair<int, int>> states;
    states.clear();
    // Command 220 stands for undo and 221 for redo. The comparisons fix the order as well: after
    // an undo, redo is reported first, and after a press or a redo, undo comes first.
    modelhooks.undostate = [](int command, int enabled) { states.push_back({command, enabled}); };
    press(0, 0, 1);
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{220, 1}, {221, 0}}));
    states.clear();
    undo();
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{221, 1}, {220, 0}}));
    states.clear();
    redo();
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{220, 1}, {221, 0}}));
}

TEST_F(Undo, RedoAfterASolveStepsThroughOldSlots) {
    // The size follows from the text, so the grid becomes 2 x 2 and the fixture's 5 x 4 no longer
    // holds.
    gridfromtext(realblock, {"#.", ".#"});
    xblocks = yblocks = 2;
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
    press(0, 0, 1);
    press(1, 0, 2);
    press(0, 1, 2);
    undo();
    undo();
    ASSERT_TRUE(canredo());
    // These two cells are written directly, without a snapshot, to bring the grid one cell short
    // of the solution.
    block[1][0] = 2;
    block[0][1] = 2;
    saveundopos();
    setcell(1, 1, 1); // solves
    EXPECT_EQ(playing, MODENONE);
    EXPECT_EQ(undoindex, 0);
    EXPECT_TRUE(canredo()); // redoend was left where it was
    // After the solve undoindex is 0, yet redoend still points further on, so redo loads an older
    // snapshot in which (1, 1) is undecided and (0, 1) is marked.
    redo();
    EXPECT_EQ(block[1][1], 0);
    EXPECT_EQ(block[0][1], 2);
}

TEST_F(Undo, RestartKeepsTheGridAsFirstSnapshot) {
    // This cell is set without a snapshot. It must still be found in slot 0 after restartundo,
    // which stores the grid as it stands, with its size, and drops the earlier steps.
    block[2][2] = 1;
    press(1, 1, 1);
    restartundo();
    EXPECT_FALSE(canundo());
    EXPECT_EQ(undoblock[0][2][2], 1);
    EXPECT_EQ(undox[0], 5);
}

// Editor edits.
TEST_F(Model, InvertTwiceIsIdentity) {
    std::vector<std::string> rows = {"#..#", ".##.", "...."};
    gridfromtext(block, rows);
    // The value 7 is neither 0 nor 1, so any write to this cell by invert would show.
    block[50][50] = 7;
    std::string before = gridtotext(block, 4, 3);
    invert(4, 3, block);
    EXPECT_EQ(gridtotext(block, 4, 3), ".##.\n#..#\n####\n");
    invert(4, 3, block);
    EXPECT_EQ(gridtotext(block, 4, 3), before);
    EXPECT_EQ(block[50][50], 7); // outside the area
}

TEST_F(Model, CropCases) {
    // The result is the smallest rectangle around the filled cells. In the last case these lie in
    // columns 1 to 3 and rows 1 to 2, which gives 3 x 2. A grid with no filled cell has no such
    // rectangle and keeps its size.
    struct Case {
        std::vector<std::string> rows;
        int w, h;
        std::string result;
    } cases[] = {
        {{"......", "......", "......", "......", "...#..", "......"}, 1, 1, "#\n"},
        {{"#...", "....", "...#"}, 4, 3, "#...\n....\n...#\n"},
        {{"....", "....", "...."}, 4, 3, "....\n....\n....\n"},
        {{".....", "..#..", ".#.#.", "....."}, 3, 2, ".#.\n#.#\n"},
    };
    for (const Case& c : cases) {
        resetmodel();
        gridfromtext(block, c.rows);
        crop(block);
        EXPECT_EQ(xblocks, c.w);
        EXPECT_EQ(yblocks, c.h);
        EXPECT_EQ(gridtotext(block, xblocks, yblocks), c.result);
    }
    // Cells that fall outside the new area keep what they held.
    resetmodel();
    gridfromtext(block, {"....", ".#..", "...."});
    // A mark does not count as picture, so the crop goes down to the one filled cell at (1, 1).
    // The shift of one left and one up copies the mark from (3, 2) to (2, 1), while its old cell
    // gets nothing new.
    block[3][2] = 2;
    crop(block);
    EXPECT_EQ(xblocks, 1);
    EXPECT_EQ(yblocks, 1);
    EXPECT_EQ(block[0][0], 1);
    EXPECT_EQ(block[3][2], 2); // never moved
    EXPECT_EQ(block[2][1], 2); // moved with the shifts, left behind outside the area
}

TEST_F(Model, AddBorder) {
    gridfromtext(block, {"##", "#."});
    static int sizecalls;
    sizecalls = 0;
    modelhooks.sizechanged = [] { sizecalls++; };
    // The picture moves one cell right and one down, so the new empty line appears at the left and
    // at the top. One call that grows both directions reports two size changes.
    addborder(block);
    EXPECT_EQ(xblocks, 3);
    EXPECT_EQ(yblocks, 3);
    EXPECT_EQ(gridtotext(block, 3, 3), "...\n.##\n.#.\n");
    EXPECT_EQ(sizecalls, 2);

    resetmodel();
    xblocks = 99;
    yblocks = 50;
    // At 99 columns there is no room to grow sideways, so the picture moves down only: (98, 0)
    // goes to (98, 1) and keeps its column. With both sides at 99 the call leaves the size alone.
    block[98][0] = 1;
    block[0][49] = 1;
    addborder(block);
    EXPECT_EQ(xblocks, 99);
    EXPECT_EQ(yblocks, 51);
    EXPECT_EQ(block[98][1], 1);
    EXPECT_EQ(block[0][50], 1);
    EXPECT_EQ(block[98][0], 0);
    addborder(block);
    EXPECT_EQ(yblocks, 52);
    yblocks = 99;
    addborder(block);
    EXPECT_EQ(yblocks, 99);
}

TEST_F(Model, StartEditedMakesTheEditorPictureTheSolution) {
    // startedited copies this grid to realblock, builds the clues from it and empties block for
    // the player. The file name must survive, so the game still belongs to its puzzle file.
    gridfromtext(block, {"#.#", "###"});
    setheadertext(nonofile, "kept.vth");
    playing = MODEEDITING;
    startedited();
    EXPECT_EQ(playing, MODESOLVING);
    EXPECT_EQ(gridtotext(realblock, 3, 2), "#.#\n###\n");
    EXPECT_EQ(gridtotext(block, 3, 2), "...\n...\n");
    EXPECT_EQ(hclues.line[1].count, 1);
    EXPECT_STREQ(nonofile, "kept.vth");
}

TEST_F(Model, PlayTimeTexts) {
    // Seconds are cut off, not rounded: 59999 ms is still 59 seconds. 3725000 ms is 3600 + 120 + 5
    // seconds, hours may take more than two digits, and the largest 32-bit value gives 4294967
    // seconds, or 1193:02:47.
    struct Case {
        uint32_t ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},
                 {3725000, "01:02:05"},
                 {360000000, "100:00:00"},
                 {59999, "00:00:59"},
                 {0xFFFFFFFFu, "1193:02:47"}};
    for (const Case& c : cases) {
        char text[32];
        formattime(c.ms, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(Model, AutomaticCellSize) {
    // The result stays between 7 and 99. For the same 99 x 99 grid and client area, solving gives
    // 12 whatever the clue counts are, while editing goes down to 7.
    struct Case {
        int w, h, clientw, clienth;
        bool solving;
        int vmax, hmax, size;
    } cases[] = {
        {10, 10, 792, 553, true, 3, 3, 37},
        {99, 99, 600, 440, true, 10, 10, 12},
        {99, 99, 600, 440, true, 1, 1, 12},
        {99, 99, 600, 440, false, 0, 0, 7},
        {2, 2, 3000, 3000, false, 0, 0, 99},
        {5, 5, 100, 100, false, 0, 0, 7}, // a negative size becomes the least
    };
    for (const Case& c : cases) {
        xblocks = c.w;
        yblocks = c.h;
        EXPECT_EQ(autoblocksize(c.clientw, c.clienth, c.solving, c.vmax, c.hmax), c.size)
            << c.w << " " << c.clientw;
    }
}

// Picture sampling.
TEST_F(Model, BrightnessTolerance) {
    // The sums in the case notes take each channel rounded down to an even number: 255 counts as
    // 254, 127 as 126. The thresholds fit 767 * (100 - tolerance) / 100 with the fraction dropped,
    // and a cell is black when its sum lies below.
    struct Case {
        uint8_t r, g, b;
        int tolerance;
        bool black;
    } cases[] = {
        {255, 255, 255, 0, true},   // 762 < 767
        {255, 255, 255, 1, false},  // threshold 759
        {0, 0, 0, 99, true},        // threshold 7
        {0, 0, 0, 100, false},      // threshold 0
        {128, 128, 128, 50, false}, // 384 against 383
        {127, 127, 127, 50, true},  // 378
        {255, 0, 0, 50, true},      // 254
        {255, 255, 0, 50, false},   // 508
    };
    for (const Case& c : cases) {
        const uint8_t pixel[3] = {c.r, c.g, c.b};
        EXPECT_EQ(samplecell(pixel, c.tolerance), c.black)
            << int(c.r) << "," << int(c.g) << "," << int(c.b) << " at " << c.tolerance;
    }
    EXPECT_EQ(brightnessthreshold(50), 383);
}

TEST_F(Model, SamplingPositions) {
    // A 4 x 4 picture, black only where a 2 x 2 grid samples: (1, 1), (3, 1), (1, 3), (3, 3).
    uint8_t rgb[4 * 4 * 3];
    for (int i = 0; i < 48; i++)
        rgb[i] = 255;
    const int black[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
    for (const auto& p : black)
        for (int c = 0; c < 3; c++)
            rgb[(p[1] * 4 + p[0]) * 3 + c] = 0;
    // The last number is the stride, 4 pixels of 3 bytes. The positions fit (2 * i + 1) * size /
    // (2 * n), rounded down: two cells over four pixels read 1 and 3, three cells read 0, 2 and 3.
    PICTUREPIXELS picture = {rgb, 4, 4, 12};
    makegridfromimage(&picture, tempblock, 2, 2, 50, 0);
    EXPECT_EQ(gridtotext(tempblock, 2, 2), "##\n##\n");
    makegridfromimage(&picture, tempblock, 2, 2, 50, 1);
    EXPECT_EQ(gridtotext(tempblock, 2, 2), "..\n..\n");
    // 4 x 4 samples every pixel once; 3 x 1 samples columns 0, 2, 3 of row 2.
    makegridfromimage(&picture, tempblock, 4, 4, 50, 0);
    EXPECT_EQ(gridtotext(tempblock, 4, 4), "....\n.#.#\n....\n.#.#\n");
    // Pixel (3, 2) turns black, and it is what the third cell of the 3 x 1 grid samples, so that
    // cell alone becomes filled.
    rgb[(2 * 4 + 3) * 3] = rgb[(2 * 4 + 3) * 3 + 1] = rgb[(2 * 4 + 3) * 3 + 2] = 0;
    makegridfromimage(&picture, tempblock, 3, 1, 50, 0);
    EXPECT_EQ(gridtotext(tempblock, 3, 1), "..#\n");
    // A padded stride.
    uint8_t padded[2 * 8] = {0, 0, 0, 255, 255, 255, 9, 9, 255, 255, 255, 0, 0, 0, 9, 9};
    // Each row has 6 bytes of pixels and 2 of padding, so row 1 starts at byte 8. A reader that
    // assumed 6 bytes a row would take the padding nines as colour and find a dark pixel at (0,
    // 1).
    PICTUREPIXELS two = {padded, 2, 2, 8};
    makegridfromimage(&two, tempblock, 2, 2, 50, 0);
    EXPECT_EQ(gridtotext(tempblock, 2, 2), "#.\n.#\n");
}

TEST_F(Model, OriginalSizeRatio) {
    // The width stays and the height follows the picture's ratio, within 2 to 99. A 100 x 400
    // picture would need 40 x 160, so the height stops at 99 and the width becomes 99 / 4 = 24.
    struct Case {
        int pw, ph, w, h, wantw, wanth;
    } cases[] = {
        {400, 100, 40, 10, 40, 10}, {100, 400, 40, 10, 24, 99},
        {1000, 10, 40, 10, 40, 2}, // raised to the least size
        {0, 100, 40, 10, 40, 10},  // no picture size: unchanged
        {100, 0, 40, 10, 40, 10},   {10, 1000, 40, 10, 2, 99},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        sizeratio(c.pw, c.ph, &w, &h);
        EXPECT_EQ(w, c.wantw) << c.pw << "x" << c.ph;
        EXPECT_EQ(h, c.wanth) << c.pw << "x" << c.ph;
    }
}

} // namespace
