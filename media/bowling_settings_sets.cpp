// The settings sets the game ships in Tenvale_res/GameSaves: "Base" with the game's defaults, and
// "Tutorial", which the tutorial loads: the defaults with the first human in the dynamic style and
// the difficulty EASY (skill factor 1), on which the recordings' stroke timing rests.
#include "media/mediagen.h"

#include <cstdio>
#include <string>

namespace {

std::string field(const char* format, double value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}
std::string integerField(const char* format, int value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}

struct SetValues {
    int playStyle[4];
    int difficulty;
    int pcLevel;
};

bool setWrite(const MediaContext& context, const std::string& prefix, const SetValues& v) {
    const std::string folder = "Tenvale_res/GameSaves/" + prefix;
    std::string gameReal, textures, weights, friction, parametric;
    for (int style : v.playStyle)
        gameReal += integerField("%2.i", style);
    for (int ball = 0; ball < 2; ball++)
        for (int s = 0; s < 4; s++) {
            textures += integerField("%2.i", ball == 0 ? 1 : 2);
            weights += field("%5.1f", ball == 0 ? 15.0 : 6.0);
            friction += integerField("%3.i", 50);
        }
    // Per human: angles x, y, z, spare speed, spins z, y, side, the two preset switches, release
    // direction and position, first-ball speed, spins y, z.
    const double human[14] = {-74, -168, 9, 8, 0, 0, 1, 0, 0, 0, 1.225, 8, 0, 0};
    for (int h = 0; h < 4; h++)
        for (int k = 0; k < 14; k++)
            parametric += k == 7 || k == 8 ? integerField("%7.1i", (int)human[k]) : field("%7.1f", human[k]);
    std::string lane = integerField("%3.i", 12) + integerField("%3.i", 56) + integerField("%3.i", 0) +
                       integerField("%3.i", 0) + integerField("%3.i", 0);
    std::string circuit;
    for (int k = 0; k < 4; k++)
        circuit += integerField("%16.i", -1);
    circuit += integerField("%16.i", 0) + integerField("%16.i", -1) + std::string(64, ' ');
    bool ok = mediaWriteText(context, folder + "GameReal.txt", gameReal);
    ok = mediaWriteText(context, folder + "PlayerLevel.txt", integerField("%1.i", v.difficulty)) && ok;
    ok = mediaWriteText(context, folder + "BallTextures.txt", textures) && ok;
    ok = mediaWriteText(context, folder + "PCPlayersLevel.txt", integerField("%1.i", v.pcLevel)) && ok;
    ok = mediaWriteText(context, folder + "BallWeights.txt", weights) && ok;
    ok = mediaWriteText(context, folder + "BallFri.txt", friction) && ok;
    ok = mediaWriteText(context, folder + "LaneFri.txt", lane) && ok;
    ok = mediaWriteText(context, folder + "ParametricMode.txt", parametric) && ok;
    return mediaWriteText(context, folder + "CircuitData.txt", circuit) && ok;
}

bool bowlingSettingsSetsWrite(const MediaContext& context) {
    bool ok = setWrite(context, "Base", SetValues{{3, 3, 3, 3}, 4, 2});
    return setWrite(context, "Tutorial", SetValues{{1, 3, 3, 3}, 4, 2}) && ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_settings_sets, bowlingSettingsSetsWrite);
