// The hub input table both tournament hubs share, with each hub's hotspots.
#pragma once
#include <cstdint>

struct HubLayout {
    int32_t hubState;
    int32_t resultState;
    const char* background;
    float play[2], watch[2], skip[2], firstTry[2], secondTry[2], save[2], saveSize[2];
};

void hubInput(const HubLayout& hub);
void hubHide(const HubLayout& hub);
void hubLeaveForSave(const HubLayout& hub);
void hubButtonShow(const char* file, float x, float y);
