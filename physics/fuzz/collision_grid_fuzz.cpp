// Any bytes as a collision grid. The first byte chooses whether a source model is present (its
// checksum then matches the grid's, so the cell lists are reached) and how many triangles the
// body has; every list of an accepted grid is walked to its end mark.
#include "physics/physics.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static bool ready = (bodyTemplateInit(), true);
    (void)ready;
    Body body = bodyTemplate;
    body.triangleCount = data[0] >> 1;
    bool model = data[0] & 1;
    const uint8_t* grid = data + 1;
    size_t gridSize = size - 1;
    uint32_t checksum = 0;
    float cellSize = 1.0f;
    if (gridSize >= 8) {
        memcpy(&checksum, grid, 4);
        memcpy(&cellSize, grid + 4, 4);
    }
    if (collisionGridParse(&body, grid, gridSize, cellSize, model, checksum)) {
        int64_t sum = 0;
        for (int32_t c = 0; c < body.gridCellCount; c++)
            if (body.gridCells[c])
                for (const int32_t* p = body.gridCells[c]; *p != -1; p++)
                    sum += *p < body.triangleCount ? 1 : 1000000;
        if (sum >= 1000000)
            __builtin_trap();
    }
    collisionGridFree(&body);
    return 0;
}
