// Open and save file dialogs. The chosen file's folder becomes the current folder, and the default
// extension follows the chosen filter. Tests give scripted answers instead of showing the dialog.
#pragma once
#include "platform/win/win_window.h"

#include <string>
#include <vector>

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of texts "Name\0*.ext;*.ext2\0" ending in an empty text
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based; read back as the chosen filter
    LPSTR lpstrFile;    // in: proposed name; out: the full chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA OPENFILENAME;

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
DWORD CommDlgExtendedError(void);
#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA

// Test seam: while scripted, each call takes the next answer (none left: cancelled) and records the
// request. The answer's path is a host path or a program path; without an extension, the extension of
// the answer's filter (or lpstrDefExt) is added as the real dialog would.
struct FileDialogAnswer {
    bool ok;
    std::string path;
    int filterIndex; // 0 keeps the caller's nFilterIndex
};
struct FileDialogRequest {
    bool save;
    std::string title;
    std::string initialDir;
    std::string proposedName;
    std::vector<std::string> filters; // "Name|pattern"
    int filterIndex;
};
// Whole-program tests can give the answers by environment instead: PLATFORM_FILEDIALOG_ANSWER holds them in
// turn, separated by "|", each a path or "cancel".
void fileDialogScript(const std::vector<FileDialogAnswer>& answers);
void fileDialogScriptOff(void);
const std::vector<FileDialogRequest>& fileDialogRequests(void);
