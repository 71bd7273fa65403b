// The engine's shader files on the device: the register contract of the live shaders, the
// fixed-function path against the shader path, refused token streams and missing files.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "core/files.h"
#include "tests/d3d8/gl_fixture.h"

namespace {

constexpr uint32_t BLUE = 0xFF0000FF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, WHITE = 0xFFFFFFFF;

// The tenvale run tree of this build, with the generated shader files.
std::string runTree() {
    return TENVALE_RUN_DIR;
}

// Loads the engine's shader files onto the fixture's device and starts each test from known
// registers and a blue frame. The handles live in the global shaderHandles, indexed by file
// number, and SetUp changes the working directory of the whole process.
class ShaderContract : public GlDeviceTest {
  public:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip or failed assertion in the base SetUp returns here, possibly with a null device.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The working directory decides which shader files are loaded, so it is set before
        // baseFolderInit and shadersCreate. The missing-file test repeats these steps in the same
        // order on a copy of the tree.
        ASSERT_EQ(chdir(runTree().c_str()), 0) << runTree();
        baseFolderInit();
        shadersCreate(device, D3DCREATE_HARDWARE_VERTEXPROCESSING);
        setUpRegisters();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, BLUE, 1.0f, 0);
    }
    // Identity transforms in c0-c7 and c12-c15 (v0 is then the clip position) and the set-up
    // registers.
    void setUpRegisters() {
        for (int r = 0; r < 16; r += 4) {
            // c8-c11 hold the sprite matrix, which spriteScene sets for itself.
            if (r == 8) {
                continue;
            }
            for (int i = 0; i < 4; i++) {
                // The comparisons become 1 or 0, so i = 1 writes the row (0, 1, 0, 0).
                constant(r + i, i == 0, i == 1, i == 2, i == 3);
            }
        }
        constant(17, 1, 1, 1, 1);
        constant(22, 0, 1, 0.5f, 2);
        // The shadow quad's factor: a frame value of 200 becomes 200 x 0.4 = 80, or 0x50.
        constant(29, 0.4f, 0.4f, 0.4f, 0.4f);
        // The ambient light: 0.75 x 255 is about 191, the 0xBF that the lit cases expect where no
        // light reaches.
        constant(32, 0.75f, 0.75f, 0.75f, 1);
        constant(25, 0, 0, 1, 0);
    }
    void TearDown() override {
        // The shaders must go while the device is still there, as the base TearDown releases it.
        // Tests that have already called shadersRelease pass through here again with the handles
        // at 0.
        if (device) {
            shadersRelease(device);
        }
        GlDeviceTest::TearDown();
    }
    // Takes file numbers, not handles. A ps of 0 selects the fixed-function stage and does not
    // look up shaderHandles[0].
    void use(int vs, int ps) {
        device->SetVertexShader(shaderHandles[vs]);
        device->SetPixelShader(ps ? shaderHandles[ps] : 0);
    }
    // Like quad, but with a normal of the caller's choice and a fixed depth of 0.5, which passes
    // against the cleared depth of 1. The new buffers replace whatever was bound.
    void meshQuad(float x0, float y0, float x1, float y1, float nx, float ny, float nz) {
        TestVertex v[4] = {{x0, y1, 0.5f, nx, ny, nz, 0, 0},
                           {x1, y1, 0.5f, nx, ny, nz, 1, 0},
                           {x1, y0, 0.5f, nx, ny, nz, 1, 1},
                           {x0, y0, 0.5f, nx, ny, nz, 0, 1}};
        uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        bind(v, 4, indices, 6);
    }
};

} // namespace

TEST_F(ShaderContract, EveryShaderFileCreatesLinksAndReleases) {
    // File numbers start at 1, so index 0 of shaderHandles is not checked.
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        EXPECT_NE(shaderHandles[n], 0u) << "default" << n;
    }
    // Every vertex shader with the pixel shaders its passes pair it with, and with the
    // fixed-function stage: a program that does not link draws nothing and is not recorded.
    const int pairs[][2] = {{24, 8}, {18, 4}, {15, 1}, {30, 1}, {9, 1},  {21, 5}, {31, 5}, {12, 5}, {16, 2},
                            {10, 2}, {22, 6}, {13, 6}, {17, 3}, {11, 3}, {23, 7}, {14, 7}, {25, 0}, {26, 0},
                            {20, 0}, {19, 0}, {27, 0}, {28, 0}, {29, 0}, {18, 0}, {21, 0}, {15, 0}, {30, 0}};
    std::vector<uint8_t> wide(4 * 64, 0); // 64-byte vertices for the five-register declaration
    IDirect3DVertexBuffer8* wideBuffer = nullptr;
    device->CreateVertexBuffer((UINT)wide.size(), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &wideBuffer);
    // Handing the buffer to the fixture gets it released at teardown. It goes in before meshQuad
    // runs, so that the last entry is the 32-byte quad taken as narrow below.
    vertexBuffers.push_back(wideBuffer);
    meshQuad(-1, -1, 1, 1, 0, 0, -1);
    IDirect3DVertexBuffer8* narrow = vertexBuffers[vertexBuffers.size() - 1];
    for (const auto& pair : pairs) {
        std::vector<std::string> lines;
        // The recorder writes into this local vector, so the global pointer is reset before the
        // vector goes out of scope.
        d3d8Recording = &lines;
        // default19 is the one that reads 64-byte vertices. Both buffers hold four vertices, so
        // the index buffer from meshQuad serves either.
        device->SetStreamSource(0, pair[0] == 19 ? wideBuffer : narrow, pair[0] == 19 ? 64 : 32);
        use(pair[0], pair[1]);
        draw();
        d3d8Recording = nullptr;
        // rfind with position 0 tests for a prefix: the last recorded line has to be the draw
        // itself.
        EXPECT_EQ(lines.back().rfind("DRAWI", 0), 0u) << "default" << pair[0] << " with " << pair[1];
    }
    // Counts are taken before the release and compared as differences, so shaders made elsewhere
    // do not matter. Files 1 to 8 are the pixel shaders and 9 to 31 the 23 vertex shaders; a new
    // file changes these figures and the pairs above.
    int pixel = d3d8Counters.pixelShaders, vertex = d3d8Counters.vertexShaders;
    shadersRelease(device);
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        EXPECT_EQ(shaderHandles[n], 0u);
    }
    EXPECT_EQ(d3d8Counters.pixelShaders, pixel - 8);
    EXPECT_EQ(d3d8Counters.vertexShaders, vertex - 23);
}

// One scene and the colour expected at one pixel. The loop restores the common registers and
// states before it calls setUp, so setUp holds just what differs.
struct ContractCase {
    const char* name;
    int vs, ps;
    std::function<void(ShaderContract&)> setUp; // constants, states, geometry
    int x, y;
    uint32_t expected;
};

// A red sprite whose matrix maps the quad onto the top right quarter of the viewport.
void spriteScene(ShaderContract& t) {
    // With these rows x becomes 0.5x + 0.5, so -1 to 1 turns into 0 to 1, and y likewise. The
    // sprite covers pixels 32 to 63 across and 0 to 23 down: (48, 12) is inside and (16, 36)
    // outside.
    t.constant(8, 0.5f, 0, 0, 0.5f);
    t.constant(9, 0, 0.5f, 0, 0.5f);
    t.constant(10, 0, 0, 1, 0);
    t.constant(11, 0, 0, 0, 1);
    t.constant(27, 1, 0, 0, 1);
    t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
}

TEST_F(ShaderContract, LiveShadersReadTheirRegisters) {
    const ContractCase cases[] = {
        {"sprites place their corner with c8-c11 and take c27", 24, 8, spriteScene, 48, 12, RED},
        {"sprites leave the rest of the viewport", 24, 8, spriteScene, 16, 36, BLUE},
        {"unlit meshes take c17 and ignore a stale c27 and c12-c15", 15, 1,
         [](ShaderContract& t) {
             // The red texture times the white c17 gives red. Were the green c27 read instead, the
             // product would be black.
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_X8R8G8B8, {RED}));
             t.constant(27, 0, 1, 0, 1);
             for (int r = 12; r < 16; r++) {
                 t.constant(r, 0, 0, 0, 0);
             }
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, RED},
        {"coloured meshes take c27", 18, 4,
         [](ShaderContract& t) {
             t.constant(27, 0, 1, 0, 1);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, GREEN},
        {"lit meshes facing the light are fully lit", 21, 5,
         [](ShaderContract& t) {
             // The normal (0, 0, -1) and c24 point the same way, so their product is 1, and with
             // the ambient added the colour saturates at white.
             t.constant(24, 0, 0, -1, 0);
             t.constant(26, 0, 0, 0, 1);
             t.constant(27, 1, 1, 1, 1);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, WHITE},
        {"lit meshes turned from the light keep the ambient", 21, 5,
         [](ShaderContract& t) {
             // c24 is now opposite to the normal, the product is -1, and just the ambient 0.75 of
             // c32 is left.
             t.constant(24, 0, 0, 1, 0);
             t.constant(26, 0, 0, 0, 1);
             t.constant(27, 1, 1, 1, 1);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, 0xFFBFBFBF},
        {"a point light of range 0 adds nothing", 30, 1,
         [](ShaderContract& t) {
             t.constant(50, 0, 0, -1, 0);
             t.constant(51, 1, 1, 1, 1);
             // The light is white and in front of the mesh, so the zeros in c52 are what keep it
             // from adding to the ambient.
             t.constant(52, 0, 0, 0, 0);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, 0xFFBFBFBF},
        {"a point light of range 12 in front lights the mesh", 30, 1,
         [](ShaderContract& t) {
             t.constant(50, 0, 0, -1, 0);
             // A blue light shows that the colour comes from c51: blue rises to 0xFF while red and
             // green stay at the ambient 0xBF. The light is 1.5 from the centre of the mesh, well
             // within the range of 12.
             t.constant(51, 0, 0, 1, 1);
             t.constant(52, 0, 12, 0, 0);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, 0xFFBFBFFF},
        {"lit point-lit meshes take the per-mesh colour c53", 31, 5,
         [](ShaderContract& t) {
             // The directional light is turned away so that the point light alone adds to the
             // ambient.
             t.constant(24, 0, 0, 1, 0);
             t.constant(26, 0, 0, 0, 1);
             t.constant(27, 1, 1, 1, 1);
             t.constant(50, 0, 0, -1, 0);
             t.constant(51, 1, 1, 1, 1);
             t.constant(52, 0, 12, 0, 0);
             // The light in c51 is white, so the blue tint can come from c53 alone; without it red
             // and green would rise as well.
             t.constant(53, 0, 0, 1, 1);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, 0xFFBFBFFF},
        {"the shadow quad multiplies the frame by c29", 20, 0,
         [](ShaderContract& t) {
             // Grey 200 in place of blue gives the multiplication something to show in all three
             // channels. Depth keeps the 1.0 from the loop's clear.
             t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFC8C8C8, 1.0f, 0);
             t.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
             // DESTCOLOR with ZERO gives source times frame: 0.4 x 200 = 80, which is 0x50.
             t.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
             t.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
             t.device->SetTexture(0, nullptr);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         0, 0, 0xFF505050},
        {"unlit fog blends by the view depth", 9, 1,
         [](ShaderContract& t) {
             t.device->SetRenderState(D3DRS_FOGENABLE, TRUE);
             // The expected 0x808000 is halfway between the red texture and this green, so the fog
             // factor at the mesh has to be one half.
             t.device->SetRenderState(D3DRS_FOGCOLOR, 0x0000FF00);
             t.device->SetTexture(0, t.texture(1, 1, D3DFMT_X8R8G8B8, {RED}));
             t.constant(31, 0, 2, 0, 1);
             t.meshQuad(-1, -1, 1, 1, 0, 0, -1);
         },
         32, 24, 0xFF808000},
    };
    for (const ContractCase& c : cases) {
        // The states that a case may switch on, such as blending for the shadow quad, are put back
        // here so that the order of the cases does not matter.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        device->SetTexture(0, nullptr);
        // This has to run before c.setUp, or it would undo the case's own c12-c15. It leaves
        // c8-c11, c24, c26, c27 and c50-c53 as an earlier case wrote them, so a case that depends
        // on those sets them itself.
        setUpRegisters();
        use(c.vs, c.ps);
        c.setUp(*this);
        draw();
        EXPECT_TRUE(colourNear(pixel(c.x, c.y), c.expected, 2)) << c.name;
    }
}

TEST_F(ShaderContract, ShadowVolumesExtrudeOnlyFacesTurnedFromTheLight) {
    use(25, 0);
    constant(34, 0.5f, 0.5f, 0.5f, 0);
    constant(35, 1, 0, 0, 1);
    // Both quads must show whichever way they are wound, so culling is off.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    meshQuad(-1, -1, -0.5f, 1, 1, 0, 0); // turned from the light: moves by +0.5 in x
    draw();
    meshQuad(0.5f, -1, 1, 1, -1, 0, 0); // facing it: stays
    draw();
    // The first quad starts on pixels 0 to 15 and moves by 0.5 x 32 = 16 to pixels 16 to 31: its
    // old place at 4 stays blue and 20 is white. The second stays on pixels 48 to 63, which hold
    // 56.
    EXPECT_TRUE(colourNear(pixel(4, 24), BLUE, 0));
    EXPECT_TRUE(colourNear(pixel(20, 24), WHITE, 0));
    EXPECT_TRUE(colourNear(pixel(56, 24), WHITE, 0));
}

TEST_F(ShaderContract, FixedFunctionMatchesThePixelShaderPath) {
    // A lit, textured mesh with a highlight, once through default05 and once through the stage
    // settings the renderer uses when pixel shaders are not usable.
    std::vector<uint32_t> picture(64);
    for (int i = 0; i < 64; i++) {
        // Red climbs from 0 to 252 while green falls from 255 to 3, so neighbouring texels differ
        // and a shift in coordinates or filtering would show.
        picture[i] = 0xFF000000 | (uint32_t)(i * 4) << 16 | (uint32_t)(255 - i * 4) << 8 | 0x40;
    }
    IDirect3DTexture8* tex = texture(8, 8, D3DFMT_X8R8G8B8, picture);
    constant(24, 0.3f, 0.4f, -0.8f, 0);
    constant(26, 1, 1, 0.5f, 1);
    constant(27, 0.9f, 0.8f, 0.7f, 1);
    // The normals lean outwards at the corners, so the light and the highlight vary over the quad
    // and are compared at many values.
    TestVertex v[4] = {{-1, 1, 0.5f, -0.5f, 0.5f, -1, 0, 0},
                       {1, 1, 0.5f, 0.5f, 0.5f, -1, 1, 0},
                       {1, -1, 0.5f, 0.5f, -0.5f, -1, 1, 1},
                       {-1, -1, 0.5f, -0.5f, -0.5f, -1, 0, 1}};
    uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    bind(v, 4, indices, 6);
    device->SetTexture(0, tex);
    // The colour operation and its arguments matter to the fixed-function pass alone, as a bound
    // pixel shader replaces them. The two filters apply to both passes, which have to sample
    // alike.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);

    use(21, 5);
    draw();
    std::vector<uint32_t> shaded = backBuffer();
    // Without this clear, a second draw that did nothing would leave the first picture in place
    // and the two would match.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLUE, 1.0f, 0);
    use(21, 0);
    // With no pixel shader, this state adds the second vertex colour after the texture stage,
    // which is how the highlight gets into the picture.
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    draw();
    std::vector<uint32_t> fixed = backBuffer();
    int differing = 0;
    for (size_t i = 0; i < fixed.size(); i++) {
        // Counts pixels that are off by more than 1, so a failure reports how much of the frame is
        // wrong instead of one message a pixel.
        differing += !colourNear(fixed[i], shaded[i], 1);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(colourNear(fixed[0], BLUE, 10)); // something was drawn
}

TEST_F(ShaderContract, AMissingShaderFileGivesHandleZeroAndItsDrawsDoNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path copy = fs::temp_directory_path() / ("shader_missing_" + std::to_string(getpid()));
    fs::create_directories(copy / "system");
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        char name[32];
        snprintf(name, sizeof(name), "system/default%02d.lha", n);
        // Two kinds of failure: default24 is absent altogether, while default08 is made below with
        // no bytes in it.
        if (n != 24 && n != 8) {
            fs::copy_file(fs::path(runTree()) / name, copy / name, fs::copy_options::overwrite_existing);
        }
    }
    // default08 is there but empty.
    FILE* empty = fopen((copy / "system/default08.lha").c_str(), "wb");
    fclose(empty);
    // shadersCreate fills the same global handles, so the set loaded by SetUp is released first.
    shadersRelease(device);
    ASSERT_EQ(chdir(copy.c_str()), 0);
    baseFolderInit();
    shadersCreate(device, D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_EQ(shaderHandles[24], 0u);
    EXPECT_EQ(shaderHandles[8], 0u);
    // The other files still load: a bad one does not stop those around it.
    EXPECT_NE(shaderHandles[15], 0u);
    use(24, 8);
    constant(27, 1, 0, 0, 1);
    meshQuad(-1, -1, 1, 1, 0, 0, -1);
    // Called directly because draw drops the result, and the point is that a draw with handle 0
    // still returns D3D_OK.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(colourNear(pixel(32, 24), BLUE, 0));
    // The process leaves the copy before the folder is deleted, so that it does not stay in a
    // directory that is gone.
    ASSERT_EQ(chdir(runTree().c_str()), 0);
    fs::remove_all(copy);
}

namespace {
// Views a byte stream as 32-bit tokens by copying, which avoids any alignment demand on the bytes.
// Up to three bytes after the last whole token are dropped.
std::vector<uint32_t> words(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> w(bytes.size() / 4);
    memcpy(w.data(), bytes.data(), w.size() * 4);
    return w;
}
} // namespace

// Uses the plain fixture, as the token streams are built here and need no shader files.
TEST_F(GlDeviceTest, MalformedTokenStreamsAreRefused) {
    std::vector<uint32_t> good = words(shaderPack(false, "void shaderMain() { oPos = v0; }"));
    DWORD handle = 0;
    ASSERT_EQ(device->CreateVertexShader(declarationA, good.data(), &handle, 0), D3D_OK);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(d3d8CheckShaderTokens(good.data(), good.size(), false), D3D_OK);

    struct Broken {
        const char* name;
        std::vector<uint32_t> tokens;
        bool pixel;
    };
    std::vector<uint32_t> instruction = good;
    // Goes in before the last token, so the end token stays in place and the instruction is the
    // one thing wrong.
    instruction.insert(instruction.end() - 1, 0x00000001); // an instruction token (mov)
    std::vector<uint32_t> pastEnd = good;
    // A comment token carries its length in the bits from 16 up: 0x7000 is 28672 tokens, far more
    // than the stream has. The end token is still there, which is why the loop below picks this
    // case out by its second token.
    pastEnd[1] = D3DSIO_COMMENT | (0x7000u << 16);
    std::vector<uint32_t> noEnd(good.begin(), good.end() - 1);
    std::vector<uint32_t> badSource = words(shaderPack(false, "void shaderMain() { oPos = undefinedName; }"));
    const Broken cases[] = {
        {"an instruction token", instruction, false},
        {"a comment that runs past the end", pastEnd, false},
        {"no end token", noEnd, false},
        {"a pixel version on a vertex shader", words(shaderPack(true, "void shaderMain() {}")), false},
        {"a vertex version on a pixel shader", good, true},
        {"GLSL that does not compile", badSource, false},
    };
    for (const Broken& c : cases) {
        DWORD h = 0;
        HRESULT created;
        if (c.pixel) {
            created = device->CreatePixelShader(c.tokens.data(), &h);
        } else if (c.tokens.back() != D3DSIO_END || c.tokens[1] == pastEnd[1]) {
            // The device reads from a pointer alone; the file loader checks the length first.
            created = d3d8CheckShaderTokens(c.tokens.data(), c.tokens.size(), false);
        } else {
            created = device->CreateVertexShader(declarationA, c.tokens.data(), &h, 0);
        }
        EXPECT_EQ(created, D3DERR_INVALIDCALL) << c.name;
        EXPECT_EQ(h, 0u) << c.name;
    }
    // A declaration naming a second stream is refused too.
    const DWORD twoStreams[] = {D3DVSD_STREAM(1), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_END()};
    DWORD h = 0;
    // The tokens are the good ones accepted above, so the refusal can come from the declaration
    // alone.
    EXPECT_EQ(device->CreateVertexShader(twoStreams, good.data(), &h, 0), D3DERR_INVALIDCALL);
    device->DeleteVertexShader(handle);
}

TEST(ShaderScramble, RoundTripsAndLeavesTheTailBytes) {
    // Scrambling works on whole 4-byte words, so tails of 0 to 3 bytes cover each possible
    // remainder.
    for (size_t tail = 0; tail < 4; tail++) {
        std::vector<uint8_t> bytes = shaderPack(true, "void shaderMain() { oC0 = oD0; }");
        for (size_t i = 0; i < tail; i++) {
            bytes.push_back((uint8_t)(0xA0 + i));
        }
        std::vector<uint8_t> plain = bytes;
        shaderScramble(bytes.data(), bytes.size());
        uint32_t first;
        memcpy(&first, bytes.data(), 4);
        // The first word is combined by XOR with the fixed value, which is checked against the
        // known version token.
        EXPECT_EQ(first, shaderScrambleValue ^ D3DPS_VERSION(1, 1));
        uint32_t second;
        memcpy(&second, bytes.data() + 4, 4);
        uint32_t plainFirst, plainSecond;
        memcpy(&plainFirst, plain.data(), 4);
        memcpy(&plainSecond, plain.data() + 4, 4);
        // The second word is combined with the plain word before it, not the scrambled one.
        // Undoing it therefore runs front to back: scrambled second XOR plain first gives the
        // plain second.
        EXPECT_EQ(second, plainFirst ^ plainSecond);
        for (size_t i = 0; i < tail; i++) {
            EXPECT_EQ(bytes[bytes.size() - tail + i], 0xA0 + i) << "tail " << tail;
        }
        shaderUnscramble(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, plain) << "tail " << tail;
    }
}

TEST_F(ShaderContract, DepthFailShadowVolumesDarkenWhatTheyEnclose) {
    // The floor: grey at depth 0.5 over the whole viewport.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFFC8C8C8, 1.0f, 0);
    use(18, 4);
    constant(27, 200.0f / 255, 200.0f / 255, 200.0f / 255, 1);
    // This draw also writes depth 0.5, the value the volume's faces are tested against below.
    meshQuad(-1, -1, 1, 1, 0, 0, -1);
    draw();
    // A volume from depth 0.2 to 0.8 over the middle: its front face clockwise on the screen,
    // its back face counter-clockwise.
    TestVertex box[8] = {{-0.5f, 0.5f, 0.2f, 0, 0, -1, 0, 0}, {0.5f, 0.5f, 0.2f, 0, 0, -1, 0, 0},
                         {0.5f, -0.5f, 0.2f, 0, 0, -1, 0, 0}, {-0.5f, -0.5f, 0.2f, 0, 0, -1, 0, 0},
                         {-0.5f, 0.5f, 0.8f, 0, 0, 1, 0, 0},  {0.5f, 0.5f, 0.8f, 0, 0, 1, 0, 0},
                         {0.5f, -0.5f, 0.8f, 0, 0, 1, 0, 0},  {-0.5f, -0.5f, 0.8f, 0, 0, 1, 0, 0}};
    // Corners 0 to 3 are the front and 4 to 7 the back, both from the top left. 0 1 2 goes
    // clockwise, while 4 6 5 takes the same corners the other way round.
    uint16_t faces[12] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    bind(box, 8, faces, 12);
    device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    device->SetTexture(0, nullptr);
    device->SetPixelShader(0);
    // With colour and depth writes off, the volume leaves its mark in the stencil alone and the
    // floor's depth stays as it was.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    // Culls the clockwise front face and leaves the back one. At 0.8 it fails LESS against the
    // floor's 0.5, so the stencil goes from 0 to 1 in the middle.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_INCRSAT);
    device->SetVertexShader(shaderHandles[26]);
    draw();
    // Now the front face is drawn: 0.2 passes against 0.5, so nothing is taken off and the 1
    // remains. Increments come first because a saturating decrement at 0 stays at 0; a volume
    // wholly behind the floor would then end at 1 instead of 0.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_DECRSAT);
    draw();
    // The darkening quad where the stencil is not 0.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    // The quad reads the stencil and must not change it.
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    // The reference value is left at its default of 0, so the quad passes where the volume left a
    // 1.
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    use(20, 0);
    // The quad lies at the floor's own depth of 0.5, so it needs the LESSEQUAL set above; LESS
    // would reject all of it.
    meshQuad(-1, -1, 1, 1, 0, 0, -1);
    draw();
    // The box spans pixels 16 to 47 across and 12 to 35 down, so (32, 24) is inside and the two
    // points near the corners are outside.
    EXPECT_TRUE(colourNear(pixel(32, 24), 0xFF505050, 2)); // inside: 200 x 0.4
    EXPECT_TRUE(colourNear(pixel(4, 4), 0xFFC8C8C8, 1));   // outside: untouched
    EXPECT_TRUE(colourNear(pixel(60, 44), 0xFFC8C8C8, 1));
}
