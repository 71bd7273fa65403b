// Times the ambiguity fixer. Pictures: random ones with half of the cells black (fixed seeds), a
// 99 x 99 checkerboard (the dense alternating worst case, which needs no fix) and the starter
// library's pictures from the run tree. The pump is the fixer's callback between
// tested positions: the program's own one-message pump on the window layer (Qt's offscreen
// platform here), compared with no pump at all.
#include "puzzle/ambiguities.h"
#include "puzzle/model/model.h"
#include "platform/win/win.h"

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct PICTURE {
    int w, h;
    std::vector<int> cells; // column-major w x h
};

PICTURE randompicture(int w, int h, uint32_t seed) {
    PICTURE p{w, h, std::vector<int>(w * h)};
    for (int& cell : p.cells) {
        seed = seed * 1664525u + 1013904223u;
        cell = (seed >> 31) & 1;
    }
    return p;
}

void load(const PICTURE& p) {
    cleargrid(tempblock);
    for (int x = 0; x < p.w; x++)
        for (int y = 0; y < p.h; y++)
            tempblock[x][y] = p.cells[x * p.h + y];
}

int polls = 0;
// The program's own pump between search steps: one look at the window layer's message queue (empty
// here, as while a fix runs untouched), at most every 10 ms unless the throttle is off.
void programpump() {
    polls++;
    fixerpump();
}

double fixms(const PICTURE& p, uint32_t seed) {
    load(p);
    fixsrand(seed);
    auto start = std::chrono::steady_clock::now();
    fixambiguities(p.w, p.h, tempblock);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

PICTURE checkerboard(int w, int h) {
    PICTURE p{w, h, std::vector<int>(w * h)};
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            p.cells[x * h + y] = (x + y) % 2 == 0;
    return p;
}

double checkms(const PICTURE& p) {
    load(p);
    auto start = std::chrono::steady_clock::now();
    findambiguity(p.w, p.h, tempblock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!winApplicationCreate(&argc, argv))
        return 1;
    fixbyadd = 0;
    std::vector<PICTURE> small, large, library;
    for (uint32_t seed = 1; seed <= 9; seed++)
        small.push_back(randompicture(30, 30, seed));
    for (uint32_t seed = 1; seed <= 20; seed++) // the first three give the median, all twenty the worst
        large.push_back(randompicture(99, 99, seed));

    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VORLITH_RUN) / "Puzzles", error))
        if (entry.path().extension() == ".vth")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        static PUZZLEFILE puzzle;
        if (!readpuzzle(file.string().c_str(), &puzzle, false))
            continue;
        PICTURE p{puzzle.width, puzzle.height, std::vector<int>(puzzle.width * puzzle.height)};
        for (int x = 0; x < p.w; x++)
            for (int y = 0; y < p.h; y++)
                p.cells[x * p.h + y] = puzzle.solution[x][y];
        library.push_back(p);
    }

    fixerhooks.pump = programpump;
    std::vector<double> t30, t99;
    for (size_t i = 0; i < small.size(); i++)
        t30.push_back(fixms(small[i], 100 + i));
    for (size_t i = 0; i < large.size(); i++)
        t99.push_back(fixms(large[i], 200 + i));
    double librarytotal = 0;
    for (size_t i = 0; i < library.size(); i++) {
        double ms = fixms(library[i], 300 + i);
        librarytotal += ms;
        printf("library %zu (%d x %d): %.2f ms\n", i, library[i].w, library[i].h, ms);
    }
    printf("library pictures: %zu, total %.1f ms\n", library.size(), librarytotal);
    for (size_t i = 0; i < large.size(); i++)
        printf("99 x 99 seed %zu: %.1f ms\n", i + 1, t99[i]);
    PICTURE board = checkerboard(99, 99);
    double checkboard = checkms(board);
    double fixboard = fixms(board, 500);

    // The pump's cost: the same work with the pump and without one, alternating, best of five.
    std::vector<PICTURE> overheadset(small.begin(), small.end());
    overheadset.insert(overheadset.end(), library.begin(), library.end());
    auto runset = [&](bool pump) {
        fixerhooks.pump = pump ? programpump : nullptr;
        double total = 0;
        for (size_t i = 0; i < overheadset.size(); i++)
            total += fixms(overheadset[i], 400 + i);
        return total;
    };
    double with = 1e30, without = 1e30, unthrottled = 1e30;
    for (int round = 0; round < 5; round++) {
        with = std::min(with, runset(true));
        without = std::min(without, runset(false));
        fixerpumpthrottle(false);
        unthrottled = std::min(unthrottled, runset(true));
        fixerpumpthrottle(true);
    }
    printf("pump polls: %d\n", polls);
    printf("pump set: %.1f ms with the pump, %.1f ms without\n", with, without);
    printf("pump overhead without the 10 ms throttle: %.3f\n", without > 0 ? unthrottled / without : 1.0);
    printf("fix_30_ms=%.3f\n", median(t30));
    printf("fix_99_ms=%.1f\n", median(std::vector<double>(t99.begin(), t99.begin() + 3)));
    printf("fix_99_worst_ms=%.1f\n", *std::max_element(t99.begin(), t99.end()));
    printf("check_99_checkerboard_ms=%.1f\n", checkboard);
    printf("fix_99_checkerboard_ms=%.1f\n", fixboard);
    printf("pump_overhead=%.3f\n", without > 0 ? with / without : 1.0);
    return 0;
}
