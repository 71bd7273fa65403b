// Message boxes, opening documents and web pages, and the help viewer (a .chm through chmlib).
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "platform/win/win_internal.h"
#include "platform/base/hostpath.h"

#include <chm_lib.h>
#include <cstring>

// ---- Message boxes --------------------------------------------------------------------------------------

// What a window manager's title bar takes beside the caption text: the icon, three buttons and the
// padding between them.
constexpr int captionChrome = 110;

// The width a box needs so that the title bar shows its whole caption, measured in the bold face
// that title bars use.
static int messageBoxCaptionWidth(const char* caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(QString::fromLatin1(caption ? caption : "")) + captionChrome;
}

// Runs a modal box and returns the Windows id of the button that ended it. Each Choice and the
// QPushButton made from it share an index, and that index carries the default, the Esc button and
// the answer. Without a QApplication nothing can be shown and the answer is IDOK.
int realMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (!QApplication::instance())
        return IDOK;
    QWidget* parent = nullptr;
    // The box hangs on the frame of the owner's root window; an owner that resolves to no window
    // leaves it without a parent.
    if (Window* w = windowGet(GetAncestor(owner, GA_ROOT)))
        parent = w->frame;
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromLatin1(caption));
    box.setText(QString::fromLatin1(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        const char* label;
        int id;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{"&Abort", IDABORT, QMessageBox::RejectRole},
                   {"&Retry", IDRETRY, QMessageBox::AcceptRole},
                   {"&Ignore", IDIGNORE, QMessageBox::AcceptRole}};
        break;
    case MB_YESNOCANCEL:
        choices = {{"&Yes", IDYES, QMessageBox::YesRole},
                   {"&No", IDNO, QMessageBox::NoRole},
                   {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        choices = {{"&Yes", IDYES, QMessageBox::YesRole}, {"&No", IDNO, QMessageBox::NoRole}};
        break;
    case MB_RETRYCANCEL:
        choices = {{"&Retry", IDRETRY, QMessageBox::AcceptRole},
                   {"Cancel", IDCANCEL, QMessageBox::RejectRole}};
        break;
    default:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}};
        break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices)
        buttons.push_back(box.addButton(QString::fromLatin1(c.label), c.role));
    // An MB_OK box with MB_DEFBUTTON2 has one button, so the size test keeps the index at 0.
    size_t def = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons[def]);
    // Esc answers Cancel, or the only button; a Yes/No box has no escape, as on Windows.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == IDCANCEL || choices.size() == 1)
            box.setEscapeButton(buttons[i]);
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A message box sizes itself to its text and buttons only: a spacer across its grid keeps it wide
    // enough for the caption, which the window manager would otherwise cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(messageBoxCaptionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    ++procDepth; // records must outlive the nested loop
    box.exec();
    --procDepth;
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            return choices[i].id;
    // Reached when no listed button ended the box: Cancel if offered, the only button's id if
    // there is just one, and IDCANCEL otherwise.
    for (const Choice& c : choices)
        if (c.id == IDCANCEL)
            return IDCANCEL;
    return choices.size() == 1 ? choices[0].id : IDCANCEL;
}

// ---- Shell
// --------------------------------------------------------------------------------------------------

namespace {
ShellOpenHook shellHook = nullptr;
}

void shellOpenHookSet(ShellOpenHook hook) {
    shellHook = hook;
}

// Tries three routes in order: the hook, the log file, then the desktop. Callers see only 42 for
// success and 2 for failure, on either side of the documented limit of 32. The operation reaches
// the hook and the log but has no effect on the desktop route.
HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
    if (!file || !*file)
        return (HINSTANCE)(uintptr_t)2; // file not found
    const char* op = operation ? operation : "open";
    if (shellHook) {
        shellHook(op, file);
        return (HINSTANCE)(uintptr_t)42;
    }
    // Whole-program tests record what would open instead of starting the desktop's browser.
    if (const char* log = getenv("PLATFORM_SHELL_LOG")) {
        // Append mode keeps the lines of earlier calls.
        FILE* f = fopen(log, "a");
        if (!f)
            return (HINSTANCE)(uintptr_t)2;
        fprintf(f, "%s %s\n", op, file);
        fclose(f);
        return (HINSTANCE)(uintptr_t)42;
    }
    QString f = QString::fromLatin1(file);
    // Text with "://" is taken as a URL; anything else is a program path that goes through
    // hostPath first.
    QUrl url = f.contains(QLatin1String("://"))
                   ? QUrl(f)
                   : QUrl::fromLocalFile(QString::fromLocal8Bit(hostPath(file).c_str()));
    return QDesktopServices::openUrl(url) ? (HINSTANCE)(uintptr_t)42 : (HINSTANCE)(uintptr_t)2;
}

// ---- Help viewer
// ---------------------------------------------------------------------------------------------

namespace {

// Owns the chmlib handle and closes it on destruction, so a copy would close the handle twice; it
// is handed over by unique_ptr instead.
struct HelpFile {
    chmFile* chm = nullptr;
    std::string path;
    ~HelpFile() {
        if (chm)
            chm_close(chm);
    }
    bool read(const std::string& object, QByteArray* out) {
        if (!chm)
            return false;
        chmUnitInfo ui;
        if (chm_resolve_object(chm, object.c_str(), &ui) != CHM_RESOLVE_SUCCESS)
            return false;
        // The length comes from the file, so it is bounded at 256 MiB before memory is reserved
        // for it.
        if (ui.length > (LONGUINT64)256 * 1024 * 1024)
            return false;
        out->resize((qsizetype)ui.length);
        LONGINT64 got = chm_retrieve_object(chm, &ui, (unsigned char*)out->data(), 0, (LONGINT64)ui.length);
        if (got < 0)
            return false;
        // Fewer bytes than announced still count as success; the array shrinks to what arrived.
        out->resize((qsizetype)got);
        return true;
    }
    // The default topic recorded in #SYSTEM (record code 2), or "/index.htm".
    std::string defaultTopic() {
        QByteArray sys;
        if (read("/#SYSTEM", &sys) && sys.size() > 4) {
            // After 4 leading bytes come records of a 16-bit little-endian code, a 16-bit length
            // and the data. The bytes 02 00 0A 00 at offset 4 mean code 2 with 10 bytes at offset
            // 8; if those hold "index.htm" and a zero, strnlen stops at 9 and the result is
            // "/index.htm".
            int i = 4;
            while (i + 4 <= sys.size()) {
                int code = (uint8_t)sys[i] | ((uint8_t)sys[i + 1] << 8);
                int len = (uint8_t)sys[i + 2] | ((uint8_t)sys[i + 3] << 8);
                i += 4;
                // A record that runs past the end stops the scan, and the fallback name is used.
                if (i + len > sys.size())
                    break;
                if (code == 2 && len > 0) {
                    std::string t(sys.constData() + i, strnlen(sys.constData() + i, (size_t)len));
                    if (!t.empty())
                        return t[0] == '/' ? t : "/" + t;
                }
                i += len;
            }
        }
        return "/index.htm";
    }
};

// Feeds QTextBrowser from the open help file instead of the disk, for pages, style sheets and
// images alike. file is borrowed from helpFile and must be repointed when that changes.
struct HelpBrowser : QTextBrowser {
    HelpFile* file = nullptr;
    QVariant loadResource(int type, const QUrl& name) override {
        // Only the path part of the address is looked up, and objects in the help file are named
        // from the root slash.
        QString path = name.path();
        if (!path.startsWith(QLatin1Char('/')))
            path.prepend(QLatin1Char('/'));
        QByteArray data;
        if (!file || !file->read(path.toLatin1().toStdString(), &data))
            return QVariant();
        if (type == QTextDocument::ImageResource) {
            QImage img;
            img.loadFromData(data);
            return img;
        }
        return QString::fromLatin1(data);
    }
};

// One viewer serves the whole program. helpBrowser is a child of the window's client widget and
// goes away with it, so WM_DESTROY clears both pointers; helpFile stays open until another file
// replaces it.
HWND helpWindow = nullptr;
HelpBrowser* helpBrowser = nullptr;
std::unique_ptr<HelpFile> helpFile;
std::string helpTopic;
std::string helpText;

LRESULT helpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // Sizes sent while CreateWindowExA is still running arrive before helpWindow is set and
        // are ignored; HtmlHelpA sets the first geometry itself.
        if (hwnd == helpWindow && helpBrowser)
            helpBrowser->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        if (hwnd == helpWindow) {
            helpWindow = nullptr;
            helpBrowser = nullptr;
            helpTopic.clear();
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

std::string findHelpFile(const std::string& file) {
    std::string p = hostPath(file.c_str());
    if (QFileInfo::exists(QString::fromLocal8Bit(p.c_str())))
        return p;
    // A relative help file is also looked for beside the program (the file dialogs move the current folder).
    if (!p.empty() && p[0] != '/' && QCoreApplication::instance()) {
        QString beside =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLocal8Bit(p.c_str());
        if (QFileInfo::exists(beside))
            return beside.toLocal8Bit().toStdString();
    }
    return "";
}

} // namespace

// Finds the file and reads the topic before touching the viewer, so a bad request shows a message
// box and leaves an open viewer on its present page. A good one creates the window or reuses it,
// swaps in the new file and loads the topic.
HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    if (command == HH_CLOSE_ALL) {
        if (helpWindow)
            DestroyWindow(helpWindow);
        return nullptr;
    }
    if (command == HH_INITIALIZE || command == HH_UNINITIALIZE || !file)
        return nullptr;
    std::string helpName = file;
    std::string topic;
    // "guide.chm::/intro.htm" gives the file "guide.chm" and the topic "/intro.htm"; a topic given
    // this way wins over data.
    size_t sep = helpName.find("::");
    if (sep != std::string::npos) {
        topic = helpName.substr(sep + 2);
        helpName = helpName.substr(0, sep);
    }
    if (command == HH_DISPLAY_TOPIC && data && topic.empty())
        topic = (const char*)data;
    std::string path = findHelpFile(helpName);
    auto hf = std::make_unique<HelpFile>();
    if (!path.empty())
        hf->chm = chm_open(path.c_str());
    if (!hf->chm) {
        std::string text = "Cannot open the help file \"" + helpName + "\".";
        MessageBoxA(caller, text.c_str(), "Help", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    hf->path = path;
    if (topic.empty())
        topic = hf->defaultTopic();
    if (topic[0] != '/')
        topic = "/" + topic;
    QByteArray probe;
    if (!hf->read(topic, &probe)) {
        std::string text = "The topic \"" + topic + "\" is not in the help file \"" + helpName + "\".";
        MessageBoxA(caller, text.c_str(), "Help", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    if (!windowGet(helpWindow)) {
        // Stays false after a failed registration, so the next call tries again.
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = helpWindowProc;
            wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_WINDOW + 1);
            wc.lpszClassName = "HH Parent";
            registered = RegisterClassExA(&wc) != 0;
        }
        helpWindow = CreateWindowExA(0, "HH Parent", "Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     CW_USEDEFAULT, 700, 520, caller, nullptr, winInstance(), nullptr);
        Window* w = windowGet(helpWindow);
        if (!w)
            return nullptr;
        helpBrowser = new HelpBrowser();
        helpBrowser->setParent(w->client);
        helpBrowser->setOpenLinks(true);
        helpBrowser->setGeometry(w->client->rect());
        helpBrowser->show();
        // Runs for links the user follows as well as for the setSource call below, keeping topic,
        // text and title in step with the page.
        QObject::connect(helpBrowser, &QTextBrowser::sourceChanged, [](const QUrl& url) {
            helpTopic = url.path().toLatin1().toStdString();
            if (helpBrowser) {
                helpText = helpBrowser->toPlainText().toLatin1().toStdString();
                SetWindowTextA(helpWindow, helpBrowser->documentTitle().isEmpty()
                                               ? "Help"
                                               : helpBrowser->documentTitle().toLatin1().constData());
            }
        });
    }
    // This closes the previous file, which the browser still points to until the next line;
    // nothing may load a page between the two.
    helpFile = std::move(hf);
    helpBrowser->file = helpFile.get();
    // Back must not lead to pages of the previous file.
    helpBrowser->clearHistory();
    helpBrowser->setSource(QUrl(QString::fromLatin1(topic.c_str())), QTextDocument::HtmlResource);
    // setSource skips loading when the address is unchanged, as with the same topic name in
    // another file; reload forces it.
    helpBrowser->reload();
    helpTopic = topic;
    helpText = helpBrowser->toPlainText().toLatin1().toStdString();
    ShowWindow(helpWindow, SW_SHOW);
    return helpWindow;
}

// The pointer refers to the global string and holds only until the next page change or close.
const char* helpViewerTopic(void) {
    return windowGet(helpWindow) ? helpTopic.c_str() : "";
}
const char* helpViewerText(void) {
    return windowGet(helpWindow) ? helpText.c_str() : "";
}
