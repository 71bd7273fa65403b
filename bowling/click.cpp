// Clicks by mouse or joystick 0.
#include "bowling/click.h"

#include "bowling/game_state.h"
#include "engine/input.h"

// Reads the button from the mouse when useMouse is set, otherwise from joystick 0, for presses and
// holds alike.
int32_t clickPressed(int32_t button) {
    return useMouse ? iMouseButtonPressed(button) : iJoystickButtonPressed(0, button);
}

int32_t clickHeld(int32_t button) {
    return useMouse ? iMouseButtonDown(button) : iJoystickButtonDown(0, button);
}
