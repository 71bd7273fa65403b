// Sprites as the start-up and the wait screens use them.
#pragma once

struct Sprite;

// A sprite from a sprite file, or null.
Sprite* iSpriteCreate(const char* path, int hidden);
// Draws the one sprite alone on a cleared back buffer and presents it; a null sprite draws nothing.
void iSpritePresent(Sprite* sprite);
