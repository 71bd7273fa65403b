// Small deterministic synthesis helpers of the bowling sounds and music: noise, filters, damped
// modes, windows, loops without a seam, and 16-bit packing.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double PI = 3.14159265358979323846;

// xorshift noise, the same sequence from the same seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double)state / 2147483648.0 - 1.0;
    }
};

// One-pole low-pass with its cut-off in hertz.
struct LowPass {
    double a, y = 0.0;
    LowPass(double cutoff, double rate) : a(1.0 - exp(-2.0 * PI * cutoff / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// Two-pole resonant band-pass (constant peak gain).
struct BandPass {
    double b0, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre, double q, double rate) {
        double w = 2.0 * PI * centre / rate, alpha = sin(w) / (2.0 * q), norm = 1.0 + alpha;
        b0 = alpha / norm;
        a1 = -2.0 * cos(w) / norm;
        a2 = (1.0 - alpha) / norm;
    }
    double operator()(double x) {
        double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A damped sine mode: amplitude x exp(-t / decay) x sin(2 pi f t).
inline double mode(double t, double frequency, double decay, double amplitude) {
    return amplitude * exp(-t / decay) * sin(2.0 * PI * frequency * t);
}

// Raises the first attack seconds from 0 and lowers the last release seconds to 0, so a one-shot
// sound neither starts nor ends with a click.
inline void fadeEnds(std::vector<double>& samples, double rate, double attack, double release) {
    size_t n = samples.size();
    size_t a = (size_t)(attack * rate), r = (size_t)(release * rate);
    for (size_t i = 0; i < a && i < n; i++)
        samples[i] *= (double)i / (double)a;
    for (size_t i = 0; i < r && i < n; i++)
        samples[n - 1 - i] *= (double)i / (double)r;
}

inline void normalise(std::vector<double>& samples, double peak) {
    double largest = 0.0;
    for (double s : samples)
        largest = fmax(largest, fabs(s));
    if (largest > 0.0)
        for (double& s : samples)
            s *= peak / largest;
}

// Noise made of whole cycles of the loop's length: partials k / length seconds with random
// phases and the amplitude of shape(frequency), so the end runs on into the start.
template <typename Shape>
std::vector<double> loopNoise(size_t length, double rate, double lowest, double highest, uint32_t seed,
                              Shape shape) {
    std::vector<double> out(length, 0.0);
    Noise noise(seed);
    double fundamental = rate / (double)length;
    for (size_t k = (size_t)ceil(lowest / fundamental); (double)k * fundamental <= highest; k++) {
        double f = (double)k * fundamental, phase = (noise.next() + 1.0) * PI, amplitude = shape(f);
        double w = 2.0 * PI * (double)k / (double)length;
        // The partial by rotation, which is exact enough over one loop.
        double c = cos(w), s = sin(w), re = cos(phase), im = sin(phase);
        for (size_t i = 0; i < length; i++) {
            out[i] += amplitude * im;
            double r2 = re * c - im * s;
            im = re * s + im * c;
            re = r2;
        }
    }
    return out;
}

// The 18-byte wave format of 16-bit mono PCM, then the samples (levels -1..1).
inline std::vector<uint8_t> lhbBytes(const std::vector<double>& samples, uint32_t rate) {
    std::vector<uint8_t> out;
    auto put16 = [&](uint32_t v) {
        out.push_back((uint8_t)v);
        out.push_back((uint8_t)(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    put16(0);
    for (double s : samples) {
        long v = lround(fmax(-1.0, fmin(1.0, s)) * 32767.0);
        put16((uint32_t)(uint16_t)(int16_t)v);
    }
    return out;
}

} // namespace synth
