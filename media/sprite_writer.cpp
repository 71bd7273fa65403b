// Sprite files, DDS pictures and text drawn onto pictures with FreeType.
#include "media/sprite_writer.h"

#include "core/files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Writes the least significant byte first whatever the host's byte order: 0x100F becomes 0F 10 00
// 00. The sprite and DDS writers below both build on it.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)(value >> (8 * i)));
}

void putFloat(std::vector<uint8_t>& out, float value) {
    // Copying the bits keeps the float's exact pattern; a cast to an integer would convert the
    // value and drop the fraction.
    uint32_t bits;
    memcpy(&bits, &value, 4);
    put32(out, bits);
}

// The two faces, opened once for the whole run.
FT_Face faceOpen(bool sansSerif) {
    static FT_Library library = nullptr;
    static FT_Face faces[2] = {nullptr, nullptr};
    // A reference into the static array, so FT_New_Face below fills the cache directly and the
    // next call for the same face returns at once.
    FT_Face& face = faces[sansSerif ? 1 : 0];
    if (face)
        return face;
    if (!library && FT_Init_FreeType(&library) != 0) {
        fprintf(stderr, "mediagen: FreeType does not start\n");
        return nullptr;
    }
    std::string path =
        std::string(MEDIA_FONT_DIR) + (sansSerif ? "/DejaVuSans-Bold.ttf" : "/DejaVuSansMono-Bold.ttf");
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        fprintf(stderr, "mediagen: cannot open the face %s (scripts/setup installs fonts-dejavu-core)\n",
                path.c_str());
        // Leaves the slot empty, so callers get null and a later call tries to open the face
        // again.
        face = nullptr;
    }
    return face;
}

// Lays colour over under, with the colour's own alpha scaled by the glyph coverage (0 to 255).
// Opaque white at coverage 128 gives alpha 128, and a black channel below becomes (0 * 127 + 255 *
// 128 + 127) / 255 = 128. The 127 rounds to nearest.
uint32_t blend(uint32_t under, uint32_t colour, int coverage) {
    int alpha = (int)(colour >> 24) * coverage / 255;
    int underAlpha = (int)(under >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (int)((under >> shift) & 255), b = (int)((colour >> shift) & 255);
        out |= (uint32_t)((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    // The pixel below adds its alpha only through the part left uncovered: 128 over 128 gives 128
    // + 128 * 127 / 255 = 191.
    int outAlpha = alpha + underAlpha * (255 - alpha) / 255;
    return out | (uint32_t)outAlpha << 24;
}

} // namespace

// Case and slash direction are folded before hashing, so "A\B.dds" and "a/b.dds" share one key.
// spriteFileWrite folds paths the same way before comparing them, so the two loops must change
// together.
uint32_t spriteTextureKey(const std::string& picturePath) {
    std::string folded = picturePath;
    for (char& c : folded)
        c = c == '\\' ? '/' : (char)tolower((unsigned char)c);
    uint32_t key = crc32(folded.data(), (int32_t)folded.size());
    // Key 0 is what a sprite without a file has.
    return key ? key : 1;
}

void spriteQuadAdd(SpriteFile& sprite, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                   float v1) {
    // Corner indices are relative to this quad's first vertex: the second quad of a sprite starts
    // at 4 and adds 4, 5, 6, 4, 6, 7. Indices are 16 bits wide, so a sprite can address at most
    // 65536 vertices.
    uint16_t first = (uint16_t)sprite.vertices.size();
    // Top-left, top-right, bottom-right, bottom-left: clockwise on the screen, the side the
    // engine's default culling keeps.
    sprite.vertices.push_back({x0, y1, 0, 0, 0, -1, u0, v0});
    sprite.vertices.push_back({x1, y1, 0, 0, 0, -1, u1, v0});
    sprite.vertices.push_back({x1, y0, 0, 0, 0, -1, u1, v1});
    sprite.vertices.push_back({x0, y0, 0, 0, 0, -1, u0, v1});
    const uint16_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (uint16_t corner : corners)
        sprite.triangles.push_back((uint16_t)(first + corner));
}

// The layout is key, vertex count, 32 bytes per vertex, triangle count, 16-bit indices and a
// fixed-size name. A single quad takes 4 + 4 + 128 + 4 + 12 = 152 bytes before the name.
std::vector<uint8_t> spriteLayoutBytes(uint32_t textureKey, const std::vector<SpriteVertex>& vertices,
                                       const std::vector<uint16_t>& triangles,
                                       const std::string& textureName) {
    std::vector<uint8_t> out;
    put32(out, textureKey);
    put32(out, (uint32_t)vertices.size());
    for (const SpriteVertex& v : vertices) {
        for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v})
            putFloat(out, f);
    }
    // The count is in triangles, not indices. The loop below drops an incomplete last triple just
    // as this division does, so 7 indices give a count of 2 and 6 written indices.
    put32(out, (uint32_t)(triangles.size() / 3));
    for (size_t i = 0; i + 3 <= triangles.size(); i += 3)
        for (size_t k = 0; k < 3; k++) {
            out.push_back((uint8_t)triangles[i + k]);
            out.push_back((uint8_t)(triangles[i + k] >> 8));
        }
    // Zero-filled, and at most size - 1 characters are copied, so the name always ends in a zero
    // byte and the unused tail is the same on every run.
    char name[SPRITE_TEXTURE_NAME_SIZE] = {};
    memcpy(name, textureName.data(),
           textureName.size() < sizeof(name) - 1 ? textureName.size() : sizeof(name) - 1);
    out.insert(out.end(), name, name + sizeof(name));
    return out;
}

bool spriteFileWrite(const MediaContext& context, const std::string& relativePath, const SpriteFile& sprite) {
    // Two pictures under one key would show the first loaded one for both.
    static std::map<uint32_t, std::string> pictureOfKey;
    // Keeps the trailing separator. Without any separator find_last_of returns npos, npos + 1
    // wraps to 0, and the folder is empty.
    std::string folder = relativePath.substr(0, relativePath.find_last_of("/\\") + 1);
    std::string picture = folder + sprite.textureName;
    for (char& c : picture)
        c = c == '\\' ? '/' : (char)tolower((unsigned char)c);
    // emplace leaves an existing entry alone and returns it, so the first picture seen keeps the
    // key. Writing another sprite with the same key and picture passes.
    auto known = pictureOfKey.emplace(sprite.textureKey, picture).first;
    if (known->second != picture) {
        fprintf(stderr, "mediagen: %s: key %08X already names %s\n", relativePath.c_str(), sprite.textureKey,
                known->second.c_str());
        return false;
    }
    if (sprite.textureName.size() > SPRITE_TEXTURE_NAME_SIZE - 1) {
        fprintf(stderr, "mediagen: %s: texture name %s is longer than 19 characters\n", relativePath.c_str(),
                sprite.textureName.c_str());
        return false;
    }
    // Checked before anything is written, so a bad index leaves no file from this call.
    for (uint16_t index : sprite.triangles) {
        if (index >= sprite.vertices.size()) {
            fprintf(stderr, "mediagen: %s: index %u past the vertices\n", relativePath.c_str(), index);
            return false;
        }
    }
    return mediaWrite(
        context, relativePath,
        spriteLayoutBytes(sprite.textureKey, sprite.vertices, sprite.triangles, sprite.textureName));
}

std::vector<uint8_t> pictureDdsBytes(const Picture& picture) {
    // The 4-byte magic and 31 header words make 128 bytes; the pixels follow directly, with no
    // padding between rows.
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    const uint32_t header[31] = {124,
                                 0x100F, // caps, height, width, pitch, pixel format
                                 (uint32_t)picture.height,
                                 (uint32_t)picture.width,
                                 (uint32_t)picture.width * 4,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 32,   // pixel format size
                                 0x41, // RGB with alpha
                                 0,
                                 32,
                                 0x00FF0000,
                                 0x0000FF00,
                                 0x000000FF,
                                 0xFF000000,
                                 0x1000, // texture
                                 0,
                                 0,
                                 0,
                                 0};
    for (uint32_t word : header)
        put32(out, word);
    for (uint32_t argb : picture.pixels)
        put32(out, argb); // B, G, R, A in little-endian order
    return out;
}

bool pictureWriteDds(const MediaContext& context, const std::string& relativePath, const Picture& picture) {
    return mediaWrite(context, relativePath, pictureDdsBytes(picture));
}

// Here y is the baseline, not the top of the text. The returned x is where the next text would
// continue; if the face or size cannot be set, x comes back unchanged.
int pictureTextDraw(Picture& picture, int x, int y, int pixelHeight, const std::string& text, uint32_t argb,
                    bool sansSerif) {
    FT_Face face = faceOpen(sansSerif);
    // A width of 0 means the same as the height. The size is set on every call because the cached
    // face is shared and keeps the size of the previous caller.
    if (!face || FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelHeight) != 0)
        return x;
    // Each byte is looked up as one character code; unsigned keeps bytes above 127 from turning
    // negative.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        // The slot belongs to the face and is overwritten by the next FT_Load_Char, so the glyph
        // is drawn before the loop moves on.
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; row++) {
            for (unsigned column = 0; column < bitmap.width; column++) {
                int px = x + slot->bitmap_left + (int)column, py = y - slot->bitmap_top + (int)row;
                int coverage = bitmap.buffer[row * bitmap.pitch + column];
                // Clipping is per pixel, so text may start or end outside the picture; the pen
                // still advances past hidden glyphs.
                if (coverage && px >= 0 && py >= 0 && px < picture.width && py < picture.height)
                    picture.at(px, py) = blend(picture.at(px, py), argb, coverage);
            }
        }
        // Advances are in 1/64 pixel, and the shift drops the fraction: 672 moves the pen 10
        // pixels.
        x += (int)(slot->advance.x >> 6);
    }
    return x;
}

// Sums the same truncated advances as pictureTextDraw, at the same size, without rendering the
// glyphs. Subtracting the result from a right edge gives the x at which to start right-aligned
// text.
int pictureTextWidth(int pixelHeight, const std::string& text, bool sansSerif) {
    FT_Face face = faceOpen(sansSerif);
    if (!face || FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelHeight) != 0)
        return 0;
    int width = 0;
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += (int)(face->glyph->advance.x >> 6);
    return width;
}

void pictureFill(Picture& picture, int x, int y, int w, int h, uint32_t argb) {
    // Only the start is clamped; the end still counts from the original corner, so x = -3 with w =
    // 5 fills columns 0 and 1. Pixels are replaced, alpha included, not blended.
    for (int j = y < 0 ? 0 : y; j < y + h && j < picture.height; j++)
        for (int i = x < 0 ? 0 : x; i < x + w && i < picture.width; i++)
            picture.at(i, j) = argb;
}
