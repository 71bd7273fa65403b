// A small raster canvas for the bowling game's 2-D art: an RGBA picture addressed in the sprites'
// view units, anti-aliased fills, gradients, rounded frames, glows and lines, holes cut for the
// 3-D view, and text set with FreeType from the project's installed fonts. PNG encoding and
// decoding for the texture files and the contact sheets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bowling/layout.h"

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba rgba(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

// Straight (not premultiplied) colours, top row first.
struct ArtImage {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    ArtImage() = default;
    ArtImage(int w, int h, Rgba fill = {0, 0, 0, 0}) : width(w), height(h), pixels((size_t)w * h, fill) {}
    Rgba& at(int x, int y) { return pixels[(size_t)y * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// Lays `src` over `dst` with the given coverage (0..1).
void blendOver(Rgba& dst, const Rgba& src, float coverage);

// A picture that covers a rectangle of the view at a fixed number of pixels per unit.
struct ArtCanvas {
    ArtImage picture;
    LayoutRect area;
    float unit; // pixels per view unit

    ArtCanvas(LayoutRect viewArea, float pixelsPerUnit);
    float pixelX(float x) const { return (x - area.x) * unit; }
    float pixelY(float y) const { return (area.y + area.height - y) * unit; }
};

// The palette, frame style and type scale every screen shares.
namespace art {
constexpr Rgba backdropTop = rgba(0x101c30);
constexpr Rgba backdropBottom = rgba(0x060b14);
constexpr Rgba panel = rgba(0x0c1628, 0.92f);
constexpr Rgba plate = rgba(0x050a12, 0.96f); // where the code prints its light texts
constexpr Rgba buttonTop = rgba(0x2d5a96);
constexpr Rgba buttonBottom = rgba(0x173056);
constexpr Rgba frame = rgba(0xc8d7ee);
constexpr Rgba frameDim = rgba(0x6f83a3);
constexpr Rgba label = rgba(0xf5f8fc);
constexpr Rgba caption = rgba(0x9fb4d4);
constexpr Rgba accent = rgba(0xf3b23c); // key hints, highlights, titles
constexpr Rgba accentDeep = rgba(0xd0651c);
constexpr Rgba danger = rgba(0xd8433a);
constexpr Rgba lane = rgba(0xd9b27a);
constexpr Rgba laneDark = rgba(0xa97a45);
constexpr Rgba bar = rgba(0x38a0e8); // the slider bars, the aim arrow and the cone lines

constexpr float frameWidth = 0.08f;  // units
constexpr float cornerRadius = 0.3f; // units

// Type scale (em heights in units).
constexpr float titleSize = 1.5f;
constexpr float headingSize = 0.9f;
constexpr float labelSize = 0.62f;
constexpr float hintSize = 0.5f;
constexpr float smallSize = 0.46f;
} // namespace art

enum ArtFont { fontSans, fontSansBold, fontCondensedBold, fontMonoBold, fontSerifBold, artFontCount };

void fillRect(ArtCanvas& c, LayoutRect r, Rgba colour);
void fillGradient(ArtCanvas& c, LayoutRect r, Rgba top, Rgba bottom);
void fillRoundedRect(ArtCanvas& c, LayoutRect r, float radius, Rgba top, Rgba bottom);
void frameRoundedRect(ArtCanvas& c, LayoutRect r, float radius, float width, Rgba colour);
// A soft glow round a rectangle, fading out over `reach` units outside and inside it.
void glowRect(ArtCanvas& c, LayoutRect r, float radius, float reach, Rgba colour);
void fillCircle(ArtCanvas& c, float x, float y, float radius, Rgba colour);
void ringCircle(ArtCanvas& c, float x, float y, float radius, float width, Rgba colour);
void strokeLine(ArtCanvas& c, float x0, float y0, float x1, float y1, float width, Rgba colour);
// A filled polygon (any shape, even-odd rule), points in view units.
void fillPolygon(ArtCanvas& c, const std::vector<LayoutPoint>& points, Rgba colour);
// Makes a rounded rectangle fully transparent (a window onto the 3-D view).
void cutHole(ArtCanvas& c, LayoutRect r, float radius);

// Text: x is the left end, the centre or the right end by `align`; y is the baseline.
enum TextAlign { alignLeft, alignCentre, alignRight };
struct InkBox {
    LayoutRect box; // the painted glyphs' bounds in view units
    bool any;
};
float textWidth(ArtFont font, float size, const char* text);
InkBox drawText(ArtCanvas& c, ArtFont font, float size, float x, float y, TextAlign align, Rgba colour,
                const char* text);
// The largest size up to `size` at which the text fits in `width`.
float fittedSize(ArtFont font, float size, float width, const char* text);

// The part of a canvas under a view rectangle, as its own picture.
ArtImage cropPicture(const ArtCanvas& c, LayoutRect r);

// Compression 0-9: the textures take the smallest files, the contact sheets a quick write.
std::vector<uint8_t> pngEncode(const ArtImage& picture, int compression = 9);
bool pngDecode(const std::vector<uint8_t>& bytes, ArtImage* out);
