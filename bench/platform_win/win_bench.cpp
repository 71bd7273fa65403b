// The window layer's hot paths: an empty queue poll, a posted message through dispatch, a synchronous
// send, and filled rectangles and lines on a memory device context.
#include <benchmark/benchmark.h>

#include "platform/win/win.h"

namespace {

LRESULT countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Volatile keeps the compiler from dropping the additions; the sum carries on across the
    // benchmarks that deliver WM_USER.
    static volatile LRESULT sink;
    if (message == WM_USER) {
        sink = sink + (LRESULT)wParam;
        return sink;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The first call sets up the application and the window, and later calls return the same handle.
// The benchmarks call it before their loops, which keeps the setup out of the timing.
HWND benchWindow() {
    static HWND hwnd = nullptr;
    if (!hwnd) {
        winApplicationCreate(nullptr, nullptr);
        messageBoxSinkEnable(true);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = countingProc;
        wc.lpszClassName = "Bench Window";
        RegisterClassExA(&wc);
        hwnd = CreateWindowExA(0, "Bench Window", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, winInstance(), nullptr);
    }
    return hwnd;
}

void emptyPeek(benchmark::State& state) {
    benchWindow();
    MSG m;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}
BENCHMARK(emptyPeek);

void postAndDispatch(benchmark::State& state) {
    HWND h = benchWindow();
    MSG m;
    for (auto _ : state) {
        // Each pass removes the one message it posts, so the queue does not grow with the
        // iteration count.
        PostMessageA(h, WM_USER, 1, 0);
        PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
        TranslateMessage(&m);
        benchmark::DoNotOptimize(DispatchMessageA(&m));
    }
}
BENCHMARK(postAndDispatch);

void sendMessage(benchmark::State& state) {
    HWND h = benchWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessageA(h, WM_USER, 1, 0));
}
BENCHMARK(sendMessage);

// One cell of the puzzle grid: a filled rectangle and its two lines.
void cellOnMemoryDc(benchmark::State& state) {
    benchWindow();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1024, 1024);
    SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(40, 40, 40));
    int i = 0;
    for (auto _ : state) {
        // Walks 64 x 64 cells of 16 pixels, which cover the bitmap exactly: i = 70 gives x = 96, y
        // = 16, and i = 4096 starts over.
        int x = (i % 64) * 16, y = ((i / 64) % 64) * 16;
        // FillRect leaves out the right and bottom edges, so 15 x 15 pixels are filled and the
        // cell's first row and column stay free for the lines.
        RECT r{x + 1, y + 1, x + 16, y + 16};
        FillRect(dc, &r, brush);
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 16, y);
        // LineTo moved the current position to the line's end, so the second line needs the corner
        // set again.
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x, y + 16);
        ++i;
    }
    DeleteObject(brush);
    // The bitmap is still selected into the context, so the context has to go first.
    DeleteDC(dc);
    DeleteObject(bitmap);
}
BENCHMARK(cellOnMemoryDc);

} // namespace

BENCHMARK_MAIN();
