#include "platform/mfc/signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakePipe[2] = {-1, -1};
void (*quitHandler)(void) = nullptr;

// Only what is safe in a signal handler: one byte into the pipe the event loop watches.
void signalArrived(int) {
    char byte = 1;
    ssize_t written = write(wakePipe[1], &byte, 1);
    (void)written;
}

void signalsRead(void) {
    char bytes[16];
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    if (quitHandler)
        quitHandler();
}

} // namespace

void appQuitOnSignals(void (*quit)(void)) {
    quitHandler = quit;
    if (wakePipe[0] < 0) {
        if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier =
            new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { signalsRead(); });
    }
    struct sigaction action = {};
    action.sa_handler = signalArrived;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first signal, so that a second one ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
