// The tutorial's recordings: Tenvale_res\MovieNN.txt, a sequence of 18-character records of three
// 6-character fields (x, y, click code), read into a table of 1000 entries.
#pragma once
#include <cstddef>
#include <cstdint>

struct TutorialEntry {
    float x, y;    // the pointer in the 2-D view
    int32_t click; // 1: the right button is pressed at this entry
};

constexpr int32_t TUTORIAL_TABLE_SIZE = 1000;
constexpr size_t TUTORIAL_RECORD_BYTES = 18;
constexpr size_t TUTORIAL_FIELD_BYTES = 6;

// Fills the table from a recording's bytes: every entry is cleared first, at most 1000 records
// are stored, a non-number or non-finite field reads as 0 and positions are held to the view
// (x -16..16, y -12..12). Returns the number of records stored.
int32_t tutorialRecordingParse(const uint8_t* bytes, size_t size, TutorialEntry* table);
// Reads Tenvale_res\MovieNN.txt of the example into the table: the records stored, or -1 when the
// file is missing (the table is then cleared).
int32_t tutorialRecordingRead(int32_t example, TutorialEntry* table);
