// Image file readers: BMP and DDS of our own, JPEG through libjpeg, PNG through libpng. Every
// reader checks sizes against the bytes it was given and fails cleanly on damage.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include "platform/d3dx/d3dx_image.h"

namespace {

// Bounds both sides before pixels are allocated. At 16384 by 16384 and 4 bytes a pixel an image
// takes 2^30 bytes, so the size sums in the readers stay far from 64-bit overflow.
constexpr UINT MAX_IMAGE_SIDE = 16384;

uint32_t u16(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}
// Assembled byte by byte, so neither alignment nor the machine's byte order matters. The casts
// come before the shifts to keep the top byte out of a sign bit.
uint32_t u32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
int32_t i32(const uint8_t* p) {
    return (int32_t)u32(p);
}

// One channel from a bit mask, widened to 8 bits; missing channels give `absent`.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Channel(uint32_t m = 0) : mask(m) {
        // The search for the lowest set bit below would not end on an empty mask.
        if (!m) {
            return;
        }
        while (!((m >> shift) & 1)) {
            shift++;
        }
        // Counts the run of ones from the lowest set bit: 0x03E0 gives shift 5 and 5 bits. A mask
        // that is not zero gives at least one bit, so read never divides by zero.
        uint32_t v = m >> shift;
        while (v & 1) {
            bits++;
            v >>= 1;
        }
    }
    uint32_t read(uint32_t pixel, uint32_t absent) const {
        if (!mask) {
            return absent;
        }
        uint32_t v = (pixel & mask) >> shift;
        // Wide channels keep their top 8 bits: 1023 in 10 bits becomes 255.
        if (bits >= 8) {
            return v >> (bits - 8);
        }
        uint32_t maximum = (1u << bits) - 1;
        // Scales with rounding so that full stays full: in 5 bits, 31 gives 255 and 16 gives (4080
        // + 15) / 31 = 132.
        return (v * 255 + maximum / 2) / maximum;
    }
};

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Takes 64-bit values so that negative or oversized header fields are judged before they are
// narrowed to UINT.
bool sizeAllowed(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= MAX_IMAGE_SIDE && h <= MAX_IMAGE_SIDE;
}

// ---- BMP --------------------------------------------------------------------------------

struct BmpHeader {
    int64_t width, height;
    bool topDown;
    uint32_t bpp, compression, headerSize, offBits, paletteOffset, paletteCount, paletteEntrySize;
    uint32_t masks[4];
};

// Reads and checks the header without looking at pixel data, which lets d3dxImageInfo share it
// with bmpDecode. It settles the channel masks and the palette's place and count, so the decoder
// need not know which header variant it has. 26 bytes is the file header of 14 plus the smallest
// info header of 12.
bool bmpHeader(const uint8_t* b, size_t size, BmpHeader* h) {
    if (size < 26 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    memset(h, 0, sizeof(*h));
    h->offBits = u32(b + 10);
    h->headerSize = u32(b + 14);
    if (h->headerSize == 12) {
        h->width = u16(b + 18);
        h->height = u16(b + 20);
        h->bpp = u16(b + 24);
        h->paletteEntrySize = 3;
    } else if (h->headerSize >= 40 && size >= 14 + 40) {
        h->width = i32(b + 18);
        int32_t height = i32(b + 22);
        h->topDown = height < 0;
        // A negative height marks rows stored top first. Widening before the negation matters for
        // the lowest 32-bit value, whose positive counterpart does not fit in 32 bits.
        h->height = height < 0 ? -(int64_t)height : height;
        h->bpp = u16(b + 28);
        h->compression = u32(b + 30);
        h->paletteCount = u32(b + 46);
        h->paletteEntrySize = 4;
    } else {
        return false;
    }
    if (!sizeAllowed(h->width, h->height)) {
        return false;
    }
    uint32_t bpp = h->bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return false;
    }
    h->paletteOffset = 14 + h->headerSize;
    if (h->compression == 3 || h->compression == 6) {
        if (bpp != 16 && bpp != 32) {
            return false;
        }
        int count = h->compression == 6 ? 4 : 3;
        // From 52 bytes on, the masks are part of the header and start at 54. After a 40-byte
        // header they follow it, which is 54 as well.
        size_t at = h->headerSize >= 52 ? 14 + 40 : 14 + h->headerSize;
        if (h->headerSize >= 56) {
            count = 4;
        }
        if (at + 4 * count > size) {
            return false;
        }
        for (int i = 0; i < count; i++) {
            h->masks[i] = u32(b + at + 4 * i);
        }
        // Masks that sit outside the header push the palette back: three of them move it from 54
        // to 66.
        if (h->headerSize == 40) {
            h->paletteOffset += 4 * count;
        }
    } else if (h->compression == 0) {
        if (bpp == 16) {
            h->masks[0] = 0x7C00, h->masks[1] = 0x03E0, h->masks[2] = 0x001F;
        } else if (bpp == 32 || bpp == 24) {
            h->masks[0] = 0xFF0000, h->masks[1] = 0xFF00, h->masks[2] = 0xFF;
        }
    } else {
        return false; // run-length and embedded formats are not read
    }
    if (bpp <= 8) {
        uint32_t full = 1u << bpp;
        // Zero means a full palette, 16 entries at 4 bits. The cap also keeps the count within the
        // decoder's 256-entry array.
        if (h->paletteCount == 0 || h->paletteCount > full) {
            h->paletteCount = full;
        }
    } else {
        h->paletteCount = 0;
    }
    return true;
}

bool bmpDecode(const uint8_t* b, size_t size, D3DXDecodedImage* out) {
    BmpHeader h;
    if (!bmpHeader(b, size, &h)) {
        return false;
    }
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as 16.
    uint64_t stride = ((uint64_t)h.width * h.bpp + 31) / 32 * 4;
    // This one test covers every row read below, so the loops carry no bounds checks of their own.
    if ((uint64_t)h.offBits + stride * (uint64_t)h.height > size) {
        return false;
    }
    uint32_t palette[256] = {};
    uint32_t available = 0;
    for (uint32_t i = 0; i < h.paletteCount; i++) {
        size_t at = h.paletteOffset + (size_t)i * h.paletteEntrySize;
        // A palette cut short by the end of the file is not an error. Entries read so far count as
        // available, and pixels that index past them become opaque black.
        if (at + 3 > size) {
            break;
        }
        palette[i] = argb(255, b[at + 2], b[at + 1], b[at]);
        available = i + 1;
    }
    Channel r(h.masks[0]), g(h.masks[1]), bl(h.masks[2]), a(h.masks[3]);
    out->width = (UINT)h.width;
    out->height = (UINT)h.height;
    out->hasAlpha = h.masks[3] != 0;
    out->fileFormat = D3DXIFF_BMP;
    out->pixels.assign((size_t)h.width * h.height, 0);
    for (int64_t y = 0; y < h.height; y++) {
        const uint8_t* row = b + h.offBits + stride * (uint64_t)y;
        // Rows normally run from the bottom up: with a height of 4, the first stored row becomes
        // row 3.
        int64_t dy = h.topDown ? y : h.height - 1 - y;
        uint32_t* dest = out->pixels.data() + (size_t)dy * h.width;
        for (int64_t x = 0; x < h.width; x++) {
            uint32_t value;
            switch (h.bpp) {
            case 1:
            case 4:
            case 8: {
                uint64_t bit = (uint64_t)x * h.bpp;
                // The leftmost pixel is in the highest bits. At 4 bits, x = 0 shifts by 4 for the
                // upper half of the byte and x = 1 by 0 for the lower. At 1 bit, x = 10 reads byte
                // 1 shifted by 5.
                uint32_t index = (row[bit / 8] >> (8 - h.bpp - bit % 8)) & ((1u << h.bpp) - 1);
                value = index < available ? palette[index] : 0xFF000000u;
                break;
            }
            case 16: {
                uint32_t p = u16(row + x * 2);
                value = argb(a.read(p, 255), r.read(p, 0), g.read(p, 0), bl.read(p, 0));
                break;
            }
            case 24:
                value = argb(255, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                break;
            default: {
                uint32_t p = u32(row + x * 4);
                value = argb(a.read(p, 255), r.read(p, 0), g.read(p, 0), bl.read(p, 0));
                break;
            }
            }
            dest[x] = value;
        }
    }
    return true;
}

// ---- DDS --------------------------------------------------------------------------------

constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_LUMINANCE = 0x20000;

// Checks the 4-byte mark and the 124-byte header behind it, which is why pixel data starts at 128.
// A mip count of 0 is reported as 1, and fourCC 0 means uncompressed. The outputs may already be
// written when the size test returns false.
bool ddsHeader(const uint8_t* b, size_t size, UINT* width, UINT* height, UINT* mips, uint32_t* fourCC) {
    if (size < 128 || memcmp(b, "DDS ", 4) != 0 || u32(b + 4) != 124 || u32(b + 76) != 32) {
        return false;
    }
    *height = u32(b + 12);
    *width = u32(b + 16);
    *mips = u32(b + 28) ? u32(b + 28) : 1;
    *fourCC = (u32(b + 80) & DDPF_FOURCC) ? u32(b + 84) : 0;
    return sizeAllowed(*width, *height);
}

// Scales 5 and 6 bits to 8 with the rounding of Channel::read: red 16 gives 132 and green 32 gives
// 130.
uint32_t rgb565(uint32_t c) {
    uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return argb(255, (r * 255 + 15) / 31, (g * 255 + 31) / 63, (b * 255 + 15) / 31);
}

// Weighted average of each colour byte, rounded, with alpha forced to 255. The weights must add up
// to total: 255 and 0 at 2 and 1 of 3 give (510 + 1) / 3 = 170.
uint32_t mixColour(uint32_t c0, uint32_t c1, int w0, int w1, int total) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t v = (((c0 >> shift) & 255) * w0 + ((c1 >> shift) & 255) * w1 + total / 2) / total;
        out |= v << shift;
    }
    return out;
}

void dxtColourBlock(const uint8_t* block, bool threeColourAllowed, uint32_t colours[4]) {
    uint32_t c0 = u16(block), c1 = u16(block + 2);
    colours[0] = rgb565(c0);
    colours[1] = rgb565(c1);
    // The order of the two raw 16-bit values selects the mode, so they are compared before
    // expansion. Equal values fall into the three-colour mode where it is allowed; blocks with
    // separate alpha always use four colours.
    if (c0 > c1 || !threeColourAllowed) {
        colours[2] = mixColour(colours[0], colours[1], 2, 1, 3);
        colours[3] = mixColour(colours[0], colours[1], 1, 2, 3);
    } else {
        colours[2] = mixColour(colours[0], colours[1], 1, 1, 2);
        colours[3] = 0; // transparent black
    }
}

// Decodes the top mip level and ignores what follows it. Compressed data goes block by block,
// other data pixel by pixel through channel masks. On failure out may already be sized, and
// d3dxImageDecode empties it.
bool ddsDecode(const uint8_t* b, size_t size, D3DXDecodedImage* out) {
    UINT w, h, mips;
    uint32_t fourCC;
    if (!ddsHeader(b, size, &w, &h, &mips, &fourCC)) {
        return false;
    }
    const uint8_t* data = b + 128;
    size_t available = size - 128;
    out->width = w;
    out->height = h;
    out->fileFormat = D3DXIFF_DDS;
    out->pixels.assign((size_t)w * h, 0);
    if (fourCC) {
        int kind = fourCC == D3DFMT_DXT1                              ? 1
                   : (fourCC == D3DFMT_DXT2 || fourCC == D3DFMT_DXT3) ? 3
                   : (fourCC == D3DFMT_DXT4 || fourCC == D3DFMT_DXT5) ? 5
                                                                      : 0;
        if (!kind) {
            return false;
        }
        size_t blockBytes = kind == 1 ? 8 : 16;
        // Partial blocks are stored whole: a 5 by 5 image needs 2 by 2 blocks, 32 bytes in DXT1.
        size_t bw = (w + 3) / 4, bh = (h + 3) / 4;
        if (bw * bh * blockBytes > available) {
            return false;
        }
        bool transparent = false;
        for (size_t by = 0; by < bh; by++) {
            for (size_t bx = 0; bx < bw; bx++) {
                const uint8_t* block = data + (by * bw + bx) * blockBytes;
                const uint8_t* colourBlock = kind == 1 ? block : block + 8;
                uint32_t colours[4];
                dxtColourBlock(colourBlock, kind == 1, colours);
                uint8_t alphas[8] = {};
                if (kind == 5) {
                    alphas[0] = block[0], alphas[1] = block[1];
                    for (int i = 2; i < 8; i++) {
                        // A larger first alpha means six steps in between: from 255 to 0, entry 2
                        // is (255 * 6 + 3) / 7 = 219. Otherwise there are four steps and fixed
                        // ends: from 0 to 255, entry 2 is 51, entry 6 is 0 and entry 7 is 255.
                        if (alphas[0] > alphas[1]) {
                            alphas[i] = (uint8_t)((alphas[0] * (8 - i) + alphas[1] * (i - 1) + 3) / 7);
                        } else if (i < 6) {
                            alphas[i] = (uint8_t)((alphas[0] * (6 - i) + alphas[1] * (i - 1) + 2) / 5);
                        } else {
                            alphas[i] = i == 6 ? 0 : 255;
                        }
                    }
                }
                uint64_t alphaBits = 0;
                // Gathers sixteen 3-bit indices from six bytes. For DXT1 the result goes unused,
                // but the bytes still lie within its 8-byte block.
                for (int i = 0; i < 6; i++) {
                    alphaBits |= (uint64_t)block[2 + i] << (8 * i);
                }
                uint32_t indices = u32(colourBlock + 4);
                for (int py = 0; py < 4; py++) {
                    for (int px = 0; px < 4; px++) {
                        size_t x = bx * 4 + px, y = by * 4 + py;
                        // Texels run row by row from the lowest bits. The one at px 1, py 2 is
                        // number 9: its colour index starts at bit 18, its 3-bit alpha index at
                        // bit 27.
                        int i = py * 4 + px;
                        uint32_t c = colours[(indices >> (2 * i)) & 3];
                        if (kind == 3) {
                            // Four-bit alpha, two texels to a byte with the lower half first.
                            // Times 17 spreads 0..15 evenly over 0..255: 8 becomes 136.
                            uint32_t a4 = (block[i / 2] >> (4 * (i % 2))) & 15;
                            c = (c & 0xFFFFFF) | (a4 * 17) << 24;
                        } else if (kind == 5) {
                            c = (c & 0xFFFFFF) | (uint32_t)alphas[(alphaBits >> (3 * i)) & 7] << 24;
                        }
                        transparent = transparent || (c >> 24) != 255;
                        // Blocks at the right and bottom edges reach beyond the image, and those
                        // texels have no place in pixels.
                        if (x < w && y < h) {
                            out->pixels[y * w + x] = c;
                        }
                    }
                }
            }
        }
        // DXT1 has no alpha field, so it counts as having alpha when a decoded texel came out
        // transparent.
        out->hasAlpha = kind != 1 || transparent;
        return true;
    }
    uint32_t flags = u32(b + 80), bits = u32(b + 88);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    size_t bytes = bits / 8;
    // Rows are taken as tightly packed, both here and in the indexing below.
    if ((size_t)w * h * bytes > available) {
        return false;
    }
    Channel r(u32(b + 92)), g(u32(b + 96)), bl(u32(b + 100));
    // The alpha mask counts only when the flags announce alpha; otherwise the pixels are opaque
    // whatever the field holds.
    Channel a((flags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) ? u32(b + 104) : 0);
    bool luminance = (flags & DDPF_LUMINANCE) != 0;
    for (size_t i = 0; i < (size_t)w * h; i++) {
        const uint8_t* p = data + i * bytes;
        uint32_t v = 0;
        for (size_t k = 0; k < bytes; k++) {
            v |= (uint32_t)p[k] << (8 * k);
        }
        uint32_t red = r.read(v, 0);
        // Luminance files describe their grey value with the red mask, so red is copied to the
        // other channels.
        out->pixels[i] = luminance ? argb(a.read(v, 255), red, red, red)
                                   : argb(a.read(v, 255), red, g.read(v, 0), bl.read(v, 0));
    }
    out->hasAlpha = a.mask != 0;
    return true;
}

// ---- JPEG -------------------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: jpegFail gets a pointer to it and casts that to JpegError.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default ends the process. The jump leads
// back into jpegRead, which must still be running.
void jpegFail(j_common_ptr info) {
    longjmp(((JpegError*)info->err)->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}

// Decodes (or, with out null, only measures) a JPEG. Nothing with a destructor lives across the
// jump: the pixels go straight into the caller's vector.
bool jpegRead(const uint8_t* b, size_t size, D3DXDecodedImage* out, UINT* width, UINT* height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    // Set before the first libjpeg call that can fail. A jump lands here with the decoder's memory
    // still held, so it is released before returning.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, b, (unsigned long)size);
    // Grey and three-component files pass. Four-component ones such as CMYK are refused, because
    // libjpeg does not convert them to RGB.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !sizeAllowed(info.image_width, info.image_height) ||
        (info.jpeg_color_space != JCS_GRAYSCALE && info.num_components != 3)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *width = info.image_width;
    *height = info.image_height;
    if (!out) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // jpeg_read_header picks a default output space, so this has to come after it and before
    // jpeg_start_decompress.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out->width = info.output_width;
    out->height = info.output_height;
    out->pixels.assign((size_t)out->width * out->height, 0);
    // The row comes from the decoder's own pool, so jpeg_destroy_decompress frees it on the error
    // path too.
    uint8_t* row =
        (uint8_t*)(*info.mem->alloc_sarray)((j_common_ptr)&info, JPOOL_IMAGE, info.output_width * 3, 1)[0];
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        UINT y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        uint32_t* dest = out->pixels.data() + (size_t)y * out->width;
        for (UINT x = 0; x < out->width; x++) {
            dest[x] = argb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out->hasAlpha = false;
    out->fileFormat = D3DXIFF_JPG;
    return true;
}

// ---- PNG --------------------------------------------------------------------------------

bool pngRead(const uint8_t* b, size_t size, D3DXDecodedImage* out, UINT* width, UINT* height) {
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, b, size)) {
        return false;
    }
    if (!sizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    *width = image.width;
    *height = image.height;
    // Noted now because image.format is overwritten with the wanted output layout below.
    bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!out) {
        png_image_free(&image);
        return true;
    }
    image.format = PNG_FORMAT_BGRA; // little-endian words of A8R8G8B8
    out->pixels.assign((size_t)image.width * image.height, 0);
    // The stride counts components, which for 8-bit BGRA equals bytes: width times 4 with no
    // padding.
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), (png_int_32)image.width * 4, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out->width = image.width;
    out->height = image.height;
    out->hasAlpha = alpha;
    out->fileFormat = D3DXIFF_PNG;
    return true;
}

bool isJpeg(const uint8_t* b, size_t size) {
    return size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}
bool isPng(const uint8_t* b, size_t size) {
    return size >= 8 && memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0;
}

} // namespace

// Picks the reader by the leading bytes, so a file's name or extension plays no part. The readers
// differ in what they leave behind on failure, and the common step at the end evens that out: a
// false result comes with no pixels and a size of 0 by 0.
bool d3dxImageDecode(const uint8_t* bytes, size_t size, D3DXDecodedImage* out) {
    if (!bytes || !out) {
        return false;
    }
    UINT w, h;
    bool ok = false;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        ok = bmpDecode(bytes, size, out);
    } else if (size >= 4 && memcmp(bytes, "DDS ", 4) == 0) {
        ok = ddsDecode(bytes, size, out);
    } else if (isJpeg(bytes, size)) {
        ok = jpegRead(bytes, size, out, &w, &h);
    } else if (isPng(bytes, size)) {
        ok = pngRead(bytes, size, out, &w, &h);
    }
    if (!ok) {
        out->pixels.clear();
        out->width = out->height = 0;
    }
    return ok;
}

// Recognises formats in the same order as d3dxImageDecode but stops at the headers, so success
// here does not promise that the pixel data is complete. On false, info may be partly filled.
bool d3dxImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO* info) {
    if (!bytes || !info) {
        return false;
    }
    memset(info, 0, sizeof(*info));
    info->Depth = 1;
    info->MipLevels = 1;
    info->ResourceType = D3DRTYPE_TEXTURE;
    UINT w = 0, h = 0;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        BmpHeader header;
        if (!bmpHeader(bytes, size, &header)) {
            return false;
        }
        w = (UINT)header.width, h = (UINT)header.height;
        // Chosen from the bit depth alone; the file's channel masks are not consulted.
        info->Format = header.bpp <= 8    ? D3DFMT_P8
                       : header.bpp == 16 ? D3DFMT_X1R5G5B5
                       : header.bpp == 24 ? D3DFMT_R8G8B8
                                          : D3DFMT_X8R8G8B8;
        info->ImageFileFormat = D3DXIFF_BMP;
    } else if (size >= 4 && memcmp(bytes, "DDS ", 4) == 0) {
        uint32_t fourCC;
        if (!ddsHeader(bytes, size, &w, &h, &info->MipLevels, &fourCC)) {
            return false;
        }
        // The D3DFMT_DXT values are the four-character codes themselves, so the code serves
        // directly as the format. Uncompressed files are given the layout ddsDecode produces.
        info->Format = fourCC ? fourCC : D3DFMT_A8R8G8B8;
        info->ImageFileFormat = D3DXIFF_DDS;
    } else if (isJpeg(bytes, size)) {
        if (!jpegRead(bytes, size, nullptr, &w, &h)) {
            return false;
        }
        info->Format = D3DFMT_X8R8G8B8;
        info->ImageFileFormat = D3DXIFF_JPG;
    } else if (isPng(bytes, size)) {
        if (!pngRead(bytes, size, nullptr, &w, &h)) {
            return false;
        }
        info->Format = D3DFMT_A8R8G8B8;
        info->ImageFileFormat = D3DXIFF_PNG;
    } else {
        return false;
    }
    info->Width = w;
    info->Height = h;
    return true;
}
