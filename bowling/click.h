// Pointer clicks that work with the mouse or with joystick 0, as useMouse chooses.
#pragma once
#include <cstdint>

// Once per press of the button.
int32_t clickPressed(int32_t button);
// While the button is held.
int32_t clickHeld(int32_t button);
