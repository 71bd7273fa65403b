// The engine's fixed-size object tables and the release, restore and delete sequences of the
// device-bound objects of every family.
#pragma once
#include <cstdint>

struct Sprite;
struct Mesh;
struct Camera;
struct Font;

// A count plus an array of pointers, allocated once; removing an entry moves the last one into
// its slot.
template <class Record> struct EngineTable {
    uint32_t count;
    uint32_t capacity;
    Record** items;
};

// Families whose records nothing in the game creates (sky boxes and particle systems have
// engine-internal creators; engine/sky_boxes.h, engine/particles.h).
struct SkyBox;
struct ParticleSystemA;
struct ParticleSystemB;
struct DynamicTexture;
struct SpareRecord;

extern EngineTable<Mesh> meshTable;
extern EngineTable<SkyBox> skyBoxTable;
extern EngineTable<Sprite> spriteTable;
extern EngineTable<ParticleSystemA> particlesATable;
extern EngineTable<ParticleSystemB> particlesBTable;
extern EngineTable<Font> fontTable;
extern EngineTable<DynamicTexture> dynamicTextureTable;
extern EngineTable<Camera> cameraTable;
extern EngineTable<SpareRecord> spareRecordTable;

// All tables, in their creation order (from engineStateInit).
void engineTablesCreate(void);
// Device-bound objects released before a reset or re-creation and at shutdown.
void deviceObjectsInvalidate(void);
// The tables freed at shutdown; nothing while the device is being re-created.
void deviceObjectsDelete(void);
// Device-bound objects restored after device creation and after every successful reset.
void deviceObjectsRestore(void);
