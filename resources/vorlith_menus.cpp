// Menus 100 (no puzzle), 101 (solving) and 102 (editing), accelerator table 10, the program icon,
// and the registration of every resource of the puzzle program.
#include "resources/vorlith_resources.h"

namespace {

#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

constexpr UINT SEP = MF_SEPARATOR;

// The Help menu is the same in all three bars.
#define HELP_MENU                                                                                            \
    {MF_POPUP | MF_END, 0, "&Help"}, {0, 245, "&World of Vorlith Web Site"}, {SEP, 0, nullptr},              \
        {0, 242, "&Vorlith Help\tF1"}, {SEP, 0, nullptr}, {                                                  \
        MF_END, 244, "&Version Information"                                                                  \
    }

// The nesting is flat: MF_POPUP opens a submenu, the rows after it belong to it, and MF_END marks
// its last row, as on 209 here. MF_END on a popup row closes the whole bar, so HELP_MENU has to
// stay last. The text after \t is only displayed; the keys themselves come from the accelerator
// table.
const MenuTemplateItem nopuzzlemenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 206, "&Load Puzzle\tCtrl+L"},
    {0, 202, "New Puzzle From &Image"},
    {SEP, 0, nullptr},
    {0, 208, "Load Saved Game\tCtrl+O"},
    {SEP, 0, nullptr},
    {MF_END, 209, "E&xit\tEsc"},
    {MF_POPUP, 0, "&Options"},
    {MF_END, 211, "&Preferences\tF10"},
    {MF_POPUP, 0, "&Editor"},
    {0, 230, "&Create New Puzzle\tCtrl+C"},
    {MF_END, 231, "&Edit This Puzzle\tCtrl+E"},
    HELP_MENU,
};

const MenuTemplateItem solvingmenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 206, "&Load Puzzle\tCtrl+L"},
    {0, 202, "New Puzzle From &Image"},
    {SEP, 0, nullptr},
    {0, 207, "Save Game\tCtrl+S"},
    {0, 208, "Load Game\tCtrl+O"},
    {SEP, 0, nullptr},
    {MF_END, 209, "E&xit"},
    {MF_POPUP, 0, "&Options"},
    {MF_END, 211, "&Preferences\tF10"},
    {MF_POPUP, 0, "&Game"},
    {0, 220, "&Undo\tCtrl+Z"},
    {0, 221, "&Redo\tCtrl+Y"},
    {SEP, 0, nullptr},
    {0, 222, "Reveal &Solution"},
    {SEP, 0, nullptr},
    {MF_END, 224, "Puzzle &Info\tCtrl+I"},
    {MF_POPUP, 0, "&Editor"},
    {0, 230, "&Create New Puzzle\tCtrl+C"},
    {MF_END, 231, "&Edit This Puzzle\tCtrl+E"},
    HELP_MENU,
};

const MenuTemplateItem editingmenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 206, "&Load Puzzle\tCtrl+L"},
    {0, 232, "&Save Puzzle\tCtrl+S"},
    {0, 202, "New Puzzle From &Image"},
    {SEP, 0, nullptr},
    {0, 208, "Load Game\tCtrl+O"},
    {SEP, 0, nullptr},
    {MF_END, 209, "E&xit\tCtrl+Esc"},
    {MF_POPUP, 0, "&Options"},
    {MF_END, 211, "&Preferences\tF10"},
    {MF_POPUP, 0, "&Editor"},
    {0, 230, "&Create New Puzzle\tCtrl+C"},
    {SEP, 0, nullptr},
    {0, 237, "Add White Border"},
    {0, 236, "Crop Blank Edges"},
    {0, 235, "In&vert"},
    {0, 234, "&Fix Ambiguities\tCtrl+F"},
    {SEP, 0, nullptr},
    {0, 224, "Edit Puzzle &Info\tCtrl+I"},
    {SEP, 0, nullptr},
    {MF_END, 233, "&Play Puzzle\tCtrl+P"},
    HELP_MENU,
};

// With FVIRTKEY the key is a virtual-key code, which for letters equals the capital's character
// code. A small letter in the table would name a different key.
constexpr BYTE CTRL = FVIRTKEY | FCONTROL;

// The icon's picture: a tiny solved puzzle on the program's light blue.
const char* iconpattern[4] = {"#..#", "####", ".##.", "#..#"};

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}
void put32(std::vector<unsigned char>& out, unsigned v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// One icon image: the bitmap header (height doubled for the mask), bottom-up BGR rows, an opaque mask.
std::vector<unsigned char> iconimage(int size) {
    std::vector<unsigned char> dib;
    // Rows are padded to a multiple of 4 bytes. The sizes 16 and 32 give 48 and 96, which need no
    // padding.
    int rowbytes = (size * 3 + 3) & ~3;
    put32(dib, 40);
    put32(dib, (unsigned)size);
    put32(dib, (unsigned)size * 2);
    put16(dib, 1);
    put16(dib, 24);
    // The six zero fields complete the 40-byte header: 16 bytes are written above, 24 here.
    for (int k = 0; k < 6; k++)
        put32(dib, 0);
    // The size must be a multiple of 4, or the last pixels would index past the 4 by 4 pattern:
    // size 18 gives cell 4, and 17 / 4 is 4.
    int cell = size / 4;
    for (int y = size - 1; y >= 0; y--) {
        for (int x = 0; x < size; x++) {
            bool filled = iconpattern[y / cell][x / cell] == '#';
            // Grid lines appear only in the large image, at 0, 8, 16, 24 and 31; in the small one
            // they would take up much of each 4-pixel cell.
            bool line = size >= 32 && (x % cell == 0 || y % cell == 0 || x == size - 1 || y == size - 1);
            unsigned colour = line ? 0x2846A0u : filled ? 0x1F1F1Fu : 0x97B7FFu; // RGB
            dib.push_back((unsigned char)colour);
            dib.push_back((unsigned char)(colour >> 8));
            dib.push_back((unsigned char)(colour >> 16));
        }
        for (int k = size * 3; k < rowbytes; k++)
            dib.push_back(0);
    }
    // The mask has one bit per pixel in rows padded to 4 bytes: 64 bytes for size 16, 128 for size
    // 32.
    dib.insert(dib.end(), (size_t)(((size + 31) / 32) * 4 * size), 0);
    return dib;
}

} // namespace

const VORLITHMENU vorlithmenus[3] = {
    {100, nopuzzlemenu, COUNT(nopuzzlemenu)},
    {101, solvingmenu, COUNT(solvingmenu)},
    {102, editingmenu, COUNT(editingmenu)},
};

// One table serves all three menus, so a key gives the same command in each: Ctrl+S yields 207
// here, although the editing menu shows it beside 232. 51, 52, 53, 64 and 65 are in no menu.
const ACCEL vorlithaccelerators[] = {
    {CTRL, 'O', 65},
    {FVIRTKEY, VK_F2, 64},
    {CTRL, 'L', 206},
    {CTRL, 'P', 233},
    {CTRL, 'F', 234},
    {CTRL, 'I', 224},
    {CTRL, 'C', 230},
    {CTRL, 'E', 231},
    {CTRL, 'S', 207},
    {CTRL, 'Z', 220},
    {CTRL, 'Y', 221},
    {CTRL, 'T', 51},
    {FVIRTKEY, VK_ESCAPE, 209},
    {FVIRTKEY, VK_F1, 242},
    {FVIRTKEY, VK_F10, 211},
    {FVIRTKEY, VK_UP, 52},
    {FVIRTKEY, VK_DOWN, 53},
};
const int vorlithacceleratorcount = COUNT(vorlithaccelerators);

// The file is built on the first call and kept, so the returned reference and its data stay valid.
const std::vector<unsigned char>& vorlithicon() {
    static std::vector<unsigned char> file;
    if (!file.empty())
        return file;
    std::vector<unsigned char> small = iconimage(16), large = iconimage(32);
    put16(file, 0);
    put16(file, 1);
    put16(file, 2);
    // Image data starts after the 6-byte header and two 16-byte entries, at 38. The small image
    // takes 40 + 768 + 64 = 872 bytes, so the large one starts at 910. The images must be appended
    // in the order of their entries.
    unsigned offset = 6 + 2 * 16;
    for (const std::vector<unsigned char>* image : {&small, &large}) {
        int size = image == &small ? 16 : 32;
        file.push_back((unsigned char)size);
        file.push_back((unsigned char)size);
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, 24);
        put32(file, (unsigned)image->size());
        put32(file, offset);
        offset += (unsigned)image->size();
    }
    file.insert(file.end(), small.begin(), small.end());
    file.insert(file.end(), large.begin(), large.end());
    return file;
}

void vorlithresources() {
    static bool done = false;
    if (done)
        return;
    // A repeated call does nothing, so no id is registered twice.
    done = true;
    for (int k = 0; k < vorlithdialogcount; k++)
        resourceAddDialog(vorlithdialogs[k].id, vorlithdialogs[k].dialog);
    for (const VORLITHMENU& m : vorlithmenus)
        resourceAddMenu(m.id, m.items, m.count);
    resourceAddAccelerators(10, vorlithaccelerators, vorlithacceleratorcount);
    const std::vector<unsigned char>& icon = vorlithicon();
    resourceAddImage(20, icon.data(), icon.size());
}
