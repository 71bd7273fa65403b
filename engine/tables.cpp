/*
 * Holds the pointer arrays of the engine's object families and runs the sequences that build,
 * release, restore and free them. engineTablesCreate gives the tables the arrays that the other
 * sequences work on. A device reset passes through deviceObjectsInvalidate and then
 * deviceObjectsRestore, which free none of the tables; deviceObjectsDelete frees them unless the
 * device is being re-created.
 */
#include "engine/tables.h"

#include "engine/camera.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/font.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/shaders.h"
#include "engine/sky_boxes.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "physics/physics.h"

EngineTable<Mesh> meshTable;
EngineTable<SkyBox> skyBoxTable;
EngineTable<Sprite> spriteTable;
EngineTable<ParticleSystemA> particlesATable;
EngineTable<ParticleSystemB> particlesBTable;
EngineTable<Font> fontTable;
EngineTable<DynamicTexture> dynamicTextureTable;
EngineTable<Camera> cameraTable;
EngineTable<SpareRecord> spareRecordTable;

namespace {

// The trailing parentheses zero the pointers, so an unfilled slot reads as null. The capacity is
// just recorded: code that adds a record has to compare count with it.
template <class Record> void tableCreate(EngineTable<Record>& table, uint32_t capacity) {
    table.count = 0;
    table.capacity = capacity;
    table.items = new Record*[capacity]();
}

// The records of a family are freed by its own code before this; here only the pointer array goes.
template <class Record> void tableFree(EngineTable<Record>& table) {
    delete[] table.items;
    table.items = nullptr;
    table.count = 0;
    table.capacity = 0;
}

// The sound listener follows the first camera.
void cameraPlacementRead(const Camera* camera, Vector3* position, Matrix4* rotation) {
    *position = camera->position;
    *rotation = camera->rotationMatrix;
}

} // namespace

void engineTablesCreate(void) {
    bodyTableCreate();
    tableCreate(meshTable, MESH_TABLE_SIZE);
    meshTemplateInit();
    // The starting mirror is the plane y = 0, with its normal pointing up.
    const Vector3 mirrorPoint = {0.0f, 0.0f, 0.0f}, mirrorNormal = {0.0f, 1.0f, 0.0f};
    reflectionPlaneSet(&mirrorPoint, &mirrorNormal);
    tableCreate(skyBoxTable, SKY_BOX_TABLE_SIZE);
    spriteTableCreate();
    tableCreate(particlesATable, PARTICLE_SYSTEM_TABLE_SIZE);
    tableCreate(particlesBTable, PARTICLE_SYSTEM_TABLE_SIZE);
    fontTableCreate();
    tableCreate(dynamicTextureTable, 10);
    tableCreate(cameraTable, CAMERA_TABLE_SIZE);
    lightsInit();
    audioSetCameraReader(cameraPlacementRead);
    tableCreate(spareRecordTable, 480);
}

void deviceObjectsInvalidate(void) {
    screenClear();
    if (device)
        shadersRelease(device);
    quadBuffersRelease();
    dynamicTexturesRelease();
    skyBoxesDeviceRelease();
    spritesDeviceRelease();
    particlesADeviceRelease();
    particlesBDeviceRelease();
    meshesDeviceRelease();
}

void deviceObjectsDelete(void) {
    // The records have to outlive a re-creation, because deviceObjectsRestore works from them
    // afterwards.
    if (deviceRecreating)
        return;
    tableFree(spareRecordTable);
    tableFree(dynamicTextureTable);
    // Records go before their array: tableFree drops the pointers and sets count to 0, after which
    // the records could no longer be reached through the table.
    skyBoxesFree();
    tableFree(skyBoxTable);
    spriteTableFree();
    particlesAFree();
    tableFree(particlesATable);
    particlesBFree();
    tableFree(particlesBTable);
    fontTableFree();
    meshesFree();
    tableFree(meshTable);
    bodyTableFree();
    camerasFree();
    tableFree(cameraTable);
}

void deviceObjectsRestore(void) {
    renderStatesDefault();
    camerasProjectionRestore();
    meshesDeviceRestore();
    spritesDeviceRestore();
    particlesADeviceRestore();
    particlesBDeviceRestore();
    skyBoxesDeviceRestore();
    dynamicTexturesRestore();
    quadBuffersCreate();
    if (device)
        shadersCreate(device, deviceBehavior);
    deviceConstantsSet();
    textureStagesDefault();
    textureStagesDefault();
}
