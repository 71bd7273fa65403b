// Draws send GL only the state that changed since the last draw: the paths that change GL state
// on their own (clears, presents, read-backs, a second device on the shared context) must leave
// the next draw's state exactly as Direct3D would have it.
#include "tests/d3d8/gl_fixture.h"

namespace {

constexpr uint32_t BLUE = 0xFF0000FF, RED = 0xFFFF0000;

class StateCache : public GlDeviceTest {
  public:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vs = passThroughShader();
        device->SetVertexShader(vs);
        device->SetPixelShader(0);
        constant(0, 1, 0, 0, 1);
        constant(1, 0, 0, 0, 0);
        constant(2, 1, 0, 0, 0);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        quad(-1, -1, 1, 1, 0.3f);
    }
    void clear() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, BLUE, 0.5f, 0);
    }
    DWORD vs = 0;
};

} // namespace

TEST_F(StateCache, AClearBetweenDrawsDoesNotUndoTheDrawsMasks) {
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    clear();
    draw();
    // The clear opens the colour and depth masks for itself; the draw's masks stay shut.
    clear();
    draw();
    EXPECT_TRUE(colourNear(pixel(32, 24), BLUE, 2));
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 15);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    draw();
    EXPECT_TRUE(colourNear(pixel(32, 24), RED, 2));
    // Depth writes stayed off through the clear: a farther quad still passes LESSEQUAL at 0.5.
    clear();
    constant(0, 0, 1, 0, 1);
    quad(-1, -1, 1, 1, 0.45f);
    draw();
    EXPECT_TRUE(colourNear(pixel(32, 24), 0xFF00FF00, 2));
}

TEST_F(StateCache, ASecondDeviceOnTheSharedContextDoesNotLeakItsStates) {
    IDirect3DDevice8* other = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                presentParams(W, H), &other),
              D3D_OK);
    clear();
    draw();
    // The other device draws with culling of the quad's winding and no colour writes.
    std::vector<uint8_t> tokens = shaderPack(false, "void shaderMain() { oPos = v0; oD0 = vec4(1.0); }");
    DWORD otherShader = 0;
    ASSERT_EQ(other->CreateVertexShader(declarationA, (const DWORD*)tokens.data(), &otherShader, 0), D3D_OK);
    other->SetVertexShader(otherShader);
    other->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    other->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    other->SetStreamSource(0, vertexBuffers.back(), 32);
    other->SetIndices(indexBuffers.back(), 0);
    other->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
    // Back on the first device, the same draw looks as it did.
    clear();
    constant(0, 0, 1, 0, 1);
    draw();
    EXPECT_TRUE(colourNear(pixel(32, 24), 0xFF00FF00, 2));
    other->DeleteVertexShader(otherShader);
    other->Release();
}
