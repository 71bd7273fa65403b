// JPEG and DDS writers of the bowling scenery's pictures.
#include "media/bowling_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

// Encodes one RGB row at a time, top row first, calling colour once per pixel; the top byte of
// each colour is ignored.
std::vector<uint8_t> jpegPicture(int width, int height, const std::function<uint32_t(int, int)>& colour,
                                 int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // Must be in place before jpeg_create_compress, which already reports its own errors through
    // it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)width;
    info.image_height = (JDIMENSION)height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; they also reset the quality, so
    // that comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row((size_t)width * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t c = colour(x, y);
            row[(size_t)x * 3] = (uint8_t)(c >> 16);
            row[(size_t)x * 3 + 1] = (uint8_t)(c >> 8);
            row[(size_t)x * 3 + 2] = (uint8_t)c;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Pointer and size are final only after jpeg_finish_compress; jpeg_destroy_compress leaves
    // this buffer to the caller, hence the free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

std::vector<uint8_t> ddsPicture(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> out(128 + (size_t)width * height * 4, 0);
    // Stores the low byte first, so a pixel 0xAARRGGBB lies in the file as B, G, R, A, matching
    // the masks below.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            out[at + i] = (uint8_t)(v >> (8 * i));
    };
    out[0] = 'D', out[1] = 'D', out[2] = 'S', out[3] = ' ';
    put(4, 124);
    put(8, 0x100F); // caps, height, width, pitch, pixel format
    put(12, (uint32_t)height);
    put(16, (uint32_t)width);
    put(20, (uint32_t)width * 4);
    put(76, 32);
    put(80, 0x41); // RGB with alpha
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    put(108, 0x1000);
    // Pixels follow the 128 header bytes without row padding: 64 x 256 gives 128 + 65536 bytes.
    size_t at = 128;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++, at += 4)
            put(at, colour(x, y));
    return out;
}
