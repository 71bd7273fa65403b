// Ctrl+C and termination requests as a quit the program carries out itself, so that it ends as
// after its own quit (files written, devices released) instead of dying where it stands.
#pragma once

// Watches SIGINT and SIGTERM from now on. The first one calls quit on the main thread, from inside
// the message loop (any message wait wakes for it); a second one ends the process at once, should
// the quit itself hang.
void appQuitOnSignals(void (*quit)(void));
