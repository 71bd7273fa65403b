// The puzzle-file reader on any bytes: the library's preview and its Play path.
#include "fuzzinput.h"
#include "puzzle/model/model.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    snprintf(nonodir, sizeof nonodir, "%s", memoryfolder());
    std::string path = memoryfile("input.vth", data, size);
    static PUZZLEFILE puzzle;
    readpuzzle(path.c_str(), &puzzle, true);
    if (loadlibrarypuzzle("input.vth")) {
        if (xblocks < MINBLOCKS || yblocks < MINBLOCKS || xblocks > MAXBLOCKS || yblocks > MAXBLOCKS)
            __builtin_trap();
        initclues(realblock, &vclues, &hclues, true);
    }
    return 0;
}
