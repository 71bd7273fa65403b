// Writing sprite files and their pictures, for every 2-D family of the generator.
//
// A sprite file holds a texture key, quads of SpriteVertex in view units (the 2-D view runs from
// x -16 to 16 and y -12 to 12; positive y is up) and the name of one texture file, at most 19
// characters, relative to the sprite file's folder. Files with equal keys share one texture in the
// engine whatever their names, so every distinct picture or atlas gets its own key: take it from
// spriteTextureKey of the picture's run-tree path, which differs for different paths.
//
// Typical use:
//     Picture picture(256, 128, 0xFF203040);            // A8R8G8B8, top row first
//     pictureTextDraw(picture, 10, 80, 48, "OK", 0xFFFFFFFF);
//     pictureWriteDds(context, "Tenvale_res/OkSpr.dds", picture);
//     SpriteFile sprite;
//     sprite.textureName = "OkSpr.dds";
//     sprite.textureKey = spriteTextureKey("Tenvale_res/OkSpr.dds");
//     spriteQuadAdd(sprite, 0, 0, 4, 2);                 // the whole picture on 0..4 x 0..2
//     spriteFileWrite(context, "Tenvale_res/OkSpr.lha", sprite);
//
// Pictures with alpha must be .dds or .png: the engine prefers a .jpg of the same base name, so
// never write one beside them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/sprite_file.h"
#include "media/mediagen.h"

// A picture in A8R8G8B8 words, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h, uint32_t argb) : width(w), height(h), pixels((size_t)w * h, argb) {}
    uint32_t& at(int x, int y) { return pixels[(size_t)y * width + x]; }
    uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// What one sprite file will hold.
struct SpriteFile {
    uint32_t textureKey = 0;
    std::string textureName; // at most 19 characters
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> triangles; // three per triangle
};

// A key for the picture at this run-tree path (case folded, so two spellings of one file agree).
uint32_t spriteTextureKey(const std::string& picturePath);

// A quad from (x0, y0) to (x1, y1) in view units showing the part (u0, v0)-(u1, v1) of the
// texture (v = 0 is the picture's top row), wound as the engine's culling keeps it. The default
// shows the whole picture.
void spriteQuadAdd(SpriteFile& sprite, float x0, float y0, float x1, float y1, float u0 = 0.0f,
                   float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);

// The sprite layout's bytes: key, vertex count, vertices, triangle count, triangles, the 20-byte
// zero-padded name. Mesh files carry these bytes after their own header. The name is cut to 19
// characters (spriteFileWrite refuses longer names instead).
std::vector<uint8_t> spriteLayoutBytes(uint32_t textureKey, const std::vector<SpriteVertex>& vertices,
                                       const std::vector<uint16_t>& triangles,
                                       const std::string& textureName);

// Writes the sprite file; false (with a message) when the name is longer than 19 characters, an
// index names a missing vertex, the key was already given to another picture in this run, or the
// file cannot be written.
bool spriteFileWrite(const MediaContext& context, const std::string& relativePath, const SpriteFile& sprite);

// An uncompressed 32-bit DDS (A8R8G8B8 with alpha, top row first), which the engine's loader reads.
std::vector<uint8_t> pictureDdsBytes(const Picture& picture);
bool pictureWriteDds(const MediaContext& context, const std::string& relativePath, const Picture& picture);

// Draws a line of text with its baseline at y, starting at x, glyphs pixelHeight pixels tall, from
// DejaVu Sans Mono Bold (or DejaVu Sans Bold when sansSerif), blended over the picture in the
// colour's RGB with the glyph coverage times its alpha. Returns the pen's x after the text; x when
// the face cannot be opened (with a message).
int pictureTextDraw(Picture& picture, int x, int y, int pixelHeight, const std::string& text, uint32_t argb,
                    bool sansSerif = false);
// The width in pixels pictureTextDraw would advance over the text.
int pictureTextWidth(int pixelHeight, const std::string& text, bool sansSerif = false);
// Fills a rectangle (clipped to the picture) with the colour, replacing what was there.
void pictureFill(Picture& picture, int x, int y, int w, int h, uint32_t argb);
