/*
 * Drives the program's real windows inside the test process. The first SetUp starts the program
 * and later tests reuse its windows, so SetUp also resets the shared globals and moves to a new
 * scratch folder. Keys and commands take effect through pump, which offers each message to the
 * shortcut table before normal dispatch. A live DialogScript is reached by the dialog hook through
 * two file-level pointers, so one script can be active at a time.
 */
#include "tests/puzzle_ui/shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::function<void(HWND, int)>* currentbody;
// Points at the live script's own list and is not owned, unlike the body above, which the
// destructor deletes.
std::vector<int>* currentlog;

void dialoghook(HWND dialog, const DialogTemplate*, int id) {
    // The id is recorded before the body runs, so a dialog opened from within the body is listed
    // after its parent.
    if (currentlog)
        currentlog->push_back(id);
    if (currentbody && *currentbody)
        (*currentbody)(dialog, id);
}

std::string runtree() {
    return VORLITH_RUN_TREE;
}

std::string makefolder() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/vorlith_ui_XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string folder = made ? made : "/tmp";
    std::error_code error;
    fs::copy(runtree() + "/Resources", folder + "/Resources", fs::copy_options::recursive, error);
    fs::copy_file(runtree() + "/vorlith.chm", folder + "/vorlith.chm", error);
    fs::create_directories(folder + "/Puzzles", error);
    return folder;
}

bool started = false;

} // namespace

void pump() {
    // Handling a message can raise Qt events that post further messages, so one pass could leave
    // work behind.
    for (int round = 0; round < 4; round++) {
        winProcessEvents();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!translateshortcut(&message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }
}

void presskey(HWND window, int qtkey, int qtmodifiers) {
    QWidget* widget = windowWidget(window);
    ASSERT_NE(widget, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtkey, Qt::KeyboardModifiers(qtmodifiers));
    QKeyEvent release(QEvent::KeyRelease, qtkey, Qt::KeyboardModifiers(qtmodifiers));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    pump();
}

DialogScript::DialogScript(std::function<void(HWND, int)> body) {
    currentbody = new std::function<void(HWND, int)>(std::move(body));
    currentlog = &opened;
    dialogAnswerHookSet(dialoghook);
}

DialogScript::~DialogScript() {
    // The hook goes first, so no dialog can call a deleted body.
    dialogAnswerHookSet(nullptr);
    delete currentbody;
    currentbody = nullptr;
    currentlog = nullptr;
}

void ShellTest::SetUp() {
    // Static, because Qt keeps references to argc and argv for as long as the application lives.
    static int argc = 1;
    static char name[] = "puzzle_ui_test";
    static char* argv[] = {name, nullptr};
    winApplicationCreate(&argc, argv);
    messageBoxSinkEnable(true);
    messageBoxSinkClear();
    messageBoxSinkScript({});
    folder = makefolder();
    // Must precede startup: the program opens its pictures by relative paths such as
    // Resources/selcol.gif.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    if (!started) {
        vorlithresources();
        vorlithstartup(winInstance());
        MoveWindow(mainwnd, 0, 0, 800, 600, TRUE);
        pump();
        started = true;
    }
    setfolders();
    defaultsettings();
    playing = MODENONE;
    clearnonoinfo();
    cleargrid(block);
    cleargrid(realblock);
    xblocks = yblocks = 10;
    emptyundo();
    // The block size tests count from this 14.
    SetDlgItemInt(toolbar, CMD_BLOCKSIZEEDIT, 14, FALSE);
    pump();
}

void ShellTest::TearDown() {
    messageBoxSinkClear();
    fileDialogScriptOff();
    std::error_code error;
    // The folder is left before it is deleted.
    if (chdir("/tmp") != 0)
        return;
    fs::remove_all(folder, error);
}

void ShellTest::writepuzzle(const std::string& name, const char* title, int w, int h, int diff,
                            uint32_t completed) {
    std::string path = folder + "/Puzzles/" + name;
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The cast writes 0xFFFFFFFF as -1.
    fprintf(file,
            "%s\r\nGRIDSIZE= %i x %i\r\nDIFFICULTY= %i\r\nAuthor of %s\r\nA comment\r\nCOMPLETED= %li\r\n",
            title, w, h, diff, title, (long)(int32_t)completed);
    for (int k = 0; k < w * h; k++)
        fputc(k % 3 == 0 ? 1 : 0, file);
    fputs("\r\n", file);
    fclose(file);
}

// The application object is torn down with the process: leaving through _exit keeps the window
// layer's widgets from being destroyed after its platform plugin at exit.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    fflush(stdout);
    fflush(stderr);
    _exit(result);
}
