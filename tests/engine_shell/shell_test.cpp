// The whole engine in-process with the test game: the options dialog answered by a hook, the run
// loop on a fake clock, scripted keys for the quit prompt, and device loss and reset.
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/options.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "physics/physics.h"
#include "platform/base/msgbox.h"
#include "platform/base/tick.h"
#include "platform/dinput/dinput.h"
#include "platform/win/win.h"
#include "resources/tenvale_resources.h"
#include "tests/engine_shell/test_game.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The fake clock: every reading is one millisecond after the previous one.
uint32_t fakeNow = 0;
// Time advances only by being read, so a loop that waits for the clock finishes without real
// waiting and runs the same way each time. A test can add to fakeNow to imitate a long pause.
uint32_t fakeTick(void) {
    return fakeNow++;
}

// Answers of the Game Options dialog, run inside the dialog by the answer hook.
std::function<void(HWND)> dialogScript;
// Counts just the Game Options dialog, since the hook returns early for other resource ids.
int dialogRuns = 0;
void dialogAnswer(HWND dialog, const DialogTemplate*, int resourceId) {
    if (resourceId != IDD_GAME_OPTIONS)
        return;
    dialogRuns++;
    if (dialogScript)
        dialogScript(dialog);
}
// Sends the notification a click on the OK button would produce. It is sent and not posted, so the
// dialog has handled it when this returns.
void pressOk(HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Keys by input poll, counted from the moment the quit prompt is armed. Key -1 closes the
// rendering window instead, MOUSE_BUTTON_STEP + n presses or releases mouse button n.
constexpr int MOUSE_BUTTON_STEP = 1000;
// One scripted event. Steps must be listed by ascending poll, because playback stops at the first
// one that is not due yet.
struct KeyStep {
    // The step plays at the first poll whose number reaches this value.
    int poll;
    int key;
    int down;
};
std::vector<KeyStep> keyScript;
// Index of the next step to play. It equals the script's size once everything was played, which
// the tests use to prove that a wait did not end early.
size_t keyNext = 0;
int pollCount = 0;
bool keyScriptArmed = false;
// Looks at the engine from inside the prompt, at poll 30.
std::function<void()> promptProbe;
// Runs at every input poll and is what drives a blocking wait from inside. It handles window
// messages first, then plays the steps that have come due.
void keyScriptPoll(void) {
    // Done even while no script is armed, so that posted messages such as a window close still
    // arrive.
    winProcessEvents();
    if (!keyScriptArmed)
        return;
    // Counted only while armed, so step numbers do not depend on how many polls went before.
    pollCount++;
    // The probe runs before this poll's steps, and the scripts used with it press their deciding
    // key at poll 50, so the prompt is still open at 30.
    if (pollCount == 30 && promptProbe)
        promptProbe();
    // Several steps may share a poll, and all that are due play in order.
    while (keyNext < keyScript.size() && keyScript[keyNext].poll <= pollCount) {
        const KeyStep& step = keyScript[keyNext++];
        if (step.key < 0)
            PostMessageA(renderingWindow, WM_CLOSE, 0, 0);
        else if (step.key >= MOUSE_BUTTON_STEP)
            dinputFeedMouseButton(step.key - MOUSE_BUTTON_STEP, step.down);
        else
            dinputFeedKey(step.key, step.down);
    }
    // A prompt that never ends fails the test instead of hanging it.
    if (pollCount > 100000) {
        ADD_FAILURE() << "the quit prompt did not end";
        // A prompt that is still waiting for the keys to come up could not end while one is down,
        // so all of them are released before the quit request.
        for (int key = 0; key < 256; key++)
            dinputFeedKey(key, 0);
        quitRequested = 1;
        // Disarming keeps the failure from being added again at every later poll.
        keyScriptArmed = false;
    }
}

// What a scenario observes from inside the game.
struct Observed {
    // Starts at -1 so that a game that was never initialised differs from one that saw no fill.
    int optionsFillsAtInit = -1;
    uint32_t nowAtInit = 0;
    std::vector<uint32_t> nowAtUpdate; // fake time of every update
    int promptOpenings = 0;
    int deviceReadyInPrompt = -1;
};
Observed seen;
std::function<void(int update)> updateScript;
std::function<void()> initScript;

// Runs inside the game's initialisation. It notes the state first, then installs the key script
// poll, so a scenario that ends before the game starts has to install the poll itself.
void onInit(void) {
    seen.optionsFillsAtInit = testGame.optionsFills;
    seen.nowAtInit = fakeNow;
    dinputSetEventPoll(keyScriptPoll);
    if (initScript)
        initScript();
}
// The update counter already includes the current update, so the script sees 1 for the first one,
// whose time is at index 0. The time is noted before the script runs, so a clock jump made by the
// script shows up in the gap after this update.
void onUpdate(void) {
    seen.nowAtUpdate.push_back(fakeNow);
    if (updateScript)
        updateScript(testGame.updates);
}

// Opens the quit prompt from the game, as the game's Escape handling does, with the key script
// counted from here.
void promptArm(void) {
    // Arming only restarts the poll count and the script. It does not stop the loop, which lets a
    // test use it for other waits too.
    seen.promptOpenings++;
    pollCount = 0;
    keyNext = 0;
    keyScriptArmed = true;
}
// Arms the script before clearing the running flag, because the loop goes to the prompt once the
// flag is down and the first polls there must already count.
void promptOpen(void) {
    promptArm();
    engineRunning = 0;
}

// Returns an empty vector when the file cannot be opened, so callers check the size before they
// read fields.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads a little-endian 32-bit value; all four bytes must exist, as nothing is checked here. The
// bytes 00 00 4B 00 give 0x4B0000 = 4915200, which is 640 * 480 * 16. Each byte is widened to
// unsigned first, so shifting by 24 cannot overflow a signed int.
int32_t fieldAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return (int32_t)((uint32_t)bytes[offset] | (uint32_t)bytes[offset + 1] << 8 |
                     (uint32_t)bytes[offset + 2] << 16 | (uint32_t)bytes[offset + 3] << 24);
}

// Counterpart of fieldAt: writes each value as four bytes, lowest first. Fewer than seven values
// produce a short settings file on purpose.
void binWrite(const fs::path& path, std::vector<int32_t> values) {
    std::ofstream out(path, std::ios::binary);
    for (int32_t v : values)
        for (int b = 0; b < 4; b++)
            out.put((char)((uint32_t)v >> (8 * b)));
}

std::string comboText(HWND dialog, int id, int index) {
    // Starts empty, so an index the list does not have yields an empty string and no stray bytes.
    char text[256] = "";
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
    return text;
}
// Gives -1 (CB_ERR) when nothing is selected, so the result has to be checked before it is used as
// an index.
int comboSelection(HWND dialog, int id) {
    return (int)SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
}
int comboCount(HWND dialog, int id) {
    return (int)SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
}

// Gives each run a private working folder, a clock at a known time, one standard adapter and an
// answer for the dialog. Tests with several cases call TearDown and SetUp themselves between runs,
// so both must work repeatedly within one test and anything a case configures must be set after
// SetUp.
class ShellTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static because a Qt application requires argc and argv to stay valid as long as it
        // lives, which is longer than this function.
        static int argc = 1;
        static char name[] = "engine_shell_test";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(winApplicationCreate(&argc, argv));
        tenvaleResourcesRegister();
        displayWindowTargetsUse(0);
    }
    void SetUp() override {
        previous = fs::current_path();
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/engine_shell_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Made in advance so that the settings files can be written, or planted by a test, under
        // it.
        fs::create_directories(folder / "system");
        // The engine works with relative paths, so changing the directory is what directs its
        // settings and sounds into the temporary folder.
        fs::current_path(folder);
        messageBoxSinkEnable(true);
        messageBoxSinkClear();
        // Each run starts at the same reading, so the recorded times do not depend on earlier
        // tests.
        fakeNow = 5000;
        tickSourceSet(fakeTick);
        d3d8Faults = D3D8Faults{};
        D3D8AdapterDescription adapter;
        d3d8DefaultAdapter(&adapter, 1024, 768, D3DFMT_X8R8G8B8);
        d3d8SetAdapters(&adapter, 1);
        // The counters and the update limit are cleared together, so a test sets its limit after
        // SetUp.
        testGame = TestGameCounters{};
        testGameInitHook = onInit;
        testGameUpdateHook = onUpdate;
        seen = Observed{};
        updateScript = nullptr;
        initScript = nullptr;
        promptProbe = nullptr;
        keyScript.clear();
        // The poll count and the script position are not reset here; promptArm does that when a
        // script starts.
        keyScriptArmed = false;
        dialogRuns = 0;
        // Windowed unless a test asks for full screen.
        dialogScript = [](HWND dialog) {
            // The box starts checked, so one click turns full screen off.
            dialogClick(dialog, IDC_FULLSCREEN);
            pressOk(dialog);
        };
        dialogAnswerHookSet(dialogAnswer);
    }
    void TearDown() override {
        // Destroyed windows go at the next event loop; none runs after the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogAnswerHookSet(nullptr);
        dinputSetEventPoll(nullptr);
        // Key states live outside the engine run, and a key left down would look held to the next
        // case.
        for (int key = 0; key < 256; key++)
            dinputFeedKey(key, 0);
        tickSourceSet(nullptr);
        testGameInitHook = nullptr;
        testGameUpdateHook = nullptr;
        messageBoxSinkEnable(false);
        // Leaves the temporary folder before it is deleted, as the working directory must not be
        // inside the removed tree.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // The program's start-up steps around engineRun, as the application object runs them.
    void runProgram() { engineMain(); }

    fs::path previous, folder;
};

TEST_F(ShellTest, LoopRunsUpdatesAndFramesAt75PerSecondAfterTheOptionsDialog) {
    testGame.quitAfterUpdates = 150;
    // Static, so the lambda can use it without a capture. It keeps its value between runs and is
    // therefore reset by hand on the next line.
    static ULONG_PTR icon;
    icon = 0;
    // Read during initialisation, while the host window exists; after the run it can no longer be
    // asked.
    initScript = [] { icon = GetClassLongPtrA(hostDialog, GCLP_HICON); };
    runProgram();
    EXPECT_NE(icon, 0u);
    // Every device created during the run has been released by its end.
    EXPECT_EQ(d3d8Counters.devices, 0);
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(testGame.optionsFills, 1);
    EXPECT_EQ(seen.optionsFillsAtInit, 1); // the game starts after the dialog
    EXPECT_EQ(testGame.inits, 1);
    // Setup mode is on while the game initialises and off by the end of the run, which the
    // physicsSetupMode check below confirms.
    EXPECT_EQ(testGame.setupModeAtInit, 1);
    EXPECT_EQ(testGame.updatesAtInit, 0);
    EXPECT_EQ(physicsSetupMode, 0);
    EXPECT_EQ(testGame.updates, 150);
    EXPECT_EQ(testGame.shutdowns, 1);
    // 150 updates take two seconds of the clock (after the rebase at the first update the
    // first step comes one frame step later).
    ASSERT_EQ(seen.nowAtUpdate.size(), 150u);
    double seconds = (seen.nowAtUpdate.back() - seen.nowAtInit) / 1000.0;
    // 150 updates at 75 per second are 2 seconds; the tolerance is two frame steps, about 0.027
    // seconds.
    EXPECT_NEAR(seconds, 150 / 75.0, 2 / 75.0);
    // (The update of the first pass counts before the rebase, so the second comes two steps on.)
    for (size_t i = 2; i < seen.nowAtUpdate.size(); i++) {
        uint32_t gap = seen.nowAtUpdate[i] - seen.nowAtUpdate[i - 1];
        // One step is 1000 / 75 = 13.3 milliseconds. With a clock of whole milliseconds that moves
        // at each reading, the gap may fall a little to either side.
        EXPECT_GE(gap, 12u) << i;
        EXPECT_LE(gap, 15u) << i;
    }
    // Every update is followed by one frame while the clock waits for the next one.
    EXPECT_GE(engineClock.frameCounter, engineClock.updateCounter - 2.0f);
    EXPECT_LE(engineClock.frameCounter, engineClock.updateCounter);
    EXPECT_TRUE(messageBoxSinkRecords().empty());
}

TEST_F(ShellTest, LongGapRebasesInsteadOfCatchingUp) {
    testGame.quitAfterUpdates = 60;
    updateScript = [](int update) {
        // The jump comes after update 30 noted its time, so the 5 seconds lie between indexes 29
        // and 30.
        if (update == 30)
            fakeNow += 5000; // a long load
    };
    runProgram();
    ASSERT_EQ(seen.nowAtUpdate.size(), 60u);
    // After the gap the updates keep their pace; catching up would run 375 of them back to back.
    uint32_t after = seen.nowAtUpdate[59] - seen.nowAtUpdate[31];
    // Indexes 31 to 59 span 28 gaps of about 13.3 milliseconds, roughly 373 in total. The bounds
    // are 364 and 406, while updates run back to back would take far less.
    EXPECT_GE(after, 28u * 13u);
    EXPECT_LE(after, 28u * 14u + 14u);
}

TEST_F(ShellTest, QuitPromptKeyScripts) {
    const int escape = DIK_ESCAPE, leftAlt = DIK_LMENU, space = DIK_SPACE;
    struct Case {
        const char* name;
        bool escapeOpens; // the game's own Escape opens the prompt, and Escape is still held
        std::vector<KeyStep> keys;
        bool quits;
    } cases[] = {
        {"escape quits", false, {{50, escape, 1}, {60, escape, 0}}, true},
        {"another key resumes", false, {{50, space, 1}, {60, space, 0}}, false},
        {"left alt alone never resumes",
         false,
         {{20, leftAlt, 1},
          {2000, leftAlt, 0},
          {2100, leftAlt, 1},
          {2200, leftAlt, 0},
          {3000, escape, 1},
          {3010, escape, 0}},
         true},
        {"alt and another key resume",
         false,
         {{20, leftAlt, 1}, {100, space, 1}, {110, leftAlt, 0}, {120, space, 0}},
         false},
        // The prompt first waits until every key is up, Escape too: the Escape that opened it does
        // not quit, the next key decides.
        {"held escape waits for its release",
         true,
         {{100, escape, 0}, {200, space, 1}, {210, space, 0}},
         false},
        {"held escape, then escape again",
         true,
         {{100, escape, 0}, {200, escape, 1}, {210, escape, 0}},
         true},
        {"closed window quits", false, {{50, -1, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each case first undoes the previous
        // setup and then starts afresh.
        TearDown();
        SetUp();
        // Assigned after SetUp, which clears the script.
        keyScript = c.keys;
        static bool escapeOpens;
        escapeOpens = c.escapeOpens;
        testGame.quitAfterUpdates = 40;
        updateScript = [](int update) {
            // Here the game itself reacts to the pressed Escape and opens the prompt one update
            // later. The script is armed at update 9 so that both ways reach the prompt after
            // update 10.
            if (escapeOpens && update == 9) {
                dinputFeedKey(DIK_ESCAPE, 1);
                promptArm();
            }
            if (!escapeOpens && update == 10)
                promptOpen();
        };
        runProgram();
        EXPECT_EQ(seen.promptOpenings, 1);
        // Quitting stops at the update that led to the prompt; resuming carries on to the limit of
        // 40.
        EXPECT_EQ(testGame.updates, c.quits ? 10 : 40);
        EXPECT_EQ(testGame.shutdowns, 1);
        // A prompt that ended too soon would leave steps unplayed. The left alt case, for
        // instance, must last until the steps at polls 3000 and 3010.
        EXPECT_EQ(keyNext, c.keys.size()) << "the prompt ended before its script";
    }
}

TEST_F(ShellTest, QuitBeforeTheFirstUpdateNeverStartsOrShutsDownTheGame) {
    // The window is closed while the options dialog runs: the close reaches the loop before its
    // first idle pass, and Escape in the prompt quits.
    dialogScript = [](HWND dialog) {
        // Posted and not sent, so the close waits in the queue while the dialog is still being
        // answered.
        PostMessageA(renderingWindow, WM_CLOSE, 0, 0);
        // The game's initialisation normally installs this poll, but it is never reached here.
        dinputSetEventPoll(keyScriptPoll);
        promptArm();
        dialogClick(dialog, IDC_FULLSCREEN);
        pressOk(dialog);
    };
    keyScript = {{50, DIK_ESCAPE, 1}, {60, DIK_ESCAPE, 0}};
    runProgram();
    EXPECT_EQ(seen.promptOpenings, 1);
    EXPECT_EQ(keyNext, 2u);
    EXPECT_EQ(testGame.inits, 0);
    // The shutdown belongs to the initialisation: a game that was not started is not shut down
    // either.
    EXPECT_EQ(testGame.shutdowns, 0);
    EXPECT_EQ(d3d8Counters.devices, 0);
}

TEST_F(ShellTest, WaitForAnyKeyEndsOnANewKeyAButtonOrAClose) {
    const int space = DIK_SPACE, escape = DIK_ESCAPE, button0 = MOUSE_BUTTON_STEP;
    struct Case {
        const char* name;
        int heldAtEntry; // 0, a key or a mouse button step
        std::vector<KeyStep> steps;
        int endsAfter; // the wait returns only after this poll
        // Eight is the normal limit. The closed window gives five, because the loop ends with the
        // update that was waiting.
        int updates;
    } cases[] = {
        {"a key", 0, {{40, space, 1}, {50, space, 0}}, 40, 8},
        {"a held key must be released first", DIK_A, {{40, DIK_A, 0}, {80, space, 1}, {90, space, 0}}, 80, 8},
        {"mouse button 0", 0, {{40, button0, 1}, {50, button0, 0}}, 40, 8},
        {"a held button must be released first",
         button0,
         {{40, button0, 0}, {80, button0, 1}, {90, button0, 0}},
         80,
         8},
        // The close also ends the loop: the quit prompt follows, and Escape quits.
        {"a closed window", 0, {{40, -1, 0}, {400, escape, 1}, {410, escape, 0}}, 40, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        keyScript = c.steps;
        static int held;
        static int pollAtReturn;
        held = c.heldAtEntry;
        // Stays at -1 if the wait never returns to the script, which fails the comparison below.
        pollAtReturn = -1;
        testGame.quitAfterUpdates = 8;
        updateScript = [](int update) {
            // The wait is entered once, at update 5; the remaining updates show that the game goes
            // on afterwards.
            if (update != 5)
                return;
            // Values from 1000 upwards mean mouse buttons, so 1000 itself is button 0; smaller
            // non-zero values are keys.
            if (held >= MOUSE_BUTTON_STEP)
                dinputFeedMouseButton(held - MOUSE_BUTTON_STEP, 1);
            else if (held)
                dinputFeedKey(held, 1);
            // Reads the input after the press and before the wait, so the wait starts with that
            // key or button already known to be down.
            inputUpdate();
            // Polls count from here, so the step numbers are relative to the start of the wait.
            promptArm();
            iSpriteWaitAnyKey(nullptr);
            pollAtReturn = pollCount;
        };
        runProgram();
        EXPECT_EQ(testGame.updates, c.updates);
        // A lower bound only: the wait may need further polls after the deciding step before it
        // returns.
        EXPECT_GE(pollAtReturn, c.endsAfter);
        EXPECT_EQ(keyNext, c.steps.size());
    }
}

TEST_F(ShellTest, ThePromptSilencesTheSoundsAndResumingRestoresTheirVolumes) {
    // One raw sound: an 18-byte wave format (PCM, mono, 22050 Hz, 16 bits) and a few samples.
    const uint8_t lhb[] = {1, 0,  1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2,
                           0, 16, 0, 0, 0,    1,    2, 3, 4,    5,    6, 7, 8};
    {
        // The inner block closes the stream, so the whole file is on disk before the engine opens
        // it.
        std::ofstream out(folder / "click.lhb", std::ios::binary);
        out.write((const char*)lhb, sizeof lhb);
    }
    static Sound* sound;
    static LONG volumeInPrompt, volumeAfter;
    sound = nullptr;
    // DirectSound volumes run from -10000 to 0, so 1 marks a volume that was never read.
    volumeInPrompt = volumeAfter = 1;
    promptProbe = [] {
        // Runs at poll 30, before Space resumes the game at poll 50, so it reads the volume the
        // prompt has set.
        if (sound)
            sound->buffer->GetVolume(&volumeInPrompt);
    };
    keyScript = {{50, DIK_SPACE, 1}, {60, DIK_SPACE, 0}};
    testGame.quitAfterUpdates = 20;
    updateScript = [](int update) {
        if (update == 1) {
            // Created inside an update, when the engine and its sound are running, and by a
            // relative name that resolves to the temporary folder.
            sound = iSoundCreate("click.lhb", 0);
            if (sound)
                iSoundSetVolume(sound, 0.5f);
        }
        if (update == 5)
            promptOpen();
        // Update 6 is the first one after the prompt, so the volume must be back by then.
        if (update == 6 && sound)
            sound->buffer->GetVolume(&volumeAfter);
    };
    runProgram();
    if (!sound)
        GTEST_SKIP() << "no sound device";
    EXPECT_EQ(testGame.updates, 20);
    // The lowest DirectSound volume, which is silence.
    EXPECT_EQ(volumeInPrompt, -10000);
    // Compared with the engine's own conversion of 0.5, so the test does not depend on the exact
    // decibel value.
    EXPECT_EQ(volumeAfter, soundVolume2D(0.5f));
}

TEST_F(ShellTest, OptionsDialogDefaultsAndWindowedChoice) {
    // Failed checks are collected by name while the dialog runs and reported once the program has
    // ended.
    static std::vector<std::string> checks;
    checks.clear();
    dialogScript = [](HWND dialog) {
        auto check = [](bool ok, const std::string& what) {
            if (!ok)
                checks.push_back(what);
        };
        check(comboSelection(dialog, IDC_ADAPTER_LIST) == 0, "adapter");
        check(comboText(dialog, IDC_ADAPTER_LIST, 0) == "OpenGL 3.3 device", "adapter text");
        check(IsDlgButtonChecked(dialog, IDC_FULLSCREEN) == BST_CHECKED, "full screen checked");
        int mode = comboSelection(dialog, IDC_MODE_LIST);
        // The selection is tested first, since -1 would not be a valid index for the text.
        check(mode >= 0 && comboText(dialog, IDC_MODE_LIST, mode) == "640x480x16", "mode 640x480x16");
        // The first 640x480x16 entry.
        for (int i = 0; i < mode; i++)
            check(comboText(dialog, IDC_MODE_LIST, i) != "640x480x16", "first 640x480x16");
        check(comboText(dialog, IDC_ANTIALIAS_LIST, comboSelection(dialog, IDC_ANTIALIAS_LIST)) == "none",
              "antialias none");
        check(comboCount(dialog, IDC_ANTIALIAS_LIST) == 2, "none and full-scene offered");
        check(comboSelection(dialog, IDC_VISUAL_LIST) == 2, "visual default");
        check(comboCount(dialog, IDC_VISUAL_LIST) == 5, "five visual entries");
        check(comboSelection(dialog, IDC_AUDIO_LIST) == 1, "audio default");
        check(IsWindowEnabled(GetDlgItem(dialog, IDC_MODE_LIST)) != 0, "mode list enabled");
        // The lists are enabled up to here. Unchecking full screen must disable the mode and
        // antialias lists at once, before OK is pressed.
        dialogClick(dialog, IDC_FULLSCREEN);
        check(IsDlgButtonChecked(dialog, IDC_FULLSCREEN) == BST_UNCHECKED, "full screen unchecked");
        check(!IsWindowEnabled(GetDlgItem(dialog, IDC_MODE_LIST)), "mode list disabled");
        check(!IsWindowEnabled(GetDlgItem(dialog, IDC_ANTIALIAS_LIST)), "antialias list disabled");
        pressOk(dialog);
    };
    testGame.quitAfterUpdates = 3;
    runProgram();
    for (const std::string& failure : checks)
        ADD_FAILURE() << failure;
    EXPECT_EQ(testGame.inits, 1);
    EXPECT_EQ(windowed, 1);
    std::vector<uint8_t> bin = fileBytes(folder / "system" / "settings.bin");
    // Seven fields of four bytes each.
    ASSERT_EQ(bin.size(), 28u);
    EXPECT_EQ(fieldAt(bin, 0), 0);
    // The mode is stored as width * height * bits: 640 * 480 * 16 = 4915200.
    EXPECT_EQ(fieldAt(bin, 8), 4915200);
    EXPECT_EQ(fieldAt(bin, 12), 0);
    EXPECT_EQ(fieldAt(bin, 16), 0); // windowed
    // The visual choice at offset 20 and the audio choice at offset 24 hold the list indexes that
    // the dialog showed as selected.
    EXPECT_EQ(fieldAt(bin, 20), 2);
    EXPECT_EQ(fieldAt(bin, 24), 1);
    EXPECT_TRUE(fs::exists(folder / "system" / "settings.ini"));
}

TEST_F(ShellTest, FullScreenChoiceMovesTheDeviceToThePopupInTheChosenMode) {
    static int windowedAtInit, popupIsDeviceWindow, popupIsFocus, popupShown;
    static UINT width, height;
    // Starting at -1 tells a hook that never ran apart from a false result.
    windowedAtInit = popupIsDeviceWindow = popupIsFocus = popupShown = -1;
    dialogScript = pressOk; // "Full Screen Mode" stays checked
    // Everything is read during initialisation, because the windows and the back buffer are in use
    // only while the program runs.
    initScript = [] {
        windowedAtInit = windowed;
        popupIsDeviceWindow = deviceWindow == fullScreenPopup;
        popupIsFocus = focusWindow == fullScreenPopup;
        popupShown = IsWindowVisible(fullScreenPopup) ? 1 : 0;
        width = backBufferDesc.Width;
        height = backBufferDesc.Height;
    };
    testGame.quitAfterUpdates = 3;
    runProgram();
    EXPECT_EQ(testGame.updates, 3);
    EXPECT_EQ(windowedAtInit, 0);
    EXPECT_EQ(popupIsDeviceWindow, 1);
    EXPECT_EQ(popupIsFocus, 1);
    EXPECT_EQ(popupShown, 1);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    std::vector<uint8_t> bin = fileBytes(folder / "system" / "settings.bin");
    ASSERT_EQ(bin.size(), 28u);
    // The same field is 0 after a windowed choice.
    EXPECT_EQ(fieldAt(bin, 16), 1);
}

TEST_F(ShellTest, ResizingTheHostResetsTheDeviceToTheNewClientSizeAt4To3) {
    static RECT client, frame, host;
    static UINT width, height;
    static int ready;
    width = height = 0;
    ready = -1;
    testGame.quitAfterUpdates = 12;
    updateScript = [](int update) {
        // Moves and enlarges the host while the loop runs. The end of the move is reported two
        // updates later, as a separate step.
        if (update == 5)
            SetWindowPos(hostDialog, nullptr, 30, 40, 900, 800, SWP_NOZORDER);
        if (update == 7) {
            // The end of the user's move or resize, as the window layer reports it.
            SendMessageA(hostDialog, WM_EXITSIZEMOVE, 0, 0);
            // Kept here for the comparison with the settings file, since the window is gone after
            // the run.
            GetWindowRect(hostDialog, &host);
        }
        // Three updates later the loop has had time to reset the device, so the sizes describe the
        // new state.
        if (update == 10) {
            GetClientRect(renderingWindow, &client);
            GetWindowRect(renderingWindow, &frame);
            width = backBufferDesc.Width;
            height = backBufferDesc.Height;
            ready = deviceReady;
        }
    };
    runProgram();
    EXPECT_EQ(testGame.updates, 12);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(width, (UINT)(client.right - client.left));
    EXPECT_EQ(height, (UINT)(client.bottom - client.top));
    // Without this, a window and back buffer that both kept their old 640 width would pass the
    // equality checks.
    EXPECT_GT(width, 640u);
    int frameWidth = frame.right - frame.left;
    // The 4 to 3 shape applies to the outer frame and is computed in whole numbers: a width of 901
    // gives 67575 / 100 = 675.
    EXPECT_EQ(frame.bottom - frame.top, frameWidth * 75 / 100);
    // The host's last place and size are kept in settings.ini at the end.
    EXPECT_EQ(host.left, 30);
    EXPECT_EQ(host.top, 40);
    std::ifstream ini(folder / "system" / "settings.ini", std::ios::binary);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    char expected[128];
    // The four numbers are the edges left, top, right and bottom, not a position and a size. Both
    // files are handled as raw bytes, so the line ends must be carriage return and line feed.
    snprintf(expected, sizeof expected, "v1\r\n%d\r\n%d\r\n%d\r\n%d\r\n", (int)host.left, (int)host.top,
             (int)host.right, (int)host.bottom);
    EXPECT_EQ(text, expected);
}

TEST_F(ShellTest, AntialiasingIsOfferedOnlyWhenTheDeviceAcceptsIt) {
    for (bool twoSamples : {true, false}) {
        SCOPED_TRACE(twoSamples ? "two samples" : "no multisampling");
        TearDown();
        SetUp();
        D3D8AdapterDescription adapter;
        d3d8DefaultAdapter(&adapter, 1024, 768, D3DFMT_X8R8G8B8);
        // The default description may bring its own sample types, so the array is emptied before
        // the one under test is added.
        memset(adapter.multiSampleTypes, 0, sizeof adapter.multiSampleTypes);
        if (twoSamples)
            adapter.multiSampleTypes[0] = D3DMULTISAMPLE_2_SAMPLES;
        d3d8SetAdapters(&adapter, 1);
        static std::vector<std::string> offered;
        // A static list keeps the entries of the previous case unless it is cleared.
        offered.clear();
        dialogScript = [](HWND dialog) {
            for (int i = 0; i < comboCount(dialog, IDC_ANTIALIAS_LIST); i++)
                offered.push_back(comboText(dialog, IDC_ANTIALIAS_LIST, i));
            // Cancelling is enough here, as only the contents of the list matter and the game need
            // not start.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        };
        runProgram();
        std::vector<std::string> expected = {"none"};
        if (twoSamples)
            expected.push_back("full-scene");
        EXPECT_EQ(offered, expected);
    }
}

TEST_F(ShellTest, OptionsDialogReadsAndClampsTheStoredChoices) {
    struct Case {
        const char* name;
        std::vector<int32_t> stored;
        std::string modeSelected; // "" when nothing is selected
        // Indexes expected in the dialog. In the out of range case the stored 9 becomes the last
        // entry of each list, 4 of five for visual and 1 for audio.
        int visual, audio;
        int32_t keyWritten;
    } cases[] = {
        {"1024x768x32", {0, 0, 1024 * 768 * 32, 2, 1, 1, 0}, "1024x768x32", 1, 0, 1024 * 768 * 32},
        {"out of range", {7, 3, 640 * 480 * 16, 0, 1, 9, 9}, "640x480x16", 4, 1, 640 * 480 * 16},
        // A key no mode has: no selection, the key unchanged, and OK keeps the default mode.
        {"no such mode", {0, 0, 123456, 0, 1, 0, 0}, "", 0, 0, 123456},
        {"short file", {0, 0}, "640x480x16", 2, 1, 640 * 480 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Written after SetUp, which makes a new folder for each case, and before the program
        // reads it.
        binWrite(folder / "system" / "settings.bin", c.stored);
        static std::string modeText;
        static int visual, audio, fullScreen;
        // Differs from the empty string, which means that the dialog ran with no mode selected.
        modeText = "?";
        dialogScript = [](HWND dialog) {
            int mode = comboSelection(dialog, IDC_MODE_LIST);
            modeText = mode < 0 ? "" : comboText(dialog, IDC_MODE_LIST, mode);
            visual = comboSelection(dialog, IDC_VISUAL_LIST);
            audio = comboSelection(dialog, IDC_AUDIO_LIST);
            fullScreen = IsDlgButtonChecked(dialog, IDC_FULLSCREEN);
            // The click toggles, so it is made only when the box is checked; otherwise it would
            // switch to full screen.
            if (fullScreen)
                dialogClick(dialog, IDC_FULLSCREEN);
            pressOk(dialog);
        };
        testGame.quitAfterUpdates = 2;
        runProgram();
        EXPECT_EQ(modeText, c.modeSelected);
        EXPECT_EQ(visual, c.visual);
        EXPECT_EQ(audio, c.audio);
        EXPECT_EQ(testGame.inits, 1);
        std::vector<uint8_t> bin = fileBytes(folder / "system" / "settings.bin");
        ASSERT_EQ(bin.size(), 28u);
        // The stored adapter 7 does not exist, and the file is rewritten with adapter 0.
        EXPECT_EQ(fieldAt(bin, 0), 0);
        EXPECT_EQ(fieldAt(bin, 8), c.keyWritten);
        // Without a selection the dialog leaves the device on the mode that the enumeration chose,
        // which is 640 x 480.
        if (c.modeSelected.empty()) {
            const DeviceInfo& info = adapters[0].devices[0];
            EXPECT_EQ(info.modes[info.currentMode].width, 640u);
            EXPECT_EQ(info.modes[info.currentMode].height, 480u);
        }
    }
}

TEST_F(ShellTest, WindowCenterCentresOverTheOtherWindowAndKeepsToTheScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        RECT other; // empty: the desktop
        int width, height;
        // In the odd case the widths differ by 201 - 100 = 101, half of which is 50, giving x =
        // 150; the heights differ by 51, half of which is 25, giving y = 125. Off the top left the
        // centred x would be -400 and is raised to 0.
        int x, y;
    } cases[] = {
        {"inside", {100, 100, 500, 400}, 200, 100, 200, 200},
        {"odd difference rounds toward zero", {100, 100, 301, 201}, 100, 50, 150, 125},
        {"off the top left", {-300, -300, -100, -100}, 400, 300, 0, 0},
        {"off the bottom right",
         {screenWidth - 100, screenHeight - 100, screenWidth + 100, screenHeight + 100},
         300,
         200,
         screenWidth - 300,
         screenHeight - 200},
        {"the desktop", {0, 0, 0, 0}, 200, 100, (screenWidth - 200) / 2, (screenHeight - 100) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = nullptr;
        // The empty rectangle creates no window, and the null handle then asks for centring on the
        // desktop.
        if (c.other.right > c.other.left)
            other = CreateWindowExA(0, "STATIC", "", WS_POPUP, c.other.left, c.other.top,
                                    c.other.right - c.other.left, c.other.bottom - c.other.top, nullptr,
                                    nullptr, winInstance(), nullptr);
        // Starts at 5, 7, which none of the fixed positions equals, so a call that moves nothing
        // is noticed there.
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 5, 7, c.width, c.height, nullptr, nullptr,
                                      winInstance(), nullptr);
        ASSERT_NE(window, nullptr);
        windowCenter(window, other);
        RECT placed;
        GetWindowRect(window, &placed);
        EXPECT_EQ(placed.left, c.x);
        EXPECT_EQ(placed.top, c.y);
        // Centring must move the window without changing its size.
        EXPECT_EQ(placed.right - placed.left, c.width);
        EXPECT_EQ(placed.bottom - placed.top, c.height);
        DestroyWindow(window);
        if (other)
            DestroyWindow(other);
    }
}

TEST_F(ShellTest, CancelEndsBeforeTheGameStartsAndWritesNoChoices) {
    dialogScript = [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
    runProgram();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(testGame.optionsFills, 1);
    EXPECT_EQ(testGame.inits, 0);
    EXPECT_EQ(testGame.updates, 0);
    EXPECT_EQ(testGame.shutdowns, 0);
    // The choices are written only after OK, whereas the window placement in settings.ini is kept
    // on Cancel too.
    EXPECT_FALSE(fs::exists(folder / "system" / "settings.bin"));
    EXPECT_TRUE(fs::exists(folder / "system" / "settings.ini"));
    EXPECT_EQ(d3d8Counters.devices, 0);
}

TEST_F(ShellTest, NoUsableAdapterShowsTheFatalBoxWithoutTheDialog) {
    // An empty adapter list makes the enumeration fail before the dialog could be shown.
    d3d8SetAdapters(nullptr, 0);
    runProgram();
    EXPECT_EQ(dialogRuns, 0);
    EXPECT_EQ(testGame.inits, 0);
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_EQ(messageBoxSinkRecords()[0].text.rfind("Could not find any compatible Direct3D video card.", 0),
              0u);
}

TEST_F(ShellTest, LostDeviceStopsUpdatesUntilTheResetAndAFailedResetEndsInThePrompt) {
    static int lostAtNextUpdate;
    static int readyInPrompt;
    lostAtNextUpdate = -1;
    readyInPrompt = -1;
    testGame.quitAfterUpdates = 40;
    updateScript = [](int update) {
        // Set during update 10, so the loss begins after that update and lasts for 500 passes.
        if (update == 10)
            d3d8Faults.lostPasses = 500;
        // Reads 0 by the next update because the fake layer has taken the count over; otherwise
        // the value would still be pending here.
        if (update == 11)
            lostAtNextUpdate = d3d8Faults.lostPasses; // handed to the device at once
    };
    runProgram();
    EXPECT_EQ(testGame.updates, 40);
    EXPECT_EQ(lostAtNextUpdate, 0);
    // Guards the reads of indexes 9 and 10 below, which are the times of updates 10 and 11.
    ASSERT_GE(seen.nowAtUpdate.size(), 11u);
    // 500 lost passes of at least one clock reading each, then a burst-free restart.
    EXPECT_GE(seen.nowAtUpdate[10] - seen.nowAtUpdate[9], 500u);
    EXPECT_TRUE(messageBoxSinkRecords().empty());
    EXPECT_EQ(d3d8Counters.devices, 0);

    // A reset that fails ends the loop into the prompt with the device not ready; Escape quits.
    TearDown();
    SetUp();
    // SetUp has cleared the counters, so the limit is set again. It is not reached this time, as
    // the prompt ends the run at update 10.
    testGame.quitAfterUpdates = 40;
    keyScript = {{50, DIK_ESCAPE, 1}, {60, DIK_ESCAPE, 0}};
    promptProbe = [] { readyInPrompt = deviceReady; };
    updateScript = [](int update) {
        if (update == 10) {
            // Three lost passes bring the engine to the reset, and the one planned failure makes
            // that reset fail.
            d3d8Faults.lostPasses = 3;
            d3d8Faults.failingResets = 1;
            // Arms the script by hand, without counting an opening, because here the engine and
            // not the test leads into the prompt. The polls count from this update.
            keyNext = 0;
            pollCount = 0;
            keyScriptArmed = true;
        }
    };
    runProgram();
    EXPECT_EQ(testGame.updates, 10);
    EXPECT_EQ(testGame.shutdowns, 1);
    EXPECT_EQ(keyNext, 2u);
    // Read at poll 30, before Escape at poll 50 ends the prompt.
    EXPECT_EQ(readyInPrompt, 0);
    // Even after a failed reset the device is released at the end.
    EXPECT_EQ(d3d8Counters.devices, 0);
}

} // namespace
