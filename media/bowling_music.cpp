// The bowling game's Ogg Vorbis pieces: the strike jingle Peee.ogg (a short fanfare) and the
// menu and intro music Music.ogg (sixteen bars that loop: every note's tail that runs past the end
// is folded back onto the start), encoded by media/vorbis_writer.
#include "media/bowling_synth.h"
#include "media/mediagen.h"
#include "media/vorbis_writer.h"

#include <string>

namespace {

using namespace synth;

constexpr int JINGLE_RATE = 22050;
constexpr int MUSIC_RATE = 22050;

double noteFrequency(int midi) {
    return 440.0 * pow(2.0, (midi - 69) / 12.0);
}

// A brassy tone: a few harmonics under an attack and a decay.
double brass(double t, double f, double length) {
    if (t < 0.0 || t > length + 0.3)
        return 0.0;
    double envelope =
        fmin(t / 0.02, 1.0) * (t < length ? 1.0 - 0.3 * t / length : 0.7 * exp(-(t - length) / 0.08));
    double v = 0.0;
    const double harmonics[] = {1.0, 0.6, 0.4, 0.25, 0.15};
    for (int h = 0; h < 5; h++)
        v += harmonics[h] * sin(2.0 * PI * f * (h + 1) * t);
    return v * envelope;
}

// The strike fanfare: a rising arpeggio to a held major chord, about two seconds, mono.
std::vector<float> jingle() {
    const size_t n = (size_t)(2.0 * JINGLE_RATE);
    std::vector<double> mix(n, 0.0);
    struct Note {
        double start, length;
        int midi;
    };
    const Note notes[] = {{0.00, 0.12, 67}, {0.12, 0.12, 72}, {0.24, 0.12, 76}, {0.36, 1.2, 79},
                          {0.36, 1.2, 72},  {0.36, 1.2, 76},  {0.36, 1.2, 60}};
    for (size_t i = 0; i < n; i++) {
        double t = (double)i / JINGLE_RATE;
        for (const Note& note : notes)
            mix[i] += brass(t - note.start, noteFrequency(note.midi), note.length);
    }
    fadeEnds(mix, JINGLE_RATE, 0.002, 0.2);
    normalise(mix, 0.8);
    return std::vector<float>(mix.begin(), mix.end());
}

// Sixteen bars at 120 beats a minute (32 s), stereo: Am F C G twice over, bass, pad, arpeggio
// and drums. Every sound is added at (start + i) modulo the length, so the piece loops.
std::vector<float> music() {
    const double beat = 0.5;
    const size_t n = (size_t)(32.0 * MUSIC_RATE);
    std::vector<double> left(n, 0.0), right(n, 0.0);
    auto add = [&](double start, double seconds, double pan, auto&& voice) {
        size_t first = (size_t)lround(start * MUSIC_RATE);
        size_t count = (size_t)(seconds * MUSIC_RATE);
        for (size_t i = 0; i < count; i++) {
            double v = voice((double)i / MUSIC_RATE);
            size_t at = (first + i) % n;
            left[at] += v * (1.0 - pan);
            right[at] += v * (1.0 + pan);
        }
    };
    const int roots[4] = {57, 53, 48, 55}; // A, F, C, G
    const int thirds[4] = {3, 4, 4, 4};
    Noise noise(97);
    for (int bar = 0; bar < 16; bar++) {
        int chord = bar % 4;
        int root = roots[chord], third = thirds[chord];
        double barStart = bar * 4.0 * beat;
        // Pad: the triad, slow attack and release.
        for (int interval : {0, third, 7}) {
            double f = noteFrequency(root + 12 + interval);
            add(barStart, 4.0 * beat + 0.6, interval == 0 ? 0.0 : (interval == 7 ? 0.3 : -0.3),
                [=](double t) {
                    double envelope = fmin(t / 0.3, 1.0) * (t < 2.0 ? 1.0 : exp(-(t - 2.0) / 0.2));
                    return 0.05 * envelope *
                           (sin(2.0 * PI * f * t) + 0.3 * sin(2.0 * PI * 2.0 * f * t + 0.5));
                });
        }
        // Bass: eighth notes on the root, the fifth on the last two.
        for (int eighth = 0; eighth < 8; eighth++) {
            double f = noteFrequency(root - 12 + (eighth >= 6 ? 7 : 0));
            add(barStart + eighth * beat * 0.5, 0.3, 0.0, [=](double t) {
                double envelope = fmin(t / 0.005, 1.0) * exp(-t / 0.12);
                return 0.18 * envelope * (sin(2.0 * PI * f * t) + 0.25 * sin(2.0 * PI * 2.0 * f * t));
            });
        }
        // Arpeggio: sixteenths up and down the chord, a bell-like pluck; only in the second half
        // of each eight-bar phrase's first pass so the piece breathes.
        const int pattern[8] = {0, third, 7, 12, 7 + 12, 12, 7, third};
        for (int sixteenth = 0; sixteenth < 16; sixteenth++) {
            if (bar < 4 && sixteenth % 2)
                continue;
            double f = noteFrequency(root + 24 + pattern[sixteenth % 8]);
            double pan = sixteenth % 2 ? 0.4 : -0.4;
            add(barStart + sixteenth * beat * 0.25, 0.4, pan, [=](double t) {
                double envelope = fmin(t / 0.003, 1.0) * exp(-t / 0.09);
                return 0.06 * envelope * (sin(2.0 * PI * f * t) + 0.2 * sin(2.0 * PI * 3.0 * f * t));
            });
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for (int b = 0; b < 4; b++) {
            double at = barStart + b * beat;
            if (b % 2 == 0)
                add(at, 0.3, 0.0, [](double t) {
                    double f = 45.0 + 70.0 * exp(-t / 0.03);
                    return 0.45 * exp(-t / 0.09) * sin(2.0 * PI * f * t);
                });
            else {
                std::vector<double> burst((size_t)(0.2 * MUSIC_RATE));
                BandPass snare(1800.0, 0.8, MUSIC_RATE);
                for (size_t i = 0; i < burst.size(); i++) {
                    double t = (double)i / MUSIC_RATE;
                    burst[i] = (snare(noise.next()) * 0.5 + 0.3 * sin(2.0 * PI * 190.0 * t)) * exp(-t / 0.05);
                }
                add(at, 0.2, 0.1,
                    [&](double t) { return 0.35 * burst[(size_t)(t * MUSIC_RATE) % burst.size()]; });
            }
        }
        for (int eighth = 0; eighth < 8; eighth++) {
            std::vector<double> tick((size_t)(0.06 * MUSIC_RATE));
            double previous = 0.0;
            for (size_t i = 0; i < tick.size(); i++) {
                double x = noise.next();
                tick[i] = (x - previous) * exp(-(double)i / MUSIC_RATE / 0.012);
                previous = x;
            }
            add(barStart + eighth * beat * 0.5, 0.06, -0.2,
                [&](double t) { return 0.05 * tick[(size_t)(t * MUSIC_RATE) % tick.size()]; });
        }
    }
    double largest = 0.0;
    for (size_t i = 0; i < n; i++)
        largest = fmax(largest, fmax(fabs(left[i]), fabs(right[i])));
    double gain = largest > 0.0 ? 0.85 / largest : 1.0;
    std::vector<float> frames(2 * n);
    for (size_t i = 0; i < n; i++) {
        frames[2 * i] = (float)(left[i] * gain);
        frames[2 * i + 1] = (float)(right[i] * gain);
    }
    return frames;
}

bool bowlingMusicWrite(const MediaContext& context) {
    std::vector<uint8_t> peee = vorbisEncode(jingle(), 1, JINGLE_RATE, 0.4f);
    std::vector<uint8_t> piece = vorbisEncode(music(), 2, MUSIC_RATE, 0.3f);
    if (peee.empty() || piece.empty())
        return false;
    bool ok = mediaWrite(context, "Tenvale_res/Peee.ogg", peee);
    return mediaWrite(context, "Tenvale_res/Music.ogg", piece) && ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_music, bowlingMusicWrite);
