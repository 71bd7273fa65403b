/*
 * Drives the input module through a simulated DirectInput layer. The dinputFeed functions change
 * the simulated devices, inputUpdate polls them into inputState, and the iKey, iMouse and
 * iJoystick calls answer from that state, so a test feeds, updates and then asks. Window size,
 * windowed mode and message pump come from host callbacks that read globals of this file. Message
 * boxes go to a sink, where start-up errors can be read back. Controllers are virtual SDL
 * joysticks and must be attached before inputCreate counts them.
 */
#include "engine/input.h"
#include "platform/base/msgbox.h"
#include "platform/dinput/dinput.h"

#include <QtCore/qnamespace.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Read by the callbacks below at the time of each call, so a test can change the window between
// two creations; SetUp restores these values.
int hostWidth = 640, hostHeight = 480, hostIsWindowed = 1, pumpCalls = 0;
int width(void) {
    return hostWidth;
}
int height(void) {
    return hostHeight;
}
int isWindowed(void) {
    return hostIsWindowed;
}
// Counts its calls, so that tests can tell how many messages a wait loop let through.
int pump(void) {
    pumpCalls++;
    return 0;
}

class Input : public ::testing::Test {
  protected:
    // Devices and message sink are global, so leftovers of an earlier test are cleared before the
    // host is set.
    void SetUp() override {
        hostWidth = 640;
        hostHeight = 480;
        hostIsWindowed = 1;
        pumpCalls = 0;
        dinputReset();
        messageBoxSinkEnable(true);
        messageBoxSinkClear();
        inputSetHost({width, height, isWindowed, nullptr, pump});
    }
    void TearDown() override {
        inputRelease();
        dinputReset();
    }
    // For tests that need a start without errors. A failing ASSERT here leaves this helper but not
    // the calling test.
    void create() {
        inputCreate();
        ASSERT_TRUE(messageBoxSinkRecords().empty());
    }
};

// iKeyPressed answers 1 when the key is down and its latch is clear, and then sets the latch. An
// update that sees the key up clears it, so one press counts once however often it is asked for.
TEST_F(Input, KeyPressedFiresOncePerPressSeenByUpdate) {
    create();
    dinputFeedKey(DIK_SPACE, 1);
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 0) << "not polled yet";
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_SPACE), 1);
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 1);
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 0);
    inputUpdate();
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 0) << "still the same press";
    // A release and a new press between two updates are never seen: the latch stays.
    dinputFeedKey(DIK_SPACE, 0);
    dinputFeedKey(DIK_SPACE, 1);
    // Both changes happen between two polls, so this update finds the key down as before.
    inputUpdate();
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 0);
    dinputFeedKey(DIK_SPACE, 0);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_SPACE), 0);
    dinputFeedKey(DIK_SPACE, 1);
    inputUpdate();
    EXPECT_EQ(iKeyPressed(DIK_SPACE), 1);
    // A latch is set only by the pressed-once test itself.
    dinputFeedKey(DIK_A, 1);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_A), 1);
    EXPECT_EQ(inputState.keyLatches[DIK_A], 0);
    // Numbers outside the key table read as released instead of indexing past it.
    EXPECT_EQ(iKeyDown(300), 0);
    EXPECT_EQ(iKeyPressed(-2), 0);
}

TEST_F(Input, AnyKeyCountsTheCurrentStateBeforePolling) {
    create();
    dinputFeedKey(DIK_ESCAPE, 1);
    // With -1 the call counts the held keys first and polls afterwards, so both press and release
    // show one call late.
    EXPECT_EQ(iKeyDown(-1), 0) << "counted before the poll";
    EXPECT_EQ(iKeyDown(-1), 1);
    dinputFeedKey(DIK_ESCAPE, 0);
    EXPECT_EQ(iKeyDown(-1), 1);
    EXPECT_EQ(iKeyDown(-1), 0);
}

int pollsUntilRelease;
// Runs at each event poll and lets go of both the key and the button when the countdown reaches 0.
// Below 0 it does nothing more, so it has to be set again for the next wait.
void releaseLater(void) {
    if (--pollsUntilRelease == 0) {
        dinputFeedKey(DIK_LMENU, 0);
        dinputFeedMouseButton(1, 0);
    }
}

TEST_F(Input, WaitReleaseSeesAReleaseArrivingDuringTheLoop) {
    create();
    dinputFeedKey(DIK_LMENU, 1);
    dinputFeedMouseButton(1, 1);
    inputUpdate();
    // Without this hook nothing would release the key while iKeyWaitRelease loops, and the test
    // would not end.
    dinputSetEventPoll(releaseLater);
    pollsUntilRelease = 6;
    iKeyWaitRelease(-1);
    EXPECT_EQ(iKeyDown(DIK_LMENU), 0);
    // One message per wait, not one per turn of the loop, although the release took several polls.
    EXPECT_EQ(pumpCalls, 1);
    pollsUntilRelease = 6;
    // The first countdown released this button along with the key, so it has to be pressed again.
    dinputFeedMouseButton(1, 1);
    inputUpdate();
    iMouseWaitRelease(-1);
    EXPECT_EQ(iMouseButtonDown(1), 0);
    EXPECT_EQ(pumpCalls, 2);
    iKeyWaitRelease(DIK_A);
    EXPECT_EQ(pumpCalls, 3) << "one message even when nothing was held";
}

// One unit of movement is width / divisor pixels on both axes, starting from the centre. For
// 800x600 and 320 that is 2.5 pixels, so 4 units down lead from 300 to 310.
struct CursorCase {
    const char* name;
    int width, height, divisor;
    std::vector<std::pair<int, int>> moves; // raw units, one update each
    float x, y;
};

TEST_F(Input, CursorFollowsTheMouseWithSlackAtTheEdges) {
    const CursorCase cases[] = {
        {"2 px per unit on both axes", 640, 480, 320, {{10, 10}}, 340.0f, 260.0f},
        {"width scales the vertical axis too", 800, 600, 320, {{0, 4}}, 400.0f, 310.0f},
        {"sensitivity", 640, 480, 160, {{5, -5}}, 340.0f, 220.0f},
        {"stops at the right edge", 640, 480, 320, {{200, 0}}, 639.0f, 240.0f},
        {"leaves the right edge at once", 640, 480, 320, {{200, 0}, {-1, 0}}, 637.0f, 240.0f},
        {"leaves the left edge at once", 640, 480, 320, {{-500, 0}, {1, 0}}, 2.0f, 240.0f},
        {"bottom and top", 640, 480, 320, {{0, 900}, {0, -2}, {0, -2000}, {0, 3}}, 320.0f, 6.0f},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        hostWidth = c.width;
        hostHeight = c.height;
        create();
        // Creation resets the divisor to 320, so this has to come after create().
        iMouseSetSensitivity(c.divisor);
        for (auto [dx, dy] : c.moves) {
            dinputFeedMouseMove(dx, dy);
            inputUpdate();
        }
        // Movement beyond an edge is forgotten: 200 units would lead to 720, the cursor stops at
        // 639, and one unit back gives 637. If the excess were kept, the cursor would stick for
        // some 40 units.
        EXPECT_FLOAT_EQ(inputState.cursorX, c.x);
        EXPECT_FLOAT_EQ(inputState.cursorY, c.y);
        // The cursor ends at width - 1, so the fraction stays below 1: at most 639 / 640.
        EXPECT_LT(iMouseGetX(), 1.0f);
        EXPECT_LT(iMouseGetY(), 1.0f);
        // The next case needs a fresh creation to pick up its window size and a centred cursor.
        inputRelease();
    }
}

TEST_F(Input, SetPositionCentresWhateverTheMouseDid) {
    create();
    EXPECT_FLOAT_EQ(iMouseGetX(), 0.5f) << "centred at creation";
    dinputFeedMouseMove(1000, -1000);
    inputUpdate();
    EXPECT_FLOAT_EQ(iMouseGetX(), 639.0f / 640.0f);
    EXPECT_FLOAT_EQ(iMouseGetY(), 0.0f);
    const float centre[2] = {0.5f, 0.5f};
    // Takes fractions of the window, so 0.5 of 640x480 is 320, 240. The 1000 units fed before must
    // not come back with the next update, which adds just 3 * 2 pixels.
    iMouseSetPosition(centre);
    EXPECT_FLOAT_EQ(inputState.cursorX, 320.0f);
    EXPECT_FLOAT_EQ(inputState.cursorY, 240.0f);
    dinputFeedMouseMove(3, 0);
    inputUpdate();
    EXPECT_FLOAT_EQ(inputState.cursorX, 326.0f);
    // A zero divisor is ignored instead of sending the cursor to infinity.
    iMouseSetSensitivity(0);
    dinputFeedMouseMove(1, 0);
    inputUpdate();
    EXPECT_FLOAT_EQ(inputState.cursorX, 328.0f);
    // A re-creation (after a full-screen toggle) centres the cursor and resets the divisor.
    iMouseSetSensitivity(100);
    inputRelease();
    // Movement made while the input is released must not shift the new centre.
    dinputFeedMouseMove(77, 5);
    create();
    EXPECT_FLOAT_EQ(mouseDivisor, 320.0f);
    EXPECT_FLOAT_EQ(inputState.cursorX, 320.0f);
    EXPECT_FLOAT_EQ(inputState.cursorY, 240.0f);
}

TEST_F(Input, MouseButtonsLatchLikeKeys) {
    create();
    dinputFeedMouseButton(dinputMouseButtonFromQt(Qt::LeftButton), 1);
    inputUpdate();
    EXPECT_EQ(iMouseButtonDown(0), 1);
    EXPECT_EQ(iMouseButtonPressed(0), 1);
    EXPECT_EQ(iMouseButtonPressed(0), 0);
    dinputFeedMouseButton(0, 0);
    inputUpdate();
    dinputFeedMouseButton(0, 1);
    inputUpdate();
    // The release was seen by an update of its own, which cleared the latch.
    EXPECT_EQ(iMouseButtonPressed(0), 1);
    // Only buttons 0-2 have their latches cleared.
    dinputFeedMouseButton(dinputMouseButtonFromQt(Qt::BackButton), 1);
    inputUpdate();
    EXPECT_EQ(iMouseButtonPressed(3), 1);
    dinputFeedMouseButton(3, 0);
    inputUpdate();
    dinputFeedMouseButton(3, 1);
    inputUpdate();
    // The button is down again, but its latch from the first press is still set.
    EXPECT_EQ(iMouseButtonPressed(3), 0);
    // The window layer's button mask: left, right, middle.
    dinputFeedMouseButtonMask(0x01 | 0x10);
    inputUpdate();
    EXPECT_EQ(iMouseButtonDown(0), 1);
    EXPECT_EQ(iMouseButtonDown(1), 0);
    EXPECT_EQ(iMouseButtonDown(2), 1);
    // Button 3 was still down from the feed above; a mask replaces that state too.
    EXPECT_EQ(iMouseButtonDown(3), 0);
    dinputFeedMouseButtonMask(0x02);
    inputUpdate();
    EXPECT_EQ(iMouseButtonDown(0), 0);
    EXPECT_EQ(iMouseButtonDown(1), 1);
    EXPECT_EQ(dinputMouseButtonFromQt(Qt::RightButton), 1);
    EXPECT_EQ(dinputMouseButtonFromQt(Qt::MiddleButton), 2);
}

// One start-up step that fails, the messages it must show and which of the two devices still works
// afterwards.
struct FailureCase {
    DinputDeviceKind kind;
    DinputCall call;
    std::vector<std::string> messages;
    bool keyboardWorks, mouseWorks;
};

TEST_F(Input, StartUpFailuresShowTheirNumbers) {
    const FailureCase cases[] = {
        {DINPUT_SYSTEM, DINPUT_CALL_CREATE, {"DirectInput initialization failed (1)!"}, false, false},
        {DINPUT_MOUSE, DINPUT_CALL_CREATE_DEVICE, {"DirectInput initialization failed (2)!"}, true, false},
        {DINPUT_MOUSE, DINPUT_CALL_SET_DATA_FORMAT, {"DirectInput initialization failed (3)!"}, true, false},
        {DINPUT_MOUSE, DINPUT_CALL_SET_COOPERATIVE_LEVEL, {}, true, true},
        {DINPUT_MOUSE, DINPUT_CALL_SET_PROPERTY, {"DirectInput initialization failed (5)!"}, true, true},
        {DINPUT_KEYBOARD, DINPUT_CALL_CREATE_DEVICE, {"DirectInput initialization failed (6)!"}, false, true},
        {DINPUT_KEYBOARD,
         DINPUT_CALL_SET_DATA_FORMAT,
         {"DirectInput initialization failed (7)!"},
         false,
         true},
        // The keyboard keeps the default level and goes on working.
        {DINPUT_KEYBOARD,
         DINPUT_CALL_SET_COOPERATIVE_LEVEL,
         {"DirectInput initialization failed (8)!"},
         true,
         true},
    };
    // The number in a message names the failed step. The mouse's cooperative level fails without a
    // message, so 4 does not occur, and a failure of one device leaves the other working.
    for (const FailureCase& c : cases) {
        // Call and kind together in one number identify the failing case in the output.
        SCOPED_TRACE(c.call * 10 + c.kind);
        dinputReset();
        messageBoxSinkClear();
        // Has to come after dinputReset and before inputCreate, which runs into the failure.
        dinputInjectFailure(c.kind, c.call, DIERR_GENERIC);
        inputCreate();
        std::vector<std::string> texts;
        for (const MessageBoxRecord& r : messageBoxSinkRecords()) {
            texts.push_back(r.text);
            EXPECT_EQ(r.caption, "Error") << "no caption text of its own";
            EXPECT_EQ(r.type, MB_OK);
        }
        EXPECT_EQ(texts, c.messages);
        dinputFeedKey(DIK_Q, 1);
        dinputFeedMouseButton(0, 1);
        inputUpdate();
        // An update that has to acquire a device still reads it as released, so the checks rely on
        // a second one.
        inputUpdate();
        EXPECT_EQ(iKeyDown(DIK_Q), c.keyboardWorks ? 1 : 0);
        EXPECT_EQ(iKeyPressed(DIK_Q), c.keyboardWorks ? 1 : 0);
        EXPECT_EQ(iMouseButtonDown(0), c.mouseWorks ? 1 : 0);
        inputRelease();
    }
}

TEST_F(Input, WithoutDirectInputEverythingReadsReleased) {
    dinputInjectFailure(DINPUT_SYSTEM, DINPUT_CALL_CREATE, DIERR_GENERIC);
    inputCreate();
    dinputFeedKey(DIK_ESCAPE, 1);
    EXPECT_EQ(iKeyDown(-1), 0);
    // Asked twice, since the first call answers before its own poll and would miss the key anyway.
    EXPECT_EQ(iKeyDown(-1), 0);
    // Has to return even though there is no device that could report a release.
    iKeyWaitRelease(-1);
    EXPECT_EQ(iMouseSetExclusive(1), 0);
    EXPECT_FLOAT_EQ(iJoystickGetX(0), 0.0f);
    EXPECT_EQ(iJoystickButtonDown(0, 0), 0);
}

// The update that meets the loss reads the device as released and acquires it again; the one after
// it reads real values. The key is still held, so it shows as down again without a new press.
TEST_F(Input, LostDeviceReadsReleasedAndIsAcquiredAgain) {
    create();
    dinputFeedKey(DIK_W, 1);
    dinputFeedMouseButton(0, 1);
    dinputFeedMouseMove(10, 0);
    inputUpdate();
    ASSERT_EQ(iKeyDown(DIK_W), 1);
    float cursor = inputState.cursorX;
    int keyboardAcquired = dinputAcquireCount(DINPUT_KEYBOARD);
    dinputInjectInputLost(DINPUT_KEYBOARD, 3);
    dinputInjectInputLost(DINPUT_MOUSE, 0);
    dinputFeedMouseMove(10, 0);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_W), 0);
    EXPECT_EQ(iMouseButtonDown(0), 0);
    EXPECT_FLOAT_EQ(inputState.cursorX, cursor) << "the cursor stays while the mouse is lost";
    // Exactly one acquisition in the update that found the device lost.
    EXPECT_EQ(dinputAcquireCount(DINPUT_KEYBOARD), keyboardAcquired + 1);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_W), 1);
    // The 10 units fed during the loss are not dropped: they arrive with this update as 10 * 2
    // pixels.
    EXPECT_FLOAT_EQ(inputState.cursorX, cursor + 20.0f);
}

TEST_F(Input, LeavingTheApplicationReleasesEverything) {
    create();
    dinputFeedKey(DIK_W, 1);
    dinputFeedMouseButton(2, 1);
    inputUpdate();
    dinputSetAppActive(0);
    inputUpdate(); // must not wait for the application to come back
    // The update has already cleared the state, so even the first call, which counts before
    // polling, finds nothing.
    EXPECT_EQ(iKeyDown(-1), 0);
    EXPECT_EQ(iMouseButtonDown(2), 0);
    dinputFeedKey(DIK_W, 1); // a background key never counts
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_W), 0);
    dinputSetAppActive(1);
    inputUpdate(); // acquires again; this read is released
    EXPECT_EQ(iKeyDown(DIK_W), 0);
    // The press made in the background was dropped, so the key has to be fed again.
    dinputFeedKey(DIK_W, 1);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_W), 1);
}

std::vector<std::pair<HWND, int>> exclusiveCalls;
// Records each switch, so the test can count them as well as read the last mode.
void exclusiveSeen(HWND window, int exclusive) {
    exclusiveCalls.push_back({window, exclusive});
}

TEST_F(Input, ExclusiveMouseOnlyWhenWindowed) {
    // A global list, which would otherwise keep entries from an earlier run of this test.
    exclusiveCalls.clear();
    dinputSetExclusiveHook(exclusiveSeen);
    create();
    dinputFeedMouseMove(40, 40);
    inputUpdate();
    EXPECT_EQ(iMouseSetExclusive(1), DI_OK);
    EXPECT_EQ(dinputMouseExclusive(), 1);
    // The hook was set before create(), so a single entry also shows that a windowed creation does
    // not switch the mode.
    ASSERT_EQ(exclusiveCalls.size(), 1u);
    EXPECT_EQ(exclusiveCalls[0].second, 1);
    inputUpdate();
    // The movement had led to 400; switching modes returns the cursor to the centre set at
    // creation.
    EXPECT_FLOAT_EQ(inputState.cursorX, 320.0f) << "re-based on the requested position";
    EXPECT_EQ(iMouseSetExclusive(0), DI_OK);
    EXPECT_EQ(dinputMouseExclusive(), 0);
    hostIsWindowed = 0;
    // DI_OK is 0 as well, so the result cannot tell a refusal from success; the next check does.
    EXPECT_EQ(iMouseSetExclusive(1), 0);
    EXPECT_EQ(dinputMouseExclusive(), 0);
    inputRelease();
    // Full screen: the mouse is exclusive from the start.
    create();
    EXPECT_EQ(dinputMouseExclusive(), 1);
    inputRelease();
    EXPECT_EQ(dinputMouseExclusive(), 0);
}

TEST(InputKeys, TranslationTables) {
    struct Case {
        // Decides when there is no scan code, where left and right Alt cannot be told apart and
        // the left one is taken.
        int qtKey;
        // An X11 key code, or 0 for none. It tells left from right: 64 - 8 = 56 is the left Alt,
        // 108 - 8 = 100 the right one.
        uint32_t scanCode;
        // Separates keys that share a Qt key: without a scan code, Key_5 is DIK_5 or, with this
        // set, DIK_NUMPAD5.
        int keypad;
        int dik;
    } cases[] = {
        // X11 key codes are evdev codes + 8.
        {Qt::Key_Escape, 9, 0, DIK_ESCAPE},
        {Qt::Key_Alt, 64, 0, DIK_LMENU},
        {Qt::Key_Alt, 108, 0, DIK_RMENU},
        {Qt::Key_Control, 37, 0, DIK_LCONTROL},
        {Qt::Key_Control, 105, 0, DIK_RCONTROL},
        {Qt::Key_Shift, 50, 0, DIK_LSHIFT},
        {Qt::Key_Shift, 62, 0, DIK_RSHIFT},
        {Qt::Key_Return, 36, 0, DIK_RETURN},
        {Qt::Key_Enter, 104, 1, DIK_NUMPADENTER},
        {Qt::Key_F10, 76, 0, DIK_F10},
        {Qt::Key_F11, 95, 0, DIK_F11},
        {Qt::Key_Up, 111, 0, DIK_UP},
        {Qt::Key_Delete, 119, 0, DIK_DELETE},
        {Qt::Key_Slash, 106, 1, DIK_DIVIDE},
        {Qt::Key_A, 38, 0, DIK_A},
        // Without a scan code (offscreen platform) the Qt key decides.
        {Qt::Key_Escape, 0, 0, DIK_ESCAPE},
        {Qt::Key_Alt, 0, 0, DIK_LMENU},
        {Qt::Key_AltGr, 0, 0, DIK_RMENU},
        {Qt::Key_A, 0, 0, DIK_A},
        {Qt::Key_M, 0, 0, DIK_M},
        {Qt::Key_Space, 0, 0, DIK_SPACE},
        {Qt::Key_F12, 0, 0, DIK_F12},
        {Qt::Key_Exclam, 0, 0, DIK_1},
        {Qt::Key_5, 0, 0, DIK_5},
        {Qt::Key_5, 0, 1, DIK_NUMPAD5},
        {Qt::Key_Enter, 0, 1, DIK_NUMPADENTER},
        {Qt::Key_PageDown, 0, 0, DIK_NEXT},
        {Qt::Key_unknown, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        SCOPED_TRACE(c.scanCode);
        // The last two arguments are pressed and auto-repeat; the result is the DIK code fed, or 0
        // if the key has none.
        EXPECT_EQ(dinputFeedQtKey(c.qtKey, c.scanCode, c.keypad, 1, 0), c.dik);
    }
    EXPECT_EQ(dinputKeyFromEvdev(0), 0);
    EXPECT_EQ(dinputKeyFromEvdev(300), 0);
    // In this range evdev and DIK numbers are the same, such as 1 for Escape; higher codes need a
    // table.
    for (uint32_t code = 1; code <= 83; code++)
        EXPECT_EQ(dinputKeyFromEvdev(code), (int)code);
}

TEST_F(Input, AutoRepeatIsNotARelease) {
    create();
    dinputFeedQtKey(Qt::Key_Z, 0, 0, 1, 0);
    inputUpdate();
    EXPECT_EQ(iKeyPressed(DIK_Z), 1);
    // A held key can repeat as release and press pairs. Events marked as repeats are dropped and
    // return 0; otherwise the release would clear the latch and one press would count again and
    // again.
    EXPECT_EQ(dinputFeedQtKey(Qt::Key_Z, 0, 0, 0, 1), 0);
    EXPECT_EQ(dinputFeedQtKey(Qt::Key_Z, 0, 0, 1, 1), 0);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_Z), 1);
    EXPECT_EQ(iKeyPressed(DIK_Z), 0);
    // Without the repeat mark this is a real release.
    dinputFeedQtKey(Qt::Key_Z, 0, 0, 0, 0);
    inputUpdate();
    EXPECT_EQ(iKeyDown(DIK_Z), 0);
}

TEST(InputAxis, RangeAndDeadZone) {
    struct Case {
        int raw;
        LONG minimum, maximum;
        // The dead zone in ten-thousandths of the way from centre to end: 1000 is 10 percent,
        // about 3276 raw units, and 10000 leaves nothing but the centre.
        DWORD zone;
        LONG expected;
    } cases[] = {
        {32767, -1000, 1000, 1000, 1000},   {-32768, -1000, 1000, 1000, -1000},
        {-32767, -1000, 1000, 1000, -1000}, {0, -1000, 1000, 1000, 0},
        {3276, -1000, 1000, 1000, 0},       {-3276, -1000, 1000, 1000, 0},
        {3300, -1000, 1000, 1000, 1},       {18022, -1000, 1000, 1000, 500},
        {16384, -1000, 1000, 0, 500},       {32767, 0, 65535, 0, 65535},
        {-32768, 0, 65535, 0, 0},           {32767, -1000, 1000, 10000, 0},
    };
    // The range beyond the dead zone is stretched to the full output, so there is no jump at its
    // edge: 18022 gives (18022 - 3277) / (32767 - 3277) = 0.5, hence 500, and 3300 gives 1. -32768
    // and -32767 both reach the minimum.
    for (const Case& c : cases)
        EXPECT_EQ(dinputAxisScale(c.raw, c.minimum, c.maximum, c.zone), c.expected)
            << c.raw << " zone " << c.zone;
}

// Adds virtual SDL controllers to the fixture.
class Joysticks : public Input {
  protected:
    void SetUp() override {
        Input::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The input module lets go of its devices first; then the test's own handles are closed,
        // the controllers detached and SDL's joystick part shut down.
        Input::TearDown();
        for (SDL_Joystick* j : opened)
            SDL_JoystickClose(j);
        // Detaching moves the remaining indices down, so index 0 is removed until none is left.
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Returns an open handle through which the test moves axes and buttons. The fixture keeps it
    // and closes it in TearDown.
    SDL_Joystick* attach(int axes, int buttons) {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr);
        opened.push_back(j);
        return j;
    }
    // In order of attachment, so opened[7] is the eighth controller.
    std::vector<SDL_Joystick*> opened;
};

TEST_F(Joysticks, AxesReadMinusOneToOneWithADeadZone) {
    SDL_Joystick* pad = attach(2, 4);
    create();
    ASSERT_EQ(inputState.joystickCount, 1u);
    struct Case {
        int16_t x, y;
        float expectedX, expectedY;
    } cases[] = {
        {32767, -32768, 1.0f, -1.0f},
        {3000, -3000, 0.0f, 0.0f},
        {0, 0, 0.0f, 0.0f},
        {18022, -18022, 0.5f, -0.5f},
    };
    // 3000 lies inside the dead zone of about 3276 and reads 0, while 18022 is halfway through the
    // rest and reads 0.5.
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(pad, 0, c.x);
        SDL_JoystickSetVirtualAxis(pad, 1, c.y);
        inputUpdate();
        EXPECT_FLOAT_EQ(iJoystickGetX(0), c.expectedX) << c.x;
        EXPECT_FLOAT_EQ(iJoystickGetY(0), c.expectedY) << c.y;
    }
    // -1 stands for no joystick and reads as centred, as does an index past the count.
    EXPECT_FLOAT_EQ(iJoystickGetX(-1), 0.0f);
    EXPECT_FLOAT_EQ(iJoystickGetY(-1), 0.0f);
    EXPECT_FLOAT_EQ(iJoystickGetX(1), 0.0f) << "no second joystick";
}

TEST_F(Joysticks, ButtonsLatchAndMinusOneIsNone) {
    SDL_Joystick* pad = attach(2, 4);
    create();
    SDL_JoystickSetVirtualButton(pad, 3, 1);
    inputUpdate();
    EXPECT_EQ(iJoystickButtonDown(0, 3), 1);
    // Unlike -1 for a key, this does not mean any controller.
    EXPECT_EQ(iJoystickButtonDown(-1, 3), 0);
    EXPECT_EQ(iJoystickButtonPressed(-1, 3), 0);
    // Neither the down test nor the calls with -1 have set the latch, so the first real press test
    // still answers 1.
    EXPECT_EQ(inputState.joystickLatches[0][3], 0);
    EXPECT_EQ(iJoystickButtonPressed(0, 3), 1);
    EXPECT_EQ(iJoystickButtonPressed(0, 3), 0);
    SDL_JoystickSetVirtualButton(pad, 3, 0);
    inputUpdate();
    EXPECT_EQ(iJoystickButtonDown(0, 3), 0);
    SDL_JoystickSetVirtualButton(pad, 3, 1);
    inputUpdate();
    EXPECT_EQ(iJoystickButtonPressed(0, 3), 1);
    EXPECT_EQ(iJoystickButtonDown(0, 200), 0);
}

TEST_F(Joysticks, AnUnpluggedControllerReadsCentredAndReleased) {
    SDL_Joystick* pad = attach(2, 2);
    create();
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualButton(pad, 1, 1);
    inputUpdate();
    ASSERT_FLOAT_EQ(iJoystickGetX(0), 1.0f);
    ASSERT_EQ(iJoystickButtonDown(0, 1), 1);
    // The handle in opened stays open and is closed in TearDown.
    SDL_JoystickDetachVirtual(0);
    inputUpdate(); // must not keep trying to acquire it
    inputUpdate();
    // The last values were 1 and pressed; they must not stay behind when the controller is gone.
    EXPECT_FLOAT_EQ(iJoystickGetX(0), 0.0f);
    EXPECT_EQ(iJoystickButtonDown(0, 1), 0);
}

TEST_F(Joysticks, AtMostEightControllers) {
    for (int i = 0; i < 9; i++)
        attach(2, 2);
    create();
    EXPECT_EQ(inputState.joystickCount, 8u);
    SDL_JoystickSetVirtualAxis(opened[7], 0, 32767);
    // The ninth controller moves as well, but it has no index to be read through.
    SDL_JoystickSetVirtualAxis(opened[8], 0, 32767);
    inputUpdate();
    EXPECT_FLOAT_EQ(iJoystickGetX(7), 1.0f);
    inputRelease();
    EXPECT_EQ(inputState.joystickCount, 0u);
    // After the release the old axis value must not show through index 7.
    EXPECT_FLOAT_EQ(iJoystickGetX(7), 0.0f);
}

} // namespace
