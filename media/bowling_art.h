// What the bowling game's 2-D art families share: writing a picture as a sprite file with its
// texture, the register of painted labels (read by the contact sheets and their tests), and the
// common pieces of every screen (backdrop, panels, buttons, fields, tracks, highlights).
#pragma once
#include <string>
#include <vector>

#include "media/art_canvas.h"
#include "media/mediagen.h"

// Pixels per view unit of the pictures: one texel per pixel at 1024 x 768.
constexpr float artDensity = 32.0f;
// A full view, x -16..16, y -12..12.
constexpr LayoutRect fullView = {-16, -12, 32, 24};

// Writes `Tenvale_res/<sprite>.lha` as one quad over `quad` (view units, relative to the sprite's
// origin) textured with the picture, which goes beside it as a PNG named after the sprite.
bool artSpriteWrite(const MediaContext& context, const std::string& sprite, const ArtImage& picture,
                    LayoutRect quad);
// Cuts the canvas into one sprite over `quad` (view units of the canvas).
bool artSpriteFromCanvas(const MediaContext& context, const std::string& sprite, const ArtCanvas& canvas,
                         LayoutRect quad);

// Labels painted on a sprite's picture, in the sprite's own units, kept while the generator runs.
struct PaintedLabel {
    std::string sprite;
    std::string text;
    LayoutRect box;
};
std::vector<PaintedLabel>& paintedLabels();
// Draws a label and registers its ink under the sprite names given (one canvas may feed several).
InkBox artLabel(ArtCanvas& c, const std::vector<std::string>& sprites, ArtFont font, float size, float x,
                float y, TextAlign align, Rgba colour, const char* text);
// Text that is art rather than a label of a hotspot (titles, help pages): not registered.
inline InkBox artText(ArtCanvas& c, ArtFont font, float size, float x, float y, TextAlign align, Rgba colour,
                      const char* text) {
    return drawText(c, font, size, x, y, align, colour, text);
}

// The common pieces. `owners` are the sprite files whose pictures the canvas feeds.
void artBackdrop(ArtCanvas& c, LayoutRect r);
void artPanel(ArtCanvas& c, LayoutRect r);
void artPlate(ArtCanvas& c, LayoutRect r);
// A button with its label and key hint centred (the hint on a second line when it does not fit).
void artButton(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot);
void artButtonAt(ArtCanvas& c, const std::vector<std::string>& owners, LayoutRect r, const char* label,
                 const char* keyHint);
// A blank plate for the code's text with its caption just above.
// tabRight puts the caption's tab at the top right corner instead of the top left.
void artField(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot,
              bool tabRight = false);
// A slider track (dark groove with a scale) with its caption above; vertical tracks captioned below.
void artTrack(ArtCanvas& c, const std::vector<std::string>& owners, const LayoutHotspot& spot, bool vertical);
// A highlight frame over a rectangle (the …Light sprites).
void artHighlight(ArtCanvas& c, LayoutRect r);
// The title strip of a screen.
void artTitle(ArtCanvas& c, float x, float y, TextAlign align, const char* text);
// The key hint colour with the rest of a hint text: "[Q] MENU" style lines.
void artHint(ArtCanvas& c, const std::vector<std::string>& owners, float x, float y, TextAlign align,
             const char* text);
