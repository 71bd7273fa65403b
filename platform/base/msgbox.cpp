/*
 * Routes message boxes either to an installed handler or to a record that is answered at once.
 * MessageBoxA takes the recording path while the sink is on or no handler is set; the answer is
 * the next scripted button, or the first button of the box's type. Records and script are shared
 * state that grows or shrinks with each recorded box until messageBoxSinkClear.
 */
#include "platform/base/msgbox.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {
MessageBoxHandler realHandler = nullptr;
// The sink is on from the start when the environment asks for it (whole-program tests).
bool sinkEnabled = std::getenv("PLATFORM_MESSAGEBOX_SINK") != nullptr;
std::vector<MessageBoxRecord> records;
std::deque<int> script;

int firstButton(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}
} // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    // Both nulls are replaced first because a record's std::string cannot be built from null.
    if (!text)
        text = "";
    if (!caption)
        caption = "Error";
    if (sinkEnabled || !realHandler) {
        records.push_back({text, caption, type});
        int answer = firstButton(type);
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        if (!sinkEnabled)
            fprintf(stderr, "%s: %s\n", caption, text);
        return answer;
    }
    return realHandler(owner, text, caption, type);
}

void messageBoxSetHandler(MessageBoxHandler handler) { realHandler = handler; }
void messageBoxSinkEnable(bool enabled) { sinkEnabled = enabled; }
bool messageBoxSinkEnabled(void) { return sinkEnabled; }
void messageBoxSinkScript(const std::vector<int>& answers) { script.assign(answers.begin(), answers.end()); }
const std::vector<MessageBoxRecord>& messageBoxSinkRecords(void) { return records; }
void messageBoxSinkClear(void) {
    records.clear();
    script.clear();
}
