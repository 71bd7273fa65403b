// Device contexts and GDI objects over QPainter, with GDI's pixel rules.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <cstring>

namespace {

// Implements device contexts and pens, brushes, fonts and bitmaps as table entries behind opaque
// handles, and turns GDI drawing calls into QPainter operations. Drawing calls look up the
// context, ask painterOf for a painter set up with its origin and clip, and resolve the selected
// handles to Qt colours, pens and fonts. A window context borrows the painter of its paint event,
// while a memory context opens its own painter on the selected bitmap when first needed. That
// painter has to be ended before the bitmap's pixels are touched directly or another bitmap is
// selected. A context without a painter still measures text and keeps state, and its drawing is
// silently dropped.
HandleTable<GdiObject> gdiObjects(KIND_GDI);
// Handles made so far by GetStockObject, by stock index. An entry counts only while it still
// resolves in gdiObjects, so an empty slot is simply filled on first use.
HGDIOBJ stockObjects[20];

// The part of a context that SaveDC copies whole and RestoreDC puts back, so a new attribute that
// should follow save and restore belongs here. Objects are held as handles rather than pointers,
// and each use looks them up again, so a stale handle yields null instead of a dangling pointer.
struct DcState {
    HGDIOBJ pen, brush, font, bitmap;
    int bkMode;
    COLORREF bkColor, textColor;
    QPoint pos;
    UINT textAlign;
    int stretchMode, fillMode;
    QPoint origin;
    QRegion clip;
    // Tells an unclipped context (false) from one whose clip has shrunk to nothing (true with an
    // empty region), which must draw nothing.
    bool hasClip;
};

// One of two kinds: a window context uses the borrowed painter, which may be null, and a memory
// context uses own, opened on the bitmap in s. Code that changes the origin or clip in s must set
// dirty, or the painter goes on with the old values.
struct DeviceContext {
    HWND hwnd = nullptr;
    QPainter* painter = nullptr;   // a window's paint painter (not owned)
    std::unique_ptr<QPainter> own; // a memory DC's painter on its bitmap
    bool memory = false;
    bool measureOnly = false;
    bool dirty = true; // origin or clip changed since the painter was set up
    DcState s{};
    std::vector<DcState> saved;
};

HandleTable<DeviceContext> dcs(KIND_DC);

// The stock flag makes DeleteObject refuse the object, so programs may delete stock handles
// without harming other users of them.
HGDIOBJ makeStock(GdiType type, COLORREF color, bool null) {
    auto o = std::make_unique<GdiObject>();
    o->type = type;
    o->color = color;
    o->null = null;
    o->stock = true;
    if (type == GDI_PEN && null)
        o->penStyle = PS_NULL;
    return (HGDIOBJ)gdiObjects.add(std::move(o));
}

// The 1 x 1 bitmap that a new memory context starts with. It gives SelectObject an old handle to
// return, but painterOf refuses stock bitmaps, so nothing is drawn until a real bitmap is
// selected.
HGDIOBJ stockBitmap() {
    static HGDIOBJ h = nullptr;
    if (!gdiObjects.get(h)) {
        auto o = std::make_unique<GdiObject>();
        o->type = GDI_BITMAP;
        o->stock = true;
        o->image = QImage(1, 1, QImage::Format_RGB32);
        o->image.fill(Qt::black);
        h = (HGDIOBJ)gdiObjects.add(std::move(o));
    }
    return h;
}

// Sets up a fresh context with black pen, white brush, system font and opaque white text
// background. The bitmap stays null here, and CreateCompatibleDC puts the stock bitmap in
// afterwards.
void defaultState(DcState& s) {
    s.pen = GetStockObject(BLACK_PEN);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.font = GetStockObject(SYSTEM_FONT);
    s.bitmap = nullptr;
    s.bkMode = OPAQUE;
    s.bkColor = RGB(255, 255, 255);
    s.textColor = RGB(0, 0, 0);
    s.pos = QPoint(0, 0);
    s.textAlign = TA_LEFT | TA_TOP;
    s.stretchMode = BLACKONWHITE;
    s.fillMode = ALTERNATE;
    s.origin = QPoint(0, 0);
    s.clip = QRegion();
    s.hasClip = false;
}

DeviceContext* dcGet(HDC dc) {
    return dcs.get(dc);
}

// Null for a null context, a window context or a handle that is no longer a bitmap. Callers use it
// both to reach the pixels and to test whether the pixels can be reached at all.
GdiObject* bitmapOf(DeviceContext* d) {
    if (!d || !d->memory)
        return nullptr;
    GdiObject* b = gdiObjects.get(d->s.bitmap);
    return b && b->type == GDI_BITMAP ? b : nullptr;
}

// Finishes the painter on a memory context's bitmap. It must run before the QImage is read,
// written or replaced behind the painter's back. Nothing is lost by it, because painterOf opens a
// new painter at the next drawing call and sets its origin and clip again.
void endOwnPainter(DeviceContext* d) {
    if (d && d->own) {
        d->own->end();
        d->own.reset();
    }
}

// The painter to draw with, set up with the context's origin and clip; null when drawing is dropped.
QPainter* painterOf(DeviceContext* d) {
    if (!d)
        return nullptr;
    QPainter* p = nullptr;
    if (d->memory) {
        GdiObject* b = bitmapOf(d);
        // Stock bitmaps and empty images take no drawing. Callers treat the null painter as
        // drawing that is dropped, not as a failure.
        if (!b || b->stock || b->image.isNull())
            return nullptr;
        if (!d->own) {
            d->own = std::make_unique<QPainter>(&b->image);
            d->own->setRenderHint(QPainter::Antialiasing, false);
            d->own->setRenderHint(QPainter::TextAntialiasing, true);
            // A new painter starts with no translation and no clip, so the context's values have
            // to be applied even if they did not change.
            d->dirty = true;
        }
        p = d->own.get();
    } else {
        p = d->painter;
    }
    if (!p)
        return nullptr;
    if (d->dirty) {
        // The transform comes before the clip because QPainter reads a clip region in the
        // coordinates of the transform in force when it is set.
        p->setWorldTransform(QTransform::fromTranslate(d->s.origin.x(), d->s.origin.y()));
        if (d->s.hasClip)
            p->setClipRegion(d->s.clip);
        else if (d->memory)
            p->setClipping(false);
        d->dirty = false;
    }
    return p;
}

// Null when the selected handle no longer names a pen. penVisible accepts null, so such a context
// draws no outline.
GdiObject* penOf(DeviceContext* d) {
    GdiObject* p = gdiObjects.get(d->s.pen);
    return p && p->type == GDI_PEN ? p : nullptr;
}

GdiObject* brushOf(DeviceContext* d) {
    GdiObject* b = gdiObjects.get(d->s.brush);
    return b && b->type == GDI_BRUSH ? b : nullptr;
}

bool penVisible(GdiObject* pen) {
    return pen && !pen->null && pen->penStyle != PS_NULL;
}

// One-pixel lines leave out their end point, as GDI does: horizontal and vertical runs are spans,
// others a Bresenham walk.
void drawLine(QPainter* p, GdiObject* pen, QPoint a, QPoint b) {
    QColor c = qColor(pen->color);
    // Wide lines go to Qt with round caps and joins and do include their end point. The leave-out
    // rule below holds just for one-pixel pens, and the pen's dash style is not used on either
    // path.
    if (pen->penWidth > 1) {
        QPen qp(c, pen->penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p->setPen(qp);
        p->drawLine(a, b);
        return;
    }
    if (a == b)
        return;
    // The start is drawn and the end is not, whichever way the line runs. From x = 2 to x = 6 the
    // span covers 2..5, and from 6 to 2 it starts at 3 and covers 3..6.
    if (a.y() == b.y()) {
        if (a.x() < b.x())
            p->fillRect(QRect(a.x(), a.y(), b.x() - a.x(), 1), c);
        else
            p->fillRect(QRect(b.x() + 1, a.y(), a.x() - b.x(), 1), c);
        return;
    }
    if (a.x() == b.x()) {
        if (a.y() < b.y())
            p->fillRect(QRect(a.x(), a.y(), 1, b.y() - a.y()), c);
        else
            p->fillRect(QRect(a.x(), b.y() + 1, 1, a.y() - b.y()), c);
        return;
    }
    // dy is kept negative so that one error term serves both axes. From (0,0) to (3,1), dx = 3, dy
    // = -1 and err = 2; the walk draws (0,0), (1,0) and (2,1), then stands on (3,1) and stops
    // without drawing it.
    int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x(), y = a.y();
    QPen qp(c, 0);
    p->setPen(qp);
    while (x != b.x() || y != b.y()) {
        p->drawPoint(x, y);
        // Both tests use the error from before this step, so x and y can both advance in one turn,
        // which gives the diagonal moves.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QBrush qBrushOf(GdiObject* brush) {
    if (!brush || brush->null)
        return Qt::NoBrush;
    return QBrush(qColor(brush->color));
}

// The outline pen for Polygon and Ellipse, where dash styles do count. Width 0 is Qt's cosmetic
// pen, one pixel wide whatever the transform.
QPen qPenOf(GdiObject* pen) {
    if (!penVisible(pen))
        return Qt::NoPen;
    QPen qp(qColor(pen->color), pen->penWidth > 1 ? pen->penWidth : 0);
    switch (pen->penStyle) {
    case PS_DASH:
        qp.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        qp.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        qp.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        qp.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return qp;
}

// Maps a Windows face name to a replacement font, or returns null for a name it does not know,
// which the caller then asks Qt for as it is. Both flags are always written. They say that the
// name itself implies a bold or narrow face, as "impact" does.
const char* mappedFace(const char* face, bool* bold, bool* condensed) {
    *bold = false;
    *condensed = false;
    // Spaces around the name and its case do not matter, and a null name counts as empty, which
    // gives the default sans serif face.
    QString f = QString::fromLatin1(face ? face : "").trimmed().toLower();
    if (f.isEmpty() || f == "arial" || f == "ms sans serif" || f == "ms shell dlg" || f == "tahoma" ||
        f == "microsoft sans serif" || f == "system" || f == "helvetica")
        return "Liberation Sans";
    if (f == "arial bold") {
        *bold = true;
        return "Liberation Sans";
    }
    if (f == "impact") {
        *bold = true;
        *condensed = true;
        return "DejaVu Sans Condensed";
    }
    if (f == "courier new" || f == "courier" || f == "fixedsys")
        return "Liberation Mono";
    if (f == "times new roman" || f == "times")
        return "Liberation Serif";
    return nullptr;
}

// The four sides of a w x h box (both above 0), each `thickness` pixels thick at the most.
void borderFill(QPainter* p, int left, int top, int w, int h, int thickness, QColor c) {
    // Clamping keeps the sides inside a box thinner than the border. With w = 2 and thickness 3,
    // down becomes 2, so the left and right sides both cover exactly the two columns.
    int across = std::min(thickness, h), down = std::min(thickness, w);
    p->fillRect(QRect(left, top, w, across), c);
    p->fillRect(QRect(left, top + h - across, w, across), c);
    p->fillRect(QRect(left, top, down, h), c);
    p->fillRect(QRect(left + w - down, top, down, h), c);
}

} // namespace

QColor qColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the value has to be rebuilt
// and cannot be cast.
COLORREF colorRef(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The table is ordered by COLOR_ index, so entries must not be moved. Its 25 entries match the
// brush cache in GetSysColorBrush, and both have to grow together. An index outside the table
// gives black.
COLORREF sysColor(int index) {
    static const COLORREF table[] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225)};
    if (index < 0 || index >= (int)(sizeof(table) / sizeof(table[0])))
        return 0;
    return table[index];
}

DWORD GetSysColor(int index) {
    return sysColor(index);
}

// Makes each system colour brush once and keeps it. The brush is shared by its callers, so it is
// marked stock to make DeleteObject refuse it.
HBRUSH GetSysColorBrush(int index) {
    static HBRUSH brushes[25];
    if (index < 0 || index >= 25)
        return nullptr;
    if (!gdiObjects.get(brushes[index])) {
        brushes[index] = CreateSolidBrush(sysColor(index));
        if (GdiObject* o = gdiObjects.get(brushes[index]))
            o->stock = true;
    }
    return brushes[index];
}

GdiObject* gdiObject(HGDIOBJ handle) {
    return gdiObjects.get(handle);
}

// Resolves a brush argument to a plain colour, and returns false when there is nothing to paint
// with: a null handle, a stale one or a null brush.
bool brushColor(HBRUSH brush, QColor* out) {
    uintptr_t v = (uintptr_t)brush;
    if (v == 0)
        return false;
    // Windows lets callers pass a system colour index plus one in place of a brush.
    // (HBRUSH)(COLOR_WINDOW + 1) arrives as 6 and gives sysColor(5), white. Real handles must
    // therefore never be below 64.
    if (v < 64) {
        *out = qColor(sysColor((int)v - 1));
        return true;
    }
    GdiObject* b = gdiObjects.get(brush);
    if (!b || b->type != GDI_BRUSH || b->null)
        return false;
    *out = qColor(b->color);
    return true;
}

// Builds the Qt font once, when the GDI font is created: the face is mapped first, then come
// weight, style and finally the pixel size, which for cell heights depends on everything set
// before it.
QFont fontFromLogFont(const LOGFONTA& lf) {
    bool bold = false, condensed = false;
    const char* face = mappedFace(lf.lfFaceName, &bold, &condensed);
    QFont f(face ? QString::fromLatin1(face) : QString::fromLatin1(lf.lfFaceName));
    // The second family is what Qt falls back to when the first is not installed, both for the
    // condensed face and for names passed through unmapped.
    if (face && condensed)
        f.setFamilies({QString::fromLatin1(face), QStringLiteral("DejaVu Sans")});
    else if (!face)
        f.setFamilies({QString::fromLatin1(lf.lfFaceName), QStringLiteral("Liberation Sans")});
    if (condensed)
        f.setStretch(QFont::Condensed);
    int weight = lf.lfWeight;
    // A name that implies bold raises a lighter request to FW_BOLD, while a heavier request is
    // kept.
    if (bold && weight < FW_BOLD)
        weight = FW_BOLD;
    // Weights fall into bands with lower limits of 500, 600, 700 and 800. A weight of 0 means
    // "don't care" and becomes Normal, as does anything from 301 to 499, while 1 to 300 becomes
    // Light.
    f.setWeight(weight >= 800                 ? QFont::ExtraBold
                : weight >= 700               ? QFont::Bold
                : weight >= 600               ? QFont::DemiBold
                : weight >= 500               ? QFont::Medium
                : weight > 0 && weight <= 300 ? QFont::Light
                                              : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel glyph advances, as GDI measures text.
    f.setHintingPreference(QFont::PreferFullHinting);
    int h = lf.lfHeight;
    // A negative height is the em size itself, so -11 gives an 11 pixel font.
    if (h < 0) {
        f.setPixelSize(-h);
    } else if (h > 0) {
        // A positive height is the cell height (ascent + descent): scale the em to fit it.
        QFont probe = f;
        probe.setPixelSize(100);
        QFontMetrics fm(probe);
        int cell = fm.ascent() + fm.descent();
        // Rounded scaling from a probe at 100 pixels. If the probe's cell were 115 pixels high, a
        // requested height of 16 would give (1600 + 57) / 115 = 14. The result is kept at 1 or
        // more because Qt needs a positive pixel size.
        f.setPixelSize(std::max(1, cell > 0 ? (h * 100 + cell / 2) / cell : h));
    } else {
        f.setPixelSize(11);
    }
    return f;
}

QFont defaultGuiFont(void) {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    return fontFromLogFont(lf);
}

HFONT defaultGuiFontHandle(void) {
    return GetStockObject(DEFAULT_GUI_FONT);
}

// Creates a stock object on first request and returns the same handle from then on. Pens and
// brushes come from the table, fonts from CreateFontIndirectA. An index that neither covers
// returns null and is not cached.
HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= 20)
        return nullptr;
    if (gdiObjects.get(stockObjects[index]))
        return stockObjects[index];
    struct StockDef {
        int index;
        GdiType type;
        COLORREF color;
        bool null;
    };
    static const StockDef stock[] = {
        {WHITE_BRUSH, GDI_BRUSH, RGB(255, 255, 255), false},
        {LTGRAY_BRUSH, GDI_BRUSH, RGB(192, 192, 192), false},
        {GRAY_BRUSH, GDI_BRUSH, RGB(128, 128, 128), false},
        {DKGRAY_BRUSH, GDI_BRUSH, RGB(64, 64, 64), false},
        {BLACK_BRUSH, GDI_BRUSH, RGB(0, 0, 0), false},
        {DC_BRUSH, GDI_BRUSH, RGB(255, 255, 255), false},
        {NULL_BRUSH, GDI_BRUSH, 0, true},
        {WHITE_PEN, GDI_PEN, RGB(255, 255, 255), false},
        {BLACK_PEN, GDI_PEN, RGB(0, 0, 0), false},
        {DC_PEN, GDI_PEN, RGB(0, 0, 0), false},
        {NULL_PEN, GDI_PEN, 0, true},
    };
    HGDIOBJ h = nullptr;
    for (const StockDef& d : stock)
        if (d.index == index)
            h = makeStock(d.type, d.color, d.null);
    switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: {
        LOGFONTA lf{};
        bool fixed = index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
        bool system = index == SYSTEM_FONT || index == DEVICE_DEFAULT_FONT;
        // The two system fonts ask for a cell height of 16 in bold, the others for an em size of
        // 11 in normal weight. The sign picks the branch taken in fontFromLogFont.
        lf.lfHeight = system ? 16 : -11;
        lf.lfWeight = system ? FW_BOLD : FW_NORMAL;
        strcpy(lf.lfFaceName, fixed ? "Courier New" : "MS Sans Serif");
        HFONT f = CreateFontIndirectA(&lf);
        if (GdiObject* o = gdiObjects.get(f))
            o->stock = true;
        h = f;
        break;
    }
    default:
        if (!h)
            return nullptr;
        break;
    }
    stockObjects[index] = h;
    return h;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->type = GDI_BRUSH;
    // Only the three colour bytes are kept, so flag bits in the top byte of a COLORREF do not
    // reach later comparisons or GetObjectA.
    o->color = color & 0xFFFFFF;
    return (HBRUSH)gdiObjects.add(std::move(o));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->type = GDI_PEN;
    o->penStyle = style;
    // GDI draws a pen of width 0 one pixel wide, so 0 and negative widths are stored as 1.
    o->penWidth = std::max(1, width);
    o->color = color & 0xFFFFFF;
    o->null = style == PS_NULL;
    return (HPEN)gdiObjects.add(std::move(o));
}

// Keeps its own copy of the description, so the caller may reuse the structure. Both forms are
// stored: logFont for GetObjectA and the finished QFont for drawing and measuring.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = GDI_FONT;
    o->logFont = *lf;
    // The caller's array may be filled to the last byte without a terminator, and the name is read
    // as a C string from here on.
    o->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    o->font = fontFromLogFont(o->logFont);
    return (HFONT)gdiObjects.add(std::move(o));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    // Zeroed first, so a null face leaves an empty name, which selects the default sans serif
    // font. A name that is too long is cut to fit. Width, escapement and orientation are stored
    // but do not shape the Qt font.
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    lf.lfUnderline = (BYTE)underline;
    lf.lfStrikeOut = (BYTE)strikeOut;
    lf.lfCharSet = (BYTE)charSet;
    lf.lfOutPrecision = (BYTE)outPrecision;
    lf.lfClipPrecision = (BYTE)clipPrecision;
    lf.lfQuality = (BYTE)quality;
    lf.lfPitchAndFamily = (BYTE)pitchAndFamily;
    if (face)
        snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return CreateFontIndirectA(&lf);
}

// Bitmaps are made in Format_RGB32, four bytes per pixel with no padding between rows. GetDIBits
// and the bmWidthBytes value of GetObjectA depend on that layout. Sizes outside 1..32767 and
// failed allocations give null.
static HBITMAP newBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = GDI_BITMAP;
    o->image = QImage(width, height, QImage::Format_RGB32);
    if (o->image.isNull())
        return nullptr;
    // QImage leaves new pixels uninitialised, so they are cleared explicitly.
    o->image.fill(Qt::black);
    return (HBITMAP)gdiObjects.add(std::move(o));
}

HBITMAP bitmapFromImage(const QImage& image) {
    if (image.isNull())
        return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = GDI_BITMAP;
    // Converting keeps the rule that GDI bitmaps here are RGB32. An alpha channel is not kept.
    o->image = image.convertToFormat(QImage::Format_RGB32);
    return (HBITMAP)gdiObjects.add(std::move(o));
}

// Gives the bitmap's current picture. Painters of memory contexts that hold it are ended first, so
// that no painter is active on the image while it is copied. The result shares its pixels until
// one side is drawn on, so later GDI drawing does not alter it.
QImage bitmapImage(HBITMAP bitmap) {
    GdiObject* b = gdiObjects.get(bitmap);
    if (!b || b->type != GDI_BITMAP)
        return QImage();
    for (auto& item : dcs.items)
        if (item && item->memory && item->s.bitmap == bitmap)
            endOwnPainter(item.get());
    return b->image;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    return newBitmap(width, height);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    HBITMAP h = newBitmap(width, height);
    GdiObject* b = gdiObjects.get(h);
    // Without initial bits the bitmap stays black, and so does one with a depth other than 1, 24
    // or 32.
    if (!b || !bits)
        return h;
    const uint8_t* src = (const uint8_t*)bits;
    if (bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = src + ((size_t)y * width + x) * 4;
                // Windows stores pixels as blue, green, red in memory, hence the reversed indexes.
                b->image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
            }
    } else if (bitsPerPixel == 1) {
        // Monochrome rows are padded to 16 bits. A width of 10 takes (25 / 16) * 2 = 2 bytes and a
        // width of 17 takes 4.
        int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte. Pixel 10 is in byte 1,
                // shifted right by 7 - 2 = 5.
                bool on = (src[(size_t)y * stride + x / 8] >> (7 - x % 8)) & 1;
                b->image.setPixel(x, y, on ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
    } else if (bitsPerPixel == 24) {
        // Rows of 24-bit pixels are padded to an even number of bytes, so a width of 3 takes 10
        // bytes instead of 9.
        int stride = ((width * 3 + 1) / 2) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = src + (size_t)y * stride + x * 3;
                b->image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
            }
    }
    return h;
}

// Serves 32-bit requests only. The output pointer is cleared before the checks, so a caller that
// tests only *bits sees null after a failure. A negative height is accepted, and its absolute
// value gives the size.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    if (bits)
        *bits = nullptr;
    if (!info || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biWidth <= 0 ||
        info->bmiHeader.biHeight == 0)
        return nullptr;
    int w = info->bmiHeader.biWidth, h = std::abs(info->bmiHeader.biHeight);
    HBITMAP hb = newBitmap(w, h);
    GdiObject* b = gdiObjects.get(hb);
    if (!b)
        return nullptr;
    // Rows are top-down in memory; a bottom-up request gets the same memory (its rows flip on reading).
    if (bits)
        *bits = b->image.bits();
    return hb;
}

// Copies rows out as 32-bit pixels. The buffer must hold lines * width * 4 bytes, because the
// depth in info is not consulted when copying.
int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
    GdiObject* b = gdiObjects.get(bitmap);
    if (!b || b->type != GDI_BITMAP || !info)
        return 0;
    QImage img = bitmapImage(bitmap);
    // A call without a buffer is a query: it fills in the header so that the caller can allocate,
    // and returns the full height.
    if (!bits) {
        info->bmiHeader.biWidth = img.width();
        info->bmiHeader.biHeight = img.height();
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 32;
        info->bmiHeader.biCompression = BI_RGB;
        info->bmiHeader.biSizeImage = (DWORD)(img.width() * img.height() * 4);
        return img.height();
    }
    // The sign of the caller's biHeight picks the row order. With 10 rows, positive height and
    // start 0, the first row copied out is image row 9.
    bool bottomUp = info->bmiHeader.biHeight > 0;
    int h = img.height();
    UINT done = 0;
    // Stops at the last image row, so fewer rows than requested may be copied, and the return
    // value tells how many.
    for (UINT i = 0; i < lines && (int)(start + i) < h; ++i, ++done) {
        int row = bottomUp ? h - 1 - (int)(start + i) : (int)(start + i);
        memcpy((uint8_t*)bits + (size_t)i * img.width() * 4, img.constScanLine(row), (size_t)img.width() * 4);
    }
    return (int)done;
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP)
        return nullptr;
    GdiObject* b = gdiObjects.get(image);
    if (!b || b->type != GDI_BITMAP)
        return nullptr;
    QImage img = bitmapImage((HBITMAP)image);
    // A size of 0 in one direction keeps that dimension. The two are scaled independently, so the
    // proportions can change.
    if ((cx > 0 && cx != img.width()) || (cy > 0 && cy != img.height()))
        img = img.scaled(cx > 0 ? cx : img.width(), cy > 0 ? cy : img.height());
    HBITMAP copy = bitmapFromImage(img.copy());
    // The original goes only after the copy exists. DeleteObject still refuses it while it is
    // selected or if it is a stock object.
    if (flags & LR_COPYDELETEORG)
        DeleteObject(image);
    return copy;
}

QImage resourceImage(int id); // win_dialog.cpp

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON)
        return nullptr;
    QImage img;
    // An integer name is looked up in the resource registry, and a string name is read as a file
    // only with LR_LOADFROMFILE. A string without that flag leaves the image empty, and the call
    // returns null.
    if (IS_INTRESOURCE(name))
        img = resourceImage((int)(uintptr_t)name);
    else if (flags & LR_LOADFROMFILE)
        img.load(QString::fromLocal8Bit(hostPath(name).c_str()));
    if (img.isNull())
        return nullptr;
    // For icons the image loaded above only proves that the source exists. LoadIconA makes the
    // handle from the name, and the requested size is not used.
    if (type == IMAGE_ICON)
        return LoadIconA(winInstance(), name);
    if (cx > 0 || cy > 0)
        img = img.scaled(cx > 0 ? cx : img.width(), cy > 0 ? cy : img.height());
    return bitmapFromImage(img);
}

// ---- Device contexts ---------------------------------------------------------------------------------

HDC dcForPainter(HWND hwnd, QPainter* painter, const QRegion& clip) {
    auto d = std::make_unique<DeviceContext>();
    defaultState(d->s);
    d->hwnd = hwnd;
    d->painter = painter;
    // An empty region here means "no clip given" and leaves the context unclipped. It does not
    // mean that nothing may be drawn.
    if (painter && !clip.isEmpty()) {
        d->s.clip = clip;
        d->s.hasClip = true;
    }
    return (HDC)dcs.add(std::move(d));
}

// Removes a context and gives the borrowed painter back without the context's origin, so whoever
// draws next with it starts untranslated.
void dcRelease(HDC dc) {
    std::unique_ptr<DeviceContext> d = dcs.remove(dc);
    if (d && d->painter) {
        d->painter->setWorldTransform(QTransform());
    }
}

void dcReleaseForPainter(QPainter* painter) {
    // The handle has to be rebuilt from the slot, because the table is walked by index: generation
    // from bit 16 up, kind from bit 12, slot in the low bits. It must match the layout HandleTable
    // uses. Slot 0 is skipped, and memory contexts are left alone since they own their painters.
    for (size_t i = 1; i < dcs.items.size(); ++i) {
        DeviceContext* d = dcs.items[i].get();
        if (d && d->painter == painter && !d->memory) {
            // The painter ends with its paint event: a context left open on it must not outlive it.
            uintptr_t h = ((uintptr_t)dcs.generations[i] << 16) | ((uintptr_t)KIND_DC << 12) | i;
            dcs.remove((HDC)h);
        }
    }
}

// The font to measure and draw with. A bad context or a stale font handle gives the default GUI
// font, so text calls have a usable font in any case.
QFont dcFont(HDC dc) {
    DeviceContext* d = dcGet(dc);
    GdiObject* f = d ? gdiObjects.get(d->s.font) : nullptr;
    if (!f || f->type != GDI_FONT)
        return defaultGuiFont();
    return f->font;
}

// Returns a context without a painter. Text measuring and state calls work on it, while drawing
// calls succeed without effect. A null window is accepted, but a handle that is no longer a window
// is not.
HDC GetDC(HWND hwnd) {
    if (hwnd && !windowGet(hwnd))
        return nullptr;
    HDC dc = dcForPainter(hwnd, nullptr, QRegion());
    if (DeviceContext* d = dcGet(dc))
        d->measureOnly = true;
    return dc;
}

HDC GetWindowDC(HWND hwnd) {
    return GetDC(hwnd);
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext* d = dcGet(dc);
    // Memory contexts are refused because they need DeleteDC, which also ends their painter and
    // releases the bitmap.
    if (!d || d->memory)
        return 0;
    dcRelease(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    auto d = std::make_unique<DeviceContext>();
    defaultState(d->s);
    d->memory = true;
    d->s.bitmap = stockBitmap();
    return (HDC)dcs.add(std::move(d));
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    // The painter must end while its image still exists. Lowering the bitmap's count afterwards is
    // what allows the program to delete the bitmap once the context is gone.
    endOwnPainter(d);
    if (GdiObject* b = bitmapOf(d))
        b->selectedIn = std::max(0, b->selectedIn - 1);
    dcs.remove(dc);
    return TRUE;
}

int GetDeviceCaps(HDC, int index) {
    // Without a running QGuiApplication there is no screen to ask, so a 1024 x 768 screen is
    // reported.
    QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    QSize ss = s ? s->size() : QSize(1024, 768);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        // Fixed whatever the real screen is, to agree with the 96 dpi base units that dialogs are
        // laid out with.
        return 96;
    case HORZRES:
        return ss.width();
    case VERTRES:
        return ss.height();
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    default:
        return 0;
    }
}

// Returns the new depth of the stack, which is the level number RestoreDC accepts, counted from 1.
int SaveDC(HDC dc) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return 0;
    d->saved.push_back(d->s);
    return (int)d->saved.size();
}

BOOL RestoreDC(HDC dc, int saved) {
    DeviceContext* d = dcGet(dc);
    if (!d || d->saved.empty())
        return FALSE;
    // Negative levels count back from the top: with three states saved, -1 gives index 2 and 1
    // gives index 0. Level 0 and levels too far back wrap around to a huge unsigned value, which
    // the range check rejects.
    size_t index = saved < 0 ? d->saved.size() + saved : (size_t)saved - 1;
    if (index >= d->saved.size())
        return FALSE;
    HGDIOBJ oldBitmap = d->s.bitmap;
    d->s = d->saved[index];
    // Drops the restored level and those above it, so a level can be restored once.
    d->saved.resize(index);
    d->dirty = true;
    // The open painter still belongs to the previous bitmap, so it has to be ended before anything
    // is drawn on the restored one.
    if (d->memory && oldBitmap != d->s.bitmap)
        endOwnPainter(d);
    return TRUE;
}

// Selects by the object's own type and returns the previous object of that type, which callers put
// back when they finish. Bitmaps go into memory contexts only, and their use is counted in
// selectedIn.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = dcGet(dc);
    GdiObject* o = gdiObjects.get(object);
    if (!d || !o)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case GDI_PEN:
        old = d->s.pen;
        d->s.pen = object;
        break;
    case GDI_BRUSH:
        old = d->s.brush;
        d->s.brush = object;
        break;
    case GDI_FONT:
        old = d->s.font;
        d->s.font = object;
        break;
    case GDI_BITMAP:
        if (!d->memory)
            return nullptr;
        if (o->selectedIn > 0 && d->s.bitmap != object)
            return nullptr; // a bitmap can be in one memory context at a time
        // Ended before the switch, since the painter is bound to the old bitmap's image. The old
        // count is lowered before the new one is raised, so selecting the bitmap already held
        // takes its count from 1 to 0 and back to 1.
        endOwnPainter(d);
        old = d->s.bitmap;
        if (GdiObject* ob = gdiObjects.get(old))
            ob->selectedIn = std::max(0, ob->selectedIn - 1);
        d->s.bitmap = object;
        o->selectedIn++;
        break;
    }
    return old;
}

// Stock objects and selected bitmaps are refused. Pens, brushes and fonts may go while selected,
// because the loop first replaces them in the current state of the contexts that hold them.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = gdiObjects.get(object);
    if (!o || o->stock)
        return FALSE;
    if (o->type == GDI_BITMAP && o->selectedIn > 0)
        return FALSE; // still selected: Windows refuses too
    for (auto& item : dcs.items) {
        if (!item)
            continue;
        // An object deleted while selected leaves the context with the stock default.
        if (item->s.pen == object)
            item->s.pen = GetStockObject(BLACK_PEN);
        if (item->s.brush == object)
            item->s.brush = GetStockObject(WHITE_BRUSH);
        if (item->s.font == object)
            item->s.font = GetStockObject(SYSTEM_FONT);
    }
    gdiObjects.remove(object);
    return TRUE;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return d->s.pen;
    case OBJ_BRUSH:
        return d->s.brush;
    case OBJ_FONT:
        return d->s.font;
    case OBJ_BITMAP:
        return d->s.bitmap;
    default:
        return nullptr;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    // Contexts are tried first because they live in a table of their own. For other objects the
    // GdiType value itself is the answer, so those values serve as the OBJ_ codes.
    if (dcGet((HDC)object))
        return dcGet((HDC)object)->memory ? OBJ_MEMDC : OBJ_DC;
    GdiObject* o = gdiObjects.get(object);
    return o ? (DWORD)o->type : 0;
}

// With a null buffer it returns the size needed. With a buffer that is too small it writes nothing
// and returns 0, as it does for pens.
int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    GdiObject* o = gdiObjects.get(object);
    if (!o)
        return 0;
    switch (o->type) {
    case GDI_BITMAP: {
        if (!out)
            return sizeof(BITMAP);
        if (size < (int)sizeof(BITMAP))
            return 0;
        BITMAP* bm = (BITMAP*)out;
        bm->bmType = 0;
        bm->bmWidth = o->image.width();
        bm->bmHeight = o->image.height();
        bm->bmWidthBytes = o->image.width() * 4;
        bm->bmPlanes = 1;
        bm->bmBitsPixel = 32;
        bm->bmBits = nullptr;
        return sizeof(BITMAP);
    }
    case GDI_FONT:
        if (!out)
            return sizeof(LOGFONTA);
        if (size < (int)sizeof(LOGFONTA))
            return 0;
        *(LOGFONTA*)out = o->logFont;
        return sizeof(LOGFONTA);
    case GDI_BRUSH:
        if (!out)
            return sizeof(LOGBRUSH);
        if (size < (int)sizeof(LOGBRUSH))
            return 0;
        ((LOGBRUSH*)out)->lbStyle = o->null ? 1 : 0;
        ((LOGBRUSH*)out)->lbColor = o->color;
        ((LOGBRUSH*)out)->lbHatch = 0;
        return sizeof(LOGBRUSH);
    default:
        return 0;
    }
}

// ---- State
// -------------------------------------------------------------------------------------------------

namespace {
// Sets one field of a context's state and returns its old value (fail for a bad handle).
template <class T> T swapState(HDC dc, T DcState::*field, T value, T fail) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return fail;
    T old = d->s.*field;
    d->s.*field = value;
    return old;
}
template <class T> T readState(HDC dc, T DcState::*field, T fail) {
    DeviceContext* d = dcGet(dc);
    return d ? d->s.*field : fail;
}
} // namespace

int SetBkMode(HDC dc, int mode) {
    // Other modes are refused before the state changes, so bkMode holds one of these two values.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return swapState(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) {
    return readState(dc, &DcState::bkMode, 0);
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return swapState(dc, &DcState::bkColor, color & 0xFFFFFF, (COLORREF)CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return readState(dc, &DcState::bkColor, (COLORREF)CLR_INVALID);
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return swapState(dc, &DcState::textColor, color & 0xFFFFFF, (COLORREF)CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return readState(dc, &DcState::textColor, (COLORREF)CLR_INVALID);
}
UINT SetTextAlign(HDC dc, UINT align) {
    return swapState(dc, &DcState::textAlign, align, 0xFFFFFFFFu);
}
int SetStretchBltMode(HDC dc, int mode) {
    return swapState(dc, &DcState::stretchMode, mode, 0);
}
int SetPolyFillMode(HDC dc, int mode) {
    return swapState(dc, &DcState::fillMode, mode, 0);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    if (old)
        *old = {d->s.origin.x(), d->s.origin.y()};
    d->s.origin = QPoint(x, y);
    d->dirty = true;
    return TRUE;
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    if (old)
        *old = {-d->s.origin.x(), -d->s.origin.y()};
    // Window and viewport origin share one field with opposite signs, so each of the two calls
    // replaces what the other set. SetWindowOrgEx(10, 20) stores (-10, -20), which puts logical
    // point (10, 20) on pixel (0, 0).
    d->s.origin = QPoint(-x, -y);
    d->dirty = true;
    return TRUE;
}
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return 0;
    QRegion r(QRect(left + d->s.origin.x(), top + d->s.origin.y(), right - left, bottom - top));
    // Stored in device coordinates; the painter applies it untransformed.
    QRegion inLogical(QRect(left, top, right - left, bottom - top));
    // The first call sets the clip and later ones intersect with it, so repeated calls can shrink
    // the visible area but not widen it.
    d->s.clip = d->s.hasClip ? d->s.clip.intersected(inLogical) : inLogical;
    d->s.hasClip = true;
    d->dirty = true;
    (void)r;
    return d->s.clip.isEmpty() ? 1 : 2;
}

// ---- Drawing
// ------------------------------------------------------------------------------------------------

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    if (old)
        *old = {d->s.pos.x(), d->s.pos.y()};
    d->s.pos = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    QPoint from = d->s.pos, to(x, y);
    // The position moves even if there is no visible pen or no painter, so a chain of LineTo calls
    // keeps its geometry in any context.
    d->s.pos = to;
    GdiObject* pen = penOf(d);
    QPainter* p = painterOf(d);
    if (p && penVisible(pen))
        drawLine(p, pen, from, to);
    return TRUE;
}

// With a one-pixel pen each segment leaves out its end and the next one starts there, so joints
// are drawn once and the very last point stays blank. The current position is neither used nor
// moved.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    DeviceContext* d = dcGet(dc);
    if (!d || !points || count < 2)
        return FALSE;
    GdiObject* pen = penOf(d);
    QPainter* p = painterOf(d);
    if (p && penVisible(pen))
        for (int i = 1; i < count; ++i)
            drawLine(p, pen, QPoint(points[i - 1].x, points[i - 1].y), QPoint(points[i].x, points[i].y));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    DeviceContext* d = dcGet(dc);
    if (!d || !points || count < 2)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(qPenOf(penOf(d)));
    p->setBrush(qBrushOf(brushOf(d)));
    // QPainter joins the last point to the first by itself. Any fill mode other than WINDING is
    // treated as alternate.
    p->drawPolygon(poly, d->s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    // Corners may come in either order, and swapping them makes the width and height below
    // non-negative.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    GdiObject* pen = penOf(d);
    GdiObject* brush = brushOf(d);
    int w = right - left, h = bottom - top;
    if (!penVisible(pen)) {
        // Without a pen the filled area is one pixel smaller on the right and bottom.
        if (brush && !brush->null && w > 1 && h > 1)
            p->fillRect(QRect(left, top, w - 1, h - 1), qColor(brush->color));
        return TRUE;
    }
    if (w <= 0 || h <= 0)
        return TRUE;
    // The border lies wholly inside the rectangle. For a 10 x 10 box and a pen of 2, the brush
    // fills 6 x 6 pixels starting at (2, 2). When no interior is left, only the border is drawn.
    int pw = std::max(1, pen->penWidth);
    if (brush && !brush->null && w > 2 * pw && h > 2 * pw)
        p->fillRect(QRect(left + pw, top + pw, w - 2 * pw, h - 2 * pw), qColor(brush->color));
    borderFill(p, left, top, w, h, pw, qColor(pen->color));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p || right - left < 1 || bottom - top < 1)
        return TRUE;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(qPenOf(penOf(d)));
    p->setBrush(qBrushOf(brushOf(d)));
    // Qt's outline reaches one pixel past the given width and height, so one is taken off: a box
    // 10 wide is passed as 9 and touches columns 0 to 9. The right and bottom edges stay
    // exclusive, as in GDI.
    p->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = dcGet(dc);
    QColor c;
    // Accepts a brush handle or a system colour index plus one, by way of brushColor. A null brush
    // makes the call return 0, while an empty rectangle or dropped drawing still counts as
    // success.
    if (!d || !rect || !brushColor(brush, &c))
        return 0;
    QPainter* p = painterOf(d);
    if (p && rect->right > rect->left && rect->bottom > rect->top)
        p->fillRect(qRect(*rect), c);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = dcGet(dc);
    QColor c;
    if (!d || !rect || !brushColor(brush, &c))
        return 0;
    QPainter* p = painterOf(d);
    int w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (!p || w <= 0 || h <= 0)
        return 1;
    borderFill(p, rect->left, rect->top, w, h, 1, c);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    DeviceContext* d = dcGet(dc);
    if (!d || !rect)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    p->save();
    // This mode ignores the fill colour and flips the bits already there, so inverting the same
    // area twice restores it. The save and restore around it keep the mode from leaking into later
    // drawing.
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    p->fillRect(qRect(*rect), Qt::black);
    p->restore();
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    DeviceContext* d = dcGet(dc);
    if (!d || !rect)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    p->save();
    // Drawn by exclusive-or with white, so a second call with the same rectangle erases the first.
    // Callers use this to show and hide the focus mark.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0, Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(rect->left, rect->top, rect->right - rect->left - 1, rect->bottom - rect->top - 1));
    p->restore();
    return TRUE;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    DeviceContext* d = dcGet(dc);
    if (!d || !rect)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    QColor light = qColor(sysColor(COLOR_BTNHIGHLIGHT)), shadow = qColor(sysColor(COLOR_BTNSHADOW));
    QColor dark = qColor(sysColor(COLOR_3DDKSHADOW)), face = qColor(sysColor(COLOR_3DLIGHT));
    RECT r = *rect;
    // Draws one pixel-wide frame on the sides named in flags, then shrinks r so that the next call
    // draws just inside it. Bottom and right come last and so own the corners they share with the
    // other sides.
    auto ring = [&](QColor tl, QColor br) {
        int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            return;
        if (flags & BF_TOP)
            p->fillRect(QRect(r.left, r.top, w, 1), tl);
        if (flags & BF_LEFT)
            p->fillRect(QRect(r.left, r.top, 1, h), tl);
        if (flags & BF_BOTTOM)
            p->fillRect(QRect(r.left, r.bottom - 1, w, 1), br);
        if (flags & BF_RIGHT)
            p->fillRect(QRect(r.right - 1, r.top, 1, h), br);
        InflateRect(&r, -1, -1);
    };
    // The outer ring must come before the inner one because ring moves inwards. An edge with both
    // an outer and an inner bit gets two rings, and if both raised and sunken are given for one
    // ring, raised wins.
    if (edge & BDR_RAISEDOUTER)
        ring(face, dark);
    else if (edge & BDR_SUNKENOUTER)
        ring(shadow, light);
    if (edge & BDR_RAISEDINNER)
        ring(light, shadow);
    else if (edge & BDR_SUNKENINNER)
        ring(dark, face);
    return TRUE;
}

// Works on memory contexts only, as a window's painter cannot be read back. Window contexts and
// points outside the bitmap give CLR_INVALID.
COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* d = dcGet(dc);
    GdiObject* b = bitmapOf(d);
    if (!b)
        return CLR_INVALID;
    endOwnPainter(d);
    // The image is read directly, without the painter's transform, so the origin has to be added
    // by hand.
    x += d->s.origin.x();
    y += d->s.origin.y();
    if (x < 0 || y < 0 || x >= b->image.width() || y >= b->image.height())
        return CLR_INVALID;
    return colorRef(b->image.pixel(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return CLR_INVALID;
    if (GdiObject* b = bitmapOf(d)) {
        // Direct access needs the painter closed, so mixing SetPixel with other drawing calls
        // reopens a painter each time. For long runs of pixels it is cheaper to group the calls.
        endOwnPainter(d);
        x += d->s.origin.x();
        y += d->s.origin.y();
        if (x < 0 || y < 0 || x >= b->image.width() || y >= b->image.height() || b->stock)
            return CLR_INVALID;
        b->image.setPixel(x, y, qColor(color).rgb());
        return color & 0xFFFFFF;
    }
    QPainter* p = painterOf(d);
    if (!p)
        return CLR_INVALID;
    p->fillRect(QRect(x, y, 1, 1), qColor(color));
    return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    // SetPixel returns the colour masked to 24 bits, so no valid colour can be mistaken for
    // CLR_INVALID, which has all 32 bits set.
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

// Translates a raster operation that combines source and destination. Pattern operations are not
// handled here, so a code outside this list makes StretchBlt return FALSE.
static QPainter::CompositionMode ropMode(DWORD rop, bool* ok) {
    *ok = true;
    switch (rop) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    default:
        *ok = false;
        return QPainter::CompositionMode_Source;
    }
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* d = dcGet(dc);
    if (!d)
        return FALSE;
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    QRect r = QRect(x, y, width, height).normalized();
    if (rop == BLACKNESS)
        p->fillRect(r, Qt::black);
    else if (rop == WHITENESS)
        p->fillRect(r, Qt::white);
    else if (rop == PATCOPY) {
        GdiObject* b = brushOf(d);
        // A null brush paints nothing and the call still succeeds.
        if (b && !b->null)
            p->fillRect(r, qColor(b->color));
    }
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    DeviceContext* d = dcGet(dst);
    if (!d)
        return FALSE;
    // These two need no source, so they are handled before the source is checked and src may be
    // null.
    if (rop == BLACKNESS || rop == WHITENESS)
        return PatBlt(dst, x, y, width, height, rop);
    DeviceContext* s = dcGet(src);
    GdiObject* b = bitmapOf(s);
    if (!b || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return FALSE;
    bool ok;
    QPainter::CompositionMode mode = ropMode(rop, &ok);
    if (!ok)
        return FALSE;
    // The source's painter is ended before its pixels are copied. If source and destination are
    // the same context, painterOf opens a new one below.
    endOwnPainter(s);
    QRect sr(srcX + s->s.origin.x(), srcY + s->s.origin.y(), srcWidth, srcHeight);
    // A negative size mirrors the picture, and two negatives cancel out. Width -32 with source
    // width 32 flips, while -32 with -32 does not.
    bool flipX = (width < 0) != (srcWidth < 0), flipY = (height < 0) != (srcHeight < 0);
    // A separate copy of the area, so source and destination may overlap within one bitmap.
    QImage piece = b->image.copy(sr.normalized());
    if (flipX || flipY)
        piece = piece.mirrored(flipX, flipY);
    QRect dr = QRect(x, y, width, height).normalized();
    if (width < 0)
        dr.translate(1, 0);
    if (height < 0)
        dr.translate(0, 1);
    QPainter* p = (s == d) ? nullptr : painterOf(d);
    if (s == d) {
        // Copy within one bitmap: draw the copied piece back through the painter.
        p = painterOf(d);
    }
    if (!p)
        return TRUE;
    p->save();
    p->setCompositionMode(mode);
    // Smoothing is limited to HALFTONE. Other modes take the nearest source pixel, which adds no
    // blended colours and so keeps masks and colour keys intact.
    p->setRenderHint(QPainter::SmoothPixmapTransform, d->s.stretchMode == HALFTONE);
    p->drawImage(dr, piece);
    p->restore();
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    // PATCOPY uses the brush instead of a source, so it goes to PatBlt too. The copy below passes
    // one size for both sides, so it neither scales nor mirrors.
    if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY)
        return PatBlt(dst, x, y, width, height, rop);
    return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

// Unlike the blits above, this blends by the image's alpha channel and smooths when scaling. It
// returns false for a bad context or an empty image, and dropped drawing still counts as success.
bool dcDrawImage(HDC dc, const QRect& target, const QImage& image, bool flipX, bool flipY) {
    DeviceContext* d = dcGet(dc);
    if (!d || image.isNull())
        return false;
    QPainter* p = painterOf(d);
    if (!p)
        return true;
    QImage piece = (flipX || flipY) ? image.mirrored(flipX, flipY) : image;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(target, piece);
    p->restore();
    return true;
}

// ---- Text ------------------------------------------------------------------------------------------------

static QString textOf(LPCSTR text, int length) {
    if (!text)
        return QString();
    // A negative length means that the text ends at its terminator. Otherwise exactly length bytes
    // are taken, and no terminator is needed.
    if (length < 0)
        length = (int)strlen(text);
    return QString::fromLatin1(text, length);
}

static int qtTextFlags(UINT format) {
    int f = 0;
    if (format & DT_CENTER)
        f |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignLeft;
    // Vertical centring and bottom alignment count for single-line text only, as in GDI. Other
    // text starts at the top.
    if (format & DT_SINGLELINE) {
        f |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            f |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            f |= Qt::AlignBottom;
        else
            f |= Qt::AlignTop;
    } else {
        f |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        f |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        f |= Qt::TextExpandTabs;
    // Unless DT_NOPREFIX is given, "&" underlines the next character, so "&Open" shows as "Open"
    // with a marked O.
    if (!(format & DT_NOPREFIX))
        f |= Qt::TextShowMnemonic;
    if (format & DT_NOCLIP)
        f |= Qt::TextDontClip;
    return f;
}

int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* d = dcGet(dc);
    if (!d || !rect || !text)
        return 0;
    QString s = textOf(text, length);
    QFont font = dcFont(dc);
    QFontMetrics fm(font);
    QRect r = qRect(*rect);
    int flags = qtTextFlags(format);
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        s = fm.elidedText(s, Qt::ElideRight, r.width());
    // Measured as if aligned to the top left, so that the alignment flags cannot influence the
    // size. A rectangle without width, common with DT_CALCRECT, is replaced by a huge one so that
    // it does not force line breaks.
    QRect bound =
        fm.boundingRect(r.width() > 0 ? r : QRect(r.left(), r.top(), 100000, 100000),
                        (flags & ~(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight)) |
                            Qt::AlignLeft | Qt::AlignTop,
                        s);
    // Without word wrap the width is the sum of the glyph advances. The "&" is taken out first
    // because a prefix mark occupies no space: "&Open" is as wide as "Open".
    if (!(format & DT_WORDBREAK))
        bound.setWidth(fm.horizontalAdvance(QString(s).remove(QLatin1Char('&'))));
    int height = (format & DT_SINGLELINE) ? fm.height() : bound.height();
    // Only the right and bottom edges of the caller's rectangle change, and nothing is drawn.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bound.width();
        rect->bottom = rect->top + height;
        return height;
    }
    QPainter* p = painterOf(d);
    if (!p)
        return height;
    p->setFont(font);
    if (d->s.bkMode == OPAQUE) {
        // The opaque background covers the text's own area, placed with the real alignment flags,
        // and not the whole rectangle.
        QRect area = fm.boundingRect(r, flags, s);
        p->fillRect(area, qColor(d->s.bkColor));
    }
    p->setPen(qColor(d->s.textColor));
    p->drawText(r, flags, s);
    return height;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    DeviceContext* d = dcGet(dc);
    if (!d || !text)
        return FALSE;
    QString s = textOf(text, length);
    QFont font = dcFont(dc);
    QFontMetrics fm(font);
    int w = fm.horizontalAdvance(s);
    UINT a = d->s.textAlign;
    // With TA_UPDATECP the text starts at the current position, and x and y are ignored.
    QPoint at = (a & TA_UPDATECP) ? d->s.pos : QPoint(x, y);
    int left = at.x();
    // TA_CENTER contains the bit of TA_RIGHT, so it is compared as a whole and tested first.
    // TA_BASELINE and TA_BOTTOM are related in the same way below.
    if ((a & TA_CENTER) == TA_CENTER)
        left -= w / 2;
    else if (a & TA_RIGHT)
        left -= w;
    int top = at.y();
    if ((a & TA_BASELINE) == TA_BASELINE)
        top -= fm.ascent();
    else if (a & TA_BOTTOM)
        top -= fm.height();
    // Left-aligned text moves the position to its right end, right-aligned text to its left end,
    // and centred text leaves it alone. Starting at x = 10 with text 30 wide, the next call
    // continues at 40. This comes before the painter check, so it also works where drawing is
    // dropped.
    if (a & TA_UPDATECP)
        d->s.pos.setX(((a & TA_CENTER) == TA_CENTER) ? at.x() : (a & TA_RIGHT) ? left : left + w);
    QPainter* p = painterOf(d);
    if (!p)
        return TRUE;
    p->setFont(font);
    if (d->s.bkMode == OPAQUE)
        p->fillRect(QRect(left, top, w, fm.height()), qColor(d->s.bkColor));
    p->setPen(qColor(d->s.textColor));
    // drawText takes the baseline, so the ascent is added to the top edge.
    p->drawText(QPoint(left, top + fm.ascent()), s);
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    DeviceContext* d = dcGet(dc);
    if (!d || !size)
        return FALSE;
    // Uses the same font and advances as TextOutA, so the reported width is exactly how far
    // TextOutA moves the current position.
    QFontMetrics fm(dcFont(dc));
    QString s = textOf(text, length);
    size->cx = fm.horizontalAdvance(s);
    size->cy = fm.height();
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
    DeviceContext* d = dcGet(dc);
    if (!d || !tm)
        return FALSE;
    QFont font = dcFont(dc);
    QFontMetrics fm(font);
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmHeight = fm.ascent() + fm.descent();
    // The part of the cell that exceeds the em size: a height of 13 for an 11 pixel font gives 2.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font.pixelSize());
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    return TRUE;
}
