// Pictures: loading through picture objects, bitmap copies, sizes and drawing.
#include "puzzle/vorlith.h"

#include "platform/base/hostpath.h"

#include <cstdio>
#include <cstring>

// False means only that the file did not open. A file that opens but cannot be decoded gives true
// and leaves *picture untouched, so callers set it to null first and test both, as loadtobitmap
// does.
bool loadpicture(const char* path, LPPICTURE* picture) {
    FILE* file = hostOpen(path, "rb");
    if (!file) {
        char text[PUZZLEPATH + 32];
        snprintf(text, sizeof text, "File '%s' not found", path);
        // Owned by the modal dialog that is open, if any, so that it cannot be used under the box.
        MessageBoxA(dialogActiveModal(), text, "Error", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    if (size < 0)
        size = 0;
    // CreateStreamOnHGlobal needs a movable block, hence the lock around the read.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (size_t)size);
    void* bytes = GlobalLock(block);
    size_t read = bytes && size > 0 ? fread(bytes, 1, (size_t)size, file) : 0;
    GlobalUnlock(block);
    fclose(file);
    IStream* stream = nullptr;
    // TRUE makes the stream the owner of the block, which its last Release frees. Only when no
    // stream was made must the block be freed by hand.
    if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK || !stream) {
        GlobalFree(block);
        return true;
    }
    LPPICTURE loaded = nullptr;
    if (OleLoadPicture(stream, (LONG)read, FALSE, IID_IPicture, (void**)&loaded) == S_OK)
        *picture = loaded;
    stream->Release();
    return true;
}

// The handle still belongs to the picture, so a copy is returned that outlives the picture's
// Release; the caller has to delete it. Icons and metafiles give null.
HBITMAP pictobitmap(LPPICTURE picture) {
    if (!picture)
        return nullptr;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = nullptr;
    if (picture->get_Type(&type) != S_OK || type != PICTYPE_BITMAP || picture->get_Handle(&handle) != S_OK)
        return nullptr;
    return (HBITMAP)CopyImage(handle, IMAGE_BITMAP, 0, 0, 0);
}

HBITMAP loadtobitmap(const char* path) {
    LPPICTURE picture = nullptr;
    if (!loadpicture(path, &picture) || !picture)
        return nullptr;
    HBITMAP bitmap = pictobitmap(picture);
    picture->Release();
    return bitmap;
}

namespace {

int himetrictopixels(HDC dc, LONG himetric) {
    HDC screen = dc ? dc : GetDC(nullptr);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: at 96 dots per inch a width
    // of 5080 becomes 192 pixels. MulDiv rounds and keeps the product from overflowing.
    int pixels = MulDiv(himetric, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    // Only a screen context obtained here is released; the caller's own is left alone.
    if (!dc)
        ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

int getwidth(HDC dc, LPPICTURE picture) {
    OLE_XSIZE_HIMETRIC width = 0;
    if (!picture || picture->get_Width(&width) != S_OK)
        return 0;
    return himetrictopixels(dc, width);
}

int getheight(HDC dc, LPPICTURE picture) {
    OLE_YSIZE_HIMETRIC height = 0;
    if (!picture || picture->get_Height(&height) != S_OK)
        return 0;
    return himetrictopixels(dc, height); // the horizontal resolution, as for the width
}

// The context is unused; it keeps the signature parallel to the picture overload. A null bitmap
// measures 0.
int getwidth(HDC, HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return 0;
    return info.bmWidth;
}

int getheight(HDC, HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return 0;
    return info.bmHeight;
}

bool showpicture(HDC dc, LPPICTURE picture, int x, int y, int w, int h) {
    if (!picture)
        return false;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // The source rectangle is in HIMETRIC with its origin at the bottom, so it starts at the full
    // height and runs downwards by a negative height; otherwise the picture would be drawn upside
    // down.
    return picture->Render(dc, x, y, w, h, 0, height, width, -height, nullptr) == S_OK;
}

bool showpicture(HDC dc, LPPICTURE picture, int x, int y) {
    return showpicture(dc, picture, x, y, getwidth(dc, picture), getheight(dc, picture));
}

void showbitmap(HDC dc, HBITMAP bitmap, int x, int y, int w, int h) {
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(dc, x, y, w, h, memory, 0, 0, getwidth(dc, bitmap), getheight(dc, bitmap), SRCCOPY);
    // The bitmap must leave the memory context before that is deleted, as a bitmap can be selected
    // into only one context at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void showbitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    showbitmap(dc, bitmap, x, y, getwidth(dc, bitmap), getheight(dc, bitmap));
}
