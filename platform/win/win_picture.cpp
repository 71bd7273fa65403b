// Global memory blocks, streams on them and picture objects in the shape of OLE's.
#include <QBuffer>
#include <QImageReader>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <cstring>
#include <set>

// Loads, draws and saves pictures through reference-counted objects. Bytes from a file or block
// reach OleLoadPicture through a stream; it decodes them with Qt into a Picture, which holds a
// QImage and, unless it is an icon, a bitmap too. Memory handles are checked against one shared
// set before use. A new object carries one reference that belongs to the caller, and the last
// Release calls released() and then deletes the object.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace {

constexpr int pictureSideLimit = 4096; // pixels; larger pictures are refused

// The handle is the address of this struct, not of its bytes, so it stays the same when a stream
// makes the data grow. A pointer from GlobalLock can become stale at that moment.
struct GlobalBlock {
    std::vector<uint8_t> data;
};
// Holds the live blocks: GlobalAlloc adds to it and GlobalFree takes out.
std::set<GlobalBlock*> blocks;

// Only compares the pointer value with the set and does not read through it, so a freed or foreign
// handle gives null instead of an access to dead memory.
GlobalBlock* blockOf(HGLOBAL h) {
    auto* b = (GlobalBlock*)h;
    return blocks.count(b) ? b : nullptr;
}

// A bytewise comparison works because the fields leave no padding: 4 + 2 + 2 + 8 = 16 bytes.
bool sameIid(REFIID a, REFIID b) {
    return memcmp(&a, &b, sizeof(IID)) == 0;
}

// An inch is 2540 HIMETRIC units and counts as 96 pixels, so 96 pixels give 2540 and 48 give 1270.
int himetricFromPixels(int px) {
    return MulDiv(px, 2540, 96);
}

// Reference counting and QueryInterface shared by the stream and the picture.
template <class Interface> struct ComObject : Interface {
    // Starts at one for the creator, so the functions that make an object hand it out without
    // AddRef.
    ULONG refs = 1;
    // Kept as a reference, so it must name something that outlives the object; the derived types
    // pass the global constants.
    const IID& iid;
    explicit ComObject(const IID& i) : iid(i) {}
    HRESULT QueryInterface(REFIID wanted, void** out) override {
        if (!out)
            return E_POINTER;
        if (sameIid(wanted, iid) || sameIid(wanted, IID_IUnknown)) {
            // The pointer handed out counts as a reference of its own, and the caller has to
            // release it.
            this->AddRef();
            *out = static_cast<Interface*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override {
        // The count is copied because refs is gone after the delete. released() runs before it,
        // while the derived object is still whole.
        ULONG r = --refs;
        if (r == 0) {
            released();
            delete this;
        }
        return r;
    }
    virtual void released() {}
};

struct MemoryStream : ComObject<IStream> {
    // The block can be freed through GlobalFree while the stream lives, so the methods ask blockOf
    // before they touch the data.
    GlobalBlock* block;
    bool deleteOnRelease;
    size_t pos = 0;
    MemoryStream(GlobalBlock* b, bool del) : ComObject(IID_IStream), block(b), deleteOnRelease(del) {}
    void released() override {
        if (deleteOnRelease)
            GlobalFree(block);
    }
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
        size_t n = 0;
        // Seek may have left pos past the end, and this test keeps the subtraction from wrapping
        // round. With 10 bytes and pos 7, a Read of 8 gives 3 bytes and S_FALSE.
        if (blockOf(block) && pos < block->data.size())
            n = std::min((size_t)size, block->data.size() - pos);
        if (n && buffer)
            memcpy(buffer, block->data.data() + pos, n);
        pos += n;
        if (read)
            *read = (ULONG)n;
        return n == size ? S_OK : S_FALSE;
    }
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
        if (!blockOf(block))
            return E_FAIL;
        // The block grows but never shrinks here, and new bytes are zero. With 10 bytes and pos
        // 12, writing 4 makes it 16 bytes long with zeros at 10 and 11.
        if (pos + size > block->data.size())
            block->data.resize(pos + size);
        if (size && buffer)
            memcpy(block->data.data() + pos, buffer, size);
        pos += size;
        if (written)
            *written = size;
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
        // An origin other than the first two counts from the end of the block.
        int64_t base = origin == STREAM_SEEK_SET   ? 0
                       : origin == STREAM_SEEK_CUR ? (int64_t)pos
                                                   : (int64_t)(blockOf(block) ? block->data.size() : 0);
        int64_t p = base + move.QuadPart;
        // A target before the start fails and leaves pos unchanged; one past the end is allowed.
        if (p < 0)
            return E_INVALIDARG;
        pos = (size_t)p;
        if (newPosition)
            newPosition->QuadPart = pos;
        return S_OK;
    }
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (!stat)
            return E_POINTER;
        stat->cbSize.QuadPart = blockOf(block) ? block->data.size() : 0;
        return S_OK;
    }
};

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34, 12.
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back((uint8_t)(x >> (8 * i)));
}

// A 32-bit uncompressed BMP, rows bottom-up.
std::vector<uint8_t> bmpBytes(const QImage& source) {
    QImage img = source.convertToFormat(QImage::Format_RGB32);
    uint32_t w = (uint32_t)img.width(), h = (uint32_t)img.height();
    // At four bytes per pixel each row is already a multiple of four long, as BMP demands, so no
    // padding is added. A 2 by 2 image has 16 pixel bytes and a file of 70.
    uint32_t pixels = w * h * 4;
    std::vector<uint8_t> v;
    v.reserve(54 + pixels);
    v.push_back('B');
    v.push_back('M');
    // The 14-byte file header and the 40-byte info header make 54, which is also the offset of the
    // pixels written below.
    put32(v, 54 + pixels);
    put32(v, 0);
    put32(v, 54);
    put32(v, 40);
    put32(v, w);
    put32(v, h);
    put16(v, 1);
    put16(v, 32);
    put32(v, BI_RGB);
    put32(v, pixels);
    // Resolution in pixels per metre, across and down: 96 / 0.0254 is about 3780.
    put32(v, 3780);
    put32(v, 3780);
    put32(v, 0);
    put32(v, 0);
    // A positive height in the header means the bottom row is stored first, hence the downward
    // loop.
    for (int y = (int)h - 1; y >= 0; --y) {
        const QRgb* row = (const QRgb*)img.constScanLine(y);
        for (uint32_t x = 0; x < w; ++x) {
            v.push_back((uint8_t)qBlue(row[x]));
            v.push_back((uint8_t)qGreen(row[x]));
            v.push_back((uint8_t)qRed(row[x]));
            v.push_back(0);
        }
    }
    return v;
}

struct Picture : ComObject<IPicture> {
    QImage image;
    // Stays null for a loaded icon, so get_Handle then succeeds with a null handle.
    HBITMAP bitmap = nullptr;
    bool ownBitmap = true;
    SHORT type = PICTYPE_BITMAP;
    Picture() : ComObject(IID_IPicture) {}
    // When ownBitmap is false, the bitmap stays with the caller, who must keep it alive as long as
    // the picture, since SaveAsFile reads it.
    void released() override {
        if (ownBitmap && bitmap)
            DeleteObject(bitmap);
    }
    HRESULT get_Handle(OLE_HANDLE* handle) override {
        if (!handle)
            return E_POINTER;
        *handle = bitmap;
        return S_OK;
    }
    HRESULT get_Type(SHORT* t) override {
        if (!t)
            return E_POINTER;
        *t = type;
        return S_OK;
    }
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override {
        if (!width)
            return E_POINTER;
        *width = himetricFromPixels(image.width());
        return S_OK;
    }
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override {
        if (!height)
            return E_POINTER;
        *height = himetricFromPixels(image.height());
        return S_OK;
    }
    HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                   OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, const RECT*) override {
        if (image.isNull() || cx == 0 || cy == 0)
            return E_INVALIDARG;
        // HIMETRIC source coordinates run upward from the bottom edge.
        int hpx = image.height();
        auto px = [](LONG hm) { return MulDiv(hm, 96, 2540); };
        int x0 = px(xSrc), x1 = px(xSrc + cxSrc);
        // For an image 96 pixels high, ySrc 2540 and cySrc -2540 give y0 = 0 and y1 = 96, which is
        // upright. ySrc 0 and cySrc 2540 give 96 and 0, which reads upward and flips.
        int y0 = hpx - px(ySrc), y1 = hpx - px(ySrc + cySrc);
        // A reversed source and a negative destination size cancel out, so only one of the two
        // mirrors the image. The rectangles themselves are made positive and the direction travels
        // in the flags.
        bool flipX = (x1 < x0) != (cx < 0);
        bool flipY = (y1 < y0) != (cy < 0);
        QRect src(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
        src = src.intersected(image.rect());
        // A source wholly outside the image draws nothing and still counts as success.
        if (src.isEmpty())
            return S_OK;
        QRect dst = QRect(x, y, cx, cy).normalized();
        dcDrawImage(dc, dst, image.copy(src), flipX, flipY);
        return S_OK;
    }
    HRESULT SaveAsFile(IStream* stream, BOOL, LONG* size) override {
        if (!stream)
            return E_POINTER;
        // An icon has no bitmap, so its decoded image is written instead.
        QImage img = bitmap ? bitmapImage(bitmap) : image;
        if (img.isNull())
            return E_FAIL;
        std::vector<uint8_t> bytes = bmpBytes(img);
        ULONG written = 0;
        HRESULT r = stream->Write(bytes.data(), (ULONG)bytes.size(), &written);
        if (size)
            *size = (LONG)written;
        return r;
    }
};

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t size) {
    auto* b = new GlobalBlock();
    // The bytes start as zero whatever flags says.
    b->data.assign(size, 0);
    blocks.insert(b);
    return b;
}

void* GlobalLock(HGLOBAL block) {
    GlobalBlock* b = blockOf(block);
    if (!b)
        return nullptr;
    // An empty vector may return null from data(), which would look like a bad handle. A block of
    // size zero gets the address of this shared byte instead, which is no storage for the caller.
    static uint8_t empty;
    return b->data.empty() ? &empty : b->data.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    return blockOf(block) ? FALSE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    GlobalBlock* b = blockOf(block);
    // Failure returns the handle itself and success returns null.
    if (!b)
        return block;
    blocks.erase(b);
    delete b;
    return nullptr;
}

size_t GlobalSize(HGLOBAL block) {
    GlobalBlock* b = blockOf(block);
    return b ? b->data.size() : 0;
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
    if (!stream)
        return E_POINTER;
    *stream = nullptr;
    // With a null handle and deleteOnRelease false, nobody frees the new block by itself: the
    // caller has to get it through GetHGlobalFromStream and free it.
    GlobalBlock* b = block ? blockOf(block) : (GlobalBlock*)GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!b)
        return E_INVALIDARG;
    *stream = new MemoryStream(b, deleteOnRelease != 0);
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
    // Streams of another class fail the cast. The block handed out still belongs to whoever owned
    // it before.
    auto* s = dynamic_cast<MemoryStream*>(stream);
    if (!s || !block)
        return E_INVALIDARG;
    *block = s->block;
    return S_OK;
}

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, REFIID iid, void** picture) {
    if (!picture)
        return E_POINTER;
    *picture = nullptr;
    if (!stream || !sameIid(iid, IID_IPicture))
        return E_NOINTERFACE;
    std::vector<uint8_t> bytes;
    if (size > 0) {
        bytes.resize((size_t)size);
        ULONG read = 0;
        stream->Read(bytes.data(), (ULONG)size, &read);
        // Keeps just what Read delivered. A stream shorter than size is no error here; the decoder
        // judges the bytes.
        bytes.resize(read);
    } else {
        uint8_t chunk[65536];
        ULONG read = 0;
        // A chunk that is not full marks the end. When the length is an exact multiple of 65536,
        // one more Read returns zero bytes and stops the loop.
        do {
            stream->Read(chunk, sizeof(chunk), &read);
            bytes.insert(bytes.end(), chunk, chunk + read);
        } while (read == sizeof(chunk));
    }
    // The size is read from the header before anything is decoded: a small file can describe a
    // picture that would take gigabytes, and such a picture is refused like an unreadable one.
    QByteArray data = QByteArray::fromRawData((const char*)bytes.data(), (qsizetype)bytes.size());
    // data borrows the memory of bytes, so bytes must not change while the reader is in use.
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // If the header gives no size, this is -1 by -1 and passes the test, which is why the decoded
    // image is measured again below.
    QSize declared = reader.size();
    if (declared.width() > pictureSideLimit || declared.height() > pictureSideLimit)
        return CTL_E_INVALIDPICTURE;
    QImage img;
    if (bytes.empty() || !reader.read(&img) || img.isNull() || img.width() > pictureSideLimit ||
        img.height() > pictureSideLimit)
        return CTL_E_INVALIDPICTURE;
    auto* p = new Picture();
    // An ICO file starts with a zero word and the type word 1, low byte first. The length test
    // must come before the bytes are read.
    bool icon = bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
    p->type = icon ? PICTYPE_ICON : PICTYPE_BITMAP;
    p->image = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32)
                                     : img.convertToFormat(QImage::Format_RGB32);
    if (!icon) {
        // Transparent pixels of a GIF show white in its bitmap, as GDI draws them.
        QImage flat(p->image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, p->image);
        painter.end();
        p->bitmap = bitmapFromImage(flat);
    }
    *picture = static_cast<IPicture*>(p);
    return S_OK;
}

HRESULT OleCreatePictureIndirect(PICTDESC* desc, REFIID iid, BOOL own, void** picture) {
    if (!picture)
        return E_POINTER;
    *picture = nullptr;
    if (!desc || desc->picType != PICTYPE_BITMAP || !sameIid(iid, IID_IPicture))
        return E_INVALIDARG;
    QImage img = bitmapImage(desc->hbitmap);
    if (img.isNull())
        return E_INVALIDARG;
    auto* p = new Picture();
    p->image = img;
    // The picture takes over the handle itself, not a new bitmap. With own set the caller must no
    // longer delete it; after one of the failures above, it is still the caller's.
    p->bitmap = desc->hbitmap;
    p->ownBitmap = own != 0;
    *picture = static_cast<IPicture*>(p);
    return S_OK;
}

IPicture* pictureLoadFile(const char* path) {
    if (!path)
        return nullptr;
    FILE* f = hostOpen(path, "rb");
    if (!f)
        return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        memcpy(GlobalLock(block), bytes.data(), bytes.size());
    IStream* stream = nullptr;
    // The stream owns the block from here, so its Release below frees both. The picture has
    // decoded its own image by then.
    CreateStreamOnHGlobal(block, TRUE, &stream);
    IPicture* picture = nullptr;
    // An empty file passes size 0, which means the rest of the stream; nothing is read and picture
    // stays null.
    OleLoadPicture(stream, (LONG)bytes.size(), FALSE, IID_IPicture, (void**)&picture);
    stream->Release();
    return picture;
}

bool bitmapSaveBmp(HBITMAP bitmap, const char* path) {
    QImage img = bitmapImage(bitmap);
    if (img.isNull() || !path)
        return false;
    FILE* f = hostOpen(path, "wb");
    if (!f)
        return false;
    std::vector<uint8_t> bytes = bmpBytes(img);
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write. It also flushes,
    // so a full disk may show up only here.
    ok = fclose(f) == 0 && ok;
    return ok;
}
