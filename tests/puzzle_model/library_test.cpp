// The starter library that the media generator writes: every puzzle reads back and has exactly
// one solution (the line solver decides every cell).
#include "modelfixture.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Reads each puzzle file of the generated library in name order, checks its header, and has the
// line solver rebuild the picture from its clues. The solver's cells, 1 for black and 2 for white,
// must equal the stored solution. Sizes and names are gathered on the way and checked once the
// loop is over.
TEST(StarterLibrary, PuzzlesAreWholeAndUnique) {
    const char* root = getenv("RUN_ROOT");
    std::filesystem::path folder =
        (root ? std::filesystem::path(root) / "vorlith" : std::filesystem::path(VORLITH_RUN)) / "Puzzles";
    std::vector<std::filesystem::path> files;
    // With an error code a missing folder gives an empty list instead of an exception, and the
    // count check below then fails with the folder's name.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".vth")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 12u) << folder;
    int smallest = 100, largest = 0;
    std::vector<std::string> names;
    static PUZZLEFILE puzzle;
    static int result[GRIDCELLS][GRIDCELLS];
    for (const auto& file : files) {
        puzzle = PUZZLEFILE{};
        ASSERT_TRUE(readpuzzle(file.string().c_str(), &puzzle, false)) << file;
        EXPECT_GT(strlen(puzzle.info.name), 0u) << file;
        EXPECT_EQ(puzzle.info.completed, 0u) << file;
        names.push_back(puzzle.info.name);
        smallest = std::min(smallest, std::min(puzzle.width, puzzle.height));
        largest = std::max(largest, std::max(puzzle.width, puzzle.height));
        ASSERT_TRUE(linesolve(puzzle.width, puzzle.height, puzzle.solution, result)) << file;
        for (int x = 0; x < puzzle.width; x++)
            for (int y = 0; y < puzzle.height; y++)
                ASSERT_EQ(result[x][y], puzzle.solution[x][y] == 1 ? 1 : 2) << file;
    }
    EXPECT_EQ(smallest, 5);
    EXPECT_EQ(largest, 99);
    // Sorting puts equal names side by side, where adjacent_find can see them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

} // namespace
