// Vertex and index buffers, textures and surfaces: CPU copies uploaded to GL when drawn.
#include <cstring>
#include "platform/d3d8/d3d8_internal.h"

// Keeps the contents of buffers, textures and image surfaces in CPU memory and lets callers write
// to it through locks. Creation checks the arguments and allocates zeroed bytes; a lock hands out
// a pointer into them, and the unlock marks the object dirty so that the GL copy is known to be
// stale. Destructors first remove the object from the device state that may still point to it,
// then delete the GL object and count the deletion. Objects in the default pool are also counted
// on the device, up at creation and down at destruction, and both sides have to use the same pool.
static void countDefaultPool(IDirect3DDevice8* device, D3DPOOL pool, int delta) {
    if (device && pool == D3DPOOL_DEFAULT) {
        device->state->defaultPoolObjects += delta;
    }
}

// ---- Buffers -----------------------------------------------------------------------------

static HRESULT bufferLock(D3D8Buffer* buffer, UINT offset, UINT size, BYTE** data) {
    // An offset equal to the size passes this test, and a second lock before the unlock is
    // refused.
    if (!data || offset > buffer->bytes.size() || buffer->locked) {
        return D3DERR_INVALIDCALL;
    }
    // Comparing with the room left, not adding offset and size, avoids overflow. With 100 bytes
    // and offset 60, a size of 50 is refused because 40 are left. Size 0 means everything from the
    // offset on and needs no test.
    if (size != 0 && size > buffer->bytes.size() - offset) {
        return D3DERR_INVALIDCALL;
    }
    buffer->locked = true;
    *data = buffer->bytes.data() + offset;
    return D3D_OK;
}

// Ends the lock and drops what was derived from the old bytes: the GL copy, and the remembered
// highest index, which a draw would otherwise trust although the indices may have changed.
static HRESULT bufferUnlock(D3D8Buffer* buffer) {
    if (!buffer->locked) {
        return D3DERR_INVALIDCALL;
    }
    buffer->locked = false;
    buffer->dirty = true;
    buffer->highestValid = false;
    return D3D_OK;
}

// A GL name of 0 means nothing was uploaded, so there is nothing to delete. When there is, the
// deletion has to be counted: GL may give the same name to a new buffer, and a draw comparing
// names would take it for the one already bound.
static void bufferFree(D3D8Buffer* buffer) {
    if (buffer->gl) {
        glDeleteBuffers(1, &buffer->gl);
        d3d8GlDeletions++;
    }
    delete buffer;
}

IDirect3DVertexBuffer8::IDirect3DVertexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage,
                                               D3DPOOL pool)
    : Direct3DResource(device), data(new D3D8Buffer) {
    // The length is fixed from here on; the locks rely on the bytes not moving while a caller
    // holds a pointer into them.
    data->bytes.assign(length, 0);
    data->usage = usage;
    data->pool = pool;
    d3d8Counters.vertexBuffers++;
    countDefaultPool(owner, pool, 1);
}

// The order matters: the pool is read and the binding cleared while the data and the device are
// still there, then the buffer is freed. The base destructor releases the device last.
IDirect3DVertexBuffer8::~IDirect3DVertexBuffer8() {
    countDefaultPool(owner, data->pool, -1);
    // The device state would otherwise keep a dangling pointer to a stream that is still set.
    if (owner->state->stream == this) {
        owner->state->stream = nullptr;
    }
    bufferFree(data);
    d3d8Counters.vertexBuffers--;
}

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** bytes, DWORD flags) {
    return bufferLock(data, offset, size, bytes);
}
HRESULT IDirect3DVertexBuffer8::Unlock() {
    return bufferUnlock(data);
}

HRESULT IDirect3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) {
        return D3DERR_INVALIDCALL;
    }
    *desc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER,    data->usage,
                                 data->pool,        (UINT)data->bytes.size(), 0};
    return D3D_OK;
}

IDirect3DIndexBuffer8::IDirect3DIndexBuffer8(IDirect3DDevice8* device, UINT length, DWORD usage,
                                             D3DFORMAT format_, D3DPOOL pool)
    : Direct3DResource(device), data(new D3D8Buffer), format(format_) {
    data->bytes.assign(length, 0);
    data->usage = usage;
    data->pool = pool;
    d3d8Counters.indexBuffers++;
    countDefaultPool(owner, pool, 1);
}

// Follows the same order as the vertex buffer's destructor, with the index binding in place of the
// stream.
IDirect3DIndexBuffer8::~IDirect3DIndexBuffer8() {
    countDefaultPool(owner, data->pool, -1);
    if (owner->state->indices == this) {
        owner->state->indices = nullptr;
    }
    bufferFree(data);
    d3d8Counters.indexBuffers--;
}

HRESULT IDirect3DIndexBuffer8::Lock(UINT offset, UINT size, BYTE** bytes, DWORD flags) {
    return bufferLock(data, offset, size, bytes);
}
HRESULT IDirect3DIndexBuffer8::Unlock() {
    return bufferUnlock(data);
}

HRESULT IDirect3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc) {
        return D3DERR_INVALIDCALL;
    }
    *desc =
        D3DINDEXBUFFER_DESC{format, D3DRTYPE_INDEXBUFFER, data->usage, data->pool, (UINT)data->bytes.size()};
    return D3D_OK;
}

// ---- Textures ----------------------------------------------------------------------------

IDirect3DBaseTexture8::IDirect3DBaseTexture8(IDirect3DDevice8* device, D3DRESOURCETYPE type_)
    : Direct3DResource(device), data(new D3D8Texture), type(type_) {
    // The pool is not known yet at this point, so CreateTexture does the default-pool count once
    // it has set it.
    d3d8Counters.textures++;
}

// Takes back the default-pool count made by CreateTexture, so the pool in the data must not change
// in between.
IDirect3DBaseTexture8::~IDirect3DBaseTexture8() {
    countDefaultPool(owner, data->pool, -1);
    // One texture can be set on several stages, so the loop goes through all of them and does not
    // stop at the first match.
    for (auto& texture : owner->state->textures) {
        if (texture == this) {
            texture = nullptr;
        }
    }
    if (data->gl) {
        glDeleteTextures(1, &data->gl);
        // Texture names are reused by GL just as buffer names are, so this deletion is counted
        // too.
        d3d8GlDeletions++;
    }
    delete data;
    d3d8Counters.textures--;
}

DWORD IDirect3DBaseTexture8::GetLevelCount() {
    return (DWORD)data->levels.size();
}
D3DRESOURCETYPE IDirect3DBaseTexture8::GetType() {
    return type;
}

IDirect3DTexture8::IDirect3DTexture8(IDirect3DDevice8* device)
    : IDirect3DBaseTexture8(device, D3DRTYPE_TEXTURE) {}
IDirect3DCubeTexture8::IDirect3DCubeTexture8(IDirect3DDevice8* device)
    : IDirect3DBaseTexture8(device, D3DRTYPE_CUBETEXTURE) {}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= data->levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    const D3D8Level& l = data->levels[level];
    *desc = D3DSURFACE_DESC{data->format,         D3DRTYPE_SURFACE,    data->usage, data->pool,
                            (UINT)l.bytes.size(), D3DMULTISAMPLE_NONE, l.width,     l.height};
    return D3D_OK;
}

// The surface gets no pixels of its own; it works on the texture's data directly, so a lock
// through either one reaches the same bytes. The caller owns the new surface and has to release
// it, which in turn releases the texture.
HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
    if (!surface || level >= data->levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    const D3D8Level& l = data->levels[level];
    *surface = new IDirect3DSurface8(owner, data, level, l.width, l.height, data->format, false);
    // The surface keeps its texture alive.
    AddRef();
    (*surface)->parent = this;
    return D3D_OK;
}

// Gives a pointer into one level, at the rectangle's top left corner or at the start without one.
// The pitch is that of the whole level with no padding, even for a rectangle. In a 64 pixel wide
// level of 2 bytes per pixel the pitch is 128, and a rectangle at left 8, top 4 starts at 4 * 128
// + 8 * 2 = 528.
static HRESULT levelLock(D3D8Texture* texture, UINT level, D3DLOCKED_RECT* locked, const RECT* rect) {
    if (!locked || level >= texture->levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    D3D8Level& l = texture->levels[level];
    UINT bytes = d3d8FormatBytes(texture->format);
    locked->Pitch = (int)(l.width * bytes);
    size_t offset = 0;
    if (rect) {
        // Right and bottom lie just outside the rectangle, so they may equal the level's size.
        // Empty and reversed rectangles are refused.
        if (rect->left < 0 || rect->top < 0 || rect->right > (LONG)l.width || rect->bottom > (LONG)l.height ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        offset = (size_t)rect->top * locked->Pitch + (size_t)rect->left * bytes;
    }
    locked->pBits = l.bytes.data() + offset;
    return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    return levelLock(data, level, locked, rect);
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
    if (level >= data->levels.size()) {
        return D3DERR_INVALIDCALL;
    }
    // There is one flag for the texture, not one per level, so a change to any level marks them
    // all.
    data->dirty = true;
    return D3D_OK;
}

// The rectangle is not used: the whole texture counts as changed.
HRESULT IDirect3DTexture8::AddDirtyRect(const RECT* rect) {
    data->dirty = true;
    return D3D_OK;
}

// ---- Surfaces ----------------------------------------------------------------------------

IDirect3DSurface8::IDirect3DSurface8(IDirect3DDevice8* device, D3D8Texture* texture_, UINT level_,
                                     UINT width_, UINT height_, D3DFORMAT format_, bool backBuffer_)
    : Direct3DResource(device), texture(texture_), level(level_), width(width_), height(height_),
      format(format_), backBuffer(backBuffer_), bits(nullptr), parent(nullptr) {
    // A surface is one of three kinds: a level of a texture, the back buffer, or an image of its
    // own. Just the last needs memory, which starts zeroed; for the other two bits stays null, and
    // the destructor's delete[] accepts that.
    if (!texture && !backBuffer) {
        bits = new uint8_t[(size_t)width * height * d3d8FormatBytes(format)]();
    }
    d3d8Counters.surfaces++;
}

IDirect3DSurface8::~IDirect3DSurface8() {
    if (owner->state->backBufferSurface == this) {
        owner->state->backBufferSurface = nullptr;
    }
    delete[] bits;
    d3d8Counters.surfaces--;
    // This comes last because it may destroy the texture together with the data this surface
    // points to. The surface's own reference keeps the device alive throughout.
    if (parent) {
        parent->Release();
    }
}

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) {
        return D3DERR_INVALIDCALL;
    }
    // The three kinds answer differently: the back buffer is a render target in the default pool
    // with the sample type of the present parameters, a texture level repeats its texture's usage
    // and pool, and an image surface is plain system memory.
    DWORD usage = backBuffer ? D3DUSAGE_RENDERTARGET : (texture ? texture->usage : 0);
    D3DPOOL pool = backBuffer ? D3DPOOL_DEFAULT : (texture ? texture->pool : D3DPOOL_SYSTEMMEM);
    D3DMULTISAMPLE_TYPE samples = backBuffer ? owner->state->params.MultiSampleType : D3DMULTISAMPLE_NONE;
    *desc = D3DSURFACE_DESC{
        format, D3DRTYPE_SURFACE, usage, pool, width * height * d3d8FormatBytes(format), samples, width,
        height};
    return D3D_OK;
}

// A texture level goes through the same path as a lock on the texture itself. An image surface
// follows the same pitch and rectangle rules on its own bytes.
HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (texture) {
        return levelLock(texture, level, locked, rect);
    }
    if (backBuffer || !locked) {
        // The back buffer is not lockable.
        return D3DERR_INVALIDCALL;
    }
    UINT bytes = d3d8FormatBytes(format);
    locked->Pitch = (int)(width * bytes);
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > (LONG)width || rect->bottom > (LONG)height ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        offset = (size_t)rect->top * locked->Pitch + (size_t)rect->left * bytes;
    }
    locked->pBits = bits + offset;
    return D3D_OK;
}

HRESULT IDirect3DSurface8::UnlockRect() {
    // Writes through a level's surface have to mark the texture, or the next draw would keep using
    // the old GL copy.
    if (texture) {
        texture->dirty = true;
    }
    return backBuffer ? D3DERR_INVALIDCALL : D3D_OK;
}

// ---- Creation ----------------------------------------------------------------------------

static UINT fullChain(UINT width, UINT height) {
    UINT levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        levels++;
    }
    return levels;
}

// On failure the caller's pointer is null, provided there was one to write to. Sizes are checked
// against the device's capabilities, and render target and depth usages are refused.
HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** out) {
    if (!out) {
        return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    D3DCAPS8 caps;
    GetDeviceCaps(&caps);
    if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight ||
        !d3d8TextureFormatSupported(format) || (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))) {
        return D3DERR_INVALIDCALL;
    }
    // The built-in capabilities do not set this bit, so the test matters for adapters supplied
    // with it.
    if ((caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && width != height) {
        return D3DERR_INVALIDCALL;
    }
    UINT chain = fullChain(width, height);
    // Zero asks for the full chain, and a request for more levels than the size allows is cut to
    // it. 5x3 has three levels, 5x3, 2x1 and 1x1, so asking for 10 gives 3.
    if (levels == 0 || levels > chain) {
        levels = chain;
    }
    IDirect3DTexture8* texture = new IDirect3DTexture8(this);
    D3D8Texture* data = texture->data;
    data->format = format;
    data->usage = usage;
    data->pool = pool;
    // Matches the subtraction in the base texture's destructor, which uses the pool stored just
    // above.
    countDefaultPool(this, pool, 1);
    UINT w = width, h = height;
    for (UINT i = 0; i < levels; i++) {
        D3D8Level level;
        level.width = w;
        level.height = h;
        // Each level has its own tightly packed block, the layout levelLock assumes when it works
        // out pitch and offset.
        level.bytes.assign((size_t)w * h * d3d8FormatBytes(format), 0);
        data->levels.push_back(std::move(level));
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    *out = texture;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, IDirect3DCubeTexture8** out) {
    // This device offers no cube maps (its capabilities say so).
    if (out) {
        *out = nullptr;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** out) {
    if (!out) {
        return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    // An empty buffer is refused, so every buffer made here has at least one byte to lock.
    if (length == 0) {
        return D3DERR_INVALIDCALL;
    }
    *out = new IDirect3DVertexBuffer8(this, length, usage, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** out) {
    if (!out) {
        return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    // Indices are 16 or 32 bits wide; pixel formats are turned away here.
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) {
        return D3DERR_INVALIDCALL;
    }
    *out = new IDirect3DIndexBuffer8(this, length, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                             IDirect3DSurface8** out) {
    if (!out) {
        return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    // These limits are fixed here and do not follow the adapter's texture limits. The largest
    // image, 16384x16384 at 4 bytes, takes 1073741824 bytes, which still fits the 32-bit size that
    // GetDesc reports.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !d3d8TextureFormatSupported(format)) {
        return D3DERR_INVALIDCALL;
    }
    *out = new IDirect3DSurface8(this, nullptr, 0, width, height, format, false);
    return D3D_OK;
}
