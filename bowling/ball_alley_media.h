// The pictures that change on the game's existing visuals: a ball skin on one of the two balls,
// an alley's pictures on the lane, gutters, walls, pinsetter and pins, and an oil-pattern map on
// the lane's reflection overlay.
#pragma once
#include <cstdint>

struct Mesh;

constexpr int32_t SKIN_NUMBER_MOST = 100;

// Loads skin n (1..100) onto the ball's visual: the first existing BallMp file numbered n or
// higher (.bmp winning over .jpg of the same number) is loaded and, when its number is higher, is
// renamed to n so that the numbers close up (never over an existing file). 1 when a skin was
// found, 0 when none exists at n or above. A number below 1 is taken as 1.
int32_t ballSkinLoad(int32_t ball, int32_t n);
// Puts skin n on the ball unless it is already there, with PleaseWait shown while it loads.
void ballSkinEnsure(int32_t ball, int32_t n);
// The skins of the bowler on the lane onto both balls, as the throw screens set up.
void bowlerSkinsEnsure(void);
// Presents PleaseWait and puts the alley's pictures on the scenery's visuals.
void alleyTexturesLoad(int32_t alley, int32_t pattern);
// The oil map of the pattern (0-3) onto the reflection overlay; other patterns load nothing.
void laneReflectionLoad(int32_t pattern);

// Puts a picture file (an absolute program path) onto a visual's texture; replaceable by tests.
typedef void (*VisualPictureLoader)(Mesh* visual, const char* path);
void visualPictureLoaderSet(VisualPictureLoader loader); // null: the engine's texture loading
