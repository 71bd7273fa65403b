// The hub input table both tournament hubs share, with each hub's hotspots.
#pragma once
#include <cstdint>

#include "bowling/layout.h"

// The hub's buttons, each a layout hotspot; a hub with one try button has no second.
struct HubLayout {
    int32_t hubState;
    int32_t resultState;
    const char* background;
    const LayoutHotspot *play, *watch, *skip, *firstTry, *secondTry, *save;
};

void hubInput(const HubLayout& hub);
void hubHide(const HubLayout& hub);
void hubLeaveForSave(const HubLayout& hub);
// Shows a button's sprite at its hotspot's corner.
void hubButtonShow(const char* file, const LayoutHotspot& spot);
