// Particle systems of both kinds: creation into their tables, device release and restore with
// texture sharing by key, the per-frame update (drop, emit, re-upload) and the draw passes.
#include "engine/particles.h"

#include <cmath>
#include <cstring>

#include "core/clock.h"
#include "engine/camera.h"
#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/render.h"
#include "engine/shaders.h"
#include "engine/tables.h"
#include "engine/texture.h"
#include "platform/d3d8/d3d8.h"

namespace {

// Each system keeps its live particles packed at the front of a fixed array and is handled by
// templates that take the differences between the two kinds from Kind. An update ages and emits
// particles on the CPU, then rewrites the vertex buffer with one camera-facing quad per live
// particle; a draw only reads that buffer and the live count. After a device restore the new
// vertex buffer has no contents, so an update must come before the next draw. Particles and
// emitters live in ordinary memory and survive a device release.
constexpr DWORD VSC_PARTICLE_TIME = 37;
// Entry p is the constant register that receives a system's parameters[p]. The numbers are not
// consecutive, so they cannot be computed from p.
const DWORD parameterRegisters[PARTICLE_PARAMETER_COUNT] = {38, 39, 42, 43, 44, 45};

// The first kind's vertex (declaration C): centre at birth, corner offset, coordinates, colour,
// and the motion (velocity, birth time) that its shader applies with the time in c37.
struct ParticleVertexA {
    float centre[3];
    float corner[3];
    float u, v;
    float colour[4];
    float motion[4];
};
// 3 + 3 + 2 + 4 + 4 = 16 floats of 4 bytes. The size is also the stream stride, so padding or a
// new field would break the match with the shader's declaration.
static_assert(sizeof(ParticleVertexA) == 64);

// The second kind's vertex (declaration B): the corner's place now, colour, coordinates.
struct ParticleVertexB {
    float position[3];
    float colour[3];
    float u, v;
};
// 3 + 3 + 2 = 8 floats, half the size of the first kind's vertex.
static_assert(sizeof(ParticleVertexB) == 32);

// A quad's corners: top-left, top-right, bottom-right, bottom-left.
const float cornerAcross[4] = {-1, 1, 1, -1}, cornerUpward[4] = {1, 1, -1, -1};
// v runs downwards, so the upper corners take v = 0 and the picture stands upright.
const float cornerU[4] = {0, 1, 1, 0}, cornerV[4] = {0, 0, 1, 1};

// The quads face the first camera, the one the game looks through; without a camera they lie in
// the x-y plane.
void facingAxes(Vector3* right, Vector3* up) {
    *right = {1.0f, 0.0f, 0.0f};
    *up = {0.0f, 1.0f, 0.0f};
    if (cameraTable.count == 0)
        return;
    // The first two rows of the rotation matrix are the camera's right and up axes in world space.
    const Matrix4& turn = cameraTable.items[0]->rotationMatrix;
    *right = {turn._11, turn._12, turn._13};
    *up = {turn._21, turn._22, turn._23};
}

void vertexAWrite(ParticleVertexA* out, const ParticleSystem* system, const Particle& particle,
                  const Vector3& right, const Vector3& up) {
    // The corners lie half a size either way from the centre. With size 2, half is 1 and corner 0
    // is up minus right.
    float half = system->size * 0.5f;
    for (int k = 0; k < 4; k++) {
        ParticleVertexA& vertex = out[k];
        const Vector3& p = particle.birthPosition;
        // All four vertices carry the same birth centre and keep their corner apart, so that the
        // shader can move the centre along the velocity and add the corner afterwards.
        vertex.centre[0] = p.x, vertex.centre[1] = p.y, vertex.centre[2] = p.z;
        float a = cornerAcross[k] * half, b = cornerUpward[k] * half;
        vertex.corner[0] = a * right.x + b * up.x;
        vertex.corner[1] = a * right.y + b * up.y;
        vertex.corner[2] = a * right.z + b * up.z;
        vertex.u = cornerU[k], vertex.v = cornerV[k];
        memcpy(vertex.colour, system->colour, sizeof vertex.colour);
        const Vector3& w = particle.velocity;
        vertex.motion[0] = w.x, vertex.motion[1] = w.y, vertex.motion[2] = w.z;
        vertex.motion[3] = particle.birthTime;
    }
}

void vertexBWrite(ParticleVertexB* out, const ParticleSystem* system, const Particle& particle,
                  const Vector3& right, const Vector3& up, float now) {
    // The motion is worked out here instead of in the shader, so these vertices are right only for
    // the time now. Born at height 1 with upward speed 2 at time 10, a particle stands at height 2
    // at time 10.5.
    float half = system->size * 0.5f, age = now - particle.birthTime;
    Vector3 centre = {particle.birthPosition.x + particle.velocity.x * age,
                      particle.birthPosition.y + particle.velocity.y * age,
                      particle.birthPosition.z + particle.velocity.z * age};
    for (int k = 0; k < 4; k++) {
        ParticleVertexB& vertex = out[k];
        float a = cornerAcross[k] * half, b = cornerUpward[k] * half;
        vertex.position[0] = centre.x + a * right.x + b * up.x;
        vertex.position[1] = centre.y + a * right.y + b * up.y;
        vertex.position[2] = centre.z + a * right.z + b * up.z;
        // The vertex has room for three floats, so the system's fourth colour value is not sent
        // with this kind.
        memcpy(vertex.colour, system->colour, sizeof vertex.colour);
        vertex.u = cornerU[k], vertex.v = cornerV[k];
    }
}

// What tells the two kinds apart.
template <class Record> struct Kind;
// The time argument of quadWrite is unnamed here because this kind's vertices store the birth time
// and the shader does the rest.
template <> struct Kind<ParticleSystemA> {
    static EngineTable<ParticleSystemA>& table() { return particlesATable; }
    static constexpr UINT vertexSize = sizeof(ParticleVertexA);
    static constexpr int vertexShader = 19;
    static constexpr int parameterCount = PARTICLE_PARAMETER_COUNT;
    static void quadWrite(BYTE* out, const ParticleSystem* system, const Particle& particle,
                          const Vector3& right, const Vector3& up, float) {
        vertexAWrite((ParticleVertexA*)out, system, particle, right, up);
    }
};
// The time is needed here, since vertexBWrite places each particle itself. Both versions of
// quadWrite take the same arguments so that systemsUpdate can call either.
template <> struct Kind<ParticleSystemB> {
    static EngineTable<ParticleSystemB>& table() { return particlesBTable; }
    static constexpr UINT vertexSize = sizeof(ParticleVertexB);
    static constexpr int vertexShader = 27;
    static constexpr int parameterCount = PARTICLE_PARAMETER_COUNT - 1; // no c45
    static void quadWrite(BYTE* out, const ParticleSystem* system, const Particle& particle,
                          const Vector3& right, const Vector3& up, float now) {
        vertexBWrite((ParticleVertexB*)out, system, particle, right, up, now);
    }
};

// Buffers of its own and the texture of an already restored system of its kind with its key, or
// loaded from its path.
template <class Record> void systemDeviceRestore(Record* system) {
    // A system created without a device stays in its table and gets its buffers at a later
    // restore.
    if (!device)
        return;
    // Sized for a full system, so the buffer never has to grow: 100 particles take 100 * 4 * 64 =
    // 25600 bytes for the first kind and 12800 for the second.
    UINT vertexBytes = system->capacity * 4 * Kind<Record>::vertexSize;
    UINT indexBytes = system->capacity * 2 * 3 * (UINT)sizeof(uint16_t);
    // A dynamic buffer in the default pool does not survive a device reset, so it must be released
    // before one and created again after it. On failure the null pointer makes the update skip the
    // upload and the draw skip the system.
    if (FAILED(device->CreateVertexBuffer(vertexBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                          D3DPOOL_DEFAULT, &system->vertexBuffer)))
        system->vertexBuffer = nullptr;
    // The index pattern is the same whichever particles are alive, so it is filled once here and
    // not touched by updates.
    system->indexBuffer = managedIndexBufferCreate(system->triangles, indexBytes);
    system->texture = textureOfKey(Kind<Record>::table(), system);
}

template <class Record> Record* systemCreate(const ParticleSystemSettings* settings) {
    EngineTable<Record>& table = Kind<Record>::table();
    // The tables have no message of their own: past ten systems the creator refuses quietly.
    if (!settings || !table.items || table.count >= table.capacity || settings->capacity == 0 ||
        settings->capacity > PARTICLE_SYSTEM_CAPACITY_LIMIT)
        return nullptr;
    Record* system = new Record();
    system->capacity = settings->capacity;
    system->particles = new Particle[system->capacity]();
    system->triangles = new uint16_t[system->capacity * 6];
    for (uint32_t q = 0; q < system->capacity; q++) {
        // Each quad owns four vertices and becomes two triangles along one diagonal: quad 2 gives
        // 8, 9, 10 and 8, 10, 11. The highest index, q * 4 + 3, fits 16 bits only up to q = 16383,
        // so PARTICLE_SYSTEM_CAPACITY_LIMIT must not exceed 16384.
        const uint16_t first = (uint16_t)(q * 4);
        const uint16_t quad[6] = {first, (uint16_t)(first + 1), (uint16_t)(first + 2),
                                  first, (uint16_t)(first + 2), (uint16_t)(first + 3)};
        memcpy(system->triangles + q * 6, quad, sizeof quad);
    }
    if (settings->texturePath && settings->texturePath[0])
        iPathMakeAbsolute(system->texturePath, settings->texturePath);
    system->textureKey = settings->textureKey;
    system->hidden = settings->hidden;
    system->additive = settings->additive;
    system->lifeTime = settings->lifeTime;
    system->size = settings->size;
    memcpy(system->colour, settings->colour, sizeof system->colour);
    // Only the first parameter, sent to c38, is set to ones; the others keep what the new record
    // holds.
    for (float& value : system->parameters[0])
        value = 1.0f;
    // Starting from the current time keeps the first update from emitting for the time before the
    // system existed. For a system created at time 60, a start at 0 would make a rate of 10 owe
    // 600 particles at once.
    system->lastUpdate = engineClock.simulatedTime;
    table.items[table.count++] = system;
    // The result is not checked: a system whose buffers could not be made is still returned, and
    // it ages and emits without being drawn.
    systemDeviceRestore(system);
    return system;
}

template <class Record> void systemsFree(void) {
    EngineTable<Record>& table = Kind<Record>::table();
    for (uint32_t i = 0; i < table.count; i++) {
        delete[] table.items[i]->particles;
        delete[] table.items[i]->triangles;
        delete table.items[i];
        table.items[i] = nullptr;
    }
    // With the count at 0, systemsDeviceRelease no longer reaches these systems, so it has to run
    // before this.
    table.count = 0;
}

template <class Record> void systemsDeviceRelease(void) {
    EngineTable<Record>& table = Kind<Record>::table();
    for (uint32_t i = 0; i < table.count; i++) {
        deviceObjectRelease(table.items[i]->indexBuffer);
        deviceObjectRelease(table.items[i]->vertexBuffer);
        deviceObjectRelease(table.items[i]->texture);
    }
}

template <class Record> void systemsDeviceRestore(void) {
    EngineTable<Record>& table = Kind<Record>::table();
    // In table order, so a later system can take the texture of one restored before it.
    for (uint32_t i = 0; i < table.count; i++)
        systemDeviceRestore(table.items[i]);
}

// Drops the particles older than the life time (keeping the others in birth order), then lets
// each emitter add what its rate owes since the last update, as far as the capacity allows; what
// a full system cannot take is not carried over.
void systemParticlesAdvance(ParticleSystem* system, float now) {
    // The time is noted before any early return, so a clock that has stood still or gone back does
    // not leave a debt for the next update.
    float elapsed = now - system->lastUpdate;
    system->lastUpdate = now;
    uint32_t kept = 0;
    // Packs the survivors in place; kept never passes i, so no particle is overwritten before it
    // is read. A particle whose age equals the life time stays.
    for (uint32_t i = 0; i < system->liveCount; i++)
        if (now - system->particles[i].birthTime <= system->lifeTime)
            system->particles[kept++] = system->particles[i];
    system->liveCount = kept;
    // With no time passed nothing is emitted, though the pass above may still have dropped
    // particles.
    if (elapsed <= 0.0f)
        return;
    for (uint32_t e = 0; e < system->emitterCount; e++) {
        ParticleEmitter& emitter = system->emitters[e];
        // The fraction carried over keeps slow rates exact. At rate 25 and steps of 0.1, the first
        // update owes 2.5, emits 2 and keeps 0.5; the next owes 3.0 and emits 3.
        float owed = emitter.owed + emitter.rate * elapsed;
        // A negative or unusable rate owes nothing; a huge one fills what room there is.
        if (!(owed >= 1.0f)) {
            // A NaN fails this comparison too and becomes 0, so it cannot stay in the emitter and
            // spoil later sums.
            emitter.owed = owed > 0.0f ? owed : 0.0f;
            continue;
        }
        float whole = floorf(owed);
        // Infinity minus infinity would be NaN, hence the test.
        emitter.owed = std::isfinite(owed) ? owed - whole : 0.0f;
        // Emitters are served in the order they were added, so the earlier ones take the remaining
        // room first.
        uint32_t room = system->capacity - system->liveCount;
        // Compared as floats before the cast, because converting a float too large for uint32_t is
        // undefined.
        uint32_t born = whole < (float)room ? (uint32_t)whole : room;
        for (uint32_t n = 0; n < born; n++)
            system->particles[system->liveCount++] = {emitter.position, emitter.velocity, now};
    }
}

template <class Record> void systemsUpdate(void) {
    EngineTable<Record>& table = Kind<Record>::table();
    float now = engineClock.simulatedTime;
    Vector3 right, up;
    // Taken once per update from the first camera, so the quads keep facing it even when another
    // camera draws them.
    facingAxes(&right, &up);
    for (uint32_t i = 0; i < table.count; i++) {
        Record* system = table.items[i];
        // Runs before the buffer test, so hidden systems and those without buffers keep ageing and
        // emitting.
        systemParticlesAdvance(system, now);
        // An empty system must not reach Lock, where a size of 0 means the whole buffer.
        if (!system->vertexBuffer || system->liveCount == 0)
            continue;
        UINT quadBytes = 4 * Kind<Record>::vertexSize;
        BYTE* data = nullptr;
        // Discarding hands out fresh memory without waiting for the GPU, but the old contents are
        // lost, so every live quad is written again below. Ten particles of the first kind lock 10
        // * 256 bytes.
        if (FAILED(system->vertexBuffer->Lock(0, system->liveCount * quadBytes, &data, D3DLOCK_DISCARD)))
            continue;
        for (uint32_t p = 0; p < system->liveCount; p++)
            Kind<Record>::quadWrite(data + p * quadBytes, system, system->particles[p], right, up, now);
        system->vertexBuffer->Unlock();
    }
}

template <class Record> void systemsDraw(Camera* camera) {
    EngineTable<Record>& table = Kind<Record>::table();
    bool drawn = false;
    for (uint32_t i = 0; i < table.count; i++) {
        Record* system = table.items[i];
        // The device is first used below this test, so a pass with nothing to draw leaves its
        // state alone.
        if (system->hidden || system->liveCount == 0 || !system->vertexBuffer || !system->indexBuffer)
            continue;
        if (!drawn) {
            // Colour from the vertices; the texture only shapes the alpha.
            device->SetTexture(1, nullptr);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            // A camera other than the first may see the quads from behind, where culling would
            // remove them.
            device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            // The quads are blended, and writing depth would let a nearer one cut out those drawn
            // after it.
            device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
            // Without a pixel shader the texture stage states set above decide the colour.
            device->SetPixelShader(0);
            float t = engineClock.simulatedTime, time[4] = {t, t, t, t};
            device->SetVertexShaderConstant(VSC_PARTICLE_TIME, time, 1);
            Matrix4 viewProjection, transposed;
            // The vertices are already in world space, so no world matrix takes part. The
            // transpose puts one matrix column in each of the four registers.
            D3DXMatrixMultiply(&viewProjection, &camera->view, &camera->projection);
            D3DXMatrixTranspose(&transposed, &viewProjection);
            device->SetVertexShaderConstant(VSC_WORLD_VIEW_PROJECTION, &transposed, 4);
            drawn = true;
        }
        for (int p = 0; p < Kind<Record>::parameterCount; p++)
            device->SetVertexShaderConstant(parameterRegisters[p], system->parameters[p], 1);
        // Additive systems only brighten what lies behind them; the others cover it according to
        // alpha. The source blend is left as the caller set it.
        device->SetRenderState(D3DRS_DESTBLEND, system->additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        device->SetTexture(0, system->texture);
        device->SetVertexShader(shaderHandles[Kind<Record>::vertexShader]);
        device->SetStreamSource(0, system->vertexBuffer, Kind<Record>::vertexSize);
        device->SetIndices(system->indexBuffer, 0);
        // Four vertices and two triangles per particle, so 10 live ones draw 40 and 20. Drawing
        // only the front of the buffers works because the live particles are packed there.
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, system->liveCount * 4, 0, system->liveCount * 2);
    }
    if (!drawn)
        return;
    // Puts back fixed values, not ones read from the device earlier, so they must match what the
    // passes that follow expect. Textures, shaders, stream and indices stay as the last system
    // left them.
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
}

} // namespace

ParticleSystemA* particlesACreate(const ParticleSystemSettings* settings) {
    return systemCreate<ParticleSystemA>(settings);
}

ParticleSystemB* particlesBCreate(const ParticleSystemSettings* settings) {
    return systemCreate<ParticleSystemB>(settings);
}

bool particleEmitterAdd(ParticleSystem* system, const Vector3* position, const Vector3* velocity,
                        float rate) {
    if (!system || system->emitterCount >= PARTICLE_EMITTER_COUNT)
        return false;
    // The trailing 0 is the owed fraction. Position and velocity are copied and must not be null,
    // while a negative rate is accepted and emits nothing.
    system->emitters[system->emitterCount++] = {*position, *velocity, rate, 0.0f};
    return true;
}

void particlesAFree(void) {
    systemsFree<ParticleSystemA>();
}
void particlesBFree(void) {
    systemsFree<ParticleSystemB>();
}
void particlesADeviceRelease(void) {
    systemsDeviceRelease<ParticleSystemA>();
}
void particlesBDeviceRelease(void) {
    systemsDeviceRelease<ParticleSystemB>();
}
void particlesADeviceRestore(void) {
    systemsDeviceRestore<ParticleSystemA>();
}
void particlesBDeviceRestore(void) {
    systemsDeviceRestore<ParticleSystemB>();
}
void particlesAUpdate(void) {
    systemsUpdate<ParticleSystemA>();
}
void particlesBUpdate(void) {
    systemsUpdate<ParticleSystemB>();
}
void particlesADraw(Camera* camera) {
    systemsDraw<ParticleSystemA>(camera);
}
void particlesBDraw(Camera* camera) {
    systemsDraw<ParticleSystemB>(camera);
}
