/*
 * Creates managed vertex and index buffers on the shared device and copies the caller's bytes into
 * them once, through a common lock, copy and unlock step. The caller owns the returned reference.
 */
#include "engine/device_buffers.h"

#include <cstring>

#include "engine/display.h"

namespace {

template <class Buffer> void bufferFill(Buffer* buffer, const void* bytes, UINT size) {
    BYTE* data = nullptr;
    if (SUCCEEDED(buffer->Lock(0, size, &data, 0))) {
        memcpy(data, bytes, size);
        buffer->Unlock();
    }
}

} // namespace

IDirect3DVertexBuffer8* managedVertexBufferCreate(const void* bytes, UINT size) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    if (!device || FAILED(device->CreateVertexBuffer(size, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer)))
        return nullptr;
    bufferFill(buffer, bytes, size);
    return buffer;
}

// The size counts bytes, not indices: two triangles with six 16-bit indices need 12.
IDirect3DIndexBuffer8* managedIndexBufferCreate(const uint16_t* indices, UINT size) {
    IDirect3DIndexBuffer8* buffer = nullptr;
    if (!device ||
        FAILED(device->CreateIndexBuffer(size, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer)))
        return nullptr;
    bufferFill(buffer, indices, size);
    return buffer;
}
