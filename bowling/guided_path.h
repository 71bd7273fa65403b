// The guided ball's path: a blend from its start to its target plus the StrikeDirection offsets.
#pragma once

// The guided ball's end of guidance down the lane.
constexpr float GUIDED_END_Z = 17.7f;

// The lateral position at z; offsets[j] belongs to 0.1 x (j + 1) m down the lane.
float guidedLateral(float z, float start, float target, float scale, const float* offsets);
