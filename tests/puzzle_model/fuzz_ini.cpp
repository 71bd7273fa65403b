// The settings reader on any bytes: every value must come out within its range.
#include "fuzzinput.h"
#include "puzzle/model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = memoryfile("Vorlith.ini", data, size);
    if (loadsettingsfrom(path.c_str())) {
        if (xblocks < 1 || xblocks > 99 || yblocks < 1 || yblocks > 99 || blocksize < 7 || blocksize > 99 ||
            tolerance < 0 || tolerance > 100 || lineselpos < 0 || lineselpos > 3 || fixbyadd < 0 ||
            fixbyadd > 2)
            __builtin_trap();
    }
    return 0;
}
