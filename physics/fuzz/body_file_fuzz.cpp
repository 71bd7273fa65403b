// Any bytes as a body file, through both readers: a load either fails or gives arrays whose
// counts match what was allocated.
#include "physics/physics.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (bodyTemplateInit(), true);
    (void)ready;
    Body mesh = bodyTemplate;
    if (bodyFileParse(&mesh, data, size)) {
        float sum = 0;
        for (int32_t t = 0; t < mesh.triangleCount; t++)
            for (uint32_t index : mesh.triangles[t].v)
                sum += mesh.vertices[index].x + mesh.triangleData[t].faceNormal.y;
        for (int32_t s = 0; s < mesh.sphereCount; s++)
            sum += mesh.spheres[s].radius;
        volatile float sink = sum;
        (void)sink;
    }
    bodyDestroy(&mesh);

    Body spheres = bodyTemplate;
    spheres.kind = BODY_KIND_SPHERES;
    if (bodySpheresParse(&spheres, data, size))
        iBodySetDensity(&spheres, 1.0f);
    bodyDestroy(&spheres);
    return 0;
}
