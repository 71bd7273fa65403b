// The saved-game reader on any bytes; a valid puzzle file lies in the library folder so that
// saved games that name it get past their header.
#include "fuzzinput.h"
#include "puzzle/model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        snprintf(nonodir, sizeof nonodir, "%s", memoryfolder());
        static const char puzzle[] = "P\r\nGRIDSIZE= 3 x 2\r\nDIFFICULTY= 4\r\nA\r\nC\r\nCOMPLETED= 0\r\n"
                                     "\x01\x00\x01\x00\x01\x01\r\n";
        memoryfile("p.vth", (const uint8_t*)puzzle, sizeof puzzle - 1);
        ready = true;
    }
    std::string path = memoryfile("input.sav", data, size);
    uint32_t t;
    if (loadgamefile(path.c_str(), &t)) {
        if (xblocks < MINBLOCKS || yblocks < MINBLOCKS || xblocks > MAXBLOCKS || yblocks > MAXBLOCKS)
            __builtin_trap();
        for (int i = 0; i < GRIDCELLS; i++)
            if (vclues.line[i].count > MAXCLUES || hclues.line[i].count > MAXCLUES)
                __builtin_trap();
        checkalllines();
        gridsolved();
    }
    return 0;
}
