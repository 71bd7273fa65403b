// GDI's pixel rules on a memory device context, text measuring and fonts.
#include "win_test_support.h"

#include <QFontInfo>

namespace {

// A white drawing surface in memory for one test. The bitmap stays selected in the context for the
// object's whole life, so drawing calls on dc land in it and GetPixel reads them back.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Canvas(int w, int h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        // The bitmap that was selected before is kept, because the context must get it back before
        // this one can be deleted.
        old = SelectObject(dc, bitmap);
        // The pixels of a new bitmap are not defined, so they are painted white to give the tests
        // a known background.
        RECT all{0, 0, w, h};
        FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    ~Canvas() {
        // Selecting the old bitmap back comes first: DeleteObject refuses a bitmap that is still
        // selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Only pure black counts. Grey or smoothed pixels come out as clear, and so does CLR_INVALID
    // from outside the bitmap.
    bool black(int x, int y) const { return GetPixel(dc, x, y) == RGB(0, 0, 0); }
    // The smallest box, right and bottom included, around the pixels of the w x h area that `picked`
    // takes; left w and right -1 when it takes none.
    template <class Pick> RECT bounds(int w, int h, Pick picked) const {
        // The box starts inside out, so the first pixel taken sets all four sides. If none is
        // taken, right and bottom stay -1, which a caller can test.
        RECT b{w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (picked(GetPixel(dc, x, y))) {
                    // std::min needs both arguments of one type, and RECT holds LONG.
                    b.left = std::min(b.left, (LONG)x);
                    b.right = std::max(b.right, (LONG)x);
                    b.top = std::min(b.top, (LONG)y);
                    b.bottom = std::max(b.bottom, (LONG)y);
                }
        return b;
    }
    // The set pixels as a picture row by row ("#" set, "." clear), for readable expectations.
    std::string rows(int w, int h) const {
        std::string s;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                s += black(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

} // namespace

using WinGdi = WinTest;

TEST_F(WinGdi, FillRectLeavesOutRightAndBottomEdges) {
    Canvas c(6, 5);
    // Columns 1 to 3 and rows 1 and 2 are filled: right 4 and bottom 3 are the first ones left
    // out.
    RECT r{1, 1, 4, 3};
    EXPECT_EQ(FillRect(c.dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)), 1);
    EXPECT_EQ(c.rows(6, 5), "......\n"
                            ".###..\n"
                            ".###..\n"
                            "......\n"
                            "......\n");
    // Empty and inverted rectangles fill nothing.
    Canvas e(3, 3);
    // The first has no width, since left and right are both 2; the second has its corners swapped.
    RECT none{2, 2, 2, 3}, inverted{2, 2, 1, 1};
    FillRect(e.dc, &none, (HBRUSH)GetStockObject(BLACK_BRUSH));
    FillRect(e.dc, &inverted, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(e.rows(3, 3), "...\n...\n...\n");
}

// Runs lines in both directions, upright, diagonal and of no length. From 0 to 4 columns 0 to 3
// are set, and from 4 to 0 columns 4 to 1, so the missing pixel depends on the direction drawn.
TEST_F(WinGdi, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        const char* want;
    } cases[] = {
        {0, 1, 4, 1, ".....\n####.\n.....\n.....\n"}, {4, 1, 0, 1, ".....\n.####\n.....\n.....\n"},
        {2, 0, 2, 3, "..#..\n..#..\n..#..\n.....\n"}, {0, 0, 3, 3, "#....\n.#...\n..#..\n.....\n"},
        {1, 1, 1, 1, ".....\n.....\n.....\n.....\n"},
    };
    for (const Case& k : cases) {
        // A new canvas for each case, so no earlier line shows in the picture.
        Canvas c(5, 4);
        MoveToEx(c.dc, k.x0, k.y0, nullptr);
        LineTo(c.dc, k.x1, k.y1);
        EXPECT_EQ(c.rows(5, 4), k.want) << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1;
        POINT p;
        // MoveToEx hands back the position it replaces, which is how the end of the line is read.
        MoveToEx(c.dc, 0, 0, &p);
        EXPECT_EQ(p.x, k.x1); // the current position moved to the end point
        EXPECT_EQ(p.y, k.y1);
    }
}

TEST_F(WinGdi, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(6, 5);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    SelectObject(c.dc, grey);
    // The outline runs along columns 0 and 4 and rows 0 and 3, one inside the given right and
    // bottom. It is black because a new context starts with the black pen.
    Rectangle(c.dc, 0, 0, 5, 4);
    EXPECT_EQ(c.rows(6, 5), "#####.\n"
                            "#...#.\n"
                            "#...#.\n"
                            "#####.\n"
                            "......\n");
    // The picture shows the inside as clear because grey is not pure black, so the brush is
    // checked by its exact colour.
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(128, 128, 128));
    // A null brush keeps the inside; a null pen fills one pixel less to the right and bottom.
    Canvas d(6, 5);
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(d.dc, 0, 0, 5, 4);
    // Without an outline the fill covers columns 0 to 3 and rows 0 to 2.
    EXPECT_EQ(d.rows(6, 5), "####..\n####..\n####..\n......\n......\n");
    // The grey brush is replaced in the context, which is still alive, before it is deleted.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(grey);
}

TEST_F(WinGdi, EllipseAndPolygonStayInsideTheirExclusiveBounds) {
    Canvas c(12, 12);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(c.dc, 2, 3, 9, 10);
    // The box returned includes its right and bottom, so bounds of 2 to 9 and 3 to 10 show up as 2
    // to 8 and 3 to 9.
    RECT ink = c.bounds(12, 12, [](COLORREF p) { return p == RGB(0, 0, 0); });
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.right, 8);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.bottom, 9);
    EXPECT_TRUE(c.black(5, 6));

    Canvas d(9, 9);
    SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
    POINT diamond[] = {{4, 1}, {7, 4}, {4, 7}, {1, 4}};
    // Polygon joins the last point to the first by itself. The tests take the centre and a corner
    // point as inside, and two corners of the surrounding square as outside.
    Polygon(d.dc, diamond, 4);
    EXPECT_TRUE(d.black(4, 4));
    EXPECT_TRUE(d.black(4, 1));
    EXPECT_FALSE(d.black(1, 1));
    EXPECT_FALSE(d.black(7, 7));
}

TEST_F(WinGdi, PixelsBlitsAndStretches) {
    Canvas src(4, 2);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 3, 1, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(src.dc, 0, 0), RGB(255, 0, 0));
    // The width is 4, so column 4 is the first outside. Reads there report CLR_INVALID instead of
    // a colour.
    EXPECT_EQ(GetPixel(src.dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(src.dc, -1, 0), CLR_INVALID);

    Canvas copy(6, 4);
    // Moved by one in both directions: source pixel 3,1 lands on 4,2, and 0,0 of the copy stays
    // white.
    EXPECT_TRUE(BitBlt(copy.dc, 1, 1, 4, 2, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(copy.dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(copy.dc, 4, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(copy.dc, 0, 0), RGB(255, 255, 255));

    Canvas big(8, 4);
    // Doubled in both directions, so source pixel 0,0 covers 0 to 1 each way. Pixel 2,0 must be
    // pure white, which rules out smoothing between neighbours.
    EXPECT_TRUE(StretchBlt(big.dc, 0, 0, 8, 4, src.dc, 0, 0, 4, 2, SRCCOPY));
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}})
        EXPECT_EQ(GetPixel(big.dc, x, y), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(big.dc, 7, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(big.dc, 2, 0), RGB(255, 255, 255));

    BITMAP bm;
    ASSERT_EQ(GetObjectA(src.bitmap, sizeof(bm), &bm), (int)sizeof(bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A bitmap is in one memory context at a time, and cannot be deleted while selected.
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected in its canvas, so a second context gets null and keeps what it
    // had.
    EXPECT_EQ(SelectObject(other, src.bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(src.bitmap));
    DeleteDC(other);
}

TEST_F(WinGdi, FontsMapFacesAtFixedDpi) {
    // The screen context serves all the fonts below, so each font is selected out again before it
    // is deleted.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    struct Case {
        const char* face;
        const char* family;
        bool bold;
    } cases[] = {{"Arial", "Liberation Sans", false},
                 {"MS Sans Serif", "Liberation Sans", false},
                 {"Arial Bold", "Liberation Sans", true},
                 {"Impact", "DejaVu Sans", true}};
    for (const Case& k : cases) {
        // Ten points at 96 dpi are 10 * 96 / 72 = 13.3, rounded to 13 pixels. The minus sign asks
        // for that character height without the internal leading, so the full line height may be
        // larger, here up to 18.
        HFONT f = CreateFontA(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                              k.face);
        HGDIOBJ old = SelectObject(screen, f);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(screen, &tm));
        // Normal weight is asked for in each case, so a bold result comes from the face name
        // alone.
        EXPECT_EQ(tm.tmWeight >= FW_BOLD, k.bold) << k.face;
        EXPECT_GE(tm.tmHeight, 13) << k.face;
        EXPECT_LE(tm.tmHeight, 18) << k.face;
        LOGFONTA lf;
        GetObjectA(f, sizeof(lf), &lf);
        // The font object keeps the name asked for, even when another face stands in for it.
        EXPECT_STREQ(lf.lfFaceName, k.face);
        SIZE one, two;
        GetTextExtentPoint32A(screen, "W", 1, &one);
        GetTextExtentPoint32A(screen, "WW", 2, &two);
        EXPECT_GT(one.cx, 0);
        // Two letters are exactly twice as wide as one, so whole-pixel advances add up without
        // kerning or rounding drift.
        EXPECT_EQ(two.cx, 2 * one.cx) << k.face;
        EXPECT_EQ(one.cy, tm.tmHeight);
        SelectObject(screen, old);
        DeleteObject(f);
    }
    // Impact is condensed: narrower than the bold sans face at the same size.
    HFONT impact = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Impact");
    HFONT bold = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    SIZE a, b;
    SelectObject(screen, impact);
    GetTextExtentPoint32A(screen, "Congratulations", -1, &a);
    SelectObject(screen, bold);
    GetTextExtentPoint32A(screen, "Congratulations", -1, &b);
    EXPECT_LT(a.cx, b.cx);
    // A stock font takes the place of the last one selected, so both fonts are free to be deleted.
    SelectObject(screen, GetStockObject(SYSTEM_FONT));
    DeleteObject(impact);
    DeleteObject(bold);
    ReleaseDC(nullptr, screen);
}

TEST_F(WinGdi, DrawTextCentresAndMeasures) {
    Canvas c(60, 20);
    // Without smoothing the text is drawn in full black, so the search for set pixels below would
    // notice it.
    HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    SelectObject(c.dc, f);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 60, 20};
    // DT_CALCRECT writes its result into the rectangle, so it gets a copy and r keeps the full
    // area for the drawing.
    RECT calc = r;
    int h = DrawTextA(c.dc, "12", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    SIZE ext;
    GetTextExtentPoint32A(c.dc, "12", 2, &ext);
    EXPECT_EQ(calc.right - calc.left, ext.cx);
    EXPECT_EQ(h, ext.cy);
    EXPECT_EQ(c.rows(60, 20).find('#'), std::string::npos); // measuring draws nothing
    DrawTextA(c.dc, "12", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT ink = c.bounds(60, 20, [](COLORREF p) { return p != RGB(255, 255, 255); });
    // With nothing drawn the right edge would be -1, and the middle computed below would mean
    // nothing.
    ASSERT_GE(ink.right, 0);
    // Columns 0 to 59 have their middle at 29.5 and rows 0 to 19 at 9.5. The tolerance is there
    // because the ink of digits does not fill their cells evenly.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 29.5, 2.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 9.5, 2.5);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}
