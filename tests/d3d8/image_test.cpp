// Image readers on small generated fixtures, and textures and surfaces made from image files.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <jpeglib.h>
#include <png.h>
#include "platform/d3dx/d3dx_image.h"
#include "tests/d3d8/gl_fixture.h"

namespace {

// Stores the low 16 bits with the low byte first, as BMP, DDS and DXT data need. The vector must
// already reach at + 1, because nothing here grows it.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A BMP with the given header size (12 or 40), depth, compression, masks and palette; raw(x, y)
// gives each pixel's stored value (an index or the packed bits), rows stored bottom-up unless
// topDown.
std::vector<uint8_t> bmpFixture(int headerSize, int w, int h, int bpp, bool topDown, uint32_t compression,
                                std::vector<uint32_t> masks, std::vector<uint32_t> palette,
                                std::function<uint32_t(int, int)> raw) {
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, so 12 bytes hold 9 bytes of colour and 3 of padding.
    size_t stride = ((size_t)w * bpp + 31) / 32 * 4;
    // The 12-byte core header goes with palette entries of three bytes, the 40-byte one with four.
    size_t entry = headerSize == 12 ? 3 : 4;
    // The masks lie between the header and the palette, so they push back both the palette and the
    // pixels. A core header has no place for them, and masks given with it are ignored.
    size_t maskBytes = headerSize == 40 ? masks.size() * 4 : 0;
    size_t offBits = 14 + headerSize + maskBytes + palette.size() * entry;
    // Zero filling supplies the row padding and the header fields that are not set below. The
    // sub-byte packing also relies on it, since it ORs pixels into place.
    std::vector<uint8_t> b(offBits + stride * h, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 2, (uint32_t)b.size());
    put32(b, 10, (uint32_t)offBits);
    put32(b, 14, (uint32_t)headerSize);
    // The core header has 16-bit sizes and no compression field. It cannot mark a top-down image
    // either, so topDown must be false with it, or the rows would contradict the header.
    if (headerSize == 12) {
        put16(b, 18, (uint32_t)w);
        put16(b, 20, (uint32_t)h);
        put16(b, 22, 1);
        put16(b, 24, (uint32_t)bpp);
    } else {
        put32(b, 18, (uint32_t)w);
        // A negative height marks rows stored from the top. The row calculation in the pixel loop
        // must make the same choice.
        put32(b, 22, (uint32_t)(topDown ? -h : h));
        put16(b, 26, 1);
        put16(b, 28, (uint32_t)bpp);
        put32(b, 30, compression);
        // States how many entries follow, so a palette of 3 colours can serve an 8-bit image
        // without filling up 256.
        put32(b, 46, (uint32_t)palette.size());
        for (size_t i = 0; i < masks.size(); i++) {
            put32(b, 54 + 4 * i, masks[i]);
        }
    }
    for (size_t i = 0; i < palette.size(); i++) {
        size_t at = 14 + headerSize + maskBytes + i * entry;
        // Palette values are 0xRRGGBB and are stored blue first. The fourth byte of a 4-byte entry
        // stays 0.
        b[at] = (uint8_t)palette[i], b[at + 1] = (uint8_t)(palette[i] >> 8),
        b[at + 2] = (uint8_t)(palette[i] >> 16);
    }
    for (int y = 0; y < h; y++) {
        // For a bottom-up file of height 2, y = 0 goes to the second stored row and y = 1 to the
        // first.
        size_t row = offBits + stride * (size_t)(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; x++) {
            uint32_t v = raw(x, y);
            if (bpp < 8) {
                size_t bit = (size_t)x * bpp;
                // The leftmost pixel takes the highest bits. At 1 bit per pixel, x = 8 lands in
                // byte 1 with a shift of 7; at 4 bits, x = 1 lands in byte 0 with a shift of 0.
                // The value must fit in bpp bits, or it spills over its neighbour.
                b[row + bit / 8] |= (uint8_t)(v << (8 - bpp - bit % 8));
            } else {
                for (int k = 0; k < bpp / 8; k++) {
                    // Low byte first, so a 24-bit 0x010203 is stored as 03 02 01, which is blue,
                    // green, red.
                    b[row + (size_t)x * (bpp / 8) + k] = (uint8_t)(v >> (8 * k));
                }
            }
        }
    }
    return b;
}

std::vector<uint8_t> ddsFixture(int w, int h, uint32_t flags, uint32_t fourCC, uint32_t bits,
                                std::vector<uint32_t> masks, const std::vector<uint8_t>& data) {
    // The four magic bytes and the 124-byte header make 128, and the pixel data follows directly.
    std::vector<uint8_t> b(128, 0);
    memcpy(b.data(), "DDS ", 4);
    put32(b, 4, 124);
    put32(b, 8, 0x1007);
    put32(b, 12, (uint32_t)h);
    put32(b, 16, (uint32_t)w);
    put32(b, 76, 32);
    put32(b, 80, flags);
    put32(b, 84, fourCC);
    put32(b, 88, bits);
    // Red, green, blue and alpha masks fill offsets 92 to 107. More than four would run into the
    // field written at 108.
    for (size_t i = 0; i < masks.size(); i++) {
        put32(b, 92 + 4 * i, masks[i]);
    }
    put32(b, 108, 0x1000);
    // The data is appended without comparing its length with w and h, which lets a test build a
    // file with too few blocks.
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> jpegFixture(int w, int h, int components, std::function<uint32_t(int, int)> rgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // libjpeg reports through this handler, so it must be in place before jpeg_create_compress.
    // The standard handler ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output and updates both variables, so they are final only after
    // jpeg_finish_compress. The buffer is the caller's to free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = (JDIMENSION)w;
    info.image_height = (JDIMENSION)h;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. The quality comes
    // afterwards, because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    // Even at 98 the coding loses a little, so the JPEG cases compare with a tolerance.
    jpeg_set_quality(&info, 98, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row((size_t)w * components);
    // jpeg_write_scanlines advances next_scanline, and that is what ends the loop.
    while (info.next_scanline < info.image_height) {
        int y = (int)info.next_scanline;
        for (int x = 0; x < w; x++) {
            uint32_t c = rgb(x, y);
            if (components == 1) {
                row[x] = (uint8_t)c;
            } else {
                row[x * 3] = (uint8_t)(c >> 16), row[x * 3 + 1] = (uint8_t)(c >> 8),
                        row[x * 3 + 2] = (uint8_t)c;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before free(), since the vector returned must not depend on libjpeg's buffer.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

// pixels must hold width x height x channels bytes in tightly packed rows, because the row stride
// passed to libpng is 0. Nothing here checks that length.
std::vector<uint8_t> pngFixture(int w, int h, uint32_t format, const std::vector<uint8_t>& pixels) {
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = format;
    png_alloc_size_t size = 0;
    // Without a buffer, this call only works out the size needed. The second call writes the file
    // and sets size to the bytes really used, to which the vector is then cut.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// A probe index counts from the top left, row by row, whatever the file's own row order: index 13
// in a 5-wide image is column 3 of row 2. The tolerance applies to each channel, alpha included.
struct DecodeCase {
    const char* name;
    std::vector<uint8_t> file;
    UINT width, height;
    bool hasAlpha;
    std::vector<std::pair<int, uint32_t>> probes; // pixel index, A8R8G8B8
    int tolerance;
};

::testing::AssertionResult argbNear(uint32_t a, uint32_t b, int tolerance) {
    // Goes up to shift 24, so unlike colourNear it compares alpha too.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs((int)((a >> shift) & 255) - (int)((b >> shift) & 255)) > tolerance) {
            char text[64];
            snprintf(text, sizeof(text), "%08X against %08X", a, b);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Two 5-6-5 colours are followed by sixteen 2-bit indices, the first pixel in the lowest bits. The
// order of the colours picks the mode: c0 > c1 gives four opaque colours, otherwise index 2 is the
// half-way mix and index 3 is transparent black. The index byte 0xE4 reads 0, 1, 2, 3 along a row,
// so one row shows every colour.
std::vector<uint8_t> dxt1Block(uint16_t c0, uint16_t c1, uint32_t indices) {
    std::vector<uint8_t> b(8);
    put16(b, 0, c0);
    put16(b, 2, c1);
    put32(b, 4, indices);
    return b;
}

} // namespace

TEST(ImageReaders, DecodeKnownPixels) {
    // Gives palette indices 0 to 2 in diagonal stripes, so a row or column shift shows up as a
    // wrong colour. Pixel 6 of a 5-wide image is (1, 1), index 2, which is 0x00FF7F.
    auto checker = [](int x, int y) { return (uint32_t)((x + y) % 3); };
    std::vector<uint32_t> palette = {0x102030, 0xFF8000, 0x00FF7F};
    std::vector<uint8_t> dxt5(16, 0);
    dxt5[0] = 255, dxt5[1] = 0; // alpha endpoints; every alpha index 1 gives 0
    for (int i = 2; i < 8; i++) {
        dxt5[i] = 0x49; // indices 001 001 001 ... (3 bits each)
    }
    // The top three bits of 0x24 are 001, so pixel 15 picks the second endpoint, alpha 0. Pixel 0
    // does the same through the low three bits of 0x49. These are the two pixels the case probes.
    dxt5[6] = 0x92, dxt5[7] = 0x24;
    std::vector<uint8_t> colour = dxt1Block(0xF800, 0x001F, 0);
    // A DXT5 block keeps its 8 alpha bytes first and the colour block after them. Here every
    // colour index is 0, so the colour is pure red under an alpha of 0.
    std::copy(colour.begin(), colour.end(), dxt5.begin() + 8);
    std::vector<uint8_t> rgba(16);
    // The last pixel has red 180, green 10, blue 200 and alpha 255 - 240 = 15, which is the
    // expected 0x0FB40AC8.
    for (int i = 0; i < 4; i++) {
        rgba[i * 4] = (uint8_t)(60 * i), rgba[i * 4 + 1] = 10, rgba[i * 4 + 2] = 200,
                 rgba[i * 4 + 3] = (uint8_t)(255 - 80 * i);
    }
    std::vector<uint8_t> raw32(4 * 4);
    for (int i = 0; i < 4; i++) {
        put32(raw32, 4 * i, 0x80112233u + (uint32_t)i);
    }
    // In the first case pixel 3 is (0, 1), so its value is 0x010203 + 0x400000 = 0x410203, and a
    // reader that kept the stored bottom-up order would give row 0 there. Sources without alpha
    // must come out with 0xFF in the top byte. In the four-colour DXT1 case pixel 2 is two thirds
    // red and one third blue, 0xAA0055, with a tolerance of 1 for rounding.
    const DecodeCase cases[] = {
        {"24-bit bottom-up with row padding",
         bmpFixture(40, 3, 2, 24, false, 0, {}, {},
                    [](int x, int y) { return (uint32_t)(0x010203 * (x + 1) + y * 0x400000); }),
         3,
         2,
         false,
         {{0, 0xFF010203}, {2, 0xFF030609}, {3, 0xFF410203}},
         0},
        {"24-bit top-down",
         bmpFixture(40, 2, 2, 24, true, 0, {}, {}, [](int x, int y) { return y ? 0x00FF00u : 0xFF0000u; }),
         2,
         2,
         false,
         {{0, 0xFFFF0000}, {3, 0xFF00FF00}},
         0},
        {"32-bit without masks ignores the fourth byte",
         bmpFixture(40, 2, 1, 32, false, 0, {}, {}, [](int, int) { return 0x00123456u; }),
         2,
         1,
         false,
         {{1, 0xFF123456}},
         0},
        {"32-bit with an alpha mask",
         bmpFixture(40, 2, 1, 32, false, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {},
                    [](int x, int) { return x ? 0x80FF0000u : 0x00000000u; }),
         2,
         1,
         true,
         {{0, 0x00000000}, {1, 0x80FF0000}},
         0},
        {"16-bit 5-5-5",
         bmpFixture(40, 2, 1, 16, false, 0, {}, {}, [](int x, int) { return x ? 0x7C00u : 0x001Fu; }),
         2,
         1,
         false,
         {{0, 0xFF0000FF}, {1, 0xFFFF0000}},
         0},
        {"16-bit 5-6-5 bit fields",
         bmpFixture(40, 2, 1, 16, false, 3, {0xF800, 0x07E0, 0x001F}, {},
                    [](int x, int) { return x ? 0x07E0u : 0xF800u; }),
         2,
         1,
         false,
         {{0, 0xFFFF0000}, {1, 0xFF00FF00}},
         0},
        {"8-bit palette",
         bmpFixture(40, 5, 3, 8, false, 0, {}, palette, checker),
         5,
         3,
         false,
         {{0, 0xFF102030}, {1, 0xFFFF8000}, {6, 0xFF00FF7F}},
         0},
        {"4-bit palette",
         bmpFixture(40, 5, 3, 4, false, 0, {}, palette, checker),
         5,
         3,
         false,
         {{0, 0xFF102030}, {4, 0xFFFF8000}, {13, 0xFF00FF7F}},
         0},
        {"1-bit palette across a byte",
         bmpFixture(40, 9, 1, 1, false, 0, {}, {0x000000, 0xFFFFFF},
                    [](int x, int) { return (uint32_t)(x == 8); }),
         9,
         1,
         false,
         {{7, 0xFF000000}, {8, 0xFFFFFFFF}},
         0},
        {"core header with a 3-byte palette",
         bmpFixture(12, 3, 1, 8, false, 0, {}, palette, checker),
         3,
         1,
         false,
         {{2, 0xFF00FF7F}},
         0},
        {"DXT1 four colours",
         ddsFixture(4, 4, 0x4, D3DFMT_DXT1, 0, {}, dxt1Block(0xF800, 0x001F, 0xE4E4E4E4)),
         4,
         4,
         false,
         {{0, 0xFFFF0000}, {1, 0xFF0000FF}, {2, 0xFFAA0055}, {3, 0xFF5500AA}},
         1},
        {"DXT1 three colours and transparent black",
         ddsFixture(4, 4, 0x4, D3DFMT_DXT1, 0, {}, dxt1Block(0x001F, 0xF800, 0x000000E4)),
         4,
         4,
         true,
         {{0, 0xFF0000FF}, {2, 0xFF800080}, {3, 0x00000000}},
         1},
        {"DXT5 interpolated alpha",
         ddsFixture(4, 4, 0x4, D3DFMT_DXT5, 0, {}, dxt5),
         4,
         4,
         true,
         {{0, 0x00FF0000}, {15, 0x00FF0000}},
         0},
        {"uncompressed 32-bit with masks",
         ddsFixture(2, 2, 0x41, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, raw32),
         2,
         2,
         true,
         {{0, 0x80112233}, {3, 0x80112236}},
         0},
        {"JPEG colour",
         jpegFixture(16, 8, 3, [](int, int) { return 0xC86432u; }),
         16,
         8,
         false,
         {{0, 0xFFC86432}, {127, 0xFFC86432}},
         3},
        {"JPEG grey",
         jpegFixture(8, 8, 1, [](int, int) { return 0x80u; }),
         8,
         8,
         false,
         {{9, 0xFF808080}},
         2},
        {"PNG with alpha",
         pngFixture(2, 2, PNG_FORMAT_RGBA, rgba),
         2,
         2,
         true,
         {{0, 0xFF000AC8}, {3, 0x0FB40AC8}},
         0},
        {"PNG grey",
         pngFixture(2, 1, PNG_FORMAT_GRAY, {0x00, 0xFF}),
         2,
         1,
         false,
         {{0, 0xFF000000}, {1, 0xFFFFFFFF}},
         0},
    };
    for (const DecodeCase& c : cases) {
        D3DXDecodedImage image;
        // ASSERT stops the whole test here, because the probes below would index a pixel list that
        // was never filled.
        ASSERT_TRUE(d3dxImageDecode(c.file.data(), c.file.size(), &image)) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.name;
        for (auto& probe : c.probes) {
            EXPECT_TRUE(argbNear(image.pixels[probe.first], probe.second, c.tolerance))
                << c.name << " pixel " << probe.first;
        }
        D3DXIMAGE_INFO info;
        // The size reader is a separate entry point, so its width is checked against the same
        // expectation as the decoder's.
        ASSERT_TRUE(d3dxImageInfo(c.file.data(), c.file.size(), &info)) << c.name;
        EXPECT_EQ(info.Width, c.width) << c.name;
        // Every cut of the file fails cleanly or decodes the same size.
        for (size_t cut = 0; cut < c.file.size(); cut += 1 + c.file.size() / 40) {
            // The step gives about 40 cuts for a long file: one of 78 bytes steps by 1 + 78 / 40 =
            // 2 and makes 39. The first cut is the empty file, and the full length is never among
            // them.
            D3DXDecodedImage partial;
            if (d3dxImageDecode(c.file.data(), cut, &partial)) {
                // A cut file may still be accepted, but then the pixel list must match the size
                // reported with it, since callers index it by width and height.
                EXPECT_EQ(partial.pixels.size(), (size_t)partial.width * partial.height) << c.name;
            }
        }
    }
}

// Most cases start from a well-formed file and damage one thing, so that the refusal can be put
// down to that. Offsets 18, 22 and 28 are the width, height and bit depth of the 40-byte header.
TEST(ImageReaders, RefuseDamagedHeaders) {
    auto one = [](int, int) { return 1u; };
    std::vector<uint8_t> depth7 = bmpFixture(40, 2, 2, 8, false, 0, {}, {0, 0}, one);
    put16(depth7, 28, 7);
    std::vector<uint8_t> zeroWidth = bmpFixture(40, 2, 2, 24, false, 0, {}, {}, one);
    put32(zeroWidth, 18, 0);
    std::vector<uint8_t> huge = bmpFixture(40, 2, 2, 24, false, 0, {}, {}, one);
    put32(huge, 22, 0x7FFFFFFF);
    std::vector<uint8_t> runLength = bmpFixture(40, 2, 2, 8, false, 1, {}, {0, 0}, one);
    std::vector<uint8_t> shortPixels = bmpFixture(40, 4, 4, 24, false, 0, {}, {}, one);
    // One byte short is enough: the 4 x 4 image needs 4 rows of 12 bytes, and 47 of those 48
    // remain.
    shortPixels.resize(shortPixels.size() - 1);
    // An 8 x 8 DXT1 image needs four blocks, 32 bytes, and gets one block of 8.
    std::vector<uint8_t> shortBlocks = ddsFixture(8, 8, 0x4, D3DFMT_DXT1, 0, {}, dxt1Block(0, 0, 0));
    // The 16 bytes are a full block for a 4 x 4 image, so it is the format code and not a lack of
    // data that must cause the refusal.
    std::vector<uint8_t> unknownFourCC =
        ddsFixture(4, 4, 0x4, D3D_MAKEFOURCC('A', 'T', 'I', '2'), 0, {}, std::vector<uint8_t>(16));
    std::vector<uint8_t> jpeg = jpegFixture(8, 8, 3, one);
    // Cut in half, then one byte flipped in the middle of what is left. It stays out of the table
    // because a JPEG decoder may still produce a picture from such data.
    jpeg.resize(jpeg.size() / 2);
    jpeg[jpeg.size() / 2] ^= 0xFF;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"a depth of 7 bits", depth7},
        {"a width of 0", zeroWidth},
        {"a height beyond the limit", huge},
        {"run-length compression", runLength},
        {"pixel rows past the end", shortPixels},
        {"DXT blocks past the end", shortBlocks},
        {"an unknown compression", unknownFourCC},
        {"not an image", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"empty", std::vector<uint8_t>{}},
    };
    for (auto& c : cases) {
        D3DXDecodedImage image;
        EXPECT_FALSE(d3dxImageDecode(c.second.data(), c.second.size(), &image)) << c.first;
    }
    // A damaged JPEG body gives no crash, whatever it decodes to.
    D3DXDecodedImage image;
    d3dxImageDecode(jpeg.data(), jpeg.size(), &image);
}

TEST(ImageReaders, ResampleAveragesWhenShrinking) {
    D3DXDecodedImage in;
    in.width = 4;
    in.height = 1;
    in.pixels = {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000};
    D3DXDecodedImage out;
    // Each output pixel averages two inputs: black and blue give a blue of 127.5, hence 0x80 with
    // a tolerance of 1, while two equal reds must stay exact.
    d3dxImageResample(in, 2, 1, &out);
    EXPECT_TRUE(argbNear(out.pixels[0], 0xFF000080, 1));
    EXPECT_TRUE(argbNear(out.pixels[1], 0xFFFF0000, 0));
    // All four inputs count: red is 510 / 4 = 127.5 and blue 255 / 4 = 63.75, so about 0xFF800040.
    d3dxImageResample(in, 1, 1, &out);
    EXPECT_TRUE(argbNear(out.pixels[0], 0xFF800040, 1));
    // When enlarging, the outer corners keep the exact source colours. Index 15 is the last pixel
    // of the second row of 8.
    d3dxImageResample(in, 8, 2, &out);
    EXPECT_TRUE(argbNear(out.pixels[0], 0xFF000000, 0));
    EXPECT_TRUE(argbNear(out.pixels[15], 0xFFFF0000, 0));
}

namespace {

// Adds a scratch folder to the device fixture, for the D3DX functions that take a file path.
class ImageFiles : public GlDeviceTest {
  public:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("image_files_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        GlDeviceTest::SetUp();
    }
    void TearDown() override {
        // The device goes first, while the adapters it was made from are still installed. Only
        // then is the list reset, since a test here may have replaced it.
        GlDeviceTest::TearDown();
        d3d8SetAdapters(nullptr, -1);
        std::filesystem::remove_all(folder);
    }
    std::string write(const char* name, const std::vector<uint8_t>& bytes) {
        std::string path = (folder / name).string();
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return path;
    }
    std::filesystem::path folder;
};

// Converts one stored pixel to A8R8G8B8 whatever the texture's format, so tests compare with one
// notation. For formats without alpha the tests expect 0xFF in the top byte.
uint32_t levelPixel(IDirect3DTexture8* t, UINT level, UINT x, UINT y) {
    D3DLOCKED_RECT locked;
    t->LockRect(level, &locked, nullptr, D3DLOCK_READONLY);
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(level, &desc);
    // Rows are Pitch bytes apart, which may be more than the width times the pixel size.
    uint32_t v = d3d8PixelToArgb((const uint8_t*)locked.pBits + (size_t)y * locked.Pitch +
                                     x * d3d8FormatBytes(desc.Format),
                                 desc.Format);
    t->UnlockRect(level);
    return v;
}

} // namespace

TEST_F(ImageFiles, TexturesFromFilesBuildTheirChain) {
    // 8 x 4: left half red, right half green.
    std::string bmp = write("half.bmp", bmpFixture(40, 8, 4, 24, false, 0, {}, {},
                                                   [](int x, int) { return x < 4 ? 0xFF0000u : 0x00FF00u; }));
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3DXGetImageInfoFromFileA(bmp.c_str(), &info), D3D_OK);
    EXPECT_EQ(info.Width, 8u);
    EXPECT_EQ(info.Height, 4u);
    IDirect3DTexture8* t = nullptr;
    // The default level count asks for the full chain, and the unknown format lets the file
    // decide: X8R8G8B8 without alpha and A8R8G8B8 with it, as the two files show.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, bmp.c_str(), info.Width, info.Height, D3DX_DEFAULT, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_FILTER_LINEAR,
                                           0, nullptr, nullptr, &t),
              D3D_OK);
    textures.push_back(t);
    // The chain is 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
    EXPECT_EQ(t->GetLevelCount(), 4u);
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, (D3DFORMAT)D3DFMT_X8R8G8B8); // no alpha in the file
    EXPECT_TRUE(argbNear(levelPixel(t, 0, 0, 0), 0xFFFF0000, 0));
    // Pixel (3, 1) is the last one of the 4 x 2 level and lies wholly in the green half.
    EXPECT_TRUE(argbNear(levelPixel(t, 1, 3, 1), 0xFF00FF00, 0));
    // The 1 x 1 level mixes equal parts of red and green, so both are near 0x80.
    EXPECT_TRUE(argbNear(levelPixel(t, 3, 0, 0), 0xFF808000, 1));

    // A PNG with alpha keeps it.
    std::vector<uint8_t> rgba = {255, 0, 0, 64, 0, 255, 0, 255};
    std::string png = write("alpha.png", pngFixture(2, 1, PNG_FORMAT_RGBA, rgba));
    // Reusing t loses nothing, since the first texture is already in the list that teardown
    // releases.
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, png.c_str(), &t), D3D_OK);
    textures.push_back(t);
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, (D3DFORMAT)D3DFMT_A8R8G8B8);
    EXPECT_TRUE(argbNear(levelPixel(t, 0, 0, 0), 0x40FF0000, 0));

    // Missing and damaged files fail without a texture.
    std::string bad = write("bad.bmp", {'B', 'M', 1, 2, 3});
    // A non-null marker that is never followed: only if the loader writes null on failure can the
    // check after the call pass.
    t = reinterpret_cast<IDirect3DTexture8*>(1);
    EXPECT_EQ(D3DXCreateTextureFromFileA(device, bad.c_str(), &t), D3DXERR_INVALIDDATA);
    EXPECT_EQ(t, nullptr);
    // A file that cannot be opened gives a different error from one that opens but cannot be
    // decoded.
    EXPECT_EQ(D3DXCreateTextureFromFileA(device, (folder / "none.bmp").c_str(), &t), D3DERR_INVALIDCALL);
    EXPECT_NE(D3DXGetImageInfoFromFileA(bad.c_str(), &info), D3D_OK);
    IDirect3DCubeTexture8* cube = nullptr;
    EXPECT_EQ(D3DXCreateCubeTextureFromFileExA(device, png.c_str(), 64, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                               D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &cube),
              D3DERR_NOTAVAILABLE);
}

TEST_F(ImageFiles, SizesFollowTheDeviceLimits) {
    // A device that needs square textures of at most 1024: 2048 x 512 becomes 1024 x 1024.
    TearDownDevice();
    // The fixture's own device has just been released, so d3d and device can be filled again
    // below, and the normal teardown then covers the new pair. The adapter must be installed
    // before Direct3DCreate8.
    D3D8AdapterDescription adapter;
    d3d8DefaultAdapter(&adapter, 1024, 768, D3DFMT_X8R8G8B8);
    adapter.caps.TextureCaps |= D3DPTEXTURECAPS_SQUAREONLY;
    adapter.caps.MaxTextureWidth = adapter.caps.MaxTextureHeight = 1024;
    d3d8SetAdapters(&adapter, 1);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                presentParams(W, H), &device),
              D3D_OK);
    std::vector<uint8_t> grey(2048 * 512, 0x80);
    std::string png = write("wide.png", pngFixture(2048, 512, PNG_FORMAT_GRAY, grey));
    IDirect3DTexture8* t = nullptr;
    // The call asks for the file's own 2048 x 512, and the loader adjusts it: the width comes down
    // to the limit and the height goes up to match it.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, png.c_str(), 2048, 512, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                           D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_FILTER_LINEAR, 0, nullptr,
                                           nullptr, &t),
              D3D_OK);
    textures.push_back(t);
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 1024u);
    EXPECT_EQ(desc.Height, 1024u);
    // The far corner shows that the picture was scaled to fill the square and not just copied into
    // its upper part. A uniform grey survives any averaging, so the match can be exact.
    EXPECT_TRUE(argbNear(levelPixel(t, 0, 1023, 1023), 0xFF808080, 0));
    // The device itself refuses what breaks its limits.
    IDirect3DTexture8* direct = nullptr;
    // Each refusal breaks one limit: 64 x 32 is small enough but not square, and 2048 x 2048 is
    // square but too large.
    EXPECT_EQ(device->CreateTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &direct),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(2048, 2048, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &direct),
              D3DERR_INVALIDCALL);
}

TEST_F(ImageFiles, SurfacesLoadScaledAndSaveAsBmp) {
    std::string jpg = write("blue.jpg", jpegFixture(16, 16, 3, [](int, int) { return 0x2040E0u; }));
    // Level count 0 gives the full chain of 4 x 4, 2 x 2 and 1 x 1. It starts white, so a level
    // that the loader missed would stand out.
    IDirect3DTexture8* t = texture(4, 4, D3DFMT_R5G6B5, {0xFFFFFFFF}, 0);
    for (UINT level = 0; level < t->GetLevelCount(); level++) {
        IDirect3DSurface8* surface = nullptr;
        t->GetSurfaceLevel(level, &surface);
        EXPECT_EQ(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, jpg.c_str(), nullptr, D3DX_DEFAULT, 0,
                                           nullptr),
                  D3D_OK);
        // GetSurfaceLevel hands out a reference of its own, which would otherwise keep the
        // device's count from reaching 0 at teardown.
        surface->Release();
    }
    // The tolerance covers the 5-bit red and blue channels, whose steps are about 8, together with
    // the JPEG loss.
    EXPECT_TRUE(argbNear(levelPixel(t, 0, 3, 3), 0xFF2040E0, 8));
    EXPECT_TRUE(argbNear(levelPixel(t, 2, 0, 0), 0xFF2040E0, 8));

    // An A8R8G8B8 surface saved as a 24-bit BMP reads back with the same colours.
    IDirect3DSurface8* image = nullptr;
    ASSERT_EQ(device->CreateImageSurface(5, 3, D3DFMT_A8R8G8B8, &image), D3D_OK);
    D3DLOCKED_RECT locked;
    image->LockRect(&locked, nullptr, 0);
    // Treats the surface as 15 consecutive pixels, which relies on a pitch of exactly 5 * 4 = 20
    // bytes. The largest value, 14 * 0x0F0A05, keeps every channel below 256, so nothing carries
    // over, and alpha alternates between 255 and 0 to show that saving ignores it.
    for (int i = 0; i < 15; i++) {
        ((uint32_t*)locked.pBits)[i] = (uint32_t)(i * 0x0F0A05) | (i % 2 ? 0 : 0xFF000000u);
    }
    image->UnlockRect();
    std::string saved = (folder / "shot.bmp").string();
    ASSERT_EQ(D3DXSaveSurfaceToFileA(saved.c_str(), D3DXIFF_BMP, image, nullptr, nullptr), D3D_OK);
    // The refused call names the same path, and the checks below still expect the BMP there, so it
    // must leave the file alone.
    EXPECT_EQ(D3DXSaveSurfaceToFileA(saved.c_str(), D3DXIFF_PNG, image, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    image->Release();
    FILE* f = fopen(saved.c_str(), "rb");
    // 1024 is well above the expected 102 bytes, so a file that came out too long would show in
    // the size check and not be cut to fit.
    std::vector<uint8_t> bytes(1024);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
    fclose(f);
    // Five 3-byte pixels take 15 bytes, padded to 16, for each of 3 rows after the 54 header
    // bytes.
    EXPECT_EQ(bytes.size(), 54u + 16u * 3u);
    EXPECT_EQ(bytes[28], 24);
    D3DXDecodedImage decoded;
    ASSERT_TRUE(d3dxImageDecode(bytes.data(), bytes.size(), &decoded));
    for (int i = 0; i < 15; i++) {
        // A 24-bit file holds no alpha, so pixels saved with alpha 0 also come back opaque.
        EXPECT_EQ(decoded.pixels[i], (uint32_t)(i * 0x0F0A05) | 0xFF000000u) << i;
    }
}

TEST_F(ImageFiles, ALoadedPictureReplacesADrawnTexture) {
    std::string green =
        write("green.bmp", bmpFixture(40, 4, 4, 24, false, 0, {}, {}, [](int, int) { return 0x00FF00u; }));
    IDirect3DTexture8* t = texture(4, 4, D3DFMT_X8R8G8B8, {0xFFFF0000}, 0);
    DWORD vs = passThroughShader();
    device->SetVertexShader(vs);
    device->SetTexture(0, t);
    // White reaches oD0 through c0, so the vertex colour does not tint the texture.
    constant(0, 1, 1, 1, 1);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    quad(-1, -1, 1, 1, 0.5f);
    draw();
    // This first draw matters: it makes the device use the red picture before the levels are
    // replaced, so the second check can tell whether the change gets through.
    EXPECT_TRUE(colourNear(pixel(10, 10), 0xFFFF0000, 0));
    // Every level from the file, then the whole texture marked dirty: the next draw shows it.
    for (UINT level = 0; level < t->GetLevelCount(); level++) {
        IDirect3DSurface8* surface = nullptr;
        t->GetSurfaceLevel(level, &surface);
        ASSERT_EQ(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, green.c_str(), nullptr, D3DX_DEFAULT, 0,
                                           nullptr),
                  D3D_OK);
        surface->Release();
    }
    t->AddDirtyRect(nullptr);
    // Drawn without another Clear at the same depth of 0.5, which passes because Direct3D's
    // default depth test accepts equal values.
    draw();
    EXPECT_TRUE(colourNear(pixel(10, 10), 0xFF00FF00, 0));
}
