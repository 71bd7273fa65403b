// Sky boxes: the table's records, their device release and restore, and the pass that draws them
// around the camera (or clears the viewport when none is shown).
#include "engine/sky_boxes.h"

#include <cstring>

#include "engine/camera.h"
#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/render.h"
#include "engine/shaders.h"
#include "engine/tables.h"
#include "engine/texture.h"
#include "platform/d3d8/d3d8.h"

namespace {

constexpr int SKY_VERTEX_SHADER = 18;
constexpr int SKY_PIXEL_SHADER = 4;
// The unit box's faces reach just inside the far plane when scaled by this much of it.
constexpr float SKY_SCALE_OF_FAR_PLANE = 0.707f;

// Each face as seen from the centre: the direction it lies in and the picture's right and up.
struct FaceFrame {
    float direction[3], right[3], up[3];
};
const FaceFrame faceFrames[SKY_BOX_FACE_COUNT] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// A square facing the centre: corners top-left, top-right, bottom-right, bottom-left of the
// picture, wound clockwise as the camera inside sees them.
void faceBuild(SkyBoxFace* face, const FaceFrame& frame) {
    const float across[4] = {-1, 1, 1, -1}, upward[4] = {1, 1, -1, -1};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    face->vertexCount = 4;
    face->triangleCount = 2;
    face->vertices = new SpriteVertex[4];
    face->triangles = new uint16_t[6]{0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 4; k++) {
        SpriteVertex& out = face->vertices[k];
        float p[3];
        for (int i = 0; i < 3; i++)
            p[i] = frame.direction[i] + across[k] * frame.right[i] + upward[k] * frame.up[i];
        out = {p[0], p[1], p[2], -frame.direction[0], -frame.direction[1], -frame.direction[2], u[k], v[k]};
    }
}

void skyBoxDeviceRestore(SkyBox* sky) {
    if (!device)
        return;
    for (SkyBoxFace& face : sky->faces) {
        face.vertexBuffer =
            managedVertexBufferCreate(face.vertices, face.vertexCount * (UINT)sizeof(SpriteVertex));
        face.indexBuffer =
            managedIndexBufferCreate(face.triangles, face.triangleCount * 3 * (UINT)sizeof(uint16_t));
        face.texture = face.texturePath[0] ? textureLoad(face.texturePath) : nullptr;
    }
}

bool skyBoxShown(void) {
    for (uint32_t i = 0; i < skyBoxTable.count; i++)
        if (!skyBoxTable.items[i]->hidden)
            return true;
    return false;
}

void skyBoxDraw(const SkyBox* sky, const Matrix4* matrix) {
    device->SetVertexShaderConstant(VSC_WORLD_VIEW_PROJECTION, matrix, 4);
    for (const SkyBoxFace& face : sky->faces) {
        if (!face.vertexBuffer || !face.indexBuffer)
            continue;
        device->SetTexture(0, face.texture);
        device->SetVertexShaderConstant(VSC_MATERIAL, sky->colour, 1);
        device->SetVertexShader(shaderHandles[SKY_VERTEX_SHADER]);
        device->SetPixelShader(pixelShadersUsable ? shaderHandles[SKY_PIXEL_SHADER] : 0);
        device->SetStreamSource(0, face.vertexBuffer, sizeof(SpriteVertex));
        device->SetIndices(face.indexBuffer, 0);
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, face.vertexCount, 0, face.triangleCount);
    }
}

} // namespace

SkyBox* skyBoxCreate(const char* const facePaths[SKY_BOX_FACE_COUNT], const float colour[4], int hidden) {
    // The table has no message of its own: past three sky boxes the creator refuses quietly.
    if (!skyBoxTable.items || skyBoxTable.count >= skyBoxTable.capacity)
        return nullptr;
    SkyBox* sky = new SkyBox();
    for (int f = 0; f < SKY_BOX_FACE_COUNT; f++) {
        faceBuild(&sky->faces[f], faceFrames[f]);
        if (facePaths && facePaths[f] && facePaths[f][0])
            iPathMakeAbsolute(sky->faces[f].texturePath, facePaths[f]);
    }
    memcpy(sky->colour, colour, sizeof sky->colour);
    sky->hidden = hidden;
    skyBoxTable.items[skyBoxTable.count++] = sky;
    skyBoxDeviceRestore(sky);
    return sky;
}

void skyBoxesFree(void) {
    for (uint32_t i = 0; i < skyBoxTable.count; i++) {
        SkyBox* sky = skyBoxTable.items[i];
        for (SkyBoxFace& face : sky->faces) {
            delete[] face.vertices;
            delete[] face.triangles;
        }
        delete sky;
        skyBoxTable.items[i] = nullptr;
    }
    skyBoxTable.count = 0;
}

void skyBoxesDeviceRelease(void) {
    for (uint32_t i = 0; i < skyBoxTable.count; i++) {
        for (SkyBoxFace& face : skyBoxTable.items[i]->faces) {
            deviceObjectRelease(face.indexBuffer);
            deviceObjectRelease(face.vertexBuffer);
            deviceObjectRelease(face.texture);
        }
    }
}

void skyBoxesDeviceRestore(void) {
    for (uint32_t i = 0; i < skyBoxTable.count; i++)
        skyBoxDeviceRestore(skyBoxTable.items[i]);
}

void skyBoxesDraw(Camera* camera) {
    if (!skyBoxShown()) {
        DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | (depthHasStencil() ? D3DCLEAR_STENCIL : 0);
        device->Clear(0, nullptr, flags, clearColour, 1.0f, 0);
        return;
    }
    // The box turns with the camera but never moves away from it.
    Matrix4 view = camera->view, scaling, scaledView, full, transposed;
    view._41 = view._42 = view._43 = 0.0f;
    float s = camera->farPlane * SKY_SCALE_OF_FAR_PLANE;
    D3DXMatrixScaling(&scaling, s, s, s);
    D3DXMatrixMultiply(&scaledView, &scaling, &view);
    D3DXMatrixMultiply(&full, &scaledView, &camera->projection);
    D3DXMatrixTranspose(&transposed, &full);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    // The box stands in for the clear: its depth and a zero stencil cover the viewport.
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_ZERO);
    for (uint32_t i = 0; i < skyBoxTable.count; i++)
        if (!skyBoxTable.items[i]->hidden)
            skyBoxDraw(skyBoxTable.items[i], &transposed);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
}
