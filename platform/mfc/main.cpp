/*
 * Process entry point: hands the arguments to AfxWinMain and returns its result.
 */
#include "platform/mfc/app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
