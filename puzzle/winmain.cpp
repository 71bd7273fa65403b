// The program entry: the application object, the resources, then the shell's start-up and loop.
#include "puzzle/vorlith.h"
#include "resources/vorlith_resources.h"

int main(int argc, char** argv) {
    if (!winApplicationCreate(&argc, argv))
        return 1;
    vorlithresources();
    return vorlithmain(winInstance());
}
