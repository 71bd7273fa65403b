// The mesh table shared by plain meshes, body visuals and shadow casters: creation with buffer
// and texture sharing, the setters, the render key, body-visual syncing and device release and
// restore.
#include "engine/mesh.h"

#include <cctype>
#include <cstring>

#include "engine/device_buffers.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "core/files.h"
#include "engine/shadow_volume.h"
#include "engine/tables.h"
#include "engine/texture.h"
#include "physics/physics.h"
#include "platform/win/win.h"

// Each mesh starts as a copy of meshTemplate, so meshTemplateInit has to run before the first
// creation. The creators load the file, append the record to meshTable, make or share the buffers,
// acquire the texture and only then compute the render key, which is built from the texture
// pointer. Body visuals and shadow casters also get an entry in bodyVisualLinkTable, through which
// bodyVisualsSync copies poses from bodies to meshes. The records keep their arrays and paths in
// memory, from which device objects can be made again after a release.
Mesh meshTemplate;
int32_t mirrorPresent = 0;
Matrix4 reflectionMatrix;
int32_t reflectionShadowsEnabled = 0;
BodyVisualLink bodyVisualLinkTable[BODY_VISUAL_LINK_TABLE_SIZE];
uint32_t bodyVisualLinkCount = 0;

namespace {

// The creator's own refusal when the table is full.
bool meshTableFull(const char* creator) {
    // Callers test this before meshLoad, which appends without a bound check of its own.
    if (meshTable.count < MESH_TABLE_SIZE)
        return false;
    char text[128];
    snprintf(text, sizeof text, "%s() error! Too many meshes defined!", creator);
    MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
    return true;
}

void bodyVisualLinkAppend(Mesh* mesh, Body* body) {
    // The game stays within the links; past them a visual simply does not follow its body.
    if (bodyVisualLinkCount >= BODY_VISUAL_LINK_TABLE_SIZE)
        return;
    // Entries are only appended, and the count returns to zero only in meshesFree, so destroying a
    // mesh does not give its place back.
    bodyVisualLinkTable[bodyVisualLinkCount++] = {mesh, body};
}

// Keeps the low 32 bits of the pointer, which is enough for a key that is compared and never
// turned back into a pointer. Null gives 0 and so adds nothing to the key.
uint32_t deviceObjectIdentity(const void* object) {
    return (uint32_t)(uintptr_t)object;
}

} // namespace

void meshTemplateInit(void) {
    Mesh& t = meshTemplate;
    // Everything not set below stays zero: no buffers, no textures, no flags. The identity
    // matrices and the orientation need explicit values, because an all-zero matrix would collapse
    // the mesh to a point.
    memset(&t, 0, sizeof t);
    strcpy(t.path, "cube.x");
    t.renderPass = 0;
    t.colour[0] = t.colour[1] = t.colour[2] = 1.0f;
    t.secondTextureFactor = 0.5f;
    t.secondTextureColour = 0x80808080u;
    D3DXQuaternionIdentity(&t.orientation);
    D3DXMatrixIdentity(&t.rotationMatrix);
    D3DXMatrixIdentity(&t.world);
    D3DXMatrixIdentity(&t.inverseWorld);
    D3DXMatrixIdentity(&t.worldViewProjection);
    D3DXMatrixIdentity(&t.preTransform);
    t.boundRadius = 1.0f;
    t.fog[0] = 100.0f, t.fog[1] = 200.0f, t.fog[2] = 100.0f, t.fog[3] = 0.0f;
    t.extrusion = 10.0f;
}

Mesh* meshLoad(const char* path) {
    // The record is returned and listed even if its file gives no geometry, so a non-null result
    // does not mean that there is something to draw.
    Mesh* mesh = new Mesh(meshTemplate);
    char lower[PATH_SIZE];
    snprintf(lower, sizeof lower, "%s", path ? path : "");
    for (char* c = lower; *c; c++)
        *c = (char)tolower((unsigned char)*c);
    // The path is lowered first, so spellings that differ only in case end up alike. A null path
    // is handled as an empty one.
    iPathMakeAbsolute(mesh->path, lower);
    meshFileRead(mesh);
    meshTable.items[meshTable.count++] = mesh;
    return mesh;
}

// Compares pointers without reading the mesh, so null simply gives -1. An index holds only until
// the next iMeshDestroy, which may move the last mesh into another place.
int meshFind(const Mesh* mesh) {
    for (uint32_t i = 0; i < meshTable.count; i++)
        if (meshTable.items[i] == mesh)
            return (int)i;
    return -1;
}

void meshBuffersCreate(Mesh* mesh) {
    // A mesh without geometry gets no buffers and draws nothing.
    if (!device || mesh->vertexCount == 0 || mesh->triangleCount == 0)
        return;
    // Equal checksums count as equal geometry. Each sharer takes its own reference on both
    // buffers, so releasing one mesh leaves them alive for the others.
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* other = meshTable.items[i];
        if (other != mesh && other->vertexBuffer && other->geometryChecksum == mesh->geometryChecksum) {
            mesh->vertexBuffer = other->vertexBuffer;
            mesh->indexBuffer = other->indexBuffer;
            mesh->vertexBuffer->AddRef();
            mesh->indexBuffer->AddRef();
            return;
        }
    }
    UINT vertexBytes = mesh->vertexCount * (UINT)sizeof(SpriteVertex);
    // Three 16-bit indices per triangle: 12 triangles take 12 * 3 * 2 = 72 bytes.
    UINT indexBytes = mesh->triangleCount * 3 * (UINT)sizeof(uint16_t);
    mesh->vertexBuffer = managedVertexBufferCreate(mesh->vertices, vertexBytes);
    mesh->indexBuffer = managedIndexBufferCreate(mesh->triangles, indexBytes);
    // A mesh keeps both buffers or neither. The sharing loop above tests only the vertex buffer
    // and then calls AddRef on both, so half a pair must not stay behind.
    if (!mesh->vertexBuffer || !mesh->indexBuffer) {
        deviceObjectRelease(mesh->vertexBuffer);
        deviceObjectRelease(mesh->indexBuffer);
    }
}

void meshTextureAcquire(Mesh* mesh) {
    if (device)
        mesh->texture = textureOfKey(meshTable, mesh);
}

void meshSecondTextureLoad(Mesh* mesh) {
    if (device && mesh->secondTexturePath[0])
        mesh->secondTexture = textureLoad(mesh->secondTexturePath);
}

void meshRenderKeyUpdate(Mesh* mesh) {
    // An unsigned sum that may wrap. It goes stale when any of its terms changes, so code that
    // changes a texture or one of these flags has to call this again.
    mesh->renderKey = mesh->geometryChecksum + deviceObjectIdentity(mesh->texture) +
                      deviceObjectIdentity(mesh->secondTexture) + deviceObjectIdentity(mesh->environmentMap) +
                      (uint32_t)mesh->reflective + (uint32_t)mesh->pointLit;
}

// A mesh loaded from its file with its buffers, texture and render key; null when the table is
// full (the caller's name goes into the message).
static Mesh* meshCreate(const char* caller, const char* path, int hidden) {
    if (meshTableFull(caller))
        return nullptr;
    Mesh* mesh = meshLoad(path);
    meshBuffersCreate(mesh);
    meshTextureAcquire(mesh);
    meshRenderKeyUpdate(mesh);
    mesh->hidden = hidden;
    return mesh;
}

Mesh* iMeshCreate(const char* path, int hidden) {
    Mesh* mesh = meshCreate("iMeshCreate", path, hidden);
    if (mesh)
        iMessagePump();
    return mesh;
}

Mesh* iBodyVisualCreate(const char* path, Body* body, int hidden) {
    Mesh* mesh = meshCreate("iBodyVisualCreate", path, hidden);
    if (!mesh)
        return nullptr;
    // The link stores the bare pointer and bodyVisualsSync reads through it, so the body must stay
    // alive as long as the link names a mesh. A null body is allowed and leaves the mesh where it
    // is.
    bodyVisualLinkAppend(mesh, body);
    iMessagePump();
    return mesh;
}

Mesh* iBodyVisualShadowCasterCreate(const char* path, Body* body, float extrusion, int hidden) {
    if (meshTableFull("iBodyVisualShadowCasterCreate"))
        return nullptr;
    Mesh* mesh = meshLoad(path);
    // The volume has to be built between loading and meshBuffersCreate, because the buffers are
    // filled from the mesh's arrays. This extra step is why the function does not go through
    // meshCreate.
    if (extrusion != 0.0f)
        shadowVolumeBuild(mesh);
    meshBuffersCreate(mesh);
    meshTextureAcquire(mesh);
    mesh->shadowCaster = 1;
    mesh->extrusion = extrusion;
    meshRenderKeyUpdate(mesh);
    mesh->hidden = hidden;
    bodyVisualLinkAppend(mesh, body);
    iMessagePump();
    return mesh;
}

void iMeshDestroy(Mesh* mesh) {
    int index = meshFind(mesh);
    if (index < 0)
        return;
    // Device objects go first, while the record that holds their pointers still exists.
    meshDeviceRelease(mesh);
    geometryFree(mesh);
    // A link keeps its place but no longer names the freed record, which syncing would write to.
    for (uint32_t i = 0; i < bodyVisualLinkCount; i++)
        if (bodyVisualLinkTable[i].mesh == mesh)
            bodyVisualLinkTable[i].mesh = nullptr;
    delete mesh;
    meshTable.count--;
    // The last mesh fills the gap, so the table stays dense but its order changes. With five
    // meshes, destroying index 1 moves the mesh at 4 to 1 and clears place 4; destroying index 4
    // copies it onto itself and then clears it.
    meshTable.items[index] = meshTable.items[meshTable.count];
    meshTable.items[meshTable.count] = nullptr;
}

void iMeshHide(Mesh* mesh) {
    if (mesh)
        mesh->hidden = 1;
}

void iMeshShow(Mesh* mesh) {
    if (mesh)
        mesh->hidden = 0;
}

void iMeshSetPosition(Mesh* mesh, const Vector3* position) {
    // For a mesh linked to a body this lasts only until the next bodyVisualsSync, which overwrites
    // the position.
    mesh->position = *position;
}

void iMeshSetColor(Mesh* mesh, int use, float r, float g, float b) {
    // Any non-zero use becomes exactly 1.0. The colour is stored even when use is 0.
    mesh->colourUse = use ? 1.0f : 0.0f;
    mesh->colour[0] = r, mesh->colour[1] = g, mesh->colour[2] = b;
}

void iMeshSetRenderMode(Mesh* mesh, int pass) {
    mesh->renderPass = pass;
}

void iMeshSetReflective(Mesh* mesh, int flag) {
    mesh->reflective = flag;
    // Counted afresh over the whole table, since clearing one mesh's flag says nothing about the
    // others.
    mirrorPresent = 0;
    for (uint32_t i = 0; i < meshTable.count; i++)
        if (meshTable.items[i]->reflective)
            mirrorPresent = 1;
    meshRenderKeyUpdate(mesh);
}

void iMeshSetPointLit(Mesh* mesh, int flag) {
    mesh->pointLit = flag;
    meshRenderKeyUpdate(mesh);
}

void reflectionPlaneSet(const Vector3* point, const Vector3* normal) {
    Plane plane;
    D3DXPlaneFromPointNormal(&plane, point, normal);
    // D3DXMatrixReflect normalizes the plane, so the normal need not have unit length. With point
    // (0, 2, 0) and normal (0, 1, 0), a point at height 5 is mirrored to height -1.
    D3DXMatrixReflect(&reflectionMatrix, &plane);
}

void bodyVisualsSync(void) {
    for (uint32_t i = 0; i < bodyVisualLinkCount; i++) {
        Mesh* mesh = bodyVisualLinkTable[i].mesh;
        const Body* body = bodyVisualLinkTable[i].body;
        if (!mesh || !body)
            continue;
        Vector3 offset;
        // The body's position is its centre of mass, while the mesh is placed by its own origin,
        // so the offset is turned with the body and subtracted. With offset (0, 1, 0), no rotation
        // and a body at (5, 3, 0), the mesh goes to (5, 2, 0).
        D3DXVec3TransformCoord(&offset, &body->comOffset, &body->rotation);
        D3DXVec3Subtract(&mesh->position, &body->position, &offset);
        mesh->orientation = body->orientation;
        mesh->rotationMatrix = body->rotation;
    }
}

void sphereAttachmentsSync(void) {
    if (!sphereAttachmentTable.attachments)
        return;
    const Vector3 xAxis = {1.0f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < sphereAttachmentTable.count; i++) {
        SphereAttachment& entry = sphereAttachmentTable.attachments[i];
        if (!entry.mesh || !entry.sphere || !entry.body)
            continue;
        Quaternion spin, turn;
        D3DXQuaternionRotationAxis(&spin, &xAxis, entry.sphere->spinAngle);
        quaternionBetween(&turn, &xAxis, &entry.sphere->spinAxis, 1.0f);
        Quaternion spun;
        // D3DXQuaternionMultiply applies its first operand first: the spin about x, then the turn
        // towards the sphere's axis, then the body's orientation. Swapping operands would spin the
        // sphere about the wrong axis.
        D3DXQuaternionMultiply(&spun, &spin, &turn);
        D3DXQuaternionMultiply(&entry.mesh->orientation, &spun, &entry.body->orientation);
        D3DXMatrixRotationQuaternion(&entry.mesh->rotationMatrix, &entry.mesh->orientation);
        Vector3 centre;
        // The local centre is relative to the body's position, so here the rotated vector is
        // added, not subtracted as in bodyVisualsSync.
        D3DXVec3TransformCoord(&centre, &entry.sphere->localCentre, &entry.body->rotation);
        D3DXVec3Add(&entry.mesh->position, &centre, &entry.body->position);
    }
}

void meshDeviceRelease(Mesh* mesh) {
    deviceObjectRelease(mesh->indexBuffer);
    deviceObjectRelease(mesh->vertexBuffer);
    deviceObjectRelease(mesh->texture);
    deviceObjectRelease(mesh->secondTexture);
}

void meshesDeviceRelease(void) {
    for (uint32_t i = 0; i < meshTable.count; i++)
        meshDeviceRelease(meshTable.items[i]);
}

void meshesDeviceRestore(void) {
    // Runs in table order, so a later mesh can share the buffers that an earlier one has just
    // created.
    for (uint32_t i = 0; i < meshTable.count; i++) {
        Mesh* mesh = meshTable.items[i];
        meshBuffersCreate(mesh);
        meshTextureAcquire(mesh);
        meshSecondTextureLoad(mesh);
    }
}

void meshesFree(void) {
    for (uint32_t i = 0; i < meshTable.count; i++) {
        geometryFree(meshTable.items[i]);
        delete meshTable.items[i];
        meshTable.items[i] = nullptr;
    }
    meshTable.count = 0;
    // The links go together with the meshes, or bodyVisualsSync would write to freed records.
    // meshesDeviceRelease walks the same table, so it has to run before this.
    bodyVisualLinkCount = 0;
    mirrorPresent = 0;
}
