// The engine's own pictures in system/: the fallback texture checker.dds and the quit prompt
// areyousure.lha with its picture, which covers the whole 2-D view.
#include "media/mediagen.h"
#include "media/sprite_writer.h"

namespace {

constexpr uint32_t PROMPT_BACKGROUND = 0xFF101828;
constexpr uint32_t PROMPT_PANEL = 0xFF1E3050;
constexpr uint32_t PROMPT_BORDER = 0xFFE8B830;
constexpr uint32_t PROMPT_TEXT = 0xFFFFFFFF;
constexpr uint32_t PROMPT_HINT = 0xFFE8B830;

Picture checkerPicture(void) {
    // Eight-pixel squares of magenta and dark grey: plainly a missing picture.
    Picture picture(64, 64, 0);
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
            picture.at(x, y) = ((x / 8 + y / 8) % 2) ? 0xFFFF00FF : 0xFF303030;
    return picture;
}

void textCentred(Picture& picture, int baseline, int pixelHeight, const std::string& text, uint32_t colour) {
    int width = pictureTextWidth(pixelHeight, text, true);
    pictureTextDraw(picture, (picture.width - width) / 2, baseline, pixelHeight, text, colour, true);
}

// The prompt at 1024 x 768, one pixel per 1/32 of a view unit: a framed panel in the middle with
// the question and how to answer it.
Picture promptPicture(void) {
    Picture picture(1024, 768, PROMPT_BACKGROUND);
    const int left = 112, top = 224, width = 800, height = 320, border = 6;
    pictureFill(picture, left - border, top - border, width + 2 * border, height + 2 * border, PROMPT_BORDER);
    pictureFill(picture, left, top, width, height, PROMPT_PANEL);
    textCentred(picture, top + 140, 112, "QUIT?", PROMPT_TEXT);
    textCentred(picture, top + 226, 40, "ESC = YES", PROMPT_HINT);
    textCentred(picture, top + 280, 40, "ANY OTHER KEY = NO", PROMPT_HINT);
    return picture;
}

bool systemPicturesWrite(const MediaContext& context) {
    bool ok = pictureWriteDds(context, "system/checker.dds", checkerPicture());
    ok = pictureWriteDds(context, "system/areyousure.dds", promptPicture()) && ok;
    SpriteFile prompt;
    prompt.textureName = "areyousure.dds";
    prompt.textureKey = spriteTextureKey("system/areyousure.dds");
    spriteQuadAdd(prompt, -16.0f, -12.0f, 16.0f, 12.0f);
    return spriteFileWrite(context, "system/areyousure.lha", prompt) && ok;
}

} // namespace

MEDIA_FAMILY("tenvale", tenvale_system_pictures, systemPicturesWrite);
