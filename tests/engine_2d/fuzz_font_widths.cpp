// A font's widths file: whatever the file holds, the 256 widths are read without reading past it.
#include "engine/font.h"

#include "tests/engine_io/fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fuzzStream(data, size);
    float widths[256];
    fontWidthsParse(file, widths);
    if (file)
        fclose(file);
    return 0;
}
