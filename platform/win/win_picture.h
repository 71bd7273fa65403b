// Picture objects in the shape of OLE's: global memory blocks, streams on them, pictures loaded from a
// stream (BMP, GIF, JPEG, ICO, PNG through Qt's image readers) with HIMETRIC sizes at 96 dpi, scaled
// drawing into a device context, and saving a bitmap picture as a BMP file.
#pragma once
#include "platform/win/win_gdi.h"

typedef void* HGLOBAL;
typedef HBITMAP OLE_HANDLE;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;
typedef LONG OLE_XPOS_HIMETRIC;
typedef LONG OLE_YPOS_HIMETRIC;
typedef LONG OLE_XPOS_PIXELS; // unused, for signatures only

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef const IID& REFIID;
extern const IID IID_IPicture;
extern const IID IID_IStream;
extern const IID IID_IUnknown;

struct LARGE_INTEGER {
    int64_t QuadPart;
};
struct ULARGE_INTEGER {
    uint64_t QuadPart;
};
struct STATSTG {
    ULARGE_INTEGER cbSize;
};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef(void) = 0;
    virtual ULONG Release(void) = 0;

  protected:
    virtual ~IUnknown() = default;
};

struct IStream : IUnknown {
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};

struct IPicture : IUnknown {
    virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0; // the bitmap (owned by the picture)
    virtual HRESULT get_Type(SHORT* type) = 0;          // PICTYPE_BITMAP, PICTYPE_ICON or PICTYPE_NONE
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // Draws the source rectangle (HIMETRIC, y measured from the bottom: a negative cySrc reads upward)
    // scaled into the destination rectangle in pixels.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                           OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                           const RECT* bounds) = 0;
    // Writes the picture as a BMP file (bitmaps: 32 bits per pixel, uncompressed) to the stream.
    virtual HRESULT SaveAsFile(IStream* stream, BOOL saveMemCopy, LONG* size) = 0;
};
typedef IPicture* LPPICTURE;
typedef IStream* LPSTREAM;

struct PICTDESC {
    UINT cbSizeofstruct;
    UINT picType; // PICTYPE_BITMAP
    HBITMAP hbitmap;
    void* hpal;
};

HGLOBAL GlobalAlloc(UINT flags, size_t size);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// A stream over a global block (null: a new growing block); deleteOnRelease frees the block with it.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
// Loads a picture from the stream's next size bytes (size <= 0: the rest of the stream). Bytes that are no
// picture give CTL_E_INVALIDPICTURE and a null picture.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** picture);
// A picture of a bitmap; with own set, the picture deletes the bitmap on its last release.
HRESULT OleCreatePictureIndirect(PICTDESC* desc, REFIID iid, BOOL own, void** picture);
// Convenience for the programs and tests: the whole file through hostPath (null when it cannot be read).
IPicture* pictureLoadFile(const char* path);
// Writes a bitmap as a 32-bpp BMP file (false when the file cannot be created).
bool bitmapSaveBmp(HBITMAP bitmap, const char* path);
