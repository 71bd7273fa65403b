// Feeds arbitrary bytes to the image readers (BMP, DDS, JPEG, PNG) and the size reader.
#include <cstddef>
#include <cstdint>
#include "platform/d3dx/d3dx_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    D3DXIMAGE_INFO info;
    d3dxImageInfo(data, size, &info);
    D3DXDecodedImage image;
    if (d3dxImageDecode(data, size, &image) && image.width <= 512 && image.height <= 512) {
        D3DXDecodedImage smaller;
        d3dxImageResample(image, image.width / 2 + 1, image.height / 3 + 1, &smaller);
    }
    return 0;
}
