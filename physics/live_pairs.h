// The pairs the passes of a step visit: those of which neither body is frozen, in table order.
// Nothing inside a step freezes, thaws or pairs bodies, so physicsStep lists them once for all its
// passes; a pass called on its own lists them afresh.
#pragma once
#include <cstdint>

#include "physics/pairs.h"

struct LivePairList {
    bool valid; // set by physicsStep for its passes
    uint32_t count;
    uint32_t indices[PAIR_CAPACITY];
};
extern LivePairList livePairList;

// physicsStep's list while it runs, otherwise one made now.
const LivePairList& livePairs(void);
