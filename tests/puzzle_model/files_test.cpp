// Puzzle files, saved games, the bitmap export and the settings file: exact bytes, round trips,
// malformed files and the best time.
#include "modelfixture.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The 3 x 2 puzzle: rows "#.#" and ".##".
const std::string tinyvth =
    "Tiny\r\nGRIDSIZE= 3 x 2\r\nDIFFICULTY= 4\r\nAnn\r\nTwo rows\r\nCOMPLETED= 1234\r\n"
    "\x01\x00\x01\x00\x01\x01\r\n"s;
const std::string tinyplayer = "\x01\x02\x00\x02\x01\x00\r\n"s;
// Column runs 1 / 1 / 2, row runs 1 1 / 2; crossed: column 2's clue and row 0's second clue.
const std::string tinymarks = "1\r\n\x00\r\n1\r\n\x00\r\n1\r\n\x01\r\n2\r\n\x00\x01\r\n1\r\n\x00\r\n"s;
const std::string tinysav2 =
    "65000\r\nGAMETYPE= 2\r\nGRIDSIZE= 3 x 2\r\n\x01\x00\x01\x00\x01\x01\r\n"s + tinyplayer + tinymarks;
const std::string tinysav1 = "65000\r\nGAMETYPE= 1\r\ntiny.vth\r\n"s + tinyplayer + tinymarks;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string lfonly(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

class Files : public ::testing::Test {
  protected:
    SCRATCHDIR dir;
    void SetUp() override {
        resetmodel();
        snprintf(nonodir, sizeof nonodir, "%s", dir.path.c_str());
    }
    // The tiny puzzle being solved, as the library would start it.
    void starttiny() {
        gridfromtext(realblock, {"#.#", ".##"});
        gridfromtext(block, {"#2.", "2#."}, false);
        setheadertext(nononame, "Tiny");
        setheadertext(nonoauth, "Ann");
        setheadertext(nonocomment, "Two rows");
        nonodiff = 4;
        nonocompleted = 1234;
        initclues(realblock, &vclues, &hclues, true);
        vclues.line[2].clue[0].crossed = 1;
        hclues.line[0].clue[1].crossed = 1;
        playing = MODESOLVING;
    }
};

TEST_F(Files, PuzzleFileBytes) {
    starttiny();
    ASSERT_TRUE(autosavepattern(dir.file("tiny.vth").c_str(), 3, 2, realblock));
    EXPECT_EQ(readbytes(dir.file("tiny.vth")), tinyvth);
    // No leftovers of the safe write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST_F(Files, PuzzleWithItsOwnInformation) {
    starttiny();
    PUZZLEINFO info = {};
    setheadertext(info.name, "Picture");
    info.diff = 9;
    ASSERT_TRUE(writepuzzlefile(dir.file("p.vth").c_str(), &info, 3, 2, realblock));
    EXPECT_EQ(readbytes(dir.file("p.vth")),
              replaced(replaced(replaced(replaced(tinyvth, "Tiny", "Picture"), "= 4", "= 9"),
                                "Ann\r\nTwo rows", "\r\n"),
                       "1234", "0"));
    EXPECT_STREQ(nononame, "Tiny"); // the current game's information is untouched
    EXPECT_FALSE(writepuzzlefile("", &info, 3, 2, realblock));
    EXPECT_FALSE(writepuzzlefile(dir.file("q.vth").c_str(), &info, 0, 2, realblock));
}

TEST_F(Files, SavedGameBytesOfBothTypes) {
    starttiny();
    ASSERT_TRUE(savegamefile(dir.file("a.sav").c_str(), 65000));
    EXPECT_EQ(readbytes(dir.file("a.sav")), tinysav2);
    setheadertext(nonofile, "tiny.vth");
    ASSERT_TRUE(savegamefile(dir.file("b.sav").c_str(), 65000));
    EXPECT_EQ(readbytes(dir.file("b.sav")), tinysav1);
}

TEST_F(Files, HeaderTextsStaySingleLines) {
    starttiny();
    setheadertext(nononame, "two\r\nlines");
    EXPECT_STREQ(nononame, "two  lines");
    std::string longtext(300, 'a');
    setheadertext(nonocomment, longtext.c_str());
    EXPECT_EQ(strlen(nonocomment), 253u);
    ASSERT_TRUE(autosavepattern(dir.file("x.vth").c_str(), 3, 2, realblock));
    PUZZLEFILE puzzle = {};
    ASSERT_TRUE(readpuzzle(dir.file("x.vth").c_str(), &puzzle, false));
    EXPECT_STREQ(puzzle.info.name, "two  lines");
    EXPECT_EQ(std::string(puzzle.info.comment), std::string(253, 'a'));
    EXPECT_EQ(puzzle.info.completed, 1234u);
}

TEST_F(Files, PuzzleRoundTripAt99) {
    xblocks = yblocks = 99;
    for (int x = 0; x < 99; x++)
        for (int y = 0; y < 99; y++)
            realblock[x][y] = (x * 7 + y * 3) % 5 == 0;
    setheadertext(nononame, "Big");
    nonocompleted = 0xFFFFFFF0u; // beyond the signed range: written signed, read back the same
    ASSERT_TRUE(autosavepattern(dir.file("big.vth").c_str(), 99, 99, realblock));
    std::string bytes = readbytes(dir.file("big.vth"));
    EXPECT_EQ(bytes.size(),
              std::string("Big\r\nGRIDSIZE= 99 x 99\r\nDIFFICULTY= 5\r\n\r\n\r\nCOMPLETED= -16\r\n").size() +
                  9801 + 2);
    int saved[GRIDCELLS][GRIDCELLS];
    copygrid(saved, realblock);
    resetmodel();
    snprintf(nonodir, sizeof nonodir, "%s", dir.path.c_str());
    ASSERT_TRUE(loadlibrarypuzzle("big.vth"));
    EXPECT_EQ(xblocks, 99);
    EXPECT_EQ(yblocks, 99);
    EXPECT_EQ(gridtotext(realblock, 99, 99), gridtotext(saved, 99, 99));
    EXPECT_EQ(nonocompleted, 0xFFFFFFF0u);
    EXPECT_STREQ(nononame, "Big");
    EXPECT_STREQ(nonofile, "big.vth");
}

TEST_F(Files, UnmatchedHeaderLinesKeepTheCurrentFields) {
    writebytes(dir.file("odd.vth"),
               "Odd\r\nGRIDSIZE= 3 x 2\r\nDIFF= 9\r\nBo\r\n\r\nDONE\r\n\x01\x01\x01\x00\x00\x00\r\n"s);
    nonodiff = 7;
    nonocompleted = 555;
    ASSERT_TRUE(loadlibrarypuzzle("odd.vth"));
    EXPECT_EQ(nonodiff, 7);
    EXPECT_EQ(nonocompleted, 555u);
    EXPECT_STREQ(nonoauth, "Bo");
}

TEST_F(Files, SavedGameRoundTripsOfBothTypes) {
    for (int type = 1; type <= 2; type++) {
        resetmodel();
        snprintf(nonodir, sizeof nonodir, "%s", dir.path.c_str());
        starttiny();
        writebytes(dir.file("tiny.vth"), tinyvth);
        if (type == 1)
            setheadertext(nonofile, "tiny.vth");
        ASSERT_TRUE(savegamefile(dir.file("g.sav").c_str(), 4242));
        std::string first = readbytes(dir.file("g.sav"));

        resetmodel();
        snprintf(nonodir, sizeof nonodir, "%s", dir.path.c_str());
        gridfromtext(block, {"######"}); // a game in progress, replaced by the load
        uint32_t t = 0;
        ASSERT_TRUE(loadgamefile(dir.file("g.sav").c_str(), &t)) << type;
        EXPECT_EQ(t, 4242u);
        EXPECT_EQ(playing, MODESOLVING);
        EXPECT_EQ(drawstate, -1);
        EXPECT_EQ(xblocks, 3);
        EXPECT_EQ(yblocks, 2);
        EXPECT_EQ(gridtotext(realblock, 3, 2), "#.#\n.##\n");
        EXPECT_EQ(gridtotext(block, 6, 2), "#2....\n2#....\n");
        EXPECT_EQ(vclues.line[2].count, 1);
        EXPECT_EQ(vclues.line[2].clue[0].len, 2);
        EXPECT_EQ(vclues.line[2].clue[0].crossed, 1);
        EXPECT_EQ(hclues.line[0].clue[1].crossed, 1);
        EXPECT_EQ(hclues.line[0].clue[0].crossed, 0);
        EXPECT_STREQ(nononame, type == 1 ? "Tiny" : "");
        EXPECT_STREQ(nonofile, type == 1 ? "tiny.vth" : "");
        EXPECT_EQ(nonodiff, type == 1 ? 4 : 5);
        // Saving right after loading writes the same bytes, elapsed time included.
        ASSERT_TRUE(savegamefile(dir.file("again.sav").c_str(), t));
        EXPECT_EQ(readbytes(dir.file("again.sav")), first);
    }
}

// Everything a rejected load must leave alone.
std::string gamestate() {
    std::string s = gridtotext(block, 99, 99) + gridtotext(realblock, 99, 99);
    s += std::to_string(xblocks) + "x" + std::to_string(yblocks) + "/" + std::to_string(playing) + "/" +
         nononame + "/" + nonofile + "/" + std::to_string(nonodiff) + "/" + std::to_string(nonocompleted);
    for (int i = 0; i < GRIDCELLS; i++)
        s += std::to_string(vclues.line[i].count) + std::to_string(vclues.line[i].clue[0].crossed);
    return s;
}

TEST_F(Files, MalformedFilesLeaveTheGameAsItWas) {
    starttiny();
    setheadertext(nonofile, "current.vth");
    writebytes(dir.file("tiny.vth"), tinyvth);
    struct Case {
        const char* what;
        bool savedgame;
        std::string bytes;
    } cases[] = {
        {"size 0", false, replaced(tinyvth, "3 x 2", "0 x 2")},
        {"size 150", false, replaced(tinyvth, "3 x 2", "150 x 2")},
        {"negative size", false, replaced(tinyvth, "3 x 2", "3 x -3")},
        {"size 1 x 1", false, "One\r\nGRIDSIZE= 1 x 1\r\nDIFFICULTY= 4\r\n\r\n\r\nCOMPLETED= 0\r\n\x01\r\n"s},
        {"size 1 x 3", false,
         "One\r\nGRIDSIZE= 1 x 3\r\nDIFFICULTY= 4\r\n\r\n\r\nCOMPLETED= 0\r\n\x01\x01\x01\r\n"s},
        {"no size", false, replaced(tinyvth, "GRIDSIZE= 3 x 2", "SIZE 3 2")},
        {"stray cell byte", false, replaced(tinyvth, "\x01\x00\x01\x00"s, "\x01\x41\x01\x00"s)},
        {"long header line", false, replaced(tinyvth, "Ann", std::string(300, 'n'))},
        {"LF-only lines", false, lfonly(tinyvth)},
        {"game size 0", true, replaced(tinysav2, "3 x 2", "0 x 0")},
        {"game size 150", true, replaced(tinysav2, "3 x 2", "150 x 150")},
        {"game size 1 x 1", true,
         "65000\r\nGAMETYPE= 2\r\nGRIDSIZE= 1 x 1\r\n\x01\r\n\x01\r\n1\r\n\x00\r\n1\r\n\x00\r\n"s},
        {"stray player byte", true, replaced(tinysav2, tinyplayer, "\x01\x03\x00\x02\x01\x00\r\n"s)},
        {"stray solution byte", true,
         replaced(tinysav2, "\x01\x00\x01\x00\x01\x01"s, "\x01\x00\x01\x00\x01\x02"s)},
        {"clue count 200", true, replaced(tinysav2, "1\r\n\x01\r\n"s, "200\r\n\x01\r\n"s)},
        {"clue count past the line", true, replaced(tinysav2, "1\r\n\x01\r\n"s, "2\r\n\x01\x00\r\n"s)},
        {"negative clue count", true, replaced(tinysav2, "1\r\n\x01\r\n"s, "-1\r\n\r\n"s)},
        {"crossed byte 5", true, replaced(tinysav2, "1\r\n\x01\r\n"s, "1\r\n\x05\r\n"s)},
        {"trailing bytes", true, tinysav2 + "1\r\n\x00\r\n"s},
        {"no elapsed time", true, replaced(tinysav2, "65000", "soon")},
        {"no game type", true, replaced(tinysav2, "GAMETYPE= 2", "TYPE")},
        {"name with a folder", true, replaced(tinysav1, "tiny.vth", "../tiny.vth")},
        {"name with a backslash", true, replaced(tinysav1, "tiny.vth", "sub\\tiny.vth")},
        {"name with a slash", true, replaced(tinysav1, "tiny.vth", "sub/tiny.vth")},
        {"name of the folder", true, replaced(tinysav1, "tiny.vth", "..")},
        {"missing puzzle file", true, replaced(tinysav1, "tiny.vth", "gone.vth")},
        {"LF-only game", true, lfonly(tinysav2)},
        {"empty file", true, ""},
    };
    std::string before = gamestate();
    for (const Case& c : cases) {
        writebytes(dir.file("bad"), c.bytes);
        bool loaded = c.savedgame ? loadgamefile(dir.file("bad").c_str(), nullptr) : loadlibrarypuzzle("bad");
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(gamestate(), before) << c.what;
    }
    // Every cut of a whole file is refused, the cut before the last line end included.
    for (const std::string* whole : {&tinysav2, &tinysav1}) {
        for (size_t n = 0; n < whole->size(); n++) {
            writebytes(dir.file("cut.sav"), whole->substr(0, n));
            EXPECT_FALSE(loadgamefile(dir.file("cut.sav").c_str(), nullptr)) << n;
        }
    }
    for (size_t n = 0; n + 2 < tinyvth.size(); n++) {
        writebytes(dir.file("cut.vth"), tinyvth.substr(0, n));
        EXPECT_FALSE(loadlibrarypuzzle("cut.vth")) << n;
    }
    EXPECT_EQ(gamestate(), before);
    EXPECT_FALSE(loadgamefile(dir.file("none.sav").c_str(), nullptr));
    EXPECT_FALSE(loadlibrarypuzzle("../tiny.vth"));
}

TEST_F(Files, LibraryNames) {
    const char* safe[] = {"a.vth", "My Puzzle.vth", ".hidden"};
    const char* unsafe[] = {"", ".", "..", "../x", "a/b", "a\\b", "x..y"};
    for (const char* name : safe)
        EXPECT_TRUE(safepuzzlename(name)) << name;
    for (const char* name : unsafe)
        EXPECT_FALSE(safepuzzlename(name)) << name;
}

TEST_F(Files, BestTimeRules) {
    struct Case {
        uint32_t best, t;
        bool stored;
    } cases[] = {
        {0, 5000, true},     // never solved
        {5000, 5000, false}, // equal is not better
        {5000, 4999, true},
        {5000, 5001, false},
        {0x90000000u, 0x10000000u, true},  // unsigned: a signed comparison would refuse
        {0x10000000u, 0x90000000u, false}, // and this one it would take
    };
    for (const Case& c : cases) {
        resetmodel();
        snprintf(nonodir, sizeof nonodir, "%s", dir.path.c_str());
        starttiny();
        setheadertext(nonofile, "tiny.vth");
        writebytes(dir.file("tiny.vth"), tinyvth);
        nonocompleted = c.best;
        EXPECT_EQ(savebesttime(c.t), c.stored);
        EXPECT_EQ(nonocompleted, c.stored ? c.t : c.best);
        PUZZLEFILE puzzle = {};
        ASSERT_TRUE(readpuzzle(dir.file("tiny.vth").c_str(), &puzzle, true));
        EXPECT_EQ(puzzle.info.completed, c.stored ? c.t : 1234u) << c.best << " " << c.t;
    }
}

// The file holds the time as a signed 32-bit number; what lies beyond is held at the nearer end.
TEST_F(Files, BestTimeReadsWithinItsRange) {
    struct Case {
        const char* text;
        uint32_t completed;
    } cases[] = {
        {"0", 0},
        {"4294967295", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"-16", 0xFFFFFFF0u},
        {"-2147483648", 0x80000000u},
        {"4294967296", 0xFFFFFFFFu},
        {"99999999999999999999", 0xFFFFFFFFu},
        {"-4294967296", 0x80000000u},
    };
    for (const Case& c : cases) {
        writebytes(dir.file("time.vth"), replaced(tinyvth, "COMPLETED= 1234", "COMPLETED= "s + c.text));
        PUZZLEFILE puzzle = {};
        ASSERT_TRUE(readpuzzle(dir.file("time.vth").c_str(), &puzzle, true)) << c.text;
        EXPECT_EQ(puzzle.info.completed, c.completed) << c.text;
    }
}

TEST_F(Files, BestTimeWithoutAFileWritesNothing) {
    starttiny();
    EXPECT_TRUE(savebesttime(777));
    EXPECT_EQ(nonocompleted, 777u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 0);
    // Nor beside the library folder under a joined name.
    std::filesystem::path parent = std::filesystem::path(dir.path).parent_path();
    EXPECT_FALSE(std::filesystem::exists(dir.path + "\\"));
    EXPECT_FALSE(
        std::filesystem::exists(parent / (std::filesystem::path(dir.path).filename().string() + "\\")));
}

TEST_F(Files, SolveWritesTheBestTimeIntoThePuzzlesOwnFile) {
    writebytes(dir.file("tiny.vth"), tinyvth);
    ASSERT_TRUE(loadlibrarypuzzle("tiny.vth"));
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
    gridfromtext(block, {"#2#", "2#0"}, false);
    starttime = 0xFFFFFF00u; // the tick count wraps during the game
    timer = 0x000002E8u;
    setcell(2, 1, 1);
    EXPECT_EQ(playing, MODENONE);
    EXPECT_EQ(nonocompleted, 1000u);
    EXPECT_EQ(readbytes(dir.file("tiny.vth")), replaced(tinyvth, "1234", "1000"));
}

TEST_F(Files, AddingAFile) {
    SCRATCHDIR outside;
    writebytes(outside.file("new.vth"), tinyvth);
    writebytes(dir.file("new.vth"), "old");
    ASSERT_TRUE(copypuzzlefile(outside.file("new.vth").c_str()));
    EXPECT_EQ(readbytes(dir.file("new.vth")), tinyvth);
    // Copying the library's own file onto itself keeps it whole.
    ASSERT_TRUE(copypuzzlefile(dir.file("new.vth").c_str()));
    EXPECT_EQ(readbytes(dir.file("new.vth")), tinyvth);
    std::string samefile = dir.path + "/./new.vth";
    ASSERT_TRUE(copypuzzlefile(samefile.c_str()));
    EXPECT_EQ(readbytes(dir.file("new.vth")), tinyvth);
    EXPECT_FALSE(copypuzzlefile(outside.file("missing.vth").c_str()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST_F(Files, LibraryListAndDelete) {
    for (const char* name : {"b.vth", "A.VTH", "c.Vth", "notes.txt", "x.vth.bak", "a.vth"})
        writebytes(dir.file(name), tinyvth);
    std::filesystem::create_directory(dir.file("folder.vth"));
    std::vector<std::string> names;
    listlibrary(&names);
    EXPECT_EQ(names, (std::vector<std::string>{"A.VTH", "a.vth", "b.vth", "c.Vth"}));
    EXPECT_TRUE(deletelibraryfile("b.vth"));
    EXPECT_FALSE(deletelibraryfile("b.vth"));
    EXPECT_FALSE(deletelibraryfile("../b.vth"));
    listlibrary(&names);
    EXPECT_EQ(names.size(), 3u);
    nonodir[0] = 0;
    snprintf(nonodir, sizeof nonodir, "%s", dir.file("missing").c_str());
    listlibrary(&names);
    EXPECT_TRUE(names.empty());
}

TEST_F(Files, BitmapExport) {
    gridfromtext(block, {"#.2", "..#"});
    std::vector<uint8_t> bmp;
    makebitmap(3, 2, block, &bmp);
    ASSERT_EQ(bmp.size(), 54u + 24u);
    auto u32 = [&](int at) {
        return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | (uint32_t)bmp[at + 3] << 24;
    };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32(2), 78u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(bmp[28], 32);
    EXPECT_EQ(u32(30), 0u);
    // Bottom row first: "..#" then "#.2" (a 2 is white).
    const uint8_t want[6] = {255, 255, 0, 0, 255, 255};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(bmp[54 + i * 4], want[i]) << i;
        EXPECT_EQ(bmp[54 + i * 4 + 2], want[i]) << i;
    }
    ASSERT_TRUE(savebitmap(dir.file("p.bmp").c_str(), 3, 2, block));
    EXPECT_EQ(readbytes(dir.file("p.bmp")), std::string(bmp.begin(), bmp.end()));
}

TEST(ReadLine, Cases) {
    SCRATCHDIR dir;
    struct Case {
        std::string bytes;
        std::vector<std::pair<int, std::string>> reads;
    } cases[] = {
        {"ab\r\n", {{3, "ab"}, {0, ""}}},
        {"\r\n", {{1, ""}}},
        {"abc\n", {{3, "ab"}}}, // an LF-only line loses its last character
        {"\n\nx", {{0, ""}, {0, ""}, {1, "x"}}},
        {std::string(300, 'q') + "\r\n", {{255, std::string(255, 'q')}, {46, std::string(45, 'q')}}},
        {"", {{0, ""}}},
    };
    for (const Case& c : cases) {
        writebytes(dir.file("l"), c.bytes);
        FILE* file = fopen(dir.file("l").c_str(), "rb");
        ASSERT_TRUE(file);
        for (const auto& read : c.reads) {
            char buffer[LINEBUFFER + 8];
            memset(buffer, 'z', sizeof buffer);
            EXPECT_EQ(readline(file, buffer + 4), read.first);
            EXPECT_EQ(std::string(buffer + 4), read.second);
            EXPECT_EQ(buffer[3], 'z'); // nothing before the buffer
        }
        fclose(file);
    }
}

const std::string defaultini =
    "Do not edit - you have been warned!\r\nGRIDSIZE= 10 x 10\r\nFIX AMBIGUITIES= 1\r\n\r\n"
    "TOLERANCE= 50\r\nBLOCKSIZE= 14\r\nFIX TEXT WIDTH= 1\r\nFONT SIZE= 8\r\n"
    "AUTO FONT SIZE= 1\r\nLINE SELECTOR POS= 2\r\nHIGHLIGHT CLUES= 1\r\nFIX BY ADD= 0\r\n"
    "AUTO SIZE= 1\r\nSHOW TIMER= 0\r\n/start\r\n/start\r\n";

class Settings : public ::testing::Test {
  protected:
    SCRATCHDIR dir;
    void SetUp() override {
        resetmodel();
        snprintf(basedir, sizeof basedir, "%s", dir.path.c_str());
        snprintf(imagedir, sizeof imagedir, "/start");
        snprintf(gamedir, sizeof gamedir, "/start");
    }
};

TEST_F(Settings, DefaultFileBytesAndRoundTrip) {
    ASSERT_TRUE(savesettings());
    EXPECT_EQ(readbytes(dir.file("Vorlith.ini")), defaultini);
    xblocks = 33;
    fixbyadd = 2;
    snprintf(lastname, sizeof lastname, "Someone");
    snprintf(gamedir, sizeof gamedir, "/games here");
    ASSERT_TRUE(savesettings());
    std::string first = readbytes(dir.file("Vorlith.ini"));
    defaultsettings();
    ASSERT_TRUE(loadsettings());
    EXPECT_EQ(xblocks, 33);
    EXPECT_EQ(fixbyadd, 2);
    EXPECT_STREQ(lastname, "Someone");
    EXPECT_STREQ(gamedir, "/games here");
    ASSERT_TRUE(savesettings());
    EXPECT_EQ(readbytes(dir.file("Vorlith.ini")), first);
}

TEST_F(Settings, MissingShortAndDisorderedFiles) {
    fixbyadd = 2;
    EXPECT_FALSE(loadsettings()); // no file: values stay
    EXPECT_EQ(fixbyadd, 2);

    defaultsettings();
    writebytes(dir.file("Vorlith.ini"), "anything at all\r\nGRIDSIZE= 20 x 30\r\n");
    ASSERT_TRUE(loadsettings());
    EXPECT_EQ(xblocks, 20);
    EXPECT_EQ(yblocks, 30);
    EXPECT_EQ(tolerance, 50);
    EXPECT_STREQ(imagedir, ""); // a missing line reads as empty

    defaultsettings();
    writebytes(dir.file("Vorlith.ini"), "x\r\nTOLERANCE= 10\r\nGRIDSIZE= 20 x 30\r\n" + std::string(40, 'L') +
                                            "\r\nTOLERANCE= 70\r\nBLOCKSIZE= 20\r\nFIX TEXT WIDTH= 0\r\n"
                                            "FONT SIZE= 9\r\nAUTO FONT SIZE= 0\r\nLINE SELECTOR POS= 0\r\n");
    ASSERT_TRUE(loadsettings());
    EXPECT_EQ(xblocks, 10); // misplaced lines set nothing
    EXPECT_EQ(fixambigs, 1);
    EXPECT_EQ(std::string(lastname), std::string(32, 'L'));
    EXPECT_EQ(tolerance, 70);
    EXPECT_EQ(blocksize, 20);
    EXPECT_EQ(fixtwidth, 0);
    EXPECT_EQ(fontsize, 9);
    EXPECT_EQ(autofontsize, 0);
    EXPECT_EQ(lineselpos, 0); // kept: no radio button is checked for it
}

TEST_F(Settings, ValuesAreClampedOnLoad) {
    std::string ini =
        "x\r\nGRIDSIZE= 0 x 500\r\nFIX AMBIGUITIES= 7\r\n\r\nTOLERANCE= -5\r\nBLOCKSIZE= 0\r\n"
        "FIX TEXT WIDTH= -1\r\nFONT SIZE= 3000000000\r\nAUTO FONT SIZE= 2\r\nLINE SELECTOR POS= 7\r\n"
        "HIGHLIGHT CLUES= 9\r\nFIX BY ADD= 5\r\nAUTO SIZE= -9\r\nSHOW TIMER= 3\r\n";
    writebytes(dir.file("Vorlith.ini"), ini);
    ASSERT_TRUE(loadsettings());
    EXPECT_EQ(xblocks, 1);
    EXPECT_EQ(yblocks, 99);
    EXPECT_EQ(fixambigs, 1);
    EXPECT_EQ(tolerance, 0);
    EXPECT_EQ(blocksize, 7);
    EXPECT_EQ(fixtwidth, 0);
    EXPECT_EQ(fontsize, 99);
    EXPECT_EQ(autofontsize, 1);
    EXPECT_EQ(lineselpos, 3);
    EXPECT_EQ(highlight, 1);
    EXPECT_EQ(fixbyadd, 2);
    EXPECT_EQ(autosize, 0);
    EXPECT_EQ(showtimer, 1);
}

TEST_F(Settings, OverlongFolderIsWrittenEmpty) {
    std::string longfolder = "/" + std::string(260, 'd');
    snprintf(imagedir, sizeof imagedir, "%s", longfolder.c_str());
    ASSERT_TRUE(savesettings());
    snprintf(gamedir, sizeof gamedir, "changed");
    ASSERT_TRUE(loadsettings());
    EXPECT_STREQ(imagedir, "");
    EXPECT_STREQ(gamedir, "/start"); // line 16 stayed line 16
}

} // namespace

namespace {

// The fuzz targets start from these seeds; each must be a file the readers take, so that the fuzzing
// begins inside the formats, the largest grid included.
TEST_F(Files, FuzzSeedsAreValidFilesUpToTheLargestGrid) {
    const char* source = getenv("PROJECT_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::filesystem::path seeds = std::filesystem::path(source) / "tests" / "fuzz_seeds";
    writebytes(dir.file("p.vth"), "P\r\nGRIDSIZE= 3 x 2\r\nDIFFICULTY= 4\r\nA\r\nC\r\nCOMPLETED= 0\r\n"
                                  "\x01\x00\x01\x00\x01\x01\r\n"s);
    int largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds / "fuzz_vth")) {
        PUZZLEFILE puzzle = {};
        EXPECT_TRUE(readpuzzle(entry.path().c_str(), &puzzle, false)) << entry.path();
        largest = std::max(largest, puzzle.width * puzzle.height);
    }
    for (const auto& entry : std::filesystem::directory_iterator(seeds / "fuzz_sav")) {
        EXPECT_TRUE(loadgamefile(entry.path().c_str(), nullptr)) << entry.path();
        largest = std::max(largest, xblocks * yblocks);
    }
    EXPECT_EQ(largest, MAXBLOCKS * MAXBLOCKS);
}

} // namespace
