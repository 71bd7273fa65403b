// Textures and surfaces from image files, the resampler, the mip chain and the BMP writer.
#include "platform/d3dx/d3dx_image.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include "platform/base/hostpath.h"

namespace {

// Upper bound for one file, 268,435,456 bytes. fileBytes tests it before sizing its buffer, so an
// oversized file is turned down without a matching allocation.
constexpr size_t MAX_IMAGE_FILE = 256u << 20;

// Measures the file by seeking to its end, then reads it in one go. A null path, a file that does
// not open, an empty file and a short read all give false; after a short read the vector is
// already resized, so its contents count only when the result is true.
bool fileBytes(LPCSTR path, std::vector<uint8_t>* out) {
    if (!path) {
        return false;
    }
    FILE* file = hostOpen(path, "rb");
    if (!file) {
        return false;
    }
    bool ok = fseek(file, 0, SEEK_END) == 0;
    long size = ok ? ftell(file) : -1;
    // The rewind comes last in the chain, so it runs only for an acceptable size. A failed ftell
    // gives -1 and drops out at size > 0, before the cast to size_t could turn it into a huge
    // number.
    ok = ok && size > 0 && (size_t)size <= MAX_IMAGE_FILE && fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize((size_t)size);
        ok = fread(out->data(), 1, out->size(), file) == out->size();
    }
    fclose(file);
    return ok;
}

// Reads and decodes a file: D3DERR_INVALIDCALL when it cannot be read, D3DXERR_INVALIDDATA when
// it is no image we read.
HRESULT fileLoad(LPCSTR path, D3DXDecodedImage* image, D3DXIMAGE_INFO* info) {
    std::vector<uint8_t> bytes;
    if (!fileBytes(path, &bytes)) {
        return D3DERR_INVALIDCALL;
    }
    if (!d3dxImageDecode(bytes.data(), bytes.size(), image)) {
        return D3DXERR_INVALIDDATA;
    }
    // The info is filled in only after the decode has succeeded, so a caller's structure stays
    // untouched when the load fails.
    if (info) {
        d3dxImageInfo(bytes.data(), bytes.size(), info);
    }
    return D3D_OK;
}

// The source taps and weights of one destination coordinate.
struct Taps {
    // Index of the leftmost (or topmost) source pixel that feeds destination d; the other taps
    // follow it without gaps.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // count[i] per destination, packed
    // Where the weights of destination d begin in the packed list. It is needed because the number
    // of taps can differ from one destination to the next.
    std::vector<int> offsets;
};

// Builds the filter for one axis, so d3dxImageResample calls it once for the columns and once for
// the rows. The weights of each destination add up to 1 apart from rounding, which keeps flat
// colours flat.
Taps tapsFor(UINT source, UINT dest) {
    Taps t;
    t.first.resize(dest);
    t.count.resize(dest);
    t.offsets.resize(dest);
    double scale = (double)source / dest;
    for (UINT d = 0; d < dest; d++) {
        t.offsets[d] = (int)t.weights.size();
        if (scale > 1.0) {
            // Shrinking: the area of the source under the destination pixel.
            double start = d * scale, end = start + scale;
            // Shrinking 3 pixels to 2 gives a scale of 1.5. Destination 0 covers 0 to 1.5, so it
            // takes pixel 0 with weight 1 / 1.5 = 0.667 and pixel 1 with 0.5 / 1.5 = 0.333;
            // destination 1 mirrors that with pixels 1 and 2.
            int s0 = (int)floor(start), s1 = (int)ceil(end);
            // Rounding can push the end of the last span slightly above the source size, and ceil
            // would then add a tap beyond the last pixel.
            if (s1 > (int)source) {
                s1 = (int)source;
            }
            t.first[d] = s0;
            t.count[d] = s1 - s0;
            for (int s = s0; s < s1; s++) {
                // The overlap of source pixel s, which spans s to s + 1, with the destination
                // span. Dividing by the span's length turns it into a weight.
                double lo = s > start ? s : start, hi = s + 1 < end ? s + 1 : end;
                t.weights.push_back((float)((hi - lo) / scale));
            }
        } else {
            // Growing (or equal): bilinear between the two nearest source centres.
            double centre = (d + 0.5) * scale - 0.5;
            // Growing 2 pixels to 4 gives a scale of 0.5. Destination 1 has its centre at 0.25 and
            // blends pixels 0 and 1 by 0.75 and 0.25, while destination 0 lands at -0.25, left of
            // the first centre, so a and b both become 0.
            int s0 = (int)floor(centre);
            double f = centre - s0;
            int a = s0 < 0 ? 0 : s0, b = s0 + 1 >= (int)source ? (int)source - 1 : s0 + 1;
            if (a > (int)source - 1) {
                a = (int)source - 1;
            }
            t.first[d] = a;
            t.count[d] = 2;
            t.weights.push_back((float)(1.0 - f));
            t.weights.push_back((float)f);
            // The pair collapses to one tap of full weight. The spare weight is popped as well, so
            // that the next offset, taken from the length of the list, still points at its own
            // weights.
            if (b != a + 1) {
                // At the edges both taps are the same pixel.
                t.weights[t.weights.size() - 2] = 1.0f;
                t.weights[t.weights.size() - 1] = 0.0f;
                t.count[d] = 1;
                t.weights.pop_back();
            }
        }
    }
    return t;
}

// Splits a pixel into floats in the order alpha, red, green, blue. pack relies on the same order
// when it puts them back.
void channels(uint32_t c, float* out) {
    out[0] = (float)(c >> 24), out[1] = (float)((c >> 16) & 255), out[2] = (float)((c >> 8) & 255),
    out[3] = (float)(c & 255);
}

uint32_t pack(const float* v) {
    uint32_t out = 0;
    for (int i = 0; i < 4; i++) {
        // Adding a half before the cast rounds to nearest, so 127.5 becomes 128. The clamp keeps
        // rounding overshoot in the weighted sums from spilling into the neighbouring channel.
        float f = v[i] + 0.5f;
        uint32_t c = f <= 0 ? 0 : f >= 255 ? 255 : (uint32_t)f;
        out |= c << (24 - 8 * i);
    }
    return out;
}

} // namespace

// Filters the two axes separately, which costs the sum of the tap counts per pixel instead of
// their product. The output may be the input itself: the picture is built in a local and moved
// over at the end, after the last read of the source.
void d3dxImageResample(const D3DXDecodedImage& in, UINT width, UINT height, D3DXDecodedImage* out) {
    if (in.width == width && in.height == height) {
        if (out != &in) {
            *out = in;
        }
        return;
    }
    // The intermediate picture has the new width but still the old height. It stays in floats so
    // that rounding happens once, in pack, and not after each pass.
    Taps tx = tapsFor(in.width, width), ty = tapsFor(in.height, height);
    // Horizontal pass into floats, then vertical.
    std::vector<float> rows((size_t)width * in.height * 4, 0.0f);
    for (UINT y = 0; y < in.height; y++) {
        const uint32_t* src = in.pixels.data() + (size_t)y * in.width;
        for (UINT x = 0; x < width; x++) {
            float* acc = &rows[((size_t)y * width + x) * 4];
            for (int k = 0; k < tx.count[x]; k++) {
                float c[4];
                channels(src[tx.first[x] + k], c);
                float w = tx.weights[tx.offsets[x] + k];
                for (int i = 0; i < 4; i++) {
                    acc[i] += c[i] * w;
                }
            }
        }
    }
    D3DXDecodedImage result;
    result.width = width;
    result.height = height;
    result.hasAlpha = in.hasAlpha;
    result.fileFormat = in.fileFormat;
    result.pixels.resize((size_t)width * height);
    for (UINT y = 0; y < height; y++) {
        for (UINT x = 0; x < width; x++) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[y]; k++) {
                const float* c = &rows[((size_t)(ty.first[y] + k) * width + x) * 4];
                float w = ty.weights[ty.offsets[y] + k];
                for (int i = 0; i < 4; i++) {
                    acc[i] += c[i] * w;
                }
            }
            result.pixels[(size_t)y * width + x] = pack(acc);
        }
    }
    *out = std::move(result);
}

namespace {

// Writes a picture into a locked level or surface of a stored format.
void pictureWrite(const D3DXDecodedImage& image, const D3DLOCKED_RECT& locked, D3DFORMAT format) {
    // The loops run over the picture and not over the locked area, so the caller must have brought
    // the picture to the locked size first. Rows advance by Pitch, which may be larger than width
    // times bytes.
    UINT bytes = d3d8FormatBytes(format);
    for (UINT y = 0; y < image.height; y++) {
        uint8_t* row = (uint8_t*)locked.pBits + (size_t)y * locked.Pitch;
        for (UINT x = 0; x < image.width; x++) {
            d3d8PixelFromArgb(row + (size_t)x * bytes, format, image.pixels[(size_t)y * image.width + x]);
        }
    }
}

// Turns pixels equal to the key into transparent black. The comparison covers all 32 bits, alpha
// included, so keying out opaque black takes 0xFF000000; a key of 0 means no keying. Both loaders
// call this before resampling, because blended edge pixels would no longer match the key exactly.
void colourKeyApply(D3DXDecodedImage* image, D3DCOLOR key) {
    if (key == 0) {
        return;
    }
    for (uint32_t& p : image->pixels) {
        if (p == key) {
            p = 0;
            // When the caller left the format open, this flag makes the texture loader choose a
            // format with an alpha channel.
            image->hasAlpha = true;
        }
    }
}

} // namespace

HRESULT D3DXGetImageInfoFromFileA(LPCSTR file, D3DXIMAGE_INFO* info) {
    std::vector<uint8_t> bytes;
    // The info pointer is tested first, so a null one is refused before the file is opened.
    if (!info || !fileBytes(file, &bytes)) {
        return D3DERR_INVALIDCALL;
    }
    return d3dxImageInfo(bytes.data(), bytes.size(), info) ? D3D_OK : D3DXERR_INVALIDDATA;
}

// Loads the file, applies the key, settles size and format against the device, and then fills each
// level from the one before. The output pointer is cleared early and set only at the end, so a
// failing call leaves it null.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR file, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                     D3DXIMAGE_INFO* sourceInfo, void* palette, IDirect3DTexture8** texture) {
    if (!device || !texture) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    D3DXDecodedImage image;
    HRESULT loaded = fileLoad(file, &image, sourceInfo);
    if (loaded != D3D_OK) {
        return loaded;
    }
    colourKeyApply(&image, colourKey);
    D3DCAPS8 caps;
    device->GetDeviceCaps(&caps);
    // Zero and D3DX_DEFAULT both take the file's own size. The limits below apply to either
    // source, and a picture that is too large is scaled down rather than refused.
    if (width == 0 || width == D3DX_DEFAULT) {
        width = image.width;
    }
    if (height == 0 || height == D3DX_DEFAULT) {
        height = image.height;
    }
    if (width > caps.MaxTextureWidth) {
        width = caps.MaxTextureWidth;
    }
    if (height > caps.MaxTextureHeight) {
        height = caps.MaxTextureHeight;
    }
    // The larger side wins, so a 256 by 64 picture is stretched to 256 by 256 and loses no
    // columns.
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) {
        width = height = width > height ? width : height;
    }
    // A format with no known pixel size is replaced here, whereas D3DXLoadSurfaceFromFileA fails
    // on one, since an existing surface cannot change its format.
    if (format == D3DFMT_UNKNOWN || d3d8FormatBytes(format) == 0) {
        // The file's own format, as far as the device stores it.
        format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    }
    // Direct3D reads a level count of 0 as a request for the full chain down to 1 by 1.
    UINT levels = mipLevels == D3DX_DEFAULT ? 0 : mipLevels;
    IDirect3DTexture8* created = nullptr;
    HRESULT result = device->CreateTexture(width, height, levels, usage, format, pool, &created);
    if (result != D3D_OK) {
        return result;
    }
    D3DXDecodedImage level;
    d3dxImageResample(image, width, height, &level);
    // The count comes from the created texture, since a request of 0 does not say how many levels
    // there are. The level variable carries over between rounds: from 256 by 256, the next level
    // averages blocks of 2 by 2 pixels.
    for (UINT i = 0; i < created->GetLevelCount(); i++) {
        D3DSURFACE_DESC desc;
        created->GetLevelDesc(i, &desc);
        if (i > 0) {
            // Each level is the box average of the one above.
            d3dxImageResample(level, desc.Width, desc.Height, &level);
        }
        D3DLOCKED_RECT locked;
        created->LockRect(i, &locked, nullptr, 0);
        pictureWrite(level, locked, format);
        created->UnlockRect(i);
    }
    *texture = created;
    return D3D_OK;
}

// Uses the file's size, a full mip chain and managed memory; the key of 0 switches colour keying
// off.
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, LPCSTR file, IDirect3DTexture8** texture) {
    return D3DXCreateTextureFromFileExA(device, file, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                        D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                        nullptr, nullptr, texture);
}

HRESULT D3DXCreateCubeTextureFromFileExA(IDirect3DDevice8* device, LPCSTR file, UINT size, UINT mipLevels,
                                         DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                         DWORD mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* sourceInfo,
                                         void* palette, IDirect3DCubeTexture8** texture) {
    if (texture) {
        *texture = nullptr;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT D3DXCreateRenderToEnvMap(IDirect3DDevice8* device, UINT size, D3DFORMAT format, BOOL depthStencil,
                                 D3DFORMAT depthStencilFormat, ID3DXRenderToEnvMap** out) {
    if (out) {
        *out = nullptr;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT D3DXLoadSurfaceFromFileA(IDirect3DSurface8* surface, const void* palette, const RECT* destRect,
                                 LPCSTR file, const RECT* sourceRect, DWORD filter, D3DCOLOR colourKey,
                                 D3DXIMAGE_INFO* sourceInfo) {
    if (!surface) {
        return D3DERR_INVALIDCALL;
    }
    D3DXDecodedImage image;
    HRESULT loaded = fileLoad(file, &image, sourceInfo);
    if (loaded != D3D_OK) {
        return loaded;
    }
    // The rectangle excludes its right and bottom edges, so right may equal the image width.
    // Empty, reversed or overhanging rectangles are refused before any pixel is copied.
    if (sourceRect) {
        RECT r = *sourceRect;
        if (r.left < 0 || r.top < 0 || r.right > (LONG)image.width || r.bottom > (LONG)image.height ||
            r.left >= r.right || r.top >= r.bottom) {
            return D3DERR_INVALIDCALL;
        }
        D3DXDecodedImage region;
        region.width = (UINT)(r.right - r.left);
        region.height = (UINT)(r.bottom - r.top);
        region.hasAlpha = image.hasAlpha;
        for (LONG y = r.top; y < r.bottom; y++) {
            // Appends one row of the cut-out at a time. With an image 100 wide and left at 10, row
            // 2 starts at index 210.
            region.pixels.insert(region.pixels.end(), image.pixels.begin() + (size_t)y * image.width + r.left,
                                 image.pixels.begin() + (size_t)y * image.width + r.right);
        }
        image = std::move(region);
    }
    colourKeyApply(&image, colourKey);
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    if (d3d8FormatBytes(desc.Format) == 0) {
        return D3DERR_INVALIDCALL;
    }
    RECT area = destRect ? *destRect : RECT{0, 0, (LONG)desc.Width, (LONG)desc.Height};
    D3DLOCKED_RECT locked;
    // Locking just the area makes pBits point at its top left corner, so pictureWrite can start at
    // column 0 and needs no offset.
    HRESULT result = surface->LockRect(&locked, &area, 0);
    if (result != D3D_OK) {
        return result;
    }
    UINT w = (UINT)(area.right - area.left), h = (UINT)(area.bottom - area.top);
    // Only the low byte selects the filter kind, so flag bits above it do not disturb the test.
    // All other kinds go to the same resampler.
    if ((filter & 0xFF) == D3DX_FILTER_NONE) {
        // No filter: the picture is copied as it is, cut to the area.
        D3DXDecodedImage cut;
        cut.width = w;
        cut.height = h;
        // Parts of the area that the picture does not reach come out opaque black: a 32 by 32
        // picture in a 64 by 64 area fills one quarter of it.
        cut.pixels.assign((size_t)w * h, 0xFF000000u);
        for (UINT y = 0; y < h && y < image.height; y++) {
            for (UINT x = 0; x < w && x < image.width; x++) {
                cut.pixels[(size_t)y * w + x] = image.pixels[(size_t)y * image.width + x];
            }
        }
        image = std::move(cut);
    } else {
        d3dxImageResample(image, w, h, &image);
    }
    pictureWrite(image, locked, desc.Format);
    surface->UnlockRect();
    return D3D_OK;
}

HRESULT D3DXSaveSurfaceToFileA(LPCSTR file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* surface,
                               const void* palette, const RECT* sourceRect) {
    if (!file || !surface || (format != D3DXIFF_BMP && format != D3DXIFF_DIB)) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    RECT area = sourceRect ? *sourceRect : RECT{0, 0, (LONG)desc.Width, (LONG)desc.Height};
    D3DLOCKED_RECT locked;
    // The format is tested before the lock, so a refusal here leaves nothing to unlock.
    if (d3d8FormatBytes(desc.Format) == 0 || surface->LockRect(&locked, &area, D3DLOCK_READONLY) != D3D_OK) {
        return D3DERR_INVALIDCALL;
    }
    UINT w = (UINT)(area.right - area.left), h = (UINT)(area.bottom - area.top);
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    UINT stride = (w * 3 + 3) & ~3u;
    uint32_t imageSize = stride * h, fileSize = 54 + imageSize;
    // Starting from zeros takes care of the row padding and of the header fields that are not set
    // below.
    std::vector<uint8_t> out(fileSize, 0);
    // Both helpers write the low byte first, as BMP requires, whatever the byte order of the host.
    auto put16 = [&](size_t at, uint32_t v) { out[at] = (uint8_t)v, out[at + 1] = (uint8_t)(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
    out[0] = 'B', out[1] = 'M';
    put32(2, fileSize);
    // The pixels start after the 14-byte file header and the 40-byte information header, 54 bytes
    // in.
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h); // positive: bottom-up rows
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    put32(38, 2835);
    put32(42, 2835);
    UINT bytes = d3d8FormatBytes(desc.Format);
    for (UINT y = 0; y < h; y++) {
        // The first row written is the last row of the surface, matching the positive height in
        // the header.
        const uint8_t* row = (const uint8_t*)locked.pBits + (size_t)(h - 1 - y) * locked.Pitch;
        uint8_t* dest = out.data() + 54 + (size_t)y * stride;
        for (UINT x = 0; x < w; x++) {
            uint32_t c = d3d8PixelToArgb(row + (size_t)x * bytes, desc.Format);
            // BMP stores blue, green, red; the alpha byte is dropped.
            dest[x * 3] = (uint8_t)c, dest[x * 3 + 1] = (uint8_t)(c >> 8),
                     dest[x * 3 + 2] = (uint8_t)(c >> 16);
        }
    }
    // The pixels are already copied, so the surface is released before the file is opened and no
    // failure below can leave it locked.
    surface->UnlockRect();
    FILE* f = hostOpen(file, "wb");
    if (!f) {
        return D3DERR_INVALIDCALL;
    }
    bool written = fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so that it runs even after a short write. Its result counts too, because
    // buffered data may fail to reach the disk only at that point.
    written = fclose(f) == 0 && written;
    return written ? D3D_OK : D3DERR_INVALIDCALL;
}
