// The bowling game's sound effects (.lhb, 16-bit mono PCM): the pin crack, the pit thud, the
// gutter knock, the rolling and motor loops (whole cycles, so they loop without a seam), the
// ball's landing thump and the rolling grain.
#include "media/bowling_synth.h"
#include "media/mediagen.h"

#include <string>

namespace {

using namespace synth;

constexpr double EFFECT_RATE = 11025.0;
constexpr double PIT_RATE = 8000.0;

std::vector<double> pinCrack() {
    const size_t n = (size_t)(0.4 * EFFECT_RATE);
    std::vector<double> out(n);
    Noise noise(11);
    BandPass body(1800.0, 3.0, EFFECT_RATE);
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / EFFECT_RATE;
        double crack = body(noise.next()) * exp(-t / 0.012) * 3.0;
        double wood = mode(t, 930.0, 0.05, 0.5) + mode(t, 1610.0, 0.035, 0.35) +
                      mode(t, 2480.0, 0.025, 0.25) + mode(t, 3390.0, 0.015, 0.15);
        double clatter = mode(t - 0.045, 1250.0, 0.03, 0.25) * (t > 0.045 ? 1.0 : 0.0);
        out[i] = crack + wood + clatter;
    }
    fadeEnds(out, EFFECT_RATE, 0.0008, 0.05);
    normalise(out, 0.9);
    return out;
}

std::vector<double> pitThud() {
    const size_t n = (size_t)(0.8 * PIT_RATE);
    std::vector<double> out(n);
    Noise noise(23);
    LowPass dull(350.0, PIT_RATE);
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / PIT_RATE;
        double thump = mode(t, 62.0, 0.16, 1.0) + mode(t, 104.0, 0.09, 0.6) + mode(t, 180.0, 0.05, 0.3);
        double padding = dull(noise.next()) * exp(-t / 0.07) * 1.5;
        double rattle = mode(t - 0.12, 420.0, 0.04, 0.2) * (t > 0.12 ? 1.0 : 0.0);
        out[i] = thump + padding + rattle;
    }
    fadeEnds(out, PIT_RATE, 0.002, 0.15);
    normalise(out, 0.9);
    return out;
}

std::vector<double> gutterKnock() {
    const size_t n = (size_t)(0.3 * PIT_RATE);
    std::vector<double> out(n);
    Noise noise(37);
    BandPass hollow(700.0, 5.0, PIT_RATE);
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / PIT_RATE;
        out[i] = mode(t, 390.0, 0.06, 0.8) + mode(t, 960.0, 0.03, 0.4) + mode(t, 1530.0, 0.015, 0.2) +
                 hollow(noise.next()) * exp(-t / 0.02) * 2.0;
    }
    fadeEnds(out, PIT_RATE, 0.001, 0.06);
    normalise(out, 0.85);
    return out;
}

// A low roar of 1.5 s: partials from 25 Hz falling off above 150 Hz, slowly swelling.
std::vector<double> rollingLoop() {
    const size_t n = (size_t)(1.5 * EFFECT_RATE);
    std::vector<double> out = loopNoise(n, EFFECT_RATE, 25.0, 900.0, 41, [](double f) {
        double roll = 150.0 / (150.0 + f);
        return roll * roll;
    });
    // Three swells per loop, whole cycles again.
    for (size_t i = 0; i < n; i++)
        out[i] *= 0.8 + 0.2 * sin(2.0 * PI * 3.0 * (double)i / (double)n);
    normalise(out, 0.8);
    return out;
}

// The hollow gutter roll: a band around 300-1200 Hz rattling eighteen times per loop.
std::vector<double> gutterLoop() {
    const size_t n = (size_t)(1.2 * EFFECT_RATE);
    std::vector<double> out = loopNoise(n, EFFECT_RATE, 60.0, 2500.0, 53, [](double f) {
        double band = exp(-pow(log(f / 600.0), 2.0) * 1.2);
        return band + 0.15 * 80.0 / (80.0 + f);
    });
    for (size_t i = 0; i < n; i++) {
        double phase = 18.0 * (double)i / (double)n;
        double tick = phase - floor(phase);
        out[i] *= 0.6 + 0.4 * exp(-tick * 6.0);
    }
    normalise(out, 0.8);
    return out;
}

// The pinsetter motor: a 50-Hz hum with its harmonics and a little brush noise, 1 s.
std::vector<double> motorLoop() {
    const size_t n = (size_t)EFFECT_RATE;
    std::vector<double> out = loopNoise(n, EFFECT_RATE, 1500.0, 4000.0, 67, [](double) { return 0.02; });
    const double harmonics[] = {0.5, 1.0, 0.55, 0.35, 0.2, 0.12, 0.08, 0.05};
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / EFFECT_RATE;
        for (int h = 0; h < 8; h++)
            out[i] += harmonics[h] * sin(2.0 * PI * 50.0 * (h + 1) * t + h * 0.7);
        out[i] *= 1.0 + 0.1 * sin(2.0 * PI * 4.0 * t);
    }
    normalise(out, 0.7);
    return out;
}

std::vector<double> landingThump() {
    const size_t n = (size_t)(0.45 * EFFECT_RATE);
    std::vector<double> out(n);
    Noise noise(71);
    LowPass knock(900.0, EFFECT_RATE);
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / EFFECT_RATE;
        out[i] = mode(t, 58.0, 0.12, 1.0) + mode(t, 97.0, 0.08, 0.5) + mode(t, 240.0, 0.03, 0.3) +
                 knock(noise.next()) * exp(-t / 0.015) * 2.0;
    }
    fadeEnds(out, EFFECT_RATE, 0.001, 0.1);
    normalise(out, 0.9);
    return out;
}

// A short rumble grain under a Hann window: zero at both ends, so the frequent restarts of the
// rolling ball never click.
std::vector<double> rollGrain() {
    const size_t n = (size_t)(0.16 * EFFECT_RATE);
    std::vector<double> out(n);
    Noise noise(83);
    LowPass rumble(220.0, EFFECT_RATE), second(220.0, EFFECT_RATE);
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / EFFECT_RATE;
        double window = 0.5 - 0.5 * cos(2.0 * PI * (double)i / (double)(n - 1));
        out[i] = (second(rumble(noise.next())) * 4.0 + 0.3 * sin(2.0 * PI * 75.0 * t)) * window;
    }
    normalise(out, 0.8);
    return out;
}

bool bowlingSoundsWrite(const MediaContext& context) {
    struct Effect {
        const char* name;
        std::vector<double> samples;
        double rate;
    };
    const Effect effects[] = {
        {"Pinhrt.lhb", pinCrack(), EFFECT_RATE},        {"InBox.lhb", pitThud(), PIT_RATE},
        {"outlane.lhb", gutterKnock(), PIT_RATE},       {"rollbkgnd.lhb", rollingLoop(), EFFECT_RATE},
        {"rolloutlane.lhb", gutterLoop(), EFFECT_RATE}, {"Rollball.lhb", rollGrain(), EFFECT_RATE},
        {"launch.lhb", landingThump(), EFFECT_RATE},    {"Motor.lhb", motorLoop(), EFFECT_RATE},
    };
    bool ok = true;
    for (const Effect& effect : effects)
        ok = mediaWrite(context, std::string("Tenvale_res/") + effect.name,
                        lhbBytes(effect.samples, (uint32_t)effect.rate)) &&
             ok;
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_sounds, bowlingSoundsWrite);
