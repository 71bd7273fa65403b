// Open and save file dialogs (QFileDialog, non-native) with Windows' side effects, and their script.
#include <QFileDialog>
#include <QFileInfo>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <cstring>
#include <deque>
#include <unistd.h>

namespace {

// Open and save dialogs share one path: run settles the filter, start folder and default
// extension, gets a file name from either a script or a QFileDialog, and passes it to finish.
// There the caller's structure is filled and the current folder may move, which affects where the
// next dialog starts. The script state and the last error are file-wide, so they carry over
// between calls. Setting a script must come before the dialog call it is meant to answer.
bool scripted = false;
std::deque<FileDialogAnswer> answers;
std::vector<FileDialogRequest> requests;
// Reset at the start of each run and set only by finish, so a cancelled dialog leaves 0 while a
// path that does not fit leaves FNERR_BUFFERTOOSMALL.
DWORD lastError = 0;

struct Filter {
    std::string name;
    std::vector<std::string> patterns;
};

// Walks the double-terminated list pair by pair, so "Themes\0*.vth; *.thm\0\0" gives one filter
// with the patterns "*.vth" and "*.thm".
std::vector<Filter> parseFilters(const char* f) {
    std::vector<Filter> out;
    if (!f)
        return out;
    while (*f) {
        Filter flt;
        flt.name = f;
        f += strlen(f) + 1;
        // A name with no patterns after it ends the list; stepping on from here would read past
        // the closing empty text.
        if (!*f)
            break;
        std::string pats = f;
        f += strlen(f) + 1;
        for (std::string p : textSplit(pats, ';')) {
            while (!p.empty() && p.front() == ' ')
                p.erase(p.begin());
            if (!p.empty())
                flt.patterns.push_back(p);
        }
        out.push_back(flt);
    }
    return out;
}

// "*.vth" gives "vth"; patterns with wildcards in the extension give none.
std::string extensionOf(const Filter* f) {
    if (!f || f->patterns.empty())
        return "";
    const std::string& p = f->patterns.front();
    size_t dot = p.rfind('.');
    if (dot == std::string::npos)
        return "";
    std::string ext = p.substr(dot + 1);
    if (ext.empty() || ext.find_first_of("*?") != std::string::npos)
        return "";
    return ext;
}

// The programs see absolute paths in their own form: "c:" and backslashes.
std::string programPath(const std::string& host) {
    // "/tmp/a.vth" becomes "c:\tmp\a.vth"; a relative path gets the backslashes but no drive.
    std::string p = host;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    if (!p.empty() && p[0] == '\\')
        p = "c:" + p;
    return p;
}

// A path that is still relative after hostPath is resolved against base, the dialog's start
// folder, rather than directly against the current folder.
std::string absoluteHost(const std::string& path, const std::string& base) {
    std::string h = hostPath(path.c_str());
    if (!h.empty() && h[0] == '/')
        return QFileInfo(QString::fromLocal8Bit(h.c_str())).absoluteFilePath().toLocal8Bit().toStdString();
    QString b = QString::fromLocal8Bit(base.c_str());
    return QFileInfo(b + QLatin1Char('/') + QString::fromLocal8Bit(h.c_str()))
        .absoluteFilePath()
        .toLocal8Bit()
        .toStdString();
}

BOOL finish(OPENFILENAMEA* ofn, const std::string& hostFile, int filterIndex) {
    std::string prog = programPath(hostFile);
    // The terminator needs room too: a 13-character path needs nMaxFile of at least 14. Failing
    // here leaves every field of the structure and the current folder untouched.
    if (!ofn->lpstrFile || ofn->nMaxFile <= prog.size()) {
        lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    memcpy(ofn->lpstrFile, prog.c_str(), prog.size() + 1);
    size_t slash = prog.find_last_of('\\');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    ofn->nFileOffset = (WORD)nameAt;
    size_t dot = prog.find_last_of('.');
    // A dot before nameAt belongs to a folder name and does not count. For "c:\data\a.vth" the
    // file offset is 8 and the extension offset 10; without an extension the latter is 0.
    ofn->nFileExtension = (WORD)(dot != std::string::npos && dot >= nameAt ? dot + 1 : 0);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0)
        snprintf(ofn->lpstrFileTitle, ofn->nMaxFileTitle, "%s", prog.c_str() + nameAt);
    // Zero means the caller gave no filters, and nFilterIndex then keeps its value.
    if (filterIndex > 0)
        ofn->nFilterIndex = (DWORD)filterIndex;
    // As on Windows the current folder follows the chosen file.
    if (!(ofn->Flags & OFN_NOCHANGEDIR)) {
        std::string folder =
            QFileInfo(QString::fromLocal8Bit(hostFile.c_str())).absolutePath().toLocal8Bit().toStdString();
        if (chdir(folder.c_str()) != 0) {
            // The folder was checked to exist; a failure leaves the current folder.
        }
    }
    return TRUE;
}

// Without an initial folder the dialog starts in the current one, which finish moves to the last
// chosen file's folder unless OFN_NOCHANGEDIR is set.
std::string startFolder(const OPENFILENAMEA* ofn) {
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir)
        return hostPath(ofn->lpstrInitialDir);
    return QDir::currentPath().toLocal8Bit().toStdString();
}

// Whole-program tests answer the dialogs from the environment: PLATFORM_FILEDIALOG_ANSWER holds the
// answers in turn, separated by "|", each a path (host or program form) or "cancel".
void environmentScript() {
    static bool read = false;
    const char* env = getenv("PLATFORM_FILEDIALOG_ANSWER");
    if (read || !env)
        return;
    // The variable is loaded once only, because fileDialogScript replaces the answers and clears
    // the requests; loading it on each call would give the first answer every time.
    read = true;
    std::vector<FileDialogAnswer> list;
    for (const std::string& one : textSplit(env, '|'))
        list.push_back({one != "cancel" && !one.empty(), one, 0});
    fileDialogScript(list);
}

BOOL run(OPENFILENAMEA* ofn, bool save) {
    lastError = 0;
    if (!ofn)
        return FALSE;
    environmentScript();
    std::vector<Filter> filters = parseFilters(ofn->lpstrFilter);
    int index = (int)ofn->nFilterIndex;
    // An index out of range falls back to the first filter, and 0 stands for no filters. Later
    // uses of index - 1 rely on this.
    if (index < 1 || index > (int)filters.size())
        index = filters.empty() ? 0 : 1;
    std::string proposed = ofn->lpstrFile ? ofn->lpstrFile : "";
    std::string base = startFolder(ofn);
    std::string defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";

    if (scripted) {
        FileDialogRequest r;
        r.save = save;
        r.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
        r.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
        r.proposedName = proposed;
        for (const Filter& f : filters) {
            std::string pats;
            for (const std::string& p : f.patterns)
                pats += (pats.empty() ? "" : ";") + p;
            r.filters.push_back(f.name + "|" + pats);
        }
        r.filterIndex = index;
        // Recorded before an answer is taken, so cancelled calls show up in the requests as well.
        requests.push_back(r);
        if (answers.empty())
            return FALSE;
        FileDialogAnswer a = answers.front();
        answers.pop_front();
        if (!a.ok)
            return FALSE;
        int chosen = a.filterIndex > 0 && a.filterIndex <= (int)filters.size() ? a.filterIndex : index;
        std::string file = absoluteHost(a.path, base);
        QFileInfo fi(QString::fromLocal8Bit(file.c_str()));
        if (fi.suffix().isEmpty()) {
            std::string ext = extensionOf(chosen > 0 ? &filters[(size_t)chosen - 1] : nullptr);
            if (ext.empty())
                ext = defExt;
            // Saving "score" under "*.vth" gives "score.vth". When opening, an existing file named
            // just "score" is kept as it is.
            if (!ext.empty() && (save || !fi.exists()))
                file += "." + ext;
        }
        QFileInfo chosenInfo(QString::fromLocal8Bit(file.c_str()));
        if (!chosenInfo.absoluteDir().exists())
            return FALSE;
        if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !chosenInfo.exists())
            return FALSE;
        return finish(ofn, file, chosen);
    }

    QWidget* parent = nullptr;
    if (Window* w = windowGet(GetAncestor(ofn->hwndOwner, GA_ROOT)))
        parent = w->frame;
    QFileDialog dialog(parent,
                       QString::fromLatin1(ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                               ? QFileDialog::AnyFile
                       : (ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
    if (!(ofn->Flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList names;
    for (const Filter& f : filters) {
        QString pats;
        for (const std::string& p : f.patterns)
            pats += (pats.isEmpty() ? "" : " ") + QString::fromLatin1(p.c_str());
        // Qt takes the patterns from the closing parentheses, separated by spaces instead of
        // semicolons.
        names << QString::fromLatin1(f.name.c_str()) + QStringLiteral(" (") + pats + QStringLiteral(")");
    }
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names[index - 1]);
    }
    dialog.setDirectory(QString::fromLocal8Bit(base.c_str()));
    if (!proposed.empty())
        dialog.selectFile(QString::fromLocal8Bit(hostPath(proposed.c_str()).c_str()));
    // names and filters are in the same order, so a position in one serves for the other. A filter
    // without a usable extension falls back to lpstrDefExt.
    auto suffixFor = [&](const QString& chosenFilter) {
        int i = (int)names.indexOf(chosenFilter);
        std::string ext = extensionOf(i >= 0 ? &filters[(size_t)i] : nullptr);
        dialog.setDefaultSuffix(QString::fromLatin1((ext.empty() ? defExt : ext).c_str()));
    };
    // The signal is connected only afterwards, so the suffix for the starting filter is set by
    // hand.
    if (!names.isEmpty())
        suffixFor(names[index - 1]);
    else
        dialog.setDefaultSuffix(QString::fromLatin1(defExt.c_str()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, suffixFor);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    // indexOf gives -1 for an unknown filter, which becomes 0 here and makes finish receive the
    // starting index.
    int chosen = (int)names.indexOf(dialog.selectedNameFilter()) + 1;
    std::string file = dialog.selectedFiles().front().toLocal8Bit().toStdString();
    return finish(ofn, file, chosen > 0 ? chosen : index);
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    return run(ofn, false);
}
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    return run(ofn, true);
}
DWORD CommDlgExtendedError(void) {
    return lastError;
}

// An empty list still turns scripting on, and every dialog is then cancelled.
void fileDialogScript(const std::vector<FileDialogAnswer>& list) {
    scripted = true;
    answers.assign(list.begin(), list.end());
    requests.clear();
}

// The recorded requests stay readable; only the next fileDialogScript clears them.
void fileDialogScriptOff(void) {
    scripted = false;
    answers.clear();
}

// This is the live list, not a copy: later scripted dialogs add to it, which can invalidate
// references to its elements.
const std::vector<FileDialogRequest>& fileDialogRequests(void) {
    return requests;
}
