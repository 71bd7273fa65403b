// The art canvas: shapes by signed distance (one pixel of anti-aliasing), text through FreeType,
// PNG through libpng. Everything is deterministic: no clocks, no threads, fixed compression.
#include "media/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

namespace {

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Pixel bounds of a view rectangle grown by `grow` units, clipped to the picture.
struct PixelSpan {
    int x0, y0, x1, y1;
};
// View y grows upwards while pixel rows grow downwards, so the top edge gives y0. The upper bounds
// are exclusive; a rectangle outside the picture gives an empty span, and the loops over it do not
// run.
PixelSpan spanOf(const ArtCanvas& c, LayoutRect r, float grow) {
    PixelSpan s;
    s.x0 = std::max(0, (int)std::floor(c.pixelX(r.x - grow)));
    s.x1 = std::min(c.picture.width, (int)std::ceil(c.pixelX(r.x + r.width + grow)) + 1);
    s.y0 = std::max(0, (int)std::floor(c.pixelY(r.y + r.height + grow)));
    s.y1 = std::min(c.picture.height, (int)std::ceil(c.pixelY(r.y - grow)) + 1);
    return s;
}

// Signed distance (pixels) from a pixel centre to a rounded rectangle given in pixels.
float roundedRectDistance(float px, float py, float cx, float cy, float hx, float hy, float radius) {
    // qx and qy measure how far the point lies beyond the rectangle shrunk by the radius, and are
    // negative within it.
    float qx = std::fabs(px - cx) - (hx - radius), qy = std::fabs(py - cy) - (hy - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Outside the shrunk rectangle the first term is the distance to it; inside, the second term
    // takes over. For half sizes 10 and 5 and radius 2, a point 10 to the right of the centre
    // gives 2 + 0 - 2 = 0, on the edge, and the centre gives 0 - 3 - 2 = -5.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Runs `shade(distance, x, y)` over every pixel near a rounded rectangle.
template <class Shade>
void forRoundedRect(ArtCanvas& c, LayoutRect r, float radius, float grow, Shade shade) {
    float cx = c.pixelX(r.x + r.width * 0.5f), cy = c.pixelY(r.y + r.height * 0.5f);
    float hx = r.width * 0.5f * c.unit, hy = r.height * 0.5f * c.unit;
    // A radius beyond the smaller half side would turn the shrunk rectangle inside out, so it is
    // capped there.
    float rad = std::min(radius * c.unit, std::min(hx, hy));
    // grow has to reach as far as shade still paints, or the shape is cut off at the span's
    // border.
    PixelSpan s = spanOf(c, r, grow);
    for (int y = s.y0; y < s.y1; y++)
        for (int x = s.x0; x < s.x1; x++)
            shade(roundedRectDistance(x + 0.5f, y + 0.5f, cx, cy, hx, hy, rad), x, y);
}

// The faces are shared by measuring and drawing, and a face keeps the last pixel size set on it.
// Code that uses one therefore sets its size first.
struct FontSet {
    FT_Library library = nullptr;
    FT_Face faces[artFontCount] = {};
    bool tried = false;
};

FontSet& fonts() {
    static FontSet set;
    if (!set.tried) {
        // Set before the work starts, so a failed start is not tried again on each call. The faces
        // then stay null, which the text functions take as no text.
        set.tried = true;
        if (FT_Init_FreeType(&set.library) != 0)
            return set;
        // Rows are indexed by ArtFont, so their order has to match that enumeration. The second
        // file of a row is tried when the first does not open.
        static const char* const files[artFontCount][2] = {
            {MEDIA_FONT_DIR "/DejaVuSans.ttf",
             "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
            {MEDIA_FONT_DIR "/DejaVuSans-Bold.ttf",
             "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
            {MEDIA_FONT_DIR "/DejaVuSansCondensed-Bold.ttf",
             "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
            {MEDIA_FONT_DIR "/DejaVuSansMono-Bold.ttf",
             "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf"},
            {MEDIA_FONT_DIR "/DejaVuSerif-Bold.ttf",
             "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"},
        };
        for (int f = 0; f < artFontCount; f++)
            for (const char* file : files[f])
                if (!set.faces[f] && FT_New_Face(set.library, file, 0, &set.faces[f]) != 0)
                    set.faces[f] = nullptr;
        for (int f = 0; f < artFontCount; f++)
            if (!set.faces[f])
                fprintf(stderr, "mediagen: no font for the 2-D art (style %d)\n", f);
    }
    return set;
}

// The kerning between two glyphs in 26.6 pixels; zero where the face has none.
long kerningOf(FT_Face face, FT_UInt previous, FT_UInt glyph) {
    FT_Vector kern;
    // Index 0 is FreeType's missing glyph and also the starting value of previous, so neither the
    // first character nor an unknown one is kerned. 64 units make one pixel.
    if (previous && glyph && FT_HAS_KERNING(face) &&
        FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern) == 0)
        return kern.x;
    return 0;
}

// Advance of a text in 26.6 pixels at a pixel size.
long advanceOf(FT_Face face, const char* text) {
    long pen = 0;
    FT_UInt previous = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        FT_UInt glyph = FT_Get_Char_Index(face, *p);
        pen += kerningOf(face, previous, glyph);
        // A glyph that does not load adds no advance but still counts as previous. drawText keeps
        // the same rule, so its pen ends at this total.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
            pen += face->glyph->advance.x;
        previous = glyph;
    }
    return pen;
}

// Text is measured and set at a fixed reference size so that measurements do not depend on the
// canvas's density; the glyphs themselves are rendered at the canvas's pixel size.
constexpr int measureSize = 256;

} // namespace

// Source-over blending of colours that are not premultiplied by their alpha. Coverage is clamped
// here, so the shapes can pass raw values such as 0.5 - d.
void blendOver(Rgba& dst, const Rgba& src, float coverage) {
    float a = src.a * clamp01(coverage);
    if (a <= 0)
        return;
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) {
        dst = {0, 0, 0, 0};
        return;
    }
    // Divides by the new alpha to get back to plain colour. Half-opaque red over half-opaque black
    // gives alpha 0.5 + 0.5 * 0.5 = 0.75 and red 0.5 / 0.75, about 0.67.
    float k = dst.a * (1 - a);
    dst.r = (src.r * a + dst.r * k) / outA;
    dst.g = (src.g * a + dst.g * k) / outA;
    dst.b = (src.b * a + dst.b * k) / outA;
    dst.a = outA;
}

// The picture is rounded to whole pixels while unit keeps the exact density: 1.26 units at 10
// pixels per unit make 13 pixels.
ArtCanvas::ArtCanvas(LayoutRect viewArea, float pixelsPerUnit)
    : picture((int)std::lround(viewArea.width * pixelsPerUnit),
              (int)std::lround(viewArea.height * pixelsPerUnit)),
      area(viewArea), unit(pixelsPerUnit) {}

void fillRect(ArtCanvas& c, LayoutRect r, Rgba colour) {
    fillRoundedRect(c, r, 0, colour, colour);
}

void fillGradient(ArtCanvas& c, LayoutRect r, Rgba top, Rgba bottom) {
    fillRoundedRect(c, r, 0, top, bottom);
}

void fillRoundedRect(ArtCanvas& c, LayoutRect r, float radius, Rgba top, Rgba bottom) {
    float yTop = c.pixelY(r.y + r.height), yBottom = c.pixelY(r.y);
    forRoundedRect(c, r, radius, 0.1f, [&](float d, int x, int y) {
        // Runs from 0 at the top edge to 1 at the bottom, taken at the pixel's centre. The lower
        // limit of one pixel keeps a very flat rectangle from dividing by zero.
        float t = clamp01((y + 0.5f - yTop) / std::max(1.0f, yBottom - yTop));
        Rgba colour = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                       top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        // A centre on the edge gets half coverage; half a pixel further in gives 1 and half a
        // pixel further out gives 0.
        blendOver(c.picture.at(x, y), colour, 0.5f - d);
    });
}

void frameRoundedRect(ArtCanvas& c, LayoutRect r, float radius, float width, Rgba colour) {
    float w = width * c.unit;
    forRoundedRect(c, r, radius, 0.1f, [&](float d, int x, int y) {
        // Inside the edge, a band `w` wide.
        float coverage = std::min(0.5f - d, 0.5f + d + w);
        blendOver(c.picture.at(x, y), colour, coverage);
    });
}

// The glow is strongest on the rectangle's edge and fades both inwards and outwards, so the middle
// of a large rectangle stays untouched.
void glowRect(ArtCanvas& c, LayoutRect r, float radius, float reach, Rgba colour) {
    float span = reach * c.unit;
    forRoundedRect(c, r, radius, reach + 0.1f, [&](float d, int x, int y) {
        float t = 1 - std::fabs(d) / span;
        if (t > 0)
            blendOver(c.picture.at(x, y), colour, t * t);
    });
}

// A square whose corner radius equals its half side is a circle, so the rounded rectangle code
// does the work.
void fillCircle(ArtCanvas& c, float x, float y, float radius, Rgba colour) {
    fillRoundedRect(c, {x - radius, y - radius, 2 * radius, 2 * radius}, radius, colour, colour);
}

void ringCircle(ArtCanvas& c, float x, float y, float radius, float width, Rgba colour) {
    frameRoundedRect(c, {x - radius, y - radius, 2 * radius, 2 * radius}, radius, width, colour);
}

void strokeLine(ArtCanvas& c, float x0, float y0, float x1, float y1, float width, Rgba colour) {
    float ax = c.pixelX(x0), ay = c.pixelY(y0), bx = c.pixelX(x1), by = c.pixelY(y1);
    float half = width * 0.5f * c.unit;
    LayoutRect bounds = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    PixelSpan s = spanOf(c, bounds, width + 0.1f);
    // The floor on the squared length lets a line of zero length be drawn as a round dot.
    float dx = bx - ax, dy = by - ay, length2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = s.y0; y < s.y1; y++)
        for (int x = s.x0; x < s.x1; x++) {
            float px = x + 0.5f - ax, py = y + 0.5f - ay;
            float t = clamp01((px * dx + py * dy) / length2);
            float ex = px - dx * t, ey = py - dy * t;
            float d = std::sqrt(ex * ex + ey * ey) - half;
            blendOver(c.picture.at(x, y), colour, 0.5f - d);
        }
}

void fillPolygon(ArtCanvas& c, const std::vector<LayoutPoint>& points, Rgba colour) {
    if (points.size() < 3)
        return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const LayoutPoint& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    PixelSpan s = spanOf(c, {minX, minY, maxX - minX, maxY - minY}, 0.1f);
    std::vector<LayoutPoint> px;
    // Converted once, so that the sample loop compares pixels with pixels.
    for (const LayoutPoint& p : points)
        px.push_back({c.pixelX(p.x), c.pixelY(p.y)});
    // Four by four samples per pixel, even-odd rule.
    for (int y = s.y0; y < s.y1; y++)
        for (int x = s.x0; x < s.x1; x++) {
            int inside = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each
                    // direction.
                    float qx = x + (sx + 0.5f) * 0.25f, qy = y + (sy + 0.5f) * 0.25f;
                    bool in = false;
                    // j trails i and starts at the last point, which closes the outline without
                    // repeating the first point.
                    for (size_t i = 0, j = px.size() - 1; i < px.size(); j = i++)
                        if ((px[i].y > qy) != (px[j].y > qy) &&
                            qx < (px[j].x - px[i].x) * (qy - px[i].y) / (px[j].y - px[i].y) + px[i].x)
                            in = !in;
                    inside += in;
                }
            // Four samples inside out of sixteen give a coverage of 0.25.
            if (inside)
                blendOver(c.picture.at(x, y), colour, inside / 16.0f);
        }
}

void cutHole(ArtCanvas& c, LayoutRect r, float radius) {
    forRoundedRect(c, r, radius, 0.1f, [&](float d, int x, int y) {
        float coverage = clamp01(0.5f - d);
        // Scales the alpha and leaves the colour alone, so edge pixels keep their hue as they
        // fade; on the rim half the alpha remains.
        c.picture.at(x, y).a *= 1 - coverage;
    });
}

float textWidth(ArtFont font, float size, const char* text) {
    FT_Face face = fonts().faces[font];
    if (!face)
        return 0;
    FT_Set_Pixel_Sizes(face, 0, measureSize);
    // The division by 64 gives pixels and the one by measureSize gives a share of the font size:
    // an advance of 12800 is 200 pixels, or 0.78125 of the size, so size 2 measures 1.5625 units.
    return (float)advanceOf(face, text) / 64.0f / measureSize * size;
}

float fittedSize(ArtFont font, float size, float width, const char* text) {
    float w = textWidth(font, size, text);
    // Width grows in proportion to size, so one division is enough: text 4 wide at size 1 fits a
    // width of 3 at size 0.75. Text that fits keeps its size, as does text measured as 0 for want
    // of a face.
    return w > width && w > 0 ? size * width / w : size;
}

// x is the left end, the centre or the right end depending on align, and y is the baseline. The
// returned box covers the painted pixels in view units; text made of spaces leaves any false.
InkBox drawText(ArtCanvas& c, ArtFont font, float size, float x, float y, TextAlign align, Rgba colour,
                const char* text) {
    InkBox ink = {{0, 0, 0, 0}, false};
    FT_Face face = fonts().faces[font];
    if (!face || !*text)
        return ink;
    float width = textWidth(font, size, text);
    float left = align == alignLeft ? x : (align == alignCentre ? x - width * 0.5f : x - width);
    int pixelSize = std::max(1, (int)std::lround(size * c.unit));
    // textWidth left the shared face at measureSize, so the size has to be set after that call.
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    // The pen runs in 26.6 pixels from the left end; glyph positions are scaled to the measured
    // width so that the text's extent matches `textWidth` at every density.
    long total = advanceOf(face, text);
    // Hinted advances at small sizes differ from the measured ones. If they add up to 10 pixels
    // where the measure says 10.5, the pen is stretched by 1.05; the glyph shapes are not.
    float scale = total > 0 ? width * c.unit / ((float)total / 64.0f) : 1.0f;
    float penX = c.pixelX(left), baseY = c.pixelY(y);
    // The limits start crossed, so inkX1 > inkX0 holds below once a pixel has been painted.
    float inkX0 = 1e9f, inkY0 = 1e9f, inkX1 = -1e9f, inkY1 = -1e9f;
    long pen = 0;
    FT_UInt previous = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        FT_UInt glyph = FT_Get_Char_Index(face, *p);
        pen += kerningOf(face, previous, glyph);
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0)
            continue;
        long advance = face->glyph->advance.x;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int ox = (int)std::lround(penX + pen / 64.0f * scale) + face->glyph->bitmap_left;
            // bitmap_top counts upwards from the baseline and rows count downwards, hence the
            // subtraction.
            int oy = (int)std::lround(baseY) - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; row++)
                for (unsigned col = 0; col < bitmap.width; col++) {
                    int value = bitmap.buffer[row * bitmap.pitch + col];
                    int px = ox + (int)col, py = oy + (int)row;
                    // Pixels outside the canvas are skipped before the ink limits are updated, so
                    // clipped text reports the part that shows.
                    if (!value || px < 0 || py < 0 || px >= c.picture.width || py >= c.picture.height)
                        continue;
                    blendOver(c.picture.at(px, py), colour, value / 255.0f);
                    inkX0 = std::min(inkX0, (float)px), inkX1 = std::max(inkX1, px + 1.0f);
                    inkY0 = std::min(inkY0, (float)py), inkY1 = std::max(inkY1, py + 1.0f);
                }
        }
        pen += advance;
    }
    if (inkX1 > inkX0) {
        ink.any = true;
        float vx0 = c.area.x + inkX0 / c.unit, vx1 = c.area.x + inkX1 / c.unit;
        float top = c.area.y + c.area.height;
        // The smallest row is the highest point in the view, so inkY0 gives the upper edge and
        // inkY1 the lower one.
        float vy1 = top - inkY0 / c.unit, vy0 = top - inkY1 / c.unit;
        ink.box = {vx0, vy0, vx1 - vx0, vy1 - vy0};
    }
    return ink;
}

ArtImage cropPicture(const ArtCanvas& c, LayoutRect r) {
    int x0 = (int)std::lround(c.pixelX(r.x)), y0 = (int)std::lround(c.pixelY(r.y + r.height));
    int w = (int)std::lround(r.width * c.unit), h = (int)std::lround(r.height * c.unit);
    // A rectangle that rounds to nothing still gives one pixel, and pixels beyond the canvas keep
    // the value the new image starts with.
    ArtImage out(std::max(1, w), std::max(1, h));
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) {
            int sx = x0 + x, sy = y0 + y;
            if (sx >= 0 && sy >= 0 && sx < c.picture.width && sy < c.picture.height)
                out.at(x, y) = c.picture.at(sx, sy);
        }
    return out;
}

namespace {

void pngAppend(png_structp png, png_bytep data, png_size_t length) {
    auto* out = (std::vector<uint8_t>*)png_get_io_ptr(png);
    out->insert(out->end(), data, data + length);
}

// Has to exist although there is nothing to flush: given a null function, libpng falls back to its
// own, which treats the pointer as a FILE.
void pngFlush(png_structp) {}

struct PngReader {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

void pngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = (PngReader*)png_get_io_ptr(png);
    // png_error does not return. It jumps back to the setjmp in pngDecode, so the copy below is
    // not reached.
    if (reader->position + length > reader->bytes->size())
        png_error(png, "truncated");
    memcpy(data, reader->bytes->data() + reader->position, length);
    reader->position += length;
}

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
uint8_t toByte(float v) {
    return (uint8_t)std::lround(clamp01(v) * 255.0f);
}

} // namespace

std::vector<uint8_t> pngEncode(const ArtImage& picture, int compression) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since info stays null when png could not be made. The empty vector
    // tells the caller that encoding failed.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<uint8_t> rows((size_t)picture.width * picture.height * 4);
    for (size_t i = 0; i < picture.pixels.size(); i++) {
        const Rgba& p = picture.pixels[i];
        // Fully transparent pixels keep no colour, so that equal pictures give equal bytes.
        bool clear = toByte(p.a) == 0;
        rows[i * 4 + 0] = clear ? 0 : toByte(p.r);
        rows[i * 4 + 1] = clear ? 0 : toByte(p.g);
        rows[i * 4 + 2] = clear ? 0 : toByte(p.b);
        rows[i * 4 + 3] = toByte(p.a);
    }
    // libpng errors land here. rows and out were built before this point, so the jump skips no
    // constructor and both are destroyed normally.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngAppend, pngFlush);
    png_set_compression_level(png, compression);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; y++)
        png_write_row(png, rows.data() + (size_t)y * picture.width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool pngDecode(const std::vector<uint8_t>& bytes, ArtImage* out) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Starts at 0 although the signature was checked above, because libpng reads those 8 bytes
    // again itself.
    PngReader reader = {&bytes, 0};
    std::vector<uint8_t> rows;
    std::vector<png_bytep> pointers;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    // These settings bring the PNG colour types to 8-bit RGBA: palettes and low bit depths are
    // expanded, 16-bit samples cut to 8, grey spread to three channels, and an opaque alpha added
    // where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Needed before the row size is asked for, so that it describes the converted rows and not the
    // stored ones.
    png_read_update_info(png, info);
    int w = (int)png_get_image_width(png, info), h = (int)png_get_image_height(png, info);
    // Checked before the buffers are sized. The side limit caps the pixel data at 8192 * 8192 * 4
    // bytes, or 256 MiB, and a refusal leaves through the setjmp branch with out untouched.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192 || png_get_rowbytes(png, info) != (size_t)w * 4)
        png_error(png, "unsupported");
    rows.resize((size_t)w * h * 4);
    // png_read_image takes pointers to all rows at once, because an interlaced file fills them in
    // several passes.
    pointers.resize(h);
    for (int y = 0; y < h; y++)
        pointers[y] = rows.data() + (size_t)y * w * 4;
    png_read_image(png, pointers.data());
    png_destroy_read_struct(&png, &info, nullptr);
    *out = ArtImage(w, h);
    for (size_t i = 0; i < out->pixels.size(); i++)
        out->pixels[i] = {rows[i * 4] / 255.0f, rows[i * 4 + 1] / 255.0f, rows[i * 4 + 2] / 255.0f,
                          rows[i * 4 + 3] / 255.0f};
    return true;
}
