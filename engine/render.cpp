// The frame: every camera's clear, mirror reflection, mesh passes, stencil shadow volumes and
// overlay in their fixed order, the constant registers the shaders read, the default states, the
// viewport quad and the screenshot.
#include "engine/render.h"

#include <cstdio>
#include <cstring>

#include "engine/adapters.h"
#include "engine/camera.h"
#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/shaders.h"
#include "engine/sky_boxes.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "platform/d3dx/d3dx_image.h"

// Draws a frame from the global mesh, camera and light tables through one shared Direct3D 8
// device. frameRender synchronises the scene, uploads changed lights and builds world matrices
// once, then draws the reflection and the scene for each camera. Meshes hold a single
// worldViewProjection, so meshesViewUpdate must run again whenever the view changes and before
// anything is drawn with it. Device state is shared too: the passes assume the values of
// renderStatesDefault and textureStagesDefault on entry and put back what they change. The stencil
// buffer serves both the mirror mask and the shadow counts, which ties the order of those passes
// together.
D3DCOLOR clearColour = 0;
ColourValue ambientColour = {0.75f, 0.75f, 0.75f, 1.0f};
int32_t pixelShadersUsable = 0;
int32_t depthTexturesUsable = 0;
int32_t cubeMapsUsable = 0;
int32_t frameCaptureEnabled = 0;
IDirect3DVertexBuffer8* quadVertexBuffer = nullptr;
IDirect3DIndexBuffer8* quadIndexBuffer = nullptr;

// True for the depth formats that carry stencil bits: 8 in D24S8, 4 in D24X4S4 and 1 in D15S1.
// Mirrors and shadows are skipped without them. The bit count also caps the shadow counters, which
// saturate at 255, 15 and 1.
bool depthHasStencil(void) {
    D3DFORMAT format = presentParams.AutoDepthStencilFormat;
    return format == D3DFMT_D24S8 || format == D3DFMT_D24X4S4 || format == D3DFMT_D15S1;
}

namespace {

constexpr D3DCOLOR FOG_COLOUR = 0xA0AAA0;
constexpr int FRAME_CAPTURE_INTERVAL = 4;
// Capture state: the counter runs from 0 up to the interval and starts over, while the number goes
// up by one with each saved picture and forms its file name.
const char* frameCapturePrefix = "capture";
int frameCaptureCounter = 0;
float frameCaptureNumber = 0.0f;

void constantSet(DWORD reg, float x, float y, float z, float w) {
    const float value[4] = {x, y, z, w};
    device->SetVertexShaderConstant(reg, value, 1);
}

// Copies four registers in memory order, one matrix row each. Callers transpose first where the
// shader needs columns.
void matrixConstantSet(DWORD reg, const Matrix4* matrix) {
    device->SetVertexShaderConstant(reg, matrix, 4);
}

// Maps a shader file number to its device handle. Zero and negative numbers give handle 0, which
// as a pixel shader means the fixed texture stages.
DWORD shaderHandle(int file) {
    return file > 0 ? shaderHandles[file] : 0;
}

// The shader files that draw a mesh: the first matching row of the selection table.
struct MeshShaders {
    int vertex, pixel;
};

// Tests run from strongest to weakest: flat colour, environment map, second texture, fog, point
// lights. A stronger feature hides the weaker ones except that fog has its own vertex shader
// beside an environment map or second texture. A lit mesh with environment map and fog gets {14,
// 7}; the same mesh with lightScale 0 gets {11, 3}. Point lights count only when none of the
// others apply. The order must agree with meshesDraw, which binds textures and constants by the
// same tests.
MeshShaders meshShadersSelect(const Mesh* mesh, bool env, bool second, bool fog) {
    if (mesh->colourUse != 0.0f)
        return {18, 4};
    if (mesh->lightScale == 0.0f) {
        if (env)
            return {fog ? 11 : 17, 3};
        if (second)
            return {fog ? 10 : 16, 2};
        if (fog)
            return {9, 1};
        if (mesh->pointLit)
            return {30, 1};
        return {15, 1};
    }
    if (env)
        return {fog ? 14 : 23, 7};
    if (second)
        return {fog ? 13 : 22, 6};
    if (fog)
        return {12, 5};
    if (mesh->pointLit)
        return {31, 5};
    return {21, 5};
}

// Turns the view-space vector (0, 0, -1), which points from the scene back to the viewer, into
// world space with the inverse view. TransformNormal ignores the translation, so only the rotation
// counts; an identity view gives (0, 0, -1). A view that can't be inverted is treated as identity.
void eyeConstantsSet(const Matrix4* view, const Vector3* cameraPosition) {
    Matrix4 inverse;
    Vector3 eye = {0.0f, 0.0f, -1.0f}, turned, unit;
    if (!D3DXMatrixInverse(&inverse, nullptr, view))
        D3DXMatrixIdentity(&inverse);
    D3DXVec3TransformNormal(&turned, &eye, &inverse);
    D3DXVec3Normalize(&unit, &turned);
    constantSet(VSC_EYE_DIRECTION, unit.x, unit.y, unit.z, 0.0f);
    constantSet(VSC_CAMERA_POSITION, cameraPosition->x, cameraPosition->y, cameraPosition->z, 0.0f);
}

// Combines in row-vector order: world, then view, then projection. The product is stored
// transposed so that each register holds a column, and four dot products in the vertex shader
// transform a position.
void meshViewUpdate(Mesh* mesh, const Matrix4* view, const Matrix4* projection) {
    Matrix4 worldView, full;
    D3DXMatrixMultiply(&worldView, &mesh->world, view);
    D3DXMatrixMultiply(&full, &worldView, projection);
    D3DXMatrixTranspose(&mesh->worldViewProjection, &full);
}

// Hidden meshes are skipped and keep the matrix of an earlier view.
void viewUpdateAll(const Matrix4* view, const Matrix4* projection) {
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (!mesh->hidden)
            meshViewUpdate(mesh, view, projection);
    }
}

void meshGeometryDraw(const Mesh* mesh) {
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, mesh->vertexCount, 0, mesh->triangleCount);
}

// Guards each draw: a mesh whose buffers are not made, or which has no triangles, is passed over.
bool meshDrawable(const Mesh* mesh) {
    return mesh->vertexBuffer && mesh->indexBuffer && mesh->triangleCount > 0;
}

// Chooses shader 25 for a mesh extruded along the light and 26 for one drawn as it stands.
// shadowCasterConstantsSet tests the same extrusion value, so the two must change together.
void shadowCasterDraw(Mesh* mesh) {
    device->SetVertexShader(shaderHandle(mesh->extrusion != 0.0f ? 25 : 26));
    shadowCasterConstantsSet(mesh);
    device->SetStreamSource(0, mesh->vertexBuffer, sizeof(SpriteVertex));
    device->SetIndices(mesh->indexBuffer, 0);
    meshGeometryDraw(mesh);
}

bool shadowCasterShown(const Mesh* mesh) {
    return mesh->shadowCaster && !mesh->hidden && meshDrawable(mesh);
}

// The view the reflection pass draws with; the camera's own is kept aside meanwhile.
Matrix4 savedView;

} // namespace

// Reads deviceCaps and presentParams, so both must be filled in before the call. It also puts the
// ambient colour back to its default, and deviceConstantsSet must run afterwards for the device to
// see that.
void renderCapabilitiesRead(void) {
    pixelShadersUsable = deviceCaps.PixelShaderVersion >= D3DPS_VERSION(1, 1) ? 1 : 0;
    depthTexturesUsable =
        SUCCEEDED(direct3d->CheckDeviceFormat(adapterIndex, D3DDEVTYPE_HAL, presentParams.BackBufferFormat,
                                              D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D16))
            ? 1
            : 0;
    cubeMapsUsable = (deviceCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP) ? 1 : 0;
    ambientColour = {0.75f, 0.75f, 0.75f, 1.0f};
}

// Sends only the lights whose changed flags are set and clears those flags. Each point light owns
// four registers: position, colour, range and a fourth that meshesDraw fills per material. Light 2
// therefore starts at VSC_POINT_LIGHTS + 8.
void lightsUpload(void) {
    DirectionalLight& d = directionalLight;
    if (d.changed) {
        d.changed = 0;
        // The direction is negated so that the shader gets the vector towards the light and can
        // dot it with a normal directly.
        constantSet(VSC_LIGHT_DIRECTION, -d.direction.x, -d.direction.y, -d.direction.z, 0.0f);
        device->SetVertexShaderConstant(VSC_DIRECTIONAL_COLOUR, &d.colour, 1);
        device->SetVertexShaderConstant(VSC_DIRECTIONAL_SCALED, &d.scaledColour, 1);
    }
    for (int n = 0; n < POINT_LIGHT_COUNT; n++) {
        PointLight& light = pointLights[n];
        if (light.positionChanged) {
            light.positionChanged = 0;
            // The flag has just been cleared, so w goes up as 0, the same value deviceConstantsSet
            // writes.
            constantSet(VSC_POINT_LIGHTS + 4 * n, light.position.x, light.position.y, light.position.z,
                        (float)light.positionChanged);
        }
    }
    for (int n = 0; n < POINT_LIGHT_COUNT; n++) {
        PointLight& light = pointLights[n];
        if (light.colourChanged) {
            light.colourChanged = 0;
            device->SetVertexShaderConstant(VSC_POINT_LIGHTS + 4 * n + 1, &light.colour, 1);
            device->SetVertexShaderConstant(VSC_POINT_LIGHTS + 4 * n + 2, light.range, 1);
        }
    }
}

// Builds the camera-independent matrices once a frame, before any culling or view update. With row
// vectors the optional pre-transform acts first, then the rotation, then the move to the position.
// A world matrix that can't be inverted, such as one with a zero scale, gets an identity inverse.
void meshMatricesUpdate(void) {
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (mesh->hidden)
            continue;
        Matrix4 turn = mesh->rotationMatrix, translation;
        if (mesh->preTransformEnabled)
            D3DXMatrixMultiply(&turn, &mesh->preTransform, &mesh->rotationMatrix);
        D3DXMatrixTranslation(&translation, mesh->position.x, mesh->position.y, mesh->position.z);
        D3DXMatrixMultiply(&mesh->world, &turn, &translation);
        if (!D3DXMatrixInverse(&mesh->inverseWorld, nullptr, &mesh->world))
            D3DXMatrixIdentity(&mesh->inverseWorld);
    }
}

// Uses whatever view the camera holds at the moment, which is how reflectionDraw gets mirrored
// matrices by swapping the view first.
void meshesViewUpdate(Camera* camera) {
    viewUpdateAll(&camera->view, &camera->projection);
}

// Draws the meshes whose renderPass matches, in table order. Passes 1 and 2 blend without writing
// depth, so they are still hidden by solid meshes but do not hide each other; pass 2 also adds to
// the background instead of covering it. Passes 0 and 3 use the same states and differ in when the
// callers run them. Shadow casters are left out, since they exist only as stencil volumes.
void meshesDraw(Camera* camera, int pass) {
    (void)camera;
    if (pass == 1 || pass == 2)
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    if (pass == 2)
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    uint32_t lastKey = 0;
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (mesh->culled || mesh->hidden || mesh->shadowCaster || mesh->renderPass != pass ||
            !meshDrawable(mesh))
            continue;
        bool env = mesh->environmentStrength != 0.0f;
        bool second = mesh->secondTexture != nullptr;
        bool fog = mesh->fog[3] != 0.0f;
        bool stageOneFixed = false;
        matrixConstantSet(VSC_WORLD_VIEW_PROJECTION, &mesh->worldViewProjection);
        // The inverse goes up untransposed, so its registers hold rows. Dotting a normal with them
        // applies the inverse transpose, which keeps normals right under uneven scaling.
        matrixConstantSet(VSC_INVERSE_WORLD, &mesh->inverseWorld);
        // The plain world matrix is sent only for the features that work with world-space
        // positions.
        if (env || mesh->pointLit) {
            Matrix4 world;
            D3DXMatrixTranspose(&world, &mesh->world);
            matrixConstantSet(VSC_WORLD, &world);
        }
        // Pixel constant 1 is shared: it holds the environment strength or the second texture's
        // factor. An environment map wins when a mesh has both, as in meshShadersSelect.
        if (env) {
            if (pixelShadersUsable) {
                float s = mesh->environmentStrength, value[4] = {s, s, s, s};
                device->SetPixelShaderConstant(1, value, 1);
            }
        } else if (second) {
            constantSet(VSC_SECOND_TEXTURE, mesh->secondTextureParams[0], mesh->secondTextureParams[1],
                        mesh->secondTextureParams[2], 0.0f);
            if (pixelShadersUsable) {
                float s = mesh->secondTextureFactor, value[4] = {s, s, s, s};
                device->SetPixelShaderConstant(1, value, 1);
            } else {
                device->SetRenderState(D3DRS_TEXTUREFACTOR, mesh->secondTextureColour);
            }
        }
        // With both fog modes off, Direct3D takes the fog factor from the vertex shader's fog
        // output. Fog is turned off again after each mesh so that the next one doesn't inherit it.
        if (fog) {
            device->SetRenderState(D3DRS_FOGENABLE, TRUE);
            device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
            device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
            device->SetRenderState(D3DRS_FOGCOLOR, FOG_COLOUR);
            device->SetVertexShaderConstant(VSC_FOG, mesh->fog, 1);
        }
        // A mesh with the key of the last one set up reuses its textures, shaders, buffers and
        // material constants; only the constants above are sent anew. Meshes sharing a key must
        // therefore agree on all of those, and the saving comes only when no other key is drawn
        // between them.
        if (mesh->renderKey == lastKey) {
            meshGeometryDraw(mesh);
        } else {
            if (mesh->texture) {
                device->SetTexture(0, mesh->texture);
                device->SetTexture(1, env ? (IDirect3DBaseTexture8*)mesh->environmentMap
                                          : (second ? mesh->secondTexture : nullptr));
            }
            MeshShaders shaders = meshShadersSelect(mesh, env, second, fog);
            if (mesh->colourUse != 0.0f) {
                constantSet(VSC_MATERIAL, mesh->colour[0], mesh->colour[1], mesh->colour[2], mesh->colourUse);
            } else if (mesh->lightScale == 0.0f) {
                if (!pixelShadersUsable)
                    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
            } else {
                // Without pixel shaders, this state makes the fixed pipeline add the vertex
                // shader's second colour after texturing. Unlit meshes turn it off.
                if (!pixelShadersUsable)
                    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
                const ColourValue& c = directionalLight.colour;
                float k = mesh->lightScale;
                // The light colour is scaled by the mesh here on the CPU, so a light of 0.5 on a
                // mesh with lightScale 2 goes up as 1.0. Point light colours are scaled the same
                // way into each light's fourth register.
                constantSet(VSC_MATERIAL, c.r * k, c.g * k, c.b * k, mesh->alpha);
                if (mesh->pointLit) {
                    for (int n = 0; n < POINT_LIGHT_COUNT; n++) {
                        const ColourValue& p = pointLights[n].colour;
                        constantSet(VSC_POINT_LIGHTS + 4 * n + 3, p.r * k, p.g * k, p.b * k, mesh->alpha);
                    }
                }
            }
            // The fixed pipeline needs stage 1 to multiply in the second texture. It is disabled
            // by default and is switched off again after the draw, or later single-texture meshes
            // would be modulated too.
            if (!pixelShadersUsable && mesh->colourUse == 0.0f && (env || second)) {
                device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
                device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
                stageOneFixed = true;
            }
            if (mesh->twoSided)
                device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            device->SetVertexShader(shaderHandle(shaders.vertex));
            device->SetPixelShader(pixelShadersUsable ? shaderHandle(shaders.pixel) : 0);
            // Mesh vertices share the sprite vertex layout, so its size is the stride. The same
            // holds for shadow volumes and the viewport quad.
            device->SetStreamSource(0, mesh->vertexBuffer, sizeof(SpriteVertex));
            device->SetIndices(mesh->indexBuffer, 0);
            meshGeometryDraw(mesh);
            if (mesh->twoSided)
                device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
            lastKey = mesh->renderKey;
        }
        if (fog)
            device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        if (stageOneFixed)
            device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    if (pass == 1 || pass == 2)
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    if (pass == 2)
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Leaves after the matrix for meshes that are not extruded. Otherwise the light direction is
// turned back by the inverse rotation into model space, so the shader can push vertices along it
// before the world transform.
void shadowCasterConstantsSet(Mesh* mesh) {
    matrixConstantSet(VSC_WORLD_VIEW_PROJECTION, &mesh->worldViewProjection);
    if (mesh->extrusion == 0.0f)
        return;
    float e = mesh->extrusion;
    constantSet(VSC_EXTRUSION, e, e, e, 0.0f);
    Matrix4 inverseRotation;
    if (!D3DXMatrixInverse(&inverseRotation, nullptr, &mesh->rotationMatrix))
        D3DXMatrixIdentity(&inverseRotation);
    Vector3 direction;
    D3DXVec3TransformNormal(&direction, &directionalLight.direction, &inverseRotation);
    constantSet(VSC_MODEL_LIGHT_DIRECTION, direction.x, direction.y, direction.z, 1.0f);
}

// Counts shadow volumes by depth fail: back faces hidden by the scene add one, hidden front faces
// take one away. A surface inside a volume hides only the back face and ends at 1, in shadow. One
// in front of the volume hides both faces, 1 - 1 = 0, and one behind it hides neither. Unlike
// counting on depth pass, this still works with the camera inside a volume.
void shadowVolumesDraw(void) {
    if (!depthHasStencil())
        return;
    // The reflection pass leaves marks of 1 in the stencil buffer, which would otherwise be
    // counted as shadow. Without a mirror nothing is cleared here, so the counts build on what the
    // buffer already holds.
    if (mirrorPresent)
        device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
    bool drawn = false;
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (!shadowCasterShown(mesh))
            continue;
        // States are changed only when the first visible caster turns up. With none, the function
        // returns with the device untouched and no darkening quad is drawn.
        if (!drawn) {
            device->SetTexture(0, nullptr);
            device->SetPixelShader(0);
            // Volumes must leave no trace but their stencil counts, so colour and depth writes are
            // both off.
            device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
            device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
            // Culling clockwise faces leaves the back faces. They go first because the decrement
            // stops at 0: taking away before adding would lose counts and leave lit surfaces dark.
            device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
            device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_INCRSAT);
            drawn = true;
        }
        shadowCasterDraw(mesh);
    }
    if (!drawn)
        return;
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_DECRSAT);
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (shadowCasterShown(mesh))
            shadowCasterDraw(mesh);
    }
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    // Colour writes must be back on before the quad, while depth writes stay off until it is
    // drawn.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN |
                                                       D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);
    // Source times destination colour, plus nothing: the quad multiplies what is on screen, so a
    // source of 0.4 would leave 40 percent of the brightness.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    // In the main pass the reference is 0, so the quad touches only pixels with a nonzero count.
    // Overlapping volumes darken a pixel once, not once per volume.
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetVertexShader(shaderHandle(20));
    device->SetStreamSource(0, quadVertexBuffer, sizeof(SpriteVertex));
    device->SetIndices(quadIndexBuffer, 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

// Writes 1 into the stencil buffer wherever a reflective mesh passes the depth test. Zero source
// and full destination blending keep the picture unchanged, and depth writes stay off so that the
// mirror's surface can't hide the reflected scene lying behind it.
void mirrorStencilMark(void) {
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        if (!mesh->reflective || mesh->culled || !meshDrawable(mesh))
            continue;
        device->SetRenderState(D3DRS_STENCILREF, 1);
        device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        matrixConstantSet(VSC_WORLD_VIEW_PROJECTION, &mesh->worldViewProjection);
        matrixConstantSet(VSC_INVERSE_WORLD, &mesh->inverseWorld);
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
        device->SetVertexShader(shaderHandle(mesh->pointLit ? 30 : 15));
        device->SetStreamSource(0, mesh->vertexBuffer, sizeof(SpriteVertex));
        device->SetIndices(mesh->indexBuffer, 0);
        meshGeometryDraw(mesh);
        device->SetRenderState(D3DRS_STENCILREF, 0);
        device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
}

// Draws the scene mirrored, confined to the marked mirror pixels, before the real scene goes on
// top. It needs a stencil buffer, as nothing else would keep the reflection inside the mirror.
void reflectionDraw(Camera* camera) {
    if (!mirrorPresent || !depthHasStencil())
        return;
    savedView = camera->view;
    Matrix4 reflected;
    // The reflection comes first in the product, so world points are mirrored and then seen by the
    // unchanged camera.
    D3DXMatrixMultiply(&reflected, &reflectionMatrix, &camera->view);
    camera->view = reflected;
    meshesViewUpdate(camera);
    eyeConstantsSet(&camera->view, &camera->position);
    // Must come before the culling is reversed. Points on the mirror's plane are not moved by the
    // reflection, so the mirror covers its usual pixels with its usual winding even under the
    // mirrored view.
    mirrorStencilMark();
    device->SetRenderState(D3DRS_STENCILREF, 1);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    // A reflection reverses the winding of everything else, so front faces now run
    // counter-clockwise and the other side has to be culled.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    meshesDraw(camera, 0);
    if (reflectionShadowsEnabled)
        shadowVolumesDraw();
    meshesDraw(camera, 3);
    meshesDraw(camera, 1);
    meshesDraw(camera, 2);
    particlesADraw(camera);
    particlesBDraw(camera);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_STENCILREF, 0);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    // Only the view is restored; the meshes still hold mirrored matrices until sceneDraw
    // recomputes them.
    camera->view = savedView;
}

// Pass 0 is drawn before the shadows and receives them. Pass 3, the blended passes and the
// particles come after the darkening quad and keep their full brightness. The overlay goes last,
// over everything.
void sceneDraw(Camera* camera) {
    meshesViewUpdate(camera);
    eyeConstantsSet(&camera->view, &camera->position);
    backgroundSpritesDraw();
    meshesDraw(camera, 0);
    shadowVolumesDraw();
    meshesDraw(camera, 3);
    meshesDraw(camera, 1);
    meshesDraw(camera, 2);
    particlesADraw(camera);
    particlesBDraw(camera);
    overlayDraw();
}

void frameRender(void) {
    if (!device)
        return;
    bodyVisualsSync();
    sphereAttachmentsSync();
    particlesAUpdate();
    particlesBUpdate();
    lightsUpload();
    meshMatricesUpdate();
    for (uint32_t i = 0; i < cameraTable.count; i++) {
        Camera* camera = cameraTable.items[i];
        meshesCull(camera);
        Matrix4 translation, placed;
        D3DXMatrixTranslation(&translation, camera->position.x, camera->position.y, camera->position.z);
        // The camera is placed like a mesh, rotated and then moved, and the view is the inverse of
        // that placement. The view must be ready before the sky, reflection and scene are drawn.
        D3DXMatrixMultiply(&placed, &camera->rotationMatrix, &translation);
        if (!D3DXMatrixInverse(&camera->view, nullptr, &placed))
            D3DXMatrixIdentity(&camera->view);
        device->BeginScene();
        device->SetViewport(&camera->pixelViewport);
        skyBoxesDraw(camera);
        reflectionDraw(camera);
        sceneDraw(camera);
        device->EndScene();
    }
    // Without a camera the frame still shows: the whole back buffer cleared and the 2-D layers on it.
    if (cameraTable.count == 0) {
        device->BeginScene();
        backBufferClear(clearColour);
        backgroundSpritesDraw();
        overlayDraw();
        device->EndScene();
    }
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // Saves every fourth frame while capturing, after Present because the picture is read from the
    // front buffer. The number is a float printed without decimals: 0 gives capture0000.bmp and 12
    // gives capture0012.bmp.
    if (frameCaptureEnabled && ++frameCaptureCounter >= FRAME_CAPTURE_INTERVAL) {
        char name[1100];
        snprintf(name, sizeof name, "%s%04.0f.bmp", frameCapturePrefix, frameCaptureNumber);
        iScreenshotSave(name);
        frameCaptureCounter = 0;
        frameCaptureNumber += 1.0f;
    }
}

// GetFrontBuffer copies the whole screen in 32-bit colour, so the surface takes the display mode's
// size, not the back buffer's. In a window the picture therefore includes the desktop around it.
// Failures are silent, and the surface is released whether or not the copy worked.
void iScreenshotSave(const char* path) {
    if (!device)
        return;
    D3DDISPLAYMODE mode;
    if (FAILED(device->GetDisplayMode(&mode)))
        return;
    IDirect3DSurface8* surface = nullptr;
    if (FAILED(device->CreateImageSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, &surface)))
        return;
    if (SUCCEEDED(device->GetFrontBuffer(surface)))
        D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP, surface, nullptr, nullptr);
    surface->Release();
}

// Uploads the lasting constants regardless of the changed flags, since a new or reset device has
// lost its registers. The flags are left set, so lightsUpload may send the same values once more.
void deviceConstantsSet(void) {
    if (!device)
        return;
    constantSet(VSC_LIGHT_HELPERS, 0.0f, 1.0f, 0.5f, 2.0f);
    constantSet(VSC_ONES, 1.0f, 1.0f, 1.0f, 1.0f);
    constantSet(VSC_SHADOW_FACTOR, 0.4f, 0.4f, 0.4f, 0.4f);
    const DirectionalLight& d = directionalLight;
    device->SetVertexShaderConstant(VSC_DIRECTIONAL_SCALED, &d.scaledColour, 1);
    constantSet(VSC_LIGHT_DIRECTION, -d.direction.x, -d.direction.y, -d.direction.z, 0.0f);
    device->SetVertexShaderConstant(VSC_DIRECTIONAL_COLOUR, &d.colour, 1);
    for (int n = 0; n < POINT_LIGHT_COUNT; n++) {
        const PointLight& light = pointLights[n];
        constantSet(VSC_POINT_LIGHTS + 4 * n, light.position.x, light.position.y, light.position.z, 0.0f);
        device->SetVertexShaderConstant(VSC_POINT_LIGHTS + 4 * n + 1, &light.colour, 1);
        device->SetVertexShaderConstant(VSC_POINT_LIGHTS + 4 * n + 2, light.range, 1);
        // Only a starting value: meshesDraw overwrites this register when it sets up a lit mesh
        // with point lights.
        device->SetVertexShaderConstant(VSC_POINT_LIGHTS + 4 * n + 3, light.fourth, 1);
    }
    device->SetVertexShaderConstant(VSC_AMBIENT, &ambientColour, 1);
}

// The corners lie at -1 and 1, the edges of clip space, so the quad fills the viewport without a
// matrix. The two triangles, 0-1-2 and 0-2-3, run clockwise and share the diagonal from top left
// to bottom right.
void quadBuffersCreate(void) {
    if (!device)
        return;
    const SpriteVertex corners[4] = {{-1, 1, 0, 0, 0, -1, 0, 0},
                                     {1, 1, 0, 0, 0, -1, 0, 0},
                                     {1, -1, 0, 0, 0, -1, 0, 0},
                                     {-1, -1, 0, 0, 0, -1, 0, 0}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    quadVertexBuffer = managedVertexBufferCreate(corners, sizeof corners);
    quadIndexBuffer = managedIndexBufferCreate(indices, sizeof indices);
}

void quadBuffersRelease(void) {
    deviceObjectRelease(quadVertexBuffer);
    deviceObjectRelease(quadIndexBuffer);
}

// The baseline that the passes restore by writing these values out again. Changing one here means
// changing the matching restore lines in the mesh, shadow and mirror code.
void renderStatesDefault(void) {
    if (!device)
        return;
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Follows the depth format, the same test that lets the shadow and mirror passes run.
    device->SetRenderState(D3DRS_STENCILENABLE, depthHasStencil() ? TRUE : FALSE);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILREF, 0);
    device->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS,
                           presentParams.MultiSampleType != D3DMULTISAMPLE_NONE ? TRUE : FALSE);
}

// Stage 0 multiplies texture and vertex colour but takes alpha from its first argument alone, by
// default the texture. Stage 1 is prepared with its own coordinates and filters yet stays disabled
// until meshesDraw needs it.
void textureStagesDefault(void) {
    if (!device)
        return;
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}
