// The device objects the engine's families own: managed buffers filled once from their records,
// and the release of a held reference. Every family (sprites, meshes, sky boxes, particle systems,
// the screen quad) makes and gives back its objects through these.
#pragma once
#include <cstdint>
#include "platform/d3d8/d3d8.h"

// A managed, write-only buffer holding the bytes; null when the device refuses it (no device, or a
// size of 0). A buffer that cannot be locked is kept, its contents undefined.
IDirect3DVertexBuffer8* managedVertexBufferCreate(const void* bytes, UINT size);
IDirect3DIndexBuffer8* managedIndexBufferCreate(const uint16_t* indices, UINT size);

// Gives back the reference held in object, if any, and forgets it.
template <class Object> void deviceObjectRelease(Object*& object) {
    if (object)
        object->Release();
    object = nullptr;
}
