// The pairs the passes of a step visit: those of which neither body is frozen, in table order.
// Nothing inside a step freezes, thaws or pairs bodies, so physicsStep lists them once for all its
// passes; a pass called on its own walks the table and passes over the frozen pairs as they come.
#pragma once
#include <cstdint>

#include "physics/body.h"
#include "physics/pairs.h"

struct LivePairList {
    bool valid; // set by physicsStep for its passes
    uint32_t count;
    uint32_t indices[PAIR_CAPACITY];
};
extern LivePairList livePairList;

inline bool pairHasFrozenBody(const BodyPair& pair) {
    return pair.bodyA->frozen || pair.bodyB->frozen;
}

// Calls visit(index) for every pair with no frozen body, in table order.
template <class Visit> inline void livePairsVisit(Visit&& visit) {
    if (livePairList.valid) {
        const uint32_t count = livePairList.count;
        for (uint32_t n = 0; n < count; n++)
            visit(livePairList.indices[n]);
        return;
    }
    for (uint32_t i = 0; i < pairTable.count; i++)
        if (!pairHasFrozenBody(pairTable.pairs[i]))
            visit(i);
}
