// The smallest starter puzzles of the run tree's library show the pictures they are named after, cell
// for cell: the pass that makes puzzles unique must not have worn their shapes away.
#include "puzzle/model/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StarterPictures, SmallPuzzlesKeepTheirShapes) {
    struct Case {
        const char* file;
        std::vector<std::string> rows;
    } cases[] = {
        {"Arrow.vth", {"..#..", ".###.", "#####", "..#..", "..#.."}},
        {"Heart.vth",
         {".##....##.", "####..####", "##########", "##########", "##########", ".########.", "..######..",
          "...####...", "....##....", ".........."}},
    };
    for (const Case& c : cases) {
        std::string path = std::string(VORLITH_RUN_TREE) + "/Puzzles/" + c.file;
        static PUZZLEFILE puzzle;
        ASSERT_TRUE(readpuzzle(path.c_str(), &puzzle, false)) << path;
        ASSERT_EQ(puzzle.height, (int)c.rows.size()) << c.file;
        ASSERT_EQ(puzzle.width, (int)c.rows[0].size()) << c.file;
        std::string got, want;
        for (int y = 0; y < puzzle.height; y++) {
            for (int x = 0; x < puzzle.width; x++)
                got += puzzle.solution[x][y] == 1 ? '#' : '.';
            got += '\n';
            want += c.rows[y] + '\n';
        }
        EXPECT_EQ(got, want) << c.file;
    }
}
