/*
 * Offers DirectInput-8-style mouse, keyboard and joystick devices on top of two sources: key and
 * mouse state pushed in through the feed functions, and joysticks read through SDL. A caller
 * creates the input object, creates a device from it, sets the data format and the cooperative
 * level, acquires the device and then reads its state. The feeds write one shared systemInput,
 * while a device keeps its own acquisition, axis settings and mouse baseline. Deactivating the
 * application takes foreground devices away, and they must be acquired again. Failures and lost
 * input can also be injected through the same shared state.
 */
#include "platform/dinput/dinput.h"

#include <SDL2/SDL.h>

#include <cstring>

// CreateDevice picks the device by the first number: 1 is the mouse, 2 the keyboard and 3 a
// joystick, whose second number is its SDL index.
const DIGUID GUID_SysMouse = {1, 0};
const DIGUID GUID_SysKeyboard = {2, 0};
// SetDataFormat compares the addresses of these objects, so a caller's copy with equal contents is
// refused. The second number is the exact size GetDeviceState then asks for.
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE2)};
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIJoystick2 = {sizeof(DIDATAFORMAT), sizeof(DIJOYSTATE2)};

namespace {

// Sizes the arrays indexed by DinputDeviceKind: system, mouse, keyboard and joystick.
constexpr int KIND_COUNT = 4;
constexpr int MAX_DEVICES = 64;
// Equals the number of axis fields fillJoystickState can reach: three positions, three rotations
// and two sliders.
constexpr int MAX_AXES = 8;
constexpr int MAX_BUTTONS = 128;
constexpr int MAX_POVS = 4;

// How one joystick axis is reported. The dead zone is in ten-thousandths of the way from the
// centre to the end, so 1000 ignores the first tenth.
struct AxisSetup {
    LONG minimum = 0;
    LONG maximum = 65535;
    DWORD deadZone = 0;
};

// What the window layer has fed in, shared by every device of a kind.
struct SystemInput {
    // Indexed by DIK code; 0x80 is pressed and 0 released, the form in which GetDeviceState hands
    // it out.
    BYTE keys[256];
    // Running totals of the movement fed in, not screen positions.
    LONG mouseX, mouseY, mouseZ;
    BYTE buttons[8];
    int active;
    // Zero, which is DI_OK, means that no failure is injected for that kind and call.
    HRESULT failures[KIND_COUNT][DINPUT_CALL_COUNT];
    // How many coming reads report lost input, and below it how many coming acquisitions do; both
    // count down as they are used up.
    int lostReads[KIND_COUNT];
    int lostAcquisitions[KIND_COUNT];
    // Counts real changes to acquired; refused calls and calls on an acquired device are left out.
    int acquireCount[KIND_COUNT];
    DinputEventPoll eventPoll;
    DinputExclusiveHook exclusiveHook;
    // Number of mice now acquired with exclusive access, kept in step by exclusiveChanged.
    int exclusiveMice;
};

// The application counts as active from the start, so foreground devices can be acquired before
// dinputSetAppActive is first called.
SystemInput systemInput = {{0}, 0, 0, 0, {0}, 1, {{0}}, {0}, {0}, {0}, nullptr, nullptr, 0};

} // namespace

struct DinputObject {
    // Holds the caller's references and one for each device created from this object, so the
    // object outlives its devices.
    int refs;
    // Whether this object started SDL's joystick subsystem and so owes it one matching quit.
    int sdlStarted;
    // The interface handed to callers. It lives inside this record and points back to it, so the
    // pointer is good until the record is deleted.
    IDirectInput8 face;
};

struct DinputDevice {
    int refs;
    DinputDeviceKind kind;
    DinputObject* owner;
    // Null until SetDataFormat succeeds; Acquire and GetDeviceState refuse the device while it is
    // null.
    const DIDATAFORMAT* format;
    DWORD cooperation;
    HWND window;
    int acquired;
    int lost; // lost its acquisition when the application went to the background
    // Nonzero makes mouse reads return the movement since the previous read; joystick reads do not
    // look at it.
    int relativeAxes;
    // The shared mouse totals at the last acquisition or relative read.
    LONG lastX, lastY, lastZ;
    SDL_Joystick* joystick;
    AxisSetup axes[MAX_AXES];
    IDirectInputDevice8 face;
};

namespace {

// Lets dinputSetAppActive reach devices it has no other pointer to.
DinputDevice* liveDevices[MAX_DEVICES];

void deviceListAdd(DinputDevice* device) {
    for (DinputDevice*& slot : liveDevices)
        if (!slot) {
            slot = device;
            return;
        }
}

void deviceListRemove(DinputDevice* device) {
    for (DinputDevice*& slot : liveDevices)
        if (slot == device)
            slot = nullptr;
}

HRESULT injected(DinputDeviceKind kind, DinputCall call) {
    return systemInput.failures[kind][call];
}

// Called when a device gains or loses its acquisition. The count stays balanced because
// SetCooperativeLevel refuses to change the flags while the device is acquired, so gain and loss
// see the same ones.
void exclusiveChanged(DinputDevice* device, int exclusive) {
    if (device->kind != DINPUT_MOUSE || !(device->cooperation & DISCL_EXCLUSIVE))
        return;
    systemInput.exclusiveMice += exclusive ? 1 : -1;
    if (systemInput.exclusiveHook)
        systemInput.exclusiveHook(device->window, exclusive);
}

// The one way to drop an acquisition. The early return keeps a second call from lowering the
// exclusive count twice.
void deviceUnacquire(DinputDevice* device) {
    if (!device->acquired)
        return;
    device->acquired = 0;
    exclusiveChanged(device, 0);
}

// A keyboard has no axes, and a negative answer from SDL, its error value, counts as none.
int axisCount(const DinputDevice* device) {
    if (device->kind == DINPUT_JOYSTICK && device->joystick) {
        int count = SDL_JoystickNumAxes(device->joystick);
        return count < 0 ? 0 : (count > MAX_AXES ? MAX_AXES : count);
    }
    return device->kind == DINPUT_MOUSE ? 3 : 0;
}

// The axis a property header names, -1 for the whole device, -2 for none.
int propertyAxis(const DinputDevice* device, const DIPROPHEADER* header) {
    // A whole-device header must leave dwObj at 0.
    if (header->dwHow == DIPH_DEVICE)
        return header->dwObj == 0 ? -1 : -2;
    int axis = -2;
    // An axis can be named by the instance number from EnumObjects or by its byte offset in the
    // state. Axis fields are 4 bytes wide, so offset 8 names axis 2 and offset 6 names nothing.
    if (header->dwHow == DIPH_BYID && (header->dwObj & DIDFT_AXIS))
        axis = (int)DIDFT_GETINSTANCE(header->dwObj);
    else if (header->dwHow == DIPH_BYOFFSET && header->dwObj % 4 == 0)
        axis = (int)(header->dwObj / 4);
    return axis >= 0 && axis < axisCount(device) ? axis : -2;
}

// Fills a state that the caller has already zeroed, from the values SDL took in at its last
// update.
void fillJoystickState(DinputDevice* device, DIJOYSTATE2* state) {
    SDL_Joystick* joystick = device->joystick;
    // Position in this table is the SDL axis number, and also the byte offset divided by 4 that
    // propertyAxis and EnumObjects use.
    LONG* axisFields[MAX_AXES] = {&state->lX,  &state->lY,  &state->lZ,           &state->lRx,
                                  &state->lRy, &state->lRz, &state->rglSlider[0], &state->rglSlider[1]};
    int axes = axisCount(device);
    for (int i = 0; i < MAX_AXES; i++) {
        const AxisSetup& setup = device->axes[i];
        // Axes the joystick lacks are fed 0 and so rest at the centre of their range. Left at zero
        // they would read as pushed fully to one end under the default range of 0 to 65535.
        int raw = i < axes ? SDL_JoystickGetAxis(joystick, i) : 0;
        *axisFields[i] = dinputAxisScale(raw, setup.minimum, setup.maximum, setup.deadZone);
    }
    int buttons = SDL_JoystickNumButtons(joystick);
    if (buttons > MAX_BUTTONS)
        buttons = MAX_BUTTONS;
    for (int i = 0; i < buttons; i++)
        state->rgbButtons[i] = SDL_JoystickGetButton(joystick, i) ? 0x80 : 0;
    int hats = SDL_JoystickNumHats(joystick);
    for (int i = 0; i < MAX_POVS; i++) {
        // All ones means centred or absent. Directions are hundredths of a degree clockwise from
        // up, so right is 9000.
        state->rgdwPOV[i] = 0xFFFFFFFFu;
        if (i >= hats)
            continue;
        switch (SDL_JoystickGetHat(joystick, i)) {
        case SDL_HAT_UP:
            state->rgdwPOV[i] = 0;
            break;
        case SDL_HAT_RIGHTUP:
            state->rgdwPOV[i] = 4500;
            break;
        case SDL_HAT_RIGHT:
            state->rgdwPOV[i] = 9000;
            break;
        case SDL_HAT_RIGHTDOWN:
            state->rgdwPOV[i] = 13500;
            break;
        case SDL_HAT_DOWN:
            state->rgdwPOV[i] = 18000;
            break;
        case SDL_HAT_LEFTDOWN:
            state->rgdwPOV[i] = 22500;
            break;
        case SDL_HAT_LEFT:
            state->rgdwPOV[i] = 27000;
            break;
        case SDL_HAT_LEFTUP:
            state->rgdwPOV[i] = 31500;
            break;
        default:
            break;
        }
    }
}

} // namespace

// Maps SDL's signed axis value to the range set by the caller, with a dead zone around the centre.
// With range -1000 to 1000 and dead zone 1000 the zone is 3276.7: raw 3000 gives 0, raw 16384
// gives 13107.3 / 29490.3 of the half range, or 444, and raw 32767 gives 1000.
LONG dinputAxisScale(int raw, LONG minimum, LONG maximum, DWORD deadZone) {
    // SDL can report -32768, one step further than on the positive side; clamping makes both
    // directions alike.
    double value = raw < -32767 ? -32767.0 : (raw > 32767 ? 32767.0 : (double)raw);
    double zone = (deadZone > 10000 ? 10000 : deadZone) * 32767.0 / 10000.0;
    double centre = ((double)minimum + (double)maximum) / 2.0;
    double half = ((double)maximum - (double)minimum) / 2.0;
    double magnitude = value < 0 ? -value : value;
    double result = centre;
    // With a dead zone of 10000 the magnitude cannot exceed the zone, so the division below, whose
    // divisor would be 0, is not reached.
    if (magnitude > zone) {
        // Measured from the edge of the zone, so the output leaves the centre smoothly instead of
        // jumping.
        double t = (magnitude - zone) / (32767.0 - zone);
        result = value < 0 ? centre - t * half : centre + t * half;
    }
    // The cast cuts towards zero, so half is added away from zero first: 443.6 becomes 444 and
    // -443.6 becomes -444.
    double rounded = result < 0 ? result - 0.5 : result + 0.5;
    return (LONG)rounded;
}

// ---- IDirectInput8 ----

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, int interfaceId, void** out, void* outer) {
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (HRESULT failure = injected(DINPUT_SYSTEM, DINPUT_CALL_CREATE))
        return failure;
    if (version != DIRECTINPUT_VERSION || interfaceId != IID_IDirectInput8)
        return DIERR_INVALIDPARAM;
    DinputObject* object = new DinputObject();
    object->refs = 1;
    object->face.object = object;
    // Joystick input is then accepted without an SDL window holding the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would take Ctrl+C and termination requests into its own event queue, which nobody reads:
    // the program could then not be stopped from its terminal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A failure here does not fail the call: mouse and keyboard need no SDL, while enumeration
    // finds no joysticks and creating one is refused.
    object->sdlStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // States are read after SDL_JoystickUpdate; queued events would only pile up unread.
    if (object->sdlStarted)
        SDL_JoystickEventState(SDL_IGNORE);
    *out = &object->face;
    return DI_OK;
}

ULONG IDirectInput8::AddRef(void) {
    return (ULONG)++object->refs;
}

// A caller may release the object before its devices; the references they hold postpone this
// clean-up until the last device goes.
ULONG IDirectInput8::Release(void) {
    int refs = --object->refs;
    if (refs > 0)
        return (ULONG)refs;
    // SDL counts the starts of a subsystem, so this gives back one start and leaves other input
    // objects working.
    if (object->sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    delete object;
    return 0;
}

HRESULT IDirectInput8::CreateDevice(const DIGUID& guid, IDirectInputDevice8** out, void* outer) {
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    // DINPUT_SYSTEM serves as the answer for an unknown kind, since no device can be created of
    // it.
    DinputDeviceKind kind = guid.kind == 1   ? DINPUT_MOUSE
                            : guid.kind == 2 ? DINPUT_KEYBOARD
                            : guid.kind == 3 ? DINPUT_JOYSTICK
                                             : DINPUT_SYSTEM;
    if (kind == DINPUT_SYSTEM)
        return DIERR_DEVICENOTREG;
    if (HRESULT failure = injected(kind, DINPUT_CALL_CREATE_DEVICE))
        return failure;
    SDL_Joystick* joystick = nullptr;
    if (kind == DINPUT_JOYSTICK) {
        if (!object->sdlStarted)
            return DIERR_DEVICENOTREG;
        // The index is the one EnumDevices put into the guid. It is a position in SDL's current
        // list, so plugging or unplugging a joystick may shift it.
        joystick = SDL_JoystickOpen(guid.index);
        if (!joystick)
            return DIERR_DEVICENOTREG;
    }
    // The parentheses zero the fields that have no initialiser, so the device starts without a
    // format, not acquired and with absolute axes.
    DinputDevice* device = new DinputDevice();
    device->refs = 1;
    device->kind = kind;
    device->owner = object;
    device->joystick = joystick;
    device->face.device = device;
    // Given back by the device's final Release.
    object->refs++;
    deviceListAdd(device);
    *out = &device->face;
    return DI_OK;
}

HRESULT IDirectInput8::EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context,
                                   DWORD flags) {
    if (!callback)
        return DIERR_INVALIDPARAM;
    // Joysticks alone are enumerated. Asking for another class succeeds without a callback, and
    // asking for all classes does not list the mouse or keyboard.
    if (deviceClass != DI8DEVCLASS_GAMECTRL && deviceClass != DI8DEVCLASS_ALL)
        return DI_OK;
    if (!object->sdlStarted)
        return DI_OK;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; i++) {
        DIDEVICEINSTANCE instance;
        memset(&instance, 0, sizeof instance);
        instance.dwSize = sizeof instance;
        // Passing this guid to CreateDevice opens the same joystick.
        instance.guidInstance = {3, i};
        instance.guidProduct = {3, i};
        instance.dwDevType = DI8DEVTYPE_JOYSTICK;
        const char* name = SDL_JoystickNameForIndex(i);
        // Copying one byte less than the field keeps the terminating zero that memset put there,
        // even for a long name.
        strncpy(instance.tszInstanceName, name ? name : "Joystick", sizeof instance.tszInstanceName - 1);
        memcpy(instance.tszProductName, instance.tszInstanceName, sizeof instance.tszProductName);
        if (callback(&instance, context) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

// ---- IDirectInputDevice8 ----

ULONG IDirectInputDevice8::AddRef(void) {
    return (ULONG)++device->refs;
}

ULONG IDirectInputDevice8::Release(void) {
    int refs = --device->refs;
    if (refs > 0)
        return (ULONG)refs;
    // Must come while the window and flags are still there, so that an exclusive mouse is taken
    // off the count and the hook hears of it.
    deviceUnacquire(device);
    deviceListRemove(device);
    if (device->joystick)
        SDL_JoystickClose(device->joystick);
    // Saved before the delete, because the device record is needed to find the owner. The release
    // after it may destroy the input object as well.
    DinputObject* owner = device->owner;
    delete device;
    owner->face.Release();
    return 0;
}

// Accepts the one format object that belongs to the device's kind. It cannot change during
// acquisition, so a reader's buffer size stays valid.
HRESULT IDirectInputDevice8::SetDataFormat(const DIDATAFORMAT* format) {
    if (HRESULT failure = injected(device->kind, DINPUT_CALL_SET_DATA_FORMAT))
        return failure;
    if (device->acquired)
        return DIERR_ACQUIRED;
    const DIDATAFORMAT* expected = device->kind == DINPUT_MOUSE      ? &c_dfDIMouse2
                                   : device->kind == DINPUT_KEYBOARD ? &c_dfDIKeyboard
                                                                     : &c_dfDIJoystick2;
    if (format != expected)
        return DIERR_INVALIDPARAM;
    device->format = format;
    return DI_OK;
}

HRESULT IDirectInputDevice8::SetCooperativeLevel(HWND window, DWORD flags) {
    if (HRESULT failure = injected(device->kind, DINPUT_CALL_SET_COOPERATIVE_LEVEL))
        return failure;
    if (device->acquired)
        return DIERR_ACQUIRED;
    // Exactly one flag of each pair must be set. Exclusive with foreground passes; exclusive alone
    // fails, since neither foreground nor background was chosen, and so does a pair with both set.
    bool exclusive = flags & DISCL_EXCLUSIVE, shared = flags & DISCL_NONEXCLUSIVE;
    bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
    if (exclusive == shared || foreground == background)
        return DIERR_INVALIDPARAM;
    device->cooperation = flags;
    device->window = window;
    return DI_OK;
}

HRESULT IDirectInputDevice8::SetProperty(int property, const DIPROPHEADER* header) {
    if (HRESULT failure = injected(device->kind, DINPUT_CALL_SET_PROPERTY))
        return failure;
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    int axis = propertyAxis(device, header);
    if (axis == -2)
        return DIERR_NOTFOUND;
    // A whole-device header covers all eight setups, including axes the joystick lacks; a named
    // axis covers itself.
    int first = axis < 0 ? 0 : axis, last = axis < 0 ? MAX_AXES - 1 : axis;
    switch (property) {
    case DIPROP_AXISMODE: {
        // The axis mode belongs to the device as a whole, so a header naming one axis is refused.
        if (header->dwSize != sizeof(DIPROPDWORD) || axis >= 0)
            return DIERR_INVALIDPARAM;
        if (device->acquired)
            return DIERR_ACQUIRED;
        // The header is the first member of the larger structure; the size check above is what
        // allows this cast.
        DWORD mode = ((const DIPROPDWORD*)header)->dwData;
        if (mode != DIPROPAXISMODE_ABS && mode != DIPROPAXISMODE_REL)
            return DIERR_INVALIDPARAM;
        device->relativeAxes = mode == DIPROPAXISMODE_REL;
        return DI_OK;
    }
    case DIPROP_RANGE: {
        if (header->dwSize != sizeof(DIPROPRANGE) || device->kind != DINPUT_JOYSTICK)
            return DIERR_INVALIDPARAM;
        const DIPROPRANGE* range = (const DIPROPRANGE*)header;
        // An empty or reversed range is refused, so minimum stays below maximum for
        // dinputAxisScale. Range and dead zone may be changed while the device is acquired.
        if (range->lMin >= range->lMax)
            return DIERR_INVALIDPARAM;
        for (int i = first; i <= last; i++) {
            device->axes[i].minimum = range->lMin;
            device->axes[i].maximum = range->lMax;
        }
        return DI_OK;
    }
    case DIPROP_DEADZONE: {
        if (header->dwSize != sizeof(DIPROPDWORD) || device->kind != DINPUT_JOYSTICK)
            return DIERR_INVALIDPARAM;
        DWORD zone = ((const DIPROPDWORD*)header)->dwData;
        if (zone > 10000)
            return DIERR_INVALIDPARAM;
        for (int i = first; i <= last; i++)
            device->axes[i].deadZone = zone;
        return DI_OK;
    }
    default:
        return DIERR_UNSUPPORTED;
    }
}

HRESULT IDirectInputDevice8::GetProperty(int property, DIPROPHEADER* header) {
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    int axis = propertyAxis(device, header);
    if (axis == -2)
        return DIERR_NOTFOUND;
    // A whole-device query answers with the first axis, even where axes were set differently.
    const AxisSetup& setup = device->axes[axis < 0 ? 0 : axis];
    if (property == DIPROP_AXISMODE && header->dwSize == sizeof(DIPROPDWORD)) {
        ((DIPROPDWORD*)header)->dwData = device->relativeAxes ? DIPROPAXISMODE_REL : DIPROPAXISMODE_ABS;
        return DI_OK;
    }
    if (property == DIPROP_RANGE && header->dwSize == sizeof(DIPROPRANGE)) {
        ((DIPROPRANGE*)header)->lMin = setup.minimum;
        ((DIPROPRANGE*)header)->lMax = setup.maximum;
        return DI_OK;
    }
    if (property == DIPROP_DEADZONE && header->dwSize == sizeof(DIPROPDWORD)) {
        ((DIPROPDWORD*)header)->dwData = setup.deadZone;
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

HRESULT IDirectInputDevice8::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACK callback, void* context, DWORD flags) {
    if (!callback)
        return DIERR_INVALIDPARAM;
    static const char* const axisNames[MAX_AXES] = {"X Axis",     "Y Axis",     "Z Axis", "X Rotation",
                                                    "Y Rotation", "Z Rotation", "Slider", "Slider"};
    // DIDFT_ALL is zero and cannot be found by masking, so it is compared directly.
    bool wantAxes = flags == DIDFT_ALL || (flags & DIDFT_AXIS);
    if (!wantAxes)
        return DI_OK;
    int axes = axisCount(device);
    for (int i = 0; i < axes; i++) {
        DIDEVICEOBJECTINSTANCE object;
        memset(&object, 0, sizeof object);
        object.dwSize = sizeof object;
        // The offset and the instance number reported here are the two forms by which propertyAxis
        // later recognises the axis.
        object.dwOfs = (DWORD)(4 * i);
        object.dwType =
            (device->kind == DINPUT_MOUSE ? DIDFT_RELAXIS : DIDFT_ABSAXIS) | DIDFT_MAKEINSTANCE(i);
        strncpy(object.tszName, axisNames[i], sizeof object.tszName - 1);
        if (callback(&object, context) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

// Checks run from injected failures over missing set-up to the state of the hardware, and an
// already acquired device is noticed last. A repeated call can therefore still report a failure,
// but when it gets through it leaves the mouse baseline and the count alone.
HRESULT IDirectInputDevice8::Acquire(void) {
    DinputDeviceKind kind = device->kind;
    if (HRESULT failure = injected(kind, DINPUT_CALL_ACQUIRE))
        return failure;
    if (!device->format)
        return DIERR_INVALIDPARAM;
    // A background device may be acquired while the application is inactive; a foreground one has
    // to wait.
    if ((device->cooperation & DISCL_FOREGROUND) && !systemInput.active)
        return DIERR_OTHERAPPHASPRIO;
    // With the counter at 2, two calls answer DIERR_INPUTLOST and the third goes on.
    if (systemInput.lostAcquisitions[kind] > 0) {
        systemInput.lostAcquisitions[kind]--;
        return DIERR_INPUTLOST;
    }
    if (device->joystick && !SDL_JoystickGetAttached(device->joystick))
        return DIERR_UNPLUGGED;
    if (device->acquired)
        return DI_NOEFFECT;
    device->acquired = 1;
    device->lost = 0;
    // Taking the baseline now keeps movement made before the acquisition out of the first relative
    // read.
    device->lastX = systemInput.mouseX;
    device->lastY = systemInput.mouseY;
    device->lastZ = systemInput.mouseZ;
    systemInput.acquireCount[kind]++;
    exclusiveChanged(device, 1);
    return DI_OK;
}

HRESULT IDirectInputDevice8::Unacquire(void) {
    if (!device->acquired)
        return DI_NOEFFECT;
    deviceUnacquire(device);
    return DI_OK;
}

// Reports the acquisition state for the other kinds too, but just a joystick has something to
// update.
HRESULT IDirectInputDevice8::Poll(void) {
    // Lost means taken away by deactivation; otherwise the device was not acquired or was given
    // up. A successful Acquire clears the mark.
    if (!device->acquired)
        return device->lost ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
    if (device->kind != DINPUT_JOYSTICK)
        return DI_NOEFFECT;
    SDL_JoystickUpdate();
    return DI_OK;
}

HRESULT IDirectInputDevice8::GetDeviceState(DWORD size, void* data) {
    DinputDeviceKind kind = device->kind;
    if (!data || !device->format || size != device->format->dwDataSize)
        return DIERR_INVALIDPARAM;
    // Runs before the acquisition check, so whatever the callback feeds in, a deactivation
    // included, counts for this very read.
    if (kind != DINPUT_JOYSTICK && systemInput.eventPoll)
        systemInput.eventPoll();
    if (!device->acquired)
        return device->lost ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
    // The simulated loss drops the acquisition without setting the lost mark, so the next read
    // answers DIERR_NOTACQUIRED until the caller acquires again.
    if (systemInput.lostReads[kind] > 0) {
        systemInput.lostReads[kind]--;
        deviceUnacquire(device);
        return DIERR_INPUTLOST;
    }
    // Fields that the branches below leave out, such as buttons the joystick lacks, read as zero.
    memset(data, 0, size);
    if (kind == DINPUT_KEYBOARD) {
        memcpy(data, systemInput.keys, 256);
    } else if (kind == DINPUT_MOUSE) {
        DIMOUSESTATE2* state = (DIMOUSESTATE2*)data;
        // With a baseline of 100 and a total of 130 this read gives 30 and moves the baseline to
        // 130, so a second read without movement gives 0. The baseline is per device, so two mouse
        // devices do not take movement from one another.
        if (device->relativeAxes) {
            state->lX = systemInput.mouseX - device->lastX;
            state->lY = systemInput.mouseY - device->lastY;
            state->lZ = systemInput.mouseZ - device->lastZ;
            device->lastX = systemInput.mouseX;
            device->lastY = systemInput.mouseY;
            device->lastZ = systemInput.mouseZ;
        } else {
            state->lX = systemInput.mouseX;
            state->lY = systemInput.mouseY;
            state->lZ = systemInput.mouseZ;
        }
        memcpy(state->rgbButtons, systemInput.buttons, 8);
    } else {
        // An unplugged joystick loses its acquisition; later Acquire calls then answer
        // DIERR_UNPLUGGED while it stays detached.
        if (!SDL_JoystickGetAttached(device->joystick)) {
            deviceUnacquire(device);
            return DIERR_INPUTLOST;
        }
        // Updating here makes the state current even when the caller has not called Poll.
        SDL_JoystickUpdate();
        fillJoystickState(device, (DIJOYSTATE2*)data);
    }
    return DI_OK;
}

// ---- Feeds ----

void dinputFeedKey(int dik, int down) {
    // Code 0 stands for a key without a mapping and is dropped here, so callers need not test for
    // it.
    if (dik <= 0 || dik > 255)
        return;
    systemInput.keys[dik] = down ? 0x80 : 0;
}

int dinputFeedQtKey(int qtKey, uint32_t nativeScanCode, int keypad, int down, int autoRepeat) {
    // A repeat changes nothing, since the key is already marked as down.
    if (autoRepeat)
        return 0;
    // The scan code is tried first and the Qt key is the fallback when it has no mapping. The
    // result is the DIK code fed in, or 0 when neither lookup knows the key.
    int dik = dinputKeyFromNativeScanCode(nativeScanCode);
    if (!dik)
        dik = dinputKeyFromQtKey(qtKey, keypad);
    dinputFeedKey(dik, down);
    return dik;
}

// Wrapping sums: the absolute axes are 32-bit counters.
void dinputFeedMouseMove(int dx, int dy) {
    systemInput.mouseX = (LONG)((uint32_t)systemInput.mouseX + (uint32_t)dx);
    systemInput.mouseY = (LONG)((uint32_t)systemInput.mouseY + (uint32_t)dy);
}

void dinputFeedMouseButton(int button, int down) {
    if (button < 0 || button > 7)
        return;
    systemInput.buttons[button] = down ? 0x80 : 0;
}

void dinputFeedMouseButtonMask(unsigned mask) {
    // MK_LBUTTON 0x01, MK_RBUTTON 0x02, MK_MBUTTON 0x10, MK_XBUTTON1 0x20, MK_XBUTTON2 0x40.
    const unsigned bits[5] = {0x01, 0x02, 0x10, 0x20, 0x40};
    // Buttons missing from the mask are released: 0x11 presses left and middle and lets go of the
    // other three. Buttons 5 to 7 are not touched.
    for (int button = 0; button < 5; button++)
        dinputFeedMouseButton(button, (mask & bits[button]) != 0);
}

void dinputFeedWheel(int delta) {
    // The delta is added unscaled, so mouse reads give the wheel in the units it was fed in.
    systemInput.mouseZ = (LONG)((uint32_t)systemInput.mouseZ + (uint32_t)delta);
}

// Turns a Qt button value into an index for dinputFeedMouseButton, which ignores the -1 given for
// other buttons.
int dinputMouseButtonFromQt(int qtButton) {
    switch (qtButton) {
    case 0x01:
        return 0; // left
    case 0x02:
        return 1; // right
    case 0x04:
        return 2; // middle
    case 0x08:
        return 3; // back
    case 0x10:
        return 4; // forward
    default:
        return -1;
    }
}

void dinputSetAppActive(int active) {
    systemInput.active = active ? 1 : 0;
    // Becoming active does not acquire anything again; callers do that after seeing
    // DIERR_INPUTLOST.
    if (active)
        return;
    // A key or button held now may be released while another application has the input, and would
    // otherwise stay pressed. Background devices read the cleared state too.
    memset(systemInput.keys, 0, sizeof systemInput.keys);
    memset(systemInput.buttons, 0, sizeof systemInput.buttons);
    for (DinputDevice* device : liveDevices)
        if (device && device->acquired && (device->cooperation & DISCL_FOREGROUND)) {
            // Background devices keep their acquisition. The lost mark makes the next Poll or
            // GetDeviceState answer DIERR_INPUTLOST instead of DIERR_NOTACQUIRED.
            deviceUnacquire(device);
            device->lost = 1;
        }
}

int dinputAppActive(void) {
    return systemInput.active;
}

void dinputSetEventPoll(DinputEventPoll poll) {
    systemInput.eventPoll = poll;
}
void dinputSetExclusiveHook(DinputExclusiveHook hook) {
    systemInput.exclusiveHook = hook;
}
int dinputMouseExclusive(void) {
    return systemInput.exclusiveMice > 0;
}

// ---- Test seams ----

void dinputInjectFailure(DinputDeviceKind kind, DinputCall call, HRESULT result) {
    // Stays in force for further calls until DI_OK is set in its place or dinputReset runs.
    systemInput.failures[kind][call] = result;
}

void dinputInjectInputLost(DinputDeviceKind kind, int lostAcquisitions) {
    // One read fails and drops the device, then the given number of acquisitions fail before one
    // can succeed.
    systemInput.lostReads[kind] = 1;
    systemInput.lostAcquisitions[kind] = lostAcquisitions;
}

void dinputReset(void) {
    // The exclusive count is carried over because devices survive the reset: a mouse still held
    // lowers it when it is let go, and starting from 0 would make it negative. The hook is
    // cleared, so that later change is not announced.
    int exclusive = systemInput.exclusiveMice;
    systemInput = SystemInput{{0}, 0, 0, 0, {0}, 1, {{0}}, {0}, {0}, {0}, nullptr, nullptr, exclusive};
}

int dinputAcquireCount(DinputDeviceKind kind) {
    return systemInput.acquireCount[kind];
}
