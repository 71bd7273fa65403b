// Times what the play grid does after every change on a 99 x 99 puzzle: one cell change with its
// row and column checks and the solve test, and select-all over all 99 rows.
#include "puzzle/model/model.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int cellchanges = 0;
void countcell(int, int) {
    cellchanges++;
}

} // namespace

int main() {
    xblocks = yblocks = 99;
    uint32_t seed = 12345;
    for (int x = 0; x < 99; x++)
        for (int y = 0; y < 99; y++) {
            seed = seed * 1664525u + 1013904223u;
            realblock[x][y] = (seed >> 31) & 1;
        }
    initclues(realblock, &vclues, &hclues, true);
    playing = MODESOLVING;
    modelhooks.cellchanged = countcell;

    // Every cell decided and right except the last one, so that the solve test reads the whole
    // grid and nearly every line before it refuses.
    for (int x = 0; x < 99; x++)
        for (int y = 0; y < 99; y++)
            block[x][y] = realblock[x][y] == 1 ? 1 : 2;
    block[98][98] = 3 - block[98][98];
    checkalllines();

    std::vector<double> change;
    for (int i = 0; i < 2000; i++) {
        int x = 97, y = 60;
        int value = (i % 2) ? (realblock[x][y] == 1 ? 1 : 2) : (realblock[x][y] == 1 ? 2 : 1);
        auto start = std::chrono::steady_clock::now();
        setcell(x, y, value);
        change.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    std::vector<double> selectall;
    for (int i = 0; i < 21; i++) {
        cleargrid(block);
        checkalllines();
        auto start = std::chrono::steady_clock::now();
        fillall(1, false);
        selectall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    printf("cell changes seen: %d, playing %d\n", cellchanges, playing);
    printf("cell_change_us=%.2f\n", median(change));
    printf("select_all_ms=%.3f\n", median(selectall));
    return 0;
}
