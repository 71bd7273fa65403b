// The program entry: the application object, the resources, then the shell's start-up and loop.
#include "puzzle/vorlith.h"
#include "resources/vorlith_resources.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (!winDisplayPresent() || !winApplicationCreate(&argc, argv))
        return 1;
    vorlithresources();
    int result = vorlithmain(winInstance());
    // The settings are written; the end of the process releases everything else at once, as the
    // program never frees its windows and GDI objects itself.
    fflush(nullptr);
    _exit(result);
}
