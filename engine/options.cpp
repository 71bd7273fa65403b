/*
 * Runs the modal options dialog before the run loop starts, then rebuilds the Direct3D device from
 * the answer. dialogInit fills the option globals with defaults and lays the stored settings over
 * them. From then on the globals hold the state and the controls only show it: a change writes a
 * global, and listsFill rebuilds the lists from them. dialogOk copies the final selections into
 * the adapter tables and saves the settings, after which optionsDialogRun tears the old device
 * down and creates the new one. The adapter tables must be filled before any of this runs.
 */
#include "engine/options.h"

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/tables.h"

#include <cstdio>

namespace {

// Both indexes must be in range: dialogInit checks them after reading the stored settings, and
// selectionChanged takes them from the adapter list and table.
DeviceInfo& optionDeviceInfo(void) {
    return adapters[optionAdapter].devices[optionDevice];
}

// The mode keys of a device's mode list, in list order; returns the count.
int32_t modeKeysOf(const DeviceInfo& info, int32_t* keys) {
    // keys needs room for modeCount entries; the callers here pass arrays of 150.
    for (UINT m = 0; m < info.modeCount; m++)
        keys[m] = settingsModeKey((int32_t)info.modes[m].width, (int32_t)info.modes[m].height,
                                  (int32_t)info.modes[m].format);
    return (int32_t)info.modeCount;
}

void comboAdd(HWND dialog, int id, const char* text, LPARAM data) {
    // The data is attached at the index CB_ADDSTRING returns, so it stays with its text wherever
    // the list placed the item.
    LRESULT index = SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, (LPARAM)text);
    SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, (WPARAM)index, data);
}

void listsFill(HWND dialog) {
    const int lists[] = {IDC_ADAPTER_LIST, IDC_MODE_LIST, IDC_ANTIALIAS_LIST, IDC_VISUAL_LIST,
                         IDC_AUDIO_LIST};
    // This runs again after each change, so the lists are emptied first; otherwise the entries
    // would pile up as duplicates.
    for (int id : lists)
        SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);

    for (UINT a = 0; a < adapterCount; a++)
        comboAdd(dialog, IDC_ADAPTER_LIST, adapters[a].identifier.Description, (LPARAM)a);
    SendDlgItemMessageA(dialog, IDC_ADAPTER_LIST, CB_SETCURSEL, (WPARAM)optionAdapter, 0);

    DeviceInfo& info = optionDeviceInfo();
    for (UINT m = 0; m < info.modeCount; m++) {
        char text[64];
        const ModeInfo& mode = info.modes[m];
        snprintf(text, sizeof text, "%ldx%ldx%ld", (long)mode.width, (long)mode.height,
                 (long)settingsModeKey(1, 1, (int32_t)mode.format)); // a 1 x 1 key is the bit depth
        comboAdd(dialog, IDC_MODE_LIST, text, (LPARAM)m);
    }
    // When the stored key was not found, modeIndex can lie past the last item. CB_SETCURSEL then
    // clears the selection, which dialogOk reads as no choice.
    SendDlgItemMessageA(dialog, IDC_MODE_LIST, CB_SETCURSEL, (WPARAM)modeIndex, 0);
    int32_t keys[150];
    // modeKey follows modeIndex here, so settingsBinWrite later stores the mode now selected. An
    // index out of range leaves the key as it was.
    settingsModeKeyFromIndex(keys, modeKeysOf(info, keys));

    // Multisample support depends on the surface format: the desktop's while windowed, otherwise
    // that of the selected mode.
    D3DFORMAT format = adapters[optionAdapter].desktop.Format;
    if (!windowed && modeIndex >= 0 && (UINT)modeIndex < info.modeCount)
        format = info.modes[modeIndex].format;
    const struct {
        D3DMULTISAMPLE_TYPE type;
        const char* text;
    } antialias[] = {{D3DMULTISAMPLE_NONE, "none"}, {D3DMULTISAMPLE_2_SAMPLES, "full-scene"}};
    // selected is a position in the list, not a sample type, so count rises only for entries
    // really added. With both types supported and optionAntialias 2, "none" is item 0 and
    // "full-scene" item 1, so selected becomes 1; if two samples are refused it stays 0.
    int selected = 0, count = 0;
    for (const auto& entry : antialias) {
        if (FAILED(direct3d->CheckDeviceMultiSampleType((UINT)optionAdapter, info.deviceType, format,
                                                        windowed, entry.type)))
            continue;
        comboAdd(dialog, IDC_ANTIALIAS_LIST, entry.text, (LPARAM)entry.type);
        if (entry.type == D3DMULTISAMPLE_2_SAMPLES && optionAntialias == 2)
            selected = count;
        count++;
    }
    SendDlgItemMessageA(dialog, IDC_ANTIALIAS_LIST, CB_SETCURSEL, (WPARAM)selected, 0);

    CheckDlgButton(dialog, IDC_FULLSCREEN, optionFullScreen ? BST_CHECKED : BST_UNCHECKED);
    // Without full screen these two lists are greyed out but keep their selections, and dialogOk
    // still reads them.
    EnableWindow(GetDlgItem(dialog, IDC_MODE_LIST), optionFullScreen);
    EnableWindow(GetDlgItem(dialog, IDC_ANTIALIAS_LIST), optionFullScreen);

    for (int i = 0; i < visualPerformanceCount; i++)
        comboAdd(dialog, IDC_VISUAL_LIST, visualPerformanceTexts[i], i);
    SendDlgItemMessageA(dialog, IDC_VISUAL_LIST, CB_SETCURSEL, (WPARAM)visualPerformance, 0);
    for (int i = 0; i < audioPerformanceCount; i++)
        comboAdd(dialog, IDC_AUDIO_LIST, audioPerformanceTexts[i], i);
    SendDlgItemMessageA(dialog, IDC_AUDIO_LIST, CB_SETCURSEL, (WPARAM)audioPerformance, 0);
}

void dialogInit(HWND dialog) {
    windowCenter(dialog, GetDesktopWindow());
    // The defaults must be set before settingsBinRead: a missing or short file leaves the fields
    // it does not supply untouched.
    optionAdapter = (int32_t)adapterIndex;
    optionDevice = (int32_t)adapters[adapterIndex].currentDevice;
    modeIndex = (int32_t)optionDeviceInfo().currentMode;
    modeKey = MODE_KEY_DEFAULT;
    optionAntialias = (int32_t)optionDeviceInfo().multiSampleType;
    optionFullScreen = 1;
    settingsBinRead();
    // Clamped before the device check below, which uses optionAdapter as an index.
    settingsOptionAdapterClamp((int32_t)adapterCount);
    // The device stored with the adapter may not exist on this machine.
    if (optionDevice < 0 || (UINT)optionDevice >= adapters[optionAdapter].deviceCount)
        optionDevice = 0;
    // The stored key is looked up in the framework's device; the lists then show the option device.
    AdapterInfo& framework = adapters[adapterIndex];
    DeviceInfo& info = framework.devices[framework.currentDevice];
    int32_t keys[150];
    settingsModeIndexFind(keys, modeKeysOf(info, keys));
    listsFill(dialog);
}

void dialogOk(HWND dialog) {
    LRESULT adapter = SendDlgItemMessageA(dialog, IDC_ADAPTER_LIST, CB_GETCURSEL, 0, 0);
    // The list was filled in table order, so the selected position serves as the adapter index; no
    // selection falls back to adapter 0.
    adapterIndex = adapter >= 0 ? (UINT)adapter : 0;
    AdapterInfo& chosen = adapters[adapterIndex];
    chosen.currentDevice = 0;
    DeviceInfo& info = chosen.devices[0];
    LRESULT mode = SendDlgItemMessageA(dialog, IDC_MODE_LIST, CB_GETCURSEL, 0, 0);
    // No selection (a stored mode that no longer exists): the framework's default mode stays.
    if (mode >= 0 && (UINT)mode < info.modeCount)
        info.currentMode = (UINT)mode;
    LRESULT item = SendDlgItemMessageA(dialog, IDC_ANTIALIAS_LIST, CB_GETCURSEL, 0, 0);
    // The item data carries the sample type, so the result does not depend on which entries were
    // added. D3DMULTISAMPLE_NONE is 0, hence the tests against 0 below.
    LRESULT data =
        item >= 0 ? SendDlgItemMessageA(dialog, IDC_ANTIALIAS_LIST, CB_GETITEMDATA, (WPARAM)item, 0) : 0;
    info.multiSampleType = data != 0 ? D3DMULTISAMPLE_2_SAMPLES : D3DMULTISAMPLE_NONE;
    antialiasEnabled = data != 0 ? 1 : 0;
    settingsBinWrite();
    EndDialog(dialog, IDOK);
}

// A selection change stores the new choice, moves the focus to OK and fills the lists again.
void selectionChanged(HWND dialog, int id) {
    LRESULT selection = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (selection < 0)
        return;
    switch (id) {
    case IDC_ADAPTER_LIST:
        optionAdapter = (int32_t)selection;
        // A device index only has meaning within its adapter, so the old one cannot be carried
        // over.
        optionDevice = (int32_t)adapters[optionAdapter].currentDevice;
        break;
    case IDC_MODE_LIST:
        modeIndex = (int32_t)selection;
        break;
    case IDC_ANTIALIAS_LIST:
        optionAntialias = (int32_t)SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, (WPARAM)selection, 0);
        break;
    case IDC_VISUAL_LIST:
        visualPerformance = (int32_t)selection;
        break;
    case IDC_AUDIO_LIST:
        audioPerformance = (int32_t)selection;
        break;
    }
    SetFocus(GetDlgItem(dialog, IDOK));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the refill does not lead back into this function.
    listsFill(dialog);
}

} // namespace

void windowCenter(HWND window, HWND other) {
    RECT own = {0, 0, 0, 0};
    GetWindowRect(window, &own);
    // The desktop window has no rectangle of its own here: it is the screen.
    RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (other)
        GetWindowRect(other, &around);
    int width = own.right - own.left, height = own.bottom - own.top;
    // Half the spare room goes on each side: a 400 x 300 window over a 1024 x 768 screen lands at
    // x = 312, y = 234. The result is then pulled back inside the screen edges.
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    HDC dc = GetDC(window);
    int screenWidth = GetDeviceCaps(dc, HORZRES), screenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(window, dc);
    if (x < 0)
        x = 0;
    else if (x + width > screenWidth)
        x = screenWidth - width;
    if (y < 0)
        y = 0;
    else if (y + height > screenHeight)
        y = screenHeight - height;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        dialogInit(dialog);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDOK) {
            dialogOk(dialog);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (id == IDC_FULLSCREEN && code == BN_CLICKED) {
            // listsFill sets the check mark from this flag. The flag stays 0 or 1, which the
            // comparison with 1 in optionsDialogRun relies on.
            optionFullScreen = !optionFullScreen;
            listsFill(dialog);
            return TRUE;
        }
        if (code == CBN_SELCHANGE) {
            selectionChanged(dialog, id);
            return TRUE;
        }
        return FALSE;
    }
    // The run loop has not started while the dialog is up, so the device window behind it is
    // redrawn from here as the dialog moves.
    case WM_MOVE:
        if (appActive && deviceReady)
            frameRender();
        return FALSE;
    }
    return FALSE;
}

int optionsDialogRun(void) {
    gameOptionsFill();
    INT_PTR answer =
        DialogBoxParamA(winInstance(), MAKEINTRESOURCE(IDD_GAME_OPTIONS), deviceWindow, optionsDialogProc, 0);
    // The Enter or the click that ended the dialog is released over a window that is gone.
    inputHeldForget();
    if (answer != IDOK)
        return 0;
    ShowWindow(hostDialog, SW_SHOWNORMAL);
    // Set for the whole teardown and creation; each way out below clears it again.
    deviceRecreating = 1;
    appActive = 0;
    windowed = adapters[adapterIndex].devices[adapters[adapterIndex].currentDevice].windowed;
    deviceObjectsInvalidate();
    deviceObjectsDelete();
    if (device) {
        // Release returns the references still held. The device objects were let go just before,
        // so a count above 0 means something else keeps the old device alive, and the re-creation
        // is given up.
        ULONG left = device->Release();
        device = nullptr;
        if (left > 0) {
            deviceRecreating = 0;
            errorShow(ERROR_RESET_FAILED_REFERENCES, 1);
            return 0;
        }
    }
    HRESULT result = deviceCreate();
    // Cleared on failure too, so that the shutdown frees the tables.
    deviceRecreating = 0;
    if (FAILED(result)) {
        errorShow(result, 1);
        return 0;
    }
    if (optionFullScreen == 1)
        fullScreenToggle();
    return 1;
}
