// Particle systems of two kinds: camera-facing textured quads born by emitters and dropped when
// older than the system's life time on the simulated clock. The first kind moves its quads in the
// vertex shader (64-byte vertices carrying the motion), the second has them placed here (32-byte
// vertices). Tables of 10 per kind, device release and restore, the update and the draw passes.
// Nothing in the bowling game creates a system; the creators here are the engine's own (they are
// not part of the i interface).
#pragma once
#include <cstdint>
#include "core/files.h"
#include "core/vector_math.h"

class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;
class IDirect3DTexture8;
struct Camera;

constexpr uint32_t PARTICLE_SYSTEM_TABLE_SIZE = 10;
constexpr uint32_t PARTICLE_EMITTER_COUNT = 10;
// The parameter registers: c38, c39, c42, c43, c44 and, for the first kind only, c45.
constexpr int PARTICLE_PARAMETER_COUNT = 6;
// 16-bit indices reach 65536 vertices: 16384 quads.
constexpr uint32_t PARTICLE_SYSTEM_CAPACITY_LIMIT = 16384;

struct Particle {
    Vector3 birthPosition;
    Vector3 velocity;
    float birthTime; // simulated seconds
};

// Births are minimal: every particle starts at its emitter's position with its velocity, with
// no spread; rate particles per simulated second.
struct ParticleEmitter {
    Vector3 position;
    Vector3 velocity;
    float rate;
    float owed; // the fraction of a particle carried to the next update
};

struct ParticleSystem {
    Particle* particles; // capacity records, the first liveCount alive, oldest first
    uint16_t* triangles; // the index array behind the index buffer, 2 triangles a quad
    uint32_t capacity;
    uint32_t liveCount;
    IDirect3DVertexBuffer8* vertexBuffer; // dynamic, write-only, default pool, 4 vertices a particle
    IDirect3DIndexBuffer8* indexBuffer;   // managed
    char texturePath[PATH_SIZE];
    uint32_t textureKey; // systems of one kind share a texture by key
    IDirect3DTexture8* texture;
    int32_t hidden;
    int32_t additive; // drawn with destination blend one
    float lifeTime;   // simulated seconds
    float size;       // edge of a quad, world units
    float colour[4];  // every vertex's colour (the second kind's shader ignores the alpha)
    // Handed to the shader as they are; the first kind's shader scales its quads by c38.x.
    float parameters[PARTICLE_PARAMETER_COUNT][4];
    ParticleEmitter emitters[PARTICLE_EMITTER_COUNT];
    uint32_t emitterCount;
    float lastUpdate; // simulated time of the previous update
};

struct ParticleSystemA : ParticleSystem {};
struct ParticleSystemB : ParticleSystem {};

// What a new system is made of; its parameters start at c38 = (1, 1, 1, 1) and the rest 0.
struct ParticleSystemSettings {
    const char* texturePath; // program path, made absolute
    uint32_t textureKey;
    uint32_t capacity; // at least 1, at most PARTICLE_SYSTEM_CAPACITY_LIMIT
    float lifeTime;
    float size;
    float colour[4];
    int32_t additive;
    int32_t hidden;
};

// A listed system with no particle and no emitter, its clock at the current simulated time; null
// when ten of its kind exist or the capacity is 0 or past the limit. With a device its buffers
// and texture are made at once.
ParticleSystemA* particlesACreate(const ParticleSystemSettings* settings);
ParticleSystemB* particlesBCreate(const ParticleSystemSettings* settings);
// False when the system already has ten emitters.
bool particleEmitterAdd(ParticleSystem* system, const Vector3* position, const Vector3* velocity, float rate);

// Every system's arrays and record; the tables themselves stay.
void particlesAFree(void);
void particlesBFree(void);
void particlesADeviceRelease(void);
void particlesBDeviceRelease(void);
void particlesADeviceRestore(void);
void particlesBDeviceRestore(void);
// Drop, emit and re-upload the live quads of every system (start of each frame).
void particlesAUpdate(void);
void particlesBUpdate(void);
// The frame's particle passes for one camera's view.
void particlesADraw(Camera* camera);
void particlesBDraw(Camera* camera);
