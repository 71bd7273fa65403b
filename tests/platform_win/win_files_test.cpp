// File dialogs, picture objects, the shell hook, message boxes and the help viewer.
#include "win_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

#include <cstring>
#include <unistd.h>

#include "platform/base/hostpath.h"

namespace {

// Puts the process's current folder back when the test ends, also when a failed ASSERT returns
// early. The dialogs move that folder for the whole process, so without this a later test would
// start inside a temporary folder that has been removed.
struct CwdKeeper {
    char saved[4096];
    CwdKeeper() {
        // After a failed getcwd the buffer's content is not defined, so an empty string marks that
        // there is nothing to go back to.
        if (!getcwd(saved, sizeof(saved)))
            saved[0] = 0;
    }
    ~CwdKeeper() {
        // The result of chdir is read but a failed return is ignored: a destructor has no way to
        // report it to the caller.
        if (saved[0] && chdir(saved) != 0) {
        }
    }
};

// Pairs of description and pattern, each ended by a NUL. The literal's own final NUL follows the
// last "\0", which gives the double NUL that ends the list. Filter indexes count pairs from 1, so
// 1 is *.vth and 2 is *.bmp.
const char filters[] = "Vorlith Puzzle (*.vth)\0*.vth\0Bitmap (*.bmp)\0*.bmp\0";

// A file dialog request with the filters above, answering into `file`.
template <size_t N> OPENFILENAMEA fileRequest(char (&file)[N]) {
    // The braces zero the fields not set below, so a request starts with no flags, no title and
    // filter index 0. It keeps a pointer to the caller's array, which must outlive it; N comes
    // from the array's type, so the stated size matches the buffer.
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFilter = filters;
    ofn.lpstrFile = file;
    ofn.nMaxFile = N;
    return ofn;
}

} // namespace

using WinFiles = WinTest;

// Each dialog call takes the next scripted answer, so the order of the calls below must match the
// script: two saves, a cancel, an open that fails on a missing file, and an open that succeeds.
TEST_F(WinFiles, FileDialogScriptFollowsTheFilterAndMovesTheCurrentFolder) {
    CwdKeeper keep;
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("games"));
    QFile existing(tmp.path() + "/games/saved.sav");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    std::string base = tmp.path().toStdString();
    // An entry holds accept or cancel, the chosen path and the filter picked in the dialog. Filter
    // 0 leaves the request's own index in force, as the second save shows.
    fileDialogScript({{true, base + "/games/puzzle", 2},
                      {true, base + "/games/puzzle", 0},
                      {false, "", 0},
                      {true, base + "/games/missing.sav", 0},
                      {true, base + "/games/saved.sav", 0}});
    // The text in the buffer on entry is the proposed name, which the recorded request repeats
    // below. On success the same buffer is overwritten with the chosen path.
    char file[256] = "proposed";
    OPENFILENAMEA ofn = fileRequest(file);
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = "vth";
    ofn.lpstrTitle = "Save Puzzle";
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    // The scripted filter 2 replaces the request's 1 and also wins over lpstrDefExt: "puzzle"
    // becomes "puzzle.bmp", not "puzzle.vth".
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_TRUE(QString(file).endsWith("\\games\\puzzle.bmp")) << file;
    // Both offsets count characters from the start of the buffer: one to the first letter after
    // the last separator, the other to the first letter after the dot.
    EXPECT_EQ(std::string(file + ofn.nFileOffset), "puzzle.bmp");
    EXPECT_EQ(std::string(file + ofn.nFileExtension), "bmp");
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    // Both sides are made canonical because the temporary path may contain symbolic links, which
    // getcwd returns resolved.
    EXPECT_EQ(QDir(cwd).canonicalPath(), QDir(tmp.path() + "/games").canonicalPath());
    // A program path of the chosen file opens through the host path mapping.
    FILE* f = hostOpen(file, "wb");
    ASSERT_TRUE(f);
    fclose(f);
    EXPECT_TRUE(QFile::exists(tmp.path() + "/games/puzzle.bmp"));

    // The first call left 2 here. It has to go back to 1, since the second answer names no filter
    // and the extension then follows this field.
    ofn.nFilterIndex = 1;
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_TRUE(QString(file).endsWith("puzzle.vth"));
    ASSERT_EQ(fileDialogRequests().size(), 2u);
    EXPECT_EQ(fileDialogRequests()[0].title, "Save Puzzle");
    EXPECT_EQ(fileDialogRequests()[0].proposedName, "proposed");
    std::vector<std::string> want = {"Vorlith Puzzle (*.vth)|*.vth", "Bitmap (*.bmp)|*.bmp"};
    EXPECT_EQ(fileDialogRequests()[0].filters, want);

    EXPECT_FALSE(GetOpenFileNameA(&ofn)); // cancelled
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    // The file missing.sav is not created anywhere in the test, so the flags make the call fail.
    // Its answer is used up all the same, and the next call gets saved.sav.
    EXPECT_FALSE(GetOpenFileNameA(&ofn)); // must exist
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_TRUE(QString(file).endsWith("saved.sav"));
    EXPECT_FALSE(GetOpenFileNameA(&ofn)); // the script is used up
    // Too small a buffer fails with the common-dialog error.
    fileDialogScript({{true, base + "/games/saved.sav", 0}});
    char tiny[8];
    ofn.lpstrFile = tiny;
    ofn.nMaxFile = sizeof(tiny);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    // The script is shared by the whole process, so it is switched off before other tests use file
    // dialogs.
    fileDialogScriptOff();
}

// Loads one image through several formats and checks size, handle and orientation, then tries
// input that must be refused, and last writes a picture out and reads the bytes of the result.
TEST_F(WinFiles, PicturesLoadMeasureDrawAndSave) {
    CwdKeeper keep;
    QTemporaryDir tmp;
    QImage img(151, 40, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 151; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255)); // the top rows are blue
    for (const char* fmt : {"png", "bmp", "jpg"}) {
        QString path = tmp.path() + "/pic." + fmt;
        ASSERT_TRUE(img.save(path, fmt)) << fmt;
        IPicture* pic = pictureLoadFile(path.toLocal8Bit().constData());
        ASSERT_TRUE(pic) << fmt;
        OLE_XSIZE_HIMETRIC w;
        OLE_YSIZE_HIMETRIC h;
        pic->get_Width(&w);
        pic->get_Height(&h);
        // HIMETRIC units are hundredths of a millimetre, 2540 to the inch, here at 96 pixels an
        // inch. A width of 151 pixels is about 3995 units, which converts back to 150.99; MulDiv
        // rounds that to 151 where plain integer division would give 150.
        EXPECT_EQ(MulDiv(w, 96, 2540), 151) << fmt;
        EXPECT_EQ(MulDiv(h, 96, 2540), 40) << fmt;
        SHORT type;
        pic->get_Type(&type);
        EXPECT_EQ(type, PICTYPE_BITMAP);
        OLE_HANDLE bitmap = nullptr;
        pic->get_Handle(&bitmap);
        BITMAP bm;
        ASSERT_EQ(GetObjectA(bitmap, sizeof(bm), &bm), (int)sizeof(bm));
        EXPECT_EQ(bm.bmWidth, 151);
        // Drawn the way the programs ask: source from the bottom left, upward extent.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP target = CreateCompatibleBitmap(dc, 20, 20);
        SelectObject(dc, target);
        // With the vertical axis pointing up, the source starts at height h and runs by -h. The 6
        // blue rows of 40 shrink to 3 of the 20 target rows, so row 0 must be blue and row 19 red;
        // a flipped picture would swap them.
        EXPECT_EQ(pic->Render(dc, 0, 0, 20, 20, 0, h, w, -h, nullptr), S_OK);
        COLORREF topPixel = GetPixel(dc, 10, 0), bottomPixel = GetPixel(dc, 10, 19);
        // The threshold is well under 255 because JPEG is lossy and scaling may blend neighbouring
        // colours.
        EXPECT_GT(GetBValue(topPixel), 150) << fmt;
        EXPECT_GT(GetRValue(bottomPixel), 150) << fmt;
        // The DC goes first, because GDI does not delete a bitmap that is still selected into a
        // DC. The picture's own bitmap is not deleted here; it belongs to the picture.
        DeleteDC(dc);
        DeleteObject(target);
        pic->Release();
    }
    // A GIF (Qt reads them but does not write them): one red pixel.
    static const unsigned char gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                        0,   0xFF, 0,   0,   0,   0,   0, 0x2C, 0, 0, 0,    0,
                                        1,   0,    1,   0,   0,   2,   2, 0x44, 1, 0, 0x3B};
    QFile gifFile(tmp.path() + "/dot.gif");
    ASSERT_TRUE(gifFile.open(QIODevice::WriteOnly));
    gifFile.write((const char*)gif, sizeof(gif));
    gifFile.close();
    IPicture* dot = pictureLoadFile((tmp.path() + "/dot.gif").toLocal8Bit().constData());
    ASSERT_TRUE(dot);
    OLE_XSIZE_HIMETRIC dw;
    dot->get_Width(&dw);
    // One pixel is about 26 units, which converts back to 0.98 and rounds to 1.
    EXPECT_EQ(MulDiv(dw, 96, 2540), 1);
    dot->Release();
    // Something that is no picture gives no picture; a missing file gives none either.
    QFile junk(tmp.path() + "/junk.gif");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    EXPECT_EQ(pictureLoadFile((tmp.path() + "/junk.gif").toLocal8Bit().constData()), nullptr);
    EXPECT_EQ(pictureLoadFile((tmp.path() + "/none.gif").toLocal8Bit().constData()), nullptr);
    // A small file may describe a huge picture: above 4096 pixels a side it is refused unread.
    struct Side {
        // The rows test each side by itself: 4096 still loads, 4097 fails as a width and as a
        // height, even when the other side is 2.
        int width, height;
        bool loads;
    } sides[] = {{4096, 2, true}, {4097, 2, false}, {2, 4097, false}, {5700, 5700, false}};
    for (const Side& side : sides) {
        // One bit a pixel keeps the test images small: 5700 x 5700 takes about 4 MB here, against
        // some 130 MB at 32 bits.
        QImage big(side.width, side.height, QImage::Format_Mono);
        big.fill(0);
        QString bigPath = tmp.path() + "/big.png";
        ASSERT_TRUE(big.save(bigPath, "PNG"));
        IPicture* picture = pictureLoadFile(bigPath.toLocal8Bit().constData());
        EXPECT_EQ(picture != nullptr, side.loads) << side.width << " x " << side.height;
        if (picture)
            picture->Release();
    }

    // Export: a picture of a 32-bit bitmap saved through a stream is a 32-bpp BMP of the same pixels.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP grid = CreateCompatibleBitmap(dc, 3, 2);
    HGDIOBJ old = SelectObject(dc, grid);
    RECT all{0, 0, 3, 2};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    // The bitmap has to leave the DC before the DC is deleted and the picture takes the bitmap
    // over.
    SelectObject(dc, old);
    DeleteDC(dc);
    PICTDESC desc{sizeof(desc), PICTYPE_BITMAP, grid, nullptr};
    IPicture* pic = nullptr;
    // The TRUE hands the bitmap to the picture, so from here on the test must not delete it
    // itself.
    ASSERT_EQ(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&pic), S_OK);
    IStream* stream = nullptr;
    // The TRUE ties the memory block to the stream: it is freed at the stream's last release, so
    // the block and the pointer into it are good only until then.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    LONG size = 0;
    ASSERT_EQ(pic->SaveAsFile(stream, TRUE, &size), S_OK);
    // A BMP starts with a 14-byte file header and a 40-byte info header, 54 together. The 3 x 2
    // pixels at 4 bytes add 24, so 78 in all; rows of 12 bytes need no padding.
    EXPECT_EQ(size, 54 + 3 * 2 * 4);
    HGLOBAL block;
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    const uint8_t* bytes = (const uint8_t*)GlobalLock(block);
    ASSERT_EQ(GlobalSize(block), (size_t)size);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28], 32); // bits per pixel
    EXPECT_EQ(bytes[30], 0);  // uncompressed
    // Rows are bottom-up: the black top-left pixel is in the second stored row.
    const uint8_t* topRow = bytes + 54 + 3 * 4;
    // The sum covers blue, green and red. The fourth byte of the pixel is left out, as its value
    // is not part of the colour.
    EXPECT_EQ(topRow[0] + topRow[1] + topRow[2], 0);
    // The first stored pixel is the bottom left one, still white from the fill.
    EXPECT_EQ(bytes[54], 255);
    stream->Release();
    pic->Release();
    EXPECT_FALSE(DeleteObject(grid)); // the picture owned it and deleted it
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST_F(WinFiles, ShellOpenGoesThroughItsHook) {
    // The hook's lambda captures nothing, so what it records has to live in static storage. That
    // outlasts one run of the test, hence the clear.
    static std::vector<std::string> opened;
    opened.clear();
    shellOpenHookSet(
        [](const char* op, const char* file) { opened.push_back(std::string(op) + " " + file); });
    // ShellExecute reports success with a value above 32 and failure with 32 or less. The failing
    // call after this one must not reach the hook, so one record is expected at the end.
    EXPECT_GT((uintptr_t)ShellExecuteA(nullptr, "open", "http://example.invalid/vorlith/", nullptr, nullptr,
                                       SW_SHOWNORMAL),
              32u);
    EXPECT_LE((uintptr_t)ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), 32u);
    // The hook is taken out before the ASSERT, which could return early and leave it set for later
    // tests.
    shellOpenHookSet(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "open http://example.invalid/vorlith/");
}

TEST_F(WinFiles, HelpViewerShowsTopicsAndReportsAMissingFile) {
    CwdKeeper keep;
    QTemporaryDir tmp;
    // The help files are named without a folder, so they are looked up from the current folder.
    // This has to come before the first HtmlHelpA call.
    ASSERT_EQ(chdir(tmp.path().toLocal8Bit().constData()), 0);
    HWND main = topLevel("main");
    // A missing file gives no viewer but does give a message box. The test support's sink records
    // the box instead of showing it, so its text can be checked.
    EXPECT_EQ(HtmlHelpA(main, "nothere.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_NE(messageBoxSinkRecords()[0].text.find("nothere.chm"), std::string::npos);

    QString chmcmd = QStandardPaths::findExecutable("chmcmd");
    // The missing-file part above has run by now; what follows needs a real compiled help file.
    if (chmcmd.isEmpty())
        GTEST_SKIP() << "chmcmd is not installed";
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("index.htm", "<html><head><title>Start</title></head><body><p>Welcome page</p>"
                       "<a href=\"second.htm\">next</a></body></html>");
    write("second.htm", "<html><head><title>Second</title></head><body><p>Second topic</p></body></html>");
    write("test.hhp", "[OPTIONS]\r\nCompiled file=test.chm\r\nDefault topic=index.htm\r\nTitle=Test\r\n\r\n"
                      "[FILES]\r\nindex.htm\r\nsecond.htm\r\n");
    QProcess p;
    p.setWorkingDirectory(tmp.path());
    p.start(chmcmd, {"test.hhp"});
    ASSERT_TRUE(p.waitForFinished(20000));
    // The compiler's exit code is not looked at; what counts is that the file named in the project
    // exists.
    ASSERT_TRUE(QFile::exists(tmp.path() + "/test.chm"));
    HWND viewer = HtmlHelpA(main, "test.chm", HH_DISPLAY_TOPIC, 0);
    ASSERT_TRUE(viewer);
    EXPECT_STREQ(helpViewerTopic(), "/index.htm");
    EXPECT_NE(std::string(helpViewerText()).find("Welcome page"), std::string::npos);
    EXPECT_EQ(GetParent(viewer), main); // owned by the main window
    // The name is given in another letter case and with a topic after "::". The same window must
    // come back, showing the new topic, rather than a second viewer.
    EXPECT_EQ(HtmlHelpA(main, "TEST.CHM::/second.htm", HH_DISPLAY_TOPIC, 0), viewer);
    EXPECT_STREQ(helpViewerTopic(), "/second.htm");
    EXPECT_NE(std::string(helpViewerText()).find("Second topic"), std::string::npos);
    // Destroying the owner takes the viewer with it, without a call to close the viewer.
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_STREQ(helpViewerTopic(), "");
}

TEST_F(WinFiles, GlSurfaceLivesInTheWindowAndReportsItsEvents) {
    HWND host = topLevel("host", 320, 240);
    HWND render =
        CreateWindowExA(WS_EX_CLIENTEDGE, "Test Window", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10,
                        200, 150, host, (HMENU)1004, winInstance(), nullptr);
    QWindow* surface = windowGLSurface(render);
    ASSERT_TRUE(surface);
    // Asking again returns the surface already there, so callers may ask repeatedly without
    // creating a second one.
    EXPECT_EQ(windowGLSurface(render), surface);
    EXPECT_EQ(windowFromGLSurface(surface), render);
    EXPECT_EQ(surface->surfaceType(), QSurface::OpenGLSurface);
    static std::vector<RawKeyEvent> keys;
    keys.clear();
    rawKeyObserverSet([](const RawKeyEvent& e) { keys.push_back(e); });
    QTest::keyClick(surface, Qt::Key_Space);
    rawKeyObserverSet(nullptr);
    // One click is a press and a release. The raw observer has both before the message queue is
    // pumped; the window's WM_KEYDOWN is looked for after pumping.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, render);
    EXPECT_EQ(keys[0].qtKey, Qt::Key_Space);
    EXPECT_TRUE(keys[0].pressed);
    EXPECT_FALSE(keys[1].pressed);
    pumpFor(10);
    auto downs = seenOf(render, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, (WPARAM)VK_SPACE);
    DestroyWindow(render);
    // The surface may be gone by now, so the pointer serves purely as a key for the lookup and
    // must not be dereferenced.
    EXPECT_EQ(windowFromGLSurface(surface), nullptr);
}

namespace {

// A borderless child that draws with a GL surface, as the game's rendering window does.
HWND renderingChild(HWND host) {
    // For a WS_CHILD window the menu argument carries the child's id, 1005 here.
    return CreateWindowExA(0, "Test Window", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, host, (HMENU)1005,
                           winInstance(), nullptr);
}

} // namespace

// X reports each repeat of a held key as a release and a new press; the window gets what Windows
// sends for a held key: more key downs with the repeat bit and characters, one key up at the real
// release, and the key counts as held all along.
TEST_F(WinFiles, HeldKeyRepeatsAsKeyDownsWithoutKeyUps) {
    HWND render = renderingChild(topLevel("host", 320, 240));
    QWindow* surface = windowGLSurface(render);
    ASSERT_TRUE(surface);
    struct Step {
        QEvent::Type type;
        bool repeat;
        bool heldAfter;
    };
    // Three presses and three releases go in, but just the last release lacks the repeat flag.
    // That gives three key downs, three characters and one key up, with the key held through the
    // first five steps.
    const Step steps[] = {{QEvent::KeyPress, false, true}, {QEvent::KeyRelease, true, true},
                          {QEvent::KeyPress, true, true},  {QEvent::KeyRelease, true, true},
                          {QEvent::KeyPress, true, true},  {QEvent::KeyRelease, false, false}};
    for (const Step& step : steps) {
        QKeyEvent e(step.type, Qt::Key_X, Qt::NoModifier, 53, 'X', 0, "x", step.repeat);
        QCoreApplication::sendEvent(surface, &e);
        pumpFor(5);
        EXPECT_EQ((GetAsyncKeyState('X') & 0x8000) != 0, step.heldAfter);
    }
    auto downs = seenOf(render, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    // 0x40000000 is bit 30 of lParam, the key's previous state: clear on the first key down, set
    // on the two that come from repeats.
    EXPECT_EQ(downs[0].lParam & 0x40000000, 0);
    EXPECT_NE(downs[1].lParam & 0x40000000, 0);
    EXPECT_NE(downs[2].lParam & 0x40000000, 0);
    EXPECT_EQ(seenOf(render, WM_CHAR).size(), 3u);
    auto ups = seenOf(render, WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].wParam, (WPARAM)'X');
    DestroyWindow(render);
}

// Keys held when the program loses the foreground come up unseen: they read as released from then on
// and the raw observer (the game's input) gets one release for each key still held, none for a key
// already up, and no window message.
TEST_F(WinFiles, LosingTheForegroundReleasesWhatIsHeld) {
    HWND render = renderingChild(topLevel("host", 320, 240));
    QWindow* surface = windowGLSurface(render);
    ASSERT_TRUE(surface);
    static std::vector<RawKeyEvent> keys;
    static std::vector<RawMouseEvent> mice;
    keys.clear();
    mice.clear();
    rawKeyObserverSet([](const RawKeyEvent& e) { keys.push_back(e); });
    rawMouseObserverSet([](const RawMouseEvent& e) { mice.push_back(e); });
    // After these events X is still held, since its one release carries the repeat flag, and Y is
    // up.
    const struct {
        QEvent::Type type;
        Qt::Key key;
        quint32 scanCode;
        bool repeat;
    } events[] = {{QEvent::KeyPress, Qt::Key_X, 53, false},
                  {QEvent::KeyPress, Qt::Key_Y, 29, false},
                  {QEvent::KeyRelease, Qt::Key_X, 53, true}, // an X repeat: X stays held
                  {QEvent::KeyPress, Qt::Key_X, 53, true},
                  {QEvent::KeyRelease, Qt::Key_Y, 29, false}};
    for (const auto& event : events) {
        QKeyEvent e(event.type, event.key, Qt::NoModifier, event.scanCode, 0, 0, "", event.repeat);
        QCoreApplication::sendEvent(surface, &e);
    }
    pumpFor(5);
    ASSERT_NE(GetAsyncKeyState('X') & 0x8000, 0);
    // The events sent so far are dropped, so that what is counted next comes from heldInputRelease
    // alone.
    keys.clear();
    heldInputRelease();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].qtKey, Qt::Key_X);
    EXPECT_EQ(keys[0].scanCode, 53u);
    EXPECT_FALSE(keys[0].pressed);
    EXPECT_EQ(GetAsyncKeyState('X') & 0x8000, 0);
    EXPECT_TRUE(mice.empty()); // no button was held
    // The first call left nothing held, so a second one must report nothing and the count stays at
    // 1.
    heldInputRelease();
    EXPECT_EQ(keys.size(), 1u);
    rawKeyObserverSet(nullptr);
    rawMouseObserverSet(nullptr);
    // A key up posted by heldInputRelease would still be in the queue. Pumping first lets it
    // arrive and be counted.
    pumpFor(5);
    auto ups = seenOf(render, WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u); // Y's own release only
    EXPECT_EQ(ups[0].wParam, (WPARAM)'Y');
    DestroyWindow(render);
}

TEST_F(WinFiles, WholeProgramSeamsFromTheEnvironment) {
    QTemporaryDir tmp;
    std::string log = (tmp.path() + "/shell.log").toStdString();
    setenv("PLATFORM_SHELL_LOG", log.c_str(), 1);
    // The log gets one line for each call, operation and target separated by a space. A null
    // operation is logged as "open". The variable takes effect though it is set while the program
    // runs.
    ShellExecuteA(nullptr, "open", "http://example.invalid/a", nullptr, nullptr, SW_SHOWNORMAL);
    ShellExecuteA(nullptr, nullptr, "http://example.invalid/b", nullptr, nullptr, SW_SHOWNORMAL);
    unsetenv("PLATFORM_SHELL_LOG");
    QFile f(QString::fromStdString(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "open http://example.invalid/a\nopen http://example.invalid/b\n");

    std::string chosen = (tmp.path() + "/one.vth").toStdString();
    // Answers are separated by "|" and used in order: the first call gets the path, the second is
    // cancelled.
    setenv("PLATFORM_FILEDIALOG_ANSWER", (chosen + "|cancel").c_str(), 1);
    char file[256] = "";
    OPENFILENAMEA ofn = fileRequest(file);
    CwdKeeper keep;
    EXPECT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_TRUE(QString(file).endsWith("\\one.vth"));
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    unsetenv("PLATFORM_FILEDIALOG_ANSWER");
    fileDialogScriptOff();
}

TEST_F(WinFiles, RealMessageBoxAnswersWithTheButtonPressed) {
    // Normally the sink records message boxes without showing them. This test needs real ones, and
    // turns the sink on again at its end for the tests that follow.
    messageBoxSinkEnable(false);
    struct Case {
        UINT type;
        int press; // index of the button to press, -1 for Esc
        int want;
    } cases[] = {{MB_OKCANCEL, 1, IDCANCEL}, {MB_OKCANCEL, 0, IDOK}, {MB_YESNO | MB_ICONQUESTION, 0, IDYES},
                 {MB_YESNO, 1, IDNO},        {MB_OK, -1, IDOK},      {MB_OKCANCEL, -1, IDCANCEL}};
    for (const Case& k : cases) {
        // MessageBoxA does not return until the box closes, so the answer is set up first; the
        // timer fires inside the box's own event loop.
        QTimer::singleShot(20, [k]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QString("Caption"));
            // An index past the last button rejects the box, so a wrong case fails the comparison
            // below instead of leaving the box open and the test hanging.
            if (k.press < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->buttons().size() > k.press ? box->buttons()[k.press]->click() : box->reject();
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", k.type), k.want) << k.type << " " << k.press;
    }
    messageBoxSinkEnable(true);
}

TEST_F(WinFiles, RealMessageBoxIsWideEnoughForItsCaption) {
    messageBoxSinkEnable(false);
    const char* caption = "A caption much longer than the text of its message box";
    // Stays 0 if the box is not found, which then fails the width check. The timer's lambda may
    // write to it by reference because MessageBoxA returns while this variable is still alive.
    int width = 0;
    QTimer::singleShot(20, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        width = box->width();
        box->buttons()[0]->click();
    });
    MessageBoxA(nullptr, "Text", caption, MB_OK);
    messageBoxSinkEnable(true);
    QFont title = QApplication::font();
    title.setBold(true);
    // The caption's text and room for a title bar's icon and buttons.
    EXPECT_GE(width, QFontMetrics(title).horizontalAdvance(caption) + 100);
}

TEST_F(WinFiles, RealFileDialogTakesTheExtensionOfTheChosenFilter) {
    CwdKeeper keep;
    QTemporaryDir tmp;
    fileDialogScriptOff();
    // The dialog is answered once it runs its loop.
    QTimer poll;
    // The timer may fire again before the dialog has closed. Without this flag a second pass would
    // read the changed suffix as suffixBefore.
    bool checked = false;
    QString suffixBefore, suffixAfter;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        QFileDialog* dlg = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dlg = d;
        if (!dlg)
            return;
        if (!checked) {
            checked = true;
            suffixBefore = dlg->defaultSuffix();
            dlg->selectNameFilter(dlg->nameFilters().at(1));
            // Selecting a filter from code does not send the signal that a user's choice sends, so
            // it is sent by hand to run whatever follows the choice.
            emit dlg->filterSelected(dlg->nameFilters().at(1));
            suffixAfter = dlg->defaultSuffix();
        }
        // This is the name Qt gives the edit in its own file dialog.
        if (auto* name = dlg->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(tmp.path() + "/picture");
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's version still runs.
        static_cast<QDialog*>(dlg)->accept();
    });
    poll.start(20);
    // The request keeps just a pointer to these bytes, so they need a variable that lives until
    // the call returns.
    QByteArray start = tmp.path().toLocal8Bit();
    char file[256] = "";
    OPENFILENAMEA ofn = fileRequest(file);
    ofn.nFilterIndex = 1;
    ofn.lpstrInitialDir = start.constData();
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    poll.stop();
    EXPECT_EQ(suffixBefore, QString("vth"));
    EXPECT_EQ(suffixAfter, QString("bmp"));
    EXPECT_TRUE(QString(file).endsWith("\\picture.bmp")) << file;
    // The filter at position 1 of Qt's list, counted from 0, comes back as 2, counted from 1.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    EXPECT_EQ(QDir(cwd).canonicalPath(), QDir(tmp.path()).canonicalPath());
}
