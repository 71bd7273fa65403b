// The start-up data files' parsers.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "bowling/data_files.h"
#include "bowling/game_state.h"
#include "bowling/intro_timeline.h"

namespace {

std::string playersList() {
    std::string text;
    for (int i = 0; i < 20; i++) {
        char record[32];
        int level = i < 16 ? i % 12 : 96 + (i - 16);
        // Each record is 22 bytes: 16 of name, two blanks, two of level and the line end, so
        // twenty make 440. Entries 16 to 19 get the levels 96 to 99.
        snprintf(record, sizeof record, "%-16s  %2d\r\n", i == 3 ? "ANN" : "BOWLER NAME", level);
        text += record;
    }
    return text;
}

TEST(PlayersList, NamesKeepTheirBlanksAndLevelsAreRead) {
    std::string text = playersList();
    ASSERT_EQ(text.size(), 440u);
    PlayerRecord list[20];
    memset(list, 0, sizeof list);
    ASSERT_TRUE(playersListParse((const uint8_t*)text.data(), text.size(), list));
    EXPECT_STREQ(list[3].name, "ANN             ");
    EXPECT_EQ(list[5].level, 5);
    EXPECT_EQ(list[11].level, 11);
    EXPECT_EQ(list[16].level, 96);
    EXPECT_EQ(list[19].level, 99);
    EXPECT_EQ(list[19].rosterIndex, 19);
    // Without its last line end the file still holds every field.
    EXPECT_TRUE(playersListParse((const uint8_t*)text.data(), 438, list));
}

TEST(PlayersList, ShortOrLongFilesAreRefusedAndLeaveTheRoster) {
    std::string text = playersList();
    PlayerRecord list[20];
    memset(list, 0, sizeof list);
    // At 438 bytes only the final line end is gone, but at 437 the last level loses a digit, so
    // the whole list is refused. The list was zeroed first, which lets the next check show that
    // not even the first name was stored.
    EXPECT_FALSE(playersListParse((const uint8_t*)text.data(), 437, list));
    EXPECT_EQ(list[0].name[0], 0);
    std::string longer = text + std::string(800, ' ');
    EXPECT_FALSE(playersListParse((const uint8_t*)longer.data(), longer.size(), list));
}

TEST(StrikeDirection, FixedFieldsRoundTripAndADigitStartSpillsOver) {
    std::string text;
    float written[178];
    for (int j = 0; j < 178; j++) {
        // The values run from -0.350 to 0.349, so each prints in exactly six characters, with a
        // blank or a minus sign in front. That leading character is what keeps neighbouring fields
        // apart.
        written[j] = (float)((j * 37) % 700 - 350) * 0.001f;
        char field[8];
        snprintf(field, sizeof field, "%6.3f", written[j]);
        text += field;
    }
    text += "\r\n";
    float values[178];
    ASSERT_TRUE(strikeDirectionParse((const uint8_t*)text.data(), text.size(), values));
    for (int j = 0; j < 178; j++)
        EXPECT_NEAR(values[j], written[j], 1e-6f) << j;
    // A field that starts with a digit right after another's digits is swallowed by it.
    std::string glued = text;
    // The text now starts 00.10012.000. Reading from the first field runs on through the 12 and
    // stops at the second point, which gives 0.10012 instead of 0.1.
    memcpy(&glued[0], "00.100", 6);
    memcpy(&glued[6], "12.000", 6);
    ASSERT_TRUE(strikeDirectionParse((const uint8_t*)glued.data(), glued.size(), values));
    EXPECT_NEAR(values[0], 0.10012f, 1e-6f);
    // 178 fields of six characters need 1068 bytes, so 1067 is one short. The line end is not part
    // of the minimum.
    EXPECT_FALSE(strikeDirectionParse((const uint8_t*)text.data(), 1067, values));
}

TEST(Shots, LinesEndAtCarriageReturnsAndAreBounded) {
    float values[SHOT_VALUE_COUNT];
    const char crOnly[] = "1.5\r-2.25\r3\r";
    EXPECT_EQ(shotsParse((const uint8_t*)crOnly, strlen(crOnly), values, SHOT_VALUE_COUNT), 3);
    EXPECT_EQ(values[1], -2.25f);
    // The carriage return closes a line, so the line feed lands at the start of the next one and
    // must not spoil its number.
    const char crlf[] = "1.5\r\n-2.25\r\n3";
    EXPECT_EQ(shotsParse((const uint8_t*)crlf, strlen(crlf), values, SHOT_VALUE_COUNT), 2)
        << "a last line without its carriage return is not read";
    std::string many;
    // 120 lines are more than the array can take, so the parser has to stop at the count it was
    // given and not write past the end.
    for (int i = 0; i < 120; i++)
        many += std::to_string(i) + "\r\n";
    EXPECT_EQ(shotsParse((const uint8_t*)many.data(), many.size(), values, SHOT_VALUE_COUNT),
              SHOT_VALUE_COUNT);
    EXPECT_EQ(values[89], 89.0f);
}

TEST(Shots, NumbersReadWithAPointWhateverTheProcessLocale) {
    // A German locale uses a decimal comma, with which a locale-bound conversion would read 0.25
    // as 0. setlocale returns null where that locale is not installed; the reading is then checked
    // under the current one. The setting is process-wide, so it is put back for the tests that
    // follow.
    const char* german = setlocale(LC_NUMERIC, "de_DE.UTF-8");
    float values[4];
    const char text[] = "0.25\r";
    EXPECT_EQ(shotsParse((const uint8_t*)text, strlen(text), values, 4), 1);
    EXPECT_EQ(values[0], 0.25f);
    if (german)
        setlocale(LC_NUMERIC, "C");
}

} // namespace

#include "core/files.h"
#include "tests/temporary_folder.h"

#include <fstream>

namespace {

TEST(DataFileRead, MissingOrLongerThanTheBufferIsRefused) {
    TemporaryCurrentFolder folder("bowling_data_files");
    // The base folder is given in the game's own form, with a drive prefix and backslashes, so the
    // reads below also go through the translation to a host path.
    std::string base = "c:" + folder.path.string() + "/";
    for (char& c : base)
        if (c == '/')
            c = '\\';
    snprintf(baseFolder, PATH_SIZE, "%s", base.c_str());
    std::filesystem::create_directories(folder.path / "Tenvale_res" / "GameSaves");
    auto write = [&](const char* name, size_t size) {
        std::ofstream file(folder.path / "Tenvale_res" / "GameSaves" / name, std::ios::binary);
        file << std::string(size, '7');
    };
    write("Full.txt", DATA_FILE_CAPACITY);
    write("Long.txt", DATA_FILE_CAPACITY + 1);
    // The buffer has no spare byte. A file of exactly the capacity must fill it to the last
    // position, and one byte more must give -1 and not a shortened read.
    uint8_t buffer[DATA_FILE_CAPACITY];
    EXPECT_EQ(dataFileRead("Tenvale_res\\GameSaves\\Full.txt", buffer), (int32_t)DATA_FILE_CAPACITY);
    EXPECT_EQ(buffer[DATA_FILE_CAPACITY - 1], '7');
    EXPECT_EQ(dataFileRead("Tenvale_res\\GameSaves\\Long.txt", buffer), -1);
    EXPECT_EQ(dataFileRead("Tenvale_res\\GameSaves\\Missing.txt", buffer), -1);
    // Any case of the names finds the file.
    EXPECT_EQ(dataFileRead("tenvale_res\\gamesaves\\full.TXT", buffer), (int32_t)DATA_FILE_CAPACITY);
}

} // namespace
