// A DirectInput-8-shaped input layer. The keyboard and the mouse are fed by the window layer
// (key and mouse events translated to DirectInput codes); game controllers come from SDL2's
// joystick subsystem. The engine talks to it with the DirectInput calls it was written for.
// It includes only platform/base/, SDL2 and Qt's key codes.
#pragma once
#include "platform/base/constants_dinput.h"
#include "platform/base/wintypes.h"

#include <cstdint>

// Device identities: the two system devices and one per enumerated game controller.
struct DIGUID {
    uint32_t kind; // 1 mouse, 2 keyboard, 3 game controller
    int32_t index; // controller: its position in the enumeration
};
extern const DIGUID GUID_SysMouse;
extern const DIGUID GUID_SysKeyboard;

// The data formats; a device reads only the one matching its kind.
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIMouse2;
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIJoystick2;

struct DIMOUSESTATE2 {
    LONG lX, lY, lZ;
    BYTE rgbButtons[8];
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

struct DIJOYSTATE2 {
    LONG lX, lY, lZ, lRx, lRy, lRz;
    LONG rglSlider[2];
    DWORD rgdwPOV[4];
    BYTE rgbButtons[128];
    LONG lVX, lVY, lVZ, lVRx, lVRy, lVRz;
    LONG rglVSlider[2];
    LONG lAX, lAY, lAZ, lARx, lARy, lARz;
    LONG rglASlider[2];
    LONG lFX, lFY, lFZ, lFRx, lFRy, lFRz;
    LONG rglFSlider[2];
};
static_assert(sizeof(DIJOYSTATE2) == 272);

struct DIPROPHEADER {
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};
struct DIPROPRANGE {
    DIPROPHEADER diph;
    LONG lMin;
    LONG lMax;
};

struct DIDEVICEINSTANCE {
    DWORD dwSize;
    DIGUID guidInstance;
    DIGUID guidProduct;
    DWORD dwDevType;
    char tszInstanceName[260];
    char tszProductName[260];
};
struct DIDEVICEOBJECTINSTANCE {
    DWORD dwSize;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    char tszName[260];
};
typedef BOOL (*LPDIENUMDEVICESCALLBACK)(const DIDEVICEINSTANCE* instance, void* context);
typedef BOOL (*LPDIENUMDEVICEOBJECTSCALLBACK)(const DIDEVICEOBJECTINSTANCE* object, void* context);

struct DinputDevice;
struct DinputObject;

class IDirectInputDevice8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT SetDataFormat(const DIDATAFORMAT* format);
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    HRESULT SetProperty(int property, const DIPROPHEADER* header);
    HRESULT GetProperty(int property, DIPROPHEADER* header);
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACK callback, void* context, DWORD flags);
    HRESULT Acquire(void);
    HRESULT Unacquire(void);
    HRESULT Poll(void);
    HRESULT GetDeviceState(DWORD size, void* data);

    DinputDevice* device;
};

class IDirectInput8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT CreateDevice(const DIGUID& guid, IDirectInputDevice8** out, void* outer);
    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags);

    DinputObject* object;
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, int interfaceId, void** out, void* outer);
#define IID_IDirectInput8 8

// ---- Feeds from the window layer ----

// A key by DirectInput code went down or up.
void dinputFeedKey(int dik, int down);
// A window-layer key event: Qt key, native scan code (0 when the platform gives none), whether it
// came from the keypad, and the auto-repeat flag. Repeats are ignored. Returns the DirectInput
// code that changed, or 0.
int dinputFeedQtKey(int qtKey, uint32_t nativeScanCode, int keypad, int down, int autoRepeat);
// Pixel movement of the pointer, summed into the absolute axes.
void dinputFeedMouseMove(int dx, int dy);
// Buttons 0-7 (left, right, middle, back, forward...).
void dinputFeedMouseButton(int button, int down);
// All buttons at once from a Win32 mouse-key mask (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1,
// MK_XBUTTON2 give buttons 0-4).
void dinputFeedMouseButtonMask(unsigned mask);
// Wheel movement in the platform's units (120 per notch).
void dinputFeedWheel(int delta);
// The DirectInput button index of a Qt mouse button value, or -1.
int dinputMouseButtonFromQt(int qtButton);
// The program became the active application or stopped being it. Leaving releases every key and
// button (the release would never arrive) and makes foreground devices lose their acquisition.
void dinputSetAppActive(int active);
int dinputAppActive(void);

// Called before each keyboard or mouse read, so the window layer can take in pending platform
// events without dispatching messages: wait loops poll input without pumping.
typedef void (*DinputEventPoll)(void);
void dinputSetEventPoll(DinputEventPoll poll);

// Told when an exclusive mouse is acquired (1) or let go (0): the window layer grabs the
// pointer, hides the cursor and keeps it inside the window.
typedef void (*DinputExclusiveHook)(HWND window, int exclusive);
void dinputSetExclusiveHook(DinputExclusiveHook hook);
int dinputMouseExclusive(void);

// ---- Translation tables ----

// DirectInput code of a Linux evdev key code, or 0.
int dinputKeyFromEvdev(uint32_t evdevCode);
// DirectInput code of a native scan code (X11 key code = evdev + 8), or 0.
int dinputKeyFromNativeScanCode(uint32_t nativeScanCode);
// DirectInput code of a Qt key value, or 0; keypad selects the keypad codes.
int dinputKeyFromQtKey(int qtKey, int keypad);

// A raw SDL axis value (-32768..32767) in a device range with a dead zone in 1/10000 of the range.
LONG dinputAxisScale(int raw, LONG minimum, LONG maximum, DWORD deadZone);

// ---- Test seams ----

enum DinputDeviceKind { DINPUT_SYSTEM = 0, DINPUT_MOUSE = 1, DINPUT_KEYBOARD = 2, DINPUT_JOYSTICK = 3 };
enum DinputCall {
    DINPUT_CALL_CREATE,
    DINPUT_CALL_CREATE_DEVICE,
    DINPUT_CALL_SET_DATA_FORMAT,
    DINPUT_CALL_SET_COOPERATIVE_LEVEL,
    DINPUT_CALL_SET_PROPERTY,
    DINPUT_CALL_ACQUIRE,
    DINPUT_CALL_COUNT
};
// Makes every call of that kind on devices of that kind fail with the result until reset.
void dinputInjectFailure(DinputDeviceKind kind, DinputCall call, HRESULT result);
// The next read of that kind of device reports input lost; the following acquisitions report
// lost that many times more before they succeed.
void dinputInjectInputLost(DinputDeviceKind kind, int lostAcquisitions);
// Forgets held keys, buttons, mouse motion, injected failures and hooks; the application active.
void dinputReset(void);
// How often a device of that kind was acquired since the reset (successful acquisitions only).
int dinputAcquireCount(DinputDeviceKind kind);
