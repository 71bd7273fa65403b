// Camera placement of the throw's modes (F1-F9).
#include "bowling/throw_camera.h"

ThrowCameraView throwCameraView(int32_t mode, float ballX, float ballZ, float a) {
    // The view that modes without a case of their own keep: 1.5 behind the aim point on the centre
    // line.
    ThrowCameraView view = {{0.0f, 0.5f, a - 1.5f}, a, 60.0f};
    switch (mode) {
    case 1:
        view.position = {ballX, 0.5f, a - 1.5f};
        break;
    case 2:
        view.position = {0.0f, 0.5f, a - 2.5f};
        break;
    case 3:
        view.position = {0.5f, 0.5f, a - 1.5f};
        break;
    case 4:
        // The camera stands still until a reaches 10, then glides down behind the ball. Both
        // branches agree at a = 10: the aim is 8 + 0.2 * 10 = 10 and d is 0. At a = 18.9 it has
        // reached about (-0.56, 0.54, 16.85).
        if (a <= 10.0f) {
            view.position = {3.0f, 4.0f, 10.0f};
            view.aimZ = 8.0f + 0.2f * a;
        } else {
            float d = a - 10.0f;
            view.position = {3.0f - 0.4f * d, 4.0f - 0.389105f * d, 10.0f + 0.769231f * d};
        }
        break;
    case 5:
        view.position = {0.0f, 0.5f, 0.6f * a};
        break;
    case 6:
        view.position = {-0.4f, 1.75f, 0.0f};
        view.fieldOfView = 25.0f;
        break;
    case 7:
        view.position = {ballX, 0.25f, a - 0.35f};
        view.aimZ = a + 1.0f;
        break;
    case 8:
        // Until the ball gets this far, the mode shows the default following view.
        if (ballZ >= 17.4f) {
            view.position = {0.0f, 1.76f, 18.12f};
            view.aimZ = 18.43f;
            view.fieldOfView = 37.85f;
        }
        break;
    default:
        break;
    }
    return view;
}
