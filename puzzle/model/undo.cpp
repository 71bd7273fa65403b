#include "puzzle/model/undo.h"
#include "puzzle/model/checks.h"

int undoblock[UNDOSLOTS][GRIDCELLS][GRIDCELLS];
int undox[UNDOSLOTS], undoy[UNDOSLOTS];
int undostart = 0, undoindex = 0, redoend = 0;

static int back(int slot) {
    return (slot + UNDOSLOTS - 1) % UNDOSLOTS;
}

static bool equalsslot(int slot) {
    if (undox[slot] != xblocks || undoy[slot] != yblocks)
        return false;
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            if (undoblock[slot][x][y] != block[x][y])
                return false;
    return true;
}

static void storeslot(int slot) {
    undox[slot] = xblocks;
    undoy[slot] = yblocks;
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            undoblock[slot][x][y] = block[x][y];
}

static void setstate(int command, bool enabled) {
    if (modelhooks.undostate)
        modelhooks.undostate(command, enabled ? 1 : 0);
}

bool canundo() {
    return undoindex != undostart;
}

bool canredo() {
    return undoindex != redoend;
}

bool saveundopos() {
    if (canundo() && equalsslot(back(undoindex)))
        return false;
    storeslot(undoindex);
    undoindex = (undoindex + 1) % UNDOSLOTS;
    if (undoindex == undostart)
        undostart = (undostart + 1) % UNDOSLOTS;
    redoend = undoindex;
    return true;
}

void checkundopos() {
    int p = back(undoindex);
    if (canundo() && equalsslot(p)) {
        undoindex = p;
        redoend = p;
    }
    setstate(220, canundo());
    setstate(221, canredo());
}

// Puts the slot at undoindex in force: its size first, then its cells, then every check flag.
static void restoreslot() {
    int slot = undoindex;
    if (undox[slot] != xblocks || undoy[slot] != yblocks) {
        xblocks = undox[slot];
        yblocks = undoy[slot];
        if (modelhooks.sizechanged)
            modelhooks.sizechanged();
        // The size edits' handler may have run meanwhile: the slot's size holds.
        xblocks = undox[slot];
        yblocks = undoy[slot];
    }
    for (int x = 0; x < xblocks; x++)
        for (int y = 0; y < yblocks; y++)
            block[x][y] = undoblock[slot][x][y];
    if (modelhooks.gridrestored)
        modelhooks.gridrestored();
    checkalllines();
}

static bool restoring = false;

void undo() {
    if (canundo() && !restoring) {
        restoring = true;
        if (undoindex == redoend) {
            // The present state becomes the target of the next redo. It goes into the free slot
            // at undoindex without moving the indices, so that a full ring keeps its oldest
            // snapshot and still offers 99 undo steps.
            if (!equalsslot(back(undoindex)))
                storeslot(undoindex);
            redoend = undoindex;
        }
        undoindex = back(undoindex);
        restoreslot();
        restoring = false;
    }
    setstate(221, true);
    if (!canundo())
        setstate(220, false);
}

void redo() {
    if (canredo() && !restoring) {
        restoring = true;
        undoindex = (undoindex + 1) % UNDOSLOTS;
        restoreslot();
        restoring = false;
    }
    setstate(220, true);
    if (!canredo())
        setstate(221, false);
}

void emptyundo() {
    undostart = undoindex = redoend = 0;
}

void restartundo() {
    storeslot(0);
    emptyundo();
}
