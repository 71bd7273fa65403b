// Particle systems of both kinds on a real device: emitters filling a system up to its capacity
// on the simulated clock, old particles dropping, additive and plain blending, hidden systems,
// motion, and both dormant families surviving a device reset; the tables' bounds without a device.
#include "core/clock.h"
#include "engine/shaders.h"
#include "tests/colour_near.h"
#include "tests/engine_3d/engine_3d_fixture.h"

namespace {

struct ParticleKind {
    const char* name;
    ParticleSystem* (*create)(const ParticleSystemSettings*);
    int vertexShader;
    void (*draw)(Camera*);
};
const ParticleKind kinds[] = {
    {"first kind", [](const ParticleSystemSettings* s) -> ParticleSystem* { return particlesACreate(s); }, 19,
     particlesADraw},
    {"second kind", [](const ParticleSystemSettings* s) -> ParticleSystem* { return particlesBCreate(s); },
     27, particlesBDraw},
};

ParticleSystemSettings settingsOf(const char* texture, uint32_t capacity, int additive) {
    ParticleSystemSettings s{};
    s.texturePath = texture;
    s.textureKey = 7;
    s.capacity = capacity;
    s.lifeTime = 1.0f;
    s.size = 1.0f;
    s.colour[0] = s.colour[1] = s.colour[2] = 0.5f;
    s.colour[3] = 1.0f;
    s.additive = additive;
    return s;
}

} // namespace

class Particles : public EngineDeviceTest {
  public:
    void SetUp() override {
        EngineDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        texture = bytesFile("white.bmp", plainBmp(0xFFFFFF));
        camera = iCameraCreate(60.0f, 100.0f);
        engineClock.simulatedTime = 1.0f;
    }
    void TearDown() override {
        clockInit();
        EngineDeviceTest::TearDown();
    }
    // The frame at a simulated time, with the device calls it made.
    std::vector<uint32_t> frameAt(float time, std::vector<std::string>* calls = nullptr) {
        engineClock.simulatedTime = time;
        d3d8Recording = calls;
        std::vector<uint32_t> pixels = frame();
        d3d8Recording = nullptr;
        return pixels;
    }
    std::string texture;
    Camera* camera = nullptr;
};

TEST_F(Particles, EmittersFillUpToCapacityAndParticlesDropAfterTheirLifeTime) {
    for (const ParticleKind& kind : kinds) {
        engineClock.simulatedTime = 1.0f;
        ParticleSystemSettings settings = settingsOf(texture.c_str(), 4, 0);
        ParticleSystem* system = kind.create(&settings);
        ASSERT_NE(system, nullptr) << kind.name;
        const Vector3 place = {0, 0, 3}, still = {0, 0, 0};
        ASSERT_TRUE(particleEmitterAdd(system, &place, &still, 10.0f));
        // Ten a second: 2.5 owed after a quarter second gives two, the half carried on.
        const struct {
            float time;
            uint32_t live;
        } steps[] = {
            {1.25f, 2}, // born at 1.25
            {1.35f, 3}, // one more (1.5 owed)
            {2.0f, 4},  // 7 owed, room for one
            {2.3f, 4},  // the two of 1.25 are older than a second: two new ones take their places
        };
        for (const auto& step : steps) {
            std::vector<std::string> calls;
            frameAt(step.time, &calls);
            EXPECT_EQ(system->liveCount, step.live) << kind.name << " at " << step.time;
            char draw[64];
            snprintf(draw, sizeof draw, "DRAWI 4 %u %u 0", 2 * step.live, shaderHandles[kind.vertexShader]);
            EXPECT_EQ(countStarting(calls, draw), 1) << kind.name << " at " << step.time;
        }
        // With the emitter stopped every particle ages out and nothing is drawn.
        system->emitters[0].rate = 0.0f;
        std::vector<std::string> calls;
        frameAt(3.5f, &calls);
        EXPECT_EQ(system->liveCount, 0u) << kind.name;
        EXPECT_EQ(countStarting(calls, "DRAWI "), 0) << kind.name;
    }
}

TEST_F(Particles, AdditiveSystemsBrightenWhatIsBehindAndHiddenOnesDrawNothing) {
    Mesh* back = iMeshCreate(meshFile("back.lha", wall(6, "white.bmp", 1)).c_str(), 0);
    iMeshSetColor(back, 1, 0.3f, 0.3f, 0.3f);
    const uint32_t grey = 0x4D4D4D, half = 0x808080, sum = 0xCDCDCD;
    const struct {
        int additive, hidden;
        uint32_t expected;
    } cases[] = {{1, 0, sum}, {0, 0, half}, {1, 1, grey}};
    for (const ParticleKind& kind : kinds) {
        ParticleSystem* additive = nullptr;
        for (const auto& c : cases) {
            ParticleSystemSettings settings = settingsOf(texture.c_str(), 1, c.additive);
            settings.hidden = c.hidden;
            ParticleSystem* system = kind.create(&settings);
            additive = additive ? additive : system;
            const Vector3 place = {0, 0, 3}, still = {0, 0, 0};
            particleEmitterAdd(system, &place, &still, 100.0f);
            std::vector<std::string> calls;
            std::vector<uint32_t> pixels = frameAt(engineClock.simulatedTime + 0.1f, &calls);
            EXPECT_TRUE(colourNear(at(pixels, W / 2, H / 2), c.expected, 4))
                << kind.name << " additive " << c.additive << " hidden " << c.hidden;
            EXPECT_EQ(countStarting(calls, "DRAWI "), c.hidden ? 1 : 2) << "the wall, then the particles";
            system->hidden = 1;
        }
        // The pass puts its states back.
        additive->hidden = 0;
        kind.draw(camera);
        additive->hidden = 1;
        statesExpect(-1,
                     {{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                      {D3DRS_CULLMODE, D3DCULL_CCW},
                      {D3DRS_ZWRITEENABLE, TRUE}},
                     kind.name);
        statesExpect(0, {{D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}}, kind.name);
    }
}

TEST_F(Particles, ParticlesTravelWithTheirVelocityAndFaceTheCamera) {
    // The camera looks along +x from the left: a quad lying in the x-y plane would be seen edge on.
    const Vector3 eye = {-3, 0, 3}, towards = {0, 0, 3};
    camera->position = eye;
    iCameraLookAt(camera, &towards);
    for (const ParticleKind& kind : kinds) {
        ParticleSystemSettings settings = settingsOf(texture.c_str(), 1, 1);
        ParticleSystem* system = kind.create(&settings);
        const Vector3 place = {0, 0, 2}, velocity = {0, 0, 2};
        particleEmitterAdd(system, &place, &velocity, 100.0f);
        float born = engineClock.simulatedTime + 0.1f;
        frameAt(born);
        std::vector<uint32_t> later = frameAt(born + 0.5f);
        int x, y;
        project(camera, {0, 0, 3}, &x, &y);
        EXPECT_TRUE(colourNear(at(later, x, y), 0x808080, 4))
            << kind.name << " at its place after half a second";
        project(camera, {0, 0, 1.7f}, &x, &y);
        EXPECT_TRUE(colourNear(at(later, x, y), 0x000000, 4)) << kind.name << " gone from its birth place";
        system->hidden = 1;
    }
}

TEST_F(Particles, ADeviceResetRestoresSkyBoxesAndParticleSystems) {
    const char* faces[SKY_BOX_FACE_COUNT];
    std::string sky = bytesFile("sky.bmp", plainBmp(0x204080));
    for (const char*& face : faces)
        face = sky.c_str();
    const float white[4] = {1, 1, 1, 1};
    SkyBox* box = skyBoxCreate(faces, white, 0);
    ParticleSystemSettings settings = settingsOf(texture.c_str(), 8, 1);
    ParticleSystem* first = particlesACreate(&settings);
    ParticleSystem* twin = particlesACreate(&settings);
    ParticleSystem* second = particlesBCreate(&settings);
    ASSERT_TRUE(box && first && twin && second);
    EXPECT_EQ(first->texture, twin->texture) << "one kind shares a texture by key";
    EXPECT_NE(first->texture, second->texture) << "but not across kinds";
    const Vector3 left = {-1, 0, 4}, right = {1, 0, 4}, still = {0, 0, 0};
    particleEmitterAdd(first, &left, &still, 20.0f);
    particleEmitterAdd(second, &right, &still, 20.0f);
    std::vector<uint32_t> before = frameAt(1.2f);

    deviceObjectsInvalidate();
    EXPECT_EQ(d3d8Counters.vertexBuffers, 0);
    EXPECT_EQ(d3d8Counters.indexBuffers, 0);
    EXPECT_EQ(d3d8Counters.textures, 0);
    for (ParticleSystem* system : {first, twin, second})
        EXPECT_TRUE(!system->vertexBuffer && !system->indexBuffer && !system->texture);
    EXPECT_TRUE(!box->faces[0].vertexBuffer && !box->faces[0].texture);
    // The dynamic buffers live in the default pool: a reset fails while any is left.
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    backBufferRead();
    deviceObjectsRestore();
    EXPECT_EQ(first->texture, twin->texture);
    EXPECT_NE(box->faces[5].texture, nullptr);
    // The clock has not moved: the same particles are uploaded again and the same picture drawn.
    std::vector<uint32_t> after = frameAt(1.2f);
    EXPECT_EQ(first->liveCount, 4u);
    int differing = 0;
    for (size_t i = 0; i < before.size(); i++)
        differing += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(colourNear(at(after, 2, 2), 0x204080, 4));
}

TEST_F(EngineTablesTest, FullDormantTablesRefuseNewEntriesQuietly) {
    const char* faces[SKY_BOX_FACE_COUNT] = {};
    const float white[4] = {1, 1, 1, 1};
    for (uint32_t i = 0; i < SKY_BOX_TABLE_SIZE; i++)
        EXPECT_NE(skyBoxCreate(faces, white, 0), nullptr);
    EXPECT_EQ(skyBoxCreate(faces, white, 0), nullptr);
    EXPECT_EQ(skyBoxTable.count, SKY_BOX_TABLE_SIZE);

    ParticleSystemSettings settings = settingsOf("", 2, 0);
    for (const ParticleKind& kind : kinds) {
        // A system's capacity must be one that its 16-bit indices can reach.
        for (uint32_t capacity : {0u, PARTICLE_SYSTEM_CAPACITY_LIMIT + 1}) {
            ParticleSystemSettings wrong = settings;
            wrong.capacity = capacity;
            EXPECT_EQ(kind.create(&wrong), nullptr) << kind.name << " capacity " << capacity;
        }
        for (uint32_t i = 0; i < PARTICLE_SYSTEM_TABLE_SIZE; i++)
            EXPECT_NE(kind.create(&settings), nullptr) << kind.name;
        EXPECT_EQ(kind.create(&settings), nullptr) << kind.name;
    }
    EXPECT_EQ(particlesATable.count, PARTICLE_SYSTEM_TABLE_SIZE);
    EXPECT_EQ(particlesBTable.count, PARTICLE_SYSTEM_TABLE_SIZE);

    ParticleSystem* system = particlesATable.items[0];
    const Vector3 zero = {0, 0, 0};
    for (uint32_t i = 0; i < PARTICLE_EMITTER_COUNT; i++)
        EXPECT_TRUE(particleEmitterAdd(system, &zero, &zero, 1000.0f));
    EXPECT_FALSE(particleEmitterAdd(system, &zero, &zero, 1.0f));
    // Without a device an update still ages and emits, within the capacity.
    engineClock.simulatedTime += 5.0f;
    particlesAUpdate();
    EXPECT_EQ(system->liveCount, 2u);
    // Rates that owe nothing or more than any float holds.
    for (ParticleEmitter& emitter : system->emitters)
        emitter.rate = 0.0f;
    system->emitters[0].rate = -5.0f;
    system->emitters[1].rate = 3e38f;
    system->liveCount = 0;
    engineClock.simulatedTime += 1000.0f;
    particlesAUpdate();
    EXPECT_EQ(system->liveCount, 2u);
    EXPECT_EQ(system->emitters[0].owed, 0.0f);
    clockInit();
    EXPECT_TRUE(messageBoxSinkRecords().empty());
}
