// The ten sounds, synthesised: tones with soft envelopes, noise bursts and little fanfares.
// Every sound fades in and out over a few milliseconds and is scaled below full level,
// so none clicks at its ends or clips.
#include "catalogue.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double pi = 3.14159265358979323846;

class Track {
public:
    Track(int rate, double seconds) : rate_(rate), s_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0) {}
    int rate() const { return rate_; }
    std::size_t size() const { return s_.size(); }
    double& operator[](std::size_t i) { return s_[i]; }

    // A tone of `partials` harmonics (amplitude 1/k^tilt, only those below the Nyquist
    // limit), frequency gliding from f0 to f1, with an attack and exponential decay.
    void tone(double start, double length, double f0, double f1, double amp, double decay = 3.0, int partials = 1,
              double tilt = 1.0, double attack = 0.006, double vibrato = 0.0)
    {
        const std::size_t a = static_cast<std::size_t>(start * rate_);
        const std::size_t n = static_cast<std::size_t>(length * rate_);
        double phase = 0;
        for (std::size_t i = 0; i < n && a + i < s_.size(); ++i) {
            const double t = double(i) / rate_;
            const double u = double(i) / double(n);
            double f = f0 * std::pow(f1 / f0, u);
            f *= 1 + vibrato * std::sin(2 * pi * 5.5 * t);
            phase += 2 * pi * f / rate_;
            double v = 0;
            for (int k = 1; k <= partials; ++k) {
                if (f * k >= 0.45 * rate_) break;
                v += std::sin(phase * k) / std::pow(k, tilt);
            }
            s_[a + i] += amp * envelope(t, length, attack) * std::exp(-decay * t) * v;
        }
    }

    // Noise through a one-pole low-pass whose corner glides from c0 to c1 (0..1).
    void noise(double start, double length, double amp, double c0, double c1, double decay, std::uint32_t seed)
    {
        Lcg rnd(seed);
        const std::size_t a = static_cast<std::size_t>(start * rate_);
        const std::size_t n = static_cast<std::size_t>(length * rate_);
        double lp = 0, lp2 = 0;
        for (std::size_t i = 0; i < n && a + i < s_.size(); ++i) {
            const double t = double(i) / rate_;
            const double u = double(i) / double(n);
            const double c = c0 + (c1 - c0) * u;
            lp += c * (rnd.range(-1, 1) - lp);
            lp2 += c * (lp - lp2);
            s_[a + i] += amp * envelope(t, length, 0.003) * std::exp(-decay * t) * lp2 * 3;
        }
    }

    // Fades at both ends and a level that leaves headroom.
    Wave finish(int bits, double peak, bool fact = false)
    {
        const std::size_t fade = static_cast<std::size_t>(0.004 * rate_) + 1;
        for (std::size_t i = 0; i < fade && i < s_.size(); ++i) {
            const double g = 0.5 - 0.5 * std::cos(pi * double(i) / double(fade));
            s_[i] *= g;
            s_[s_.size() - 1 - i] *= g;
        }
        s_.front() = 0;
        s_.back() = 0;
        double m = 0;
        for (double v : s_) m = std::max(m, std::abs(v));
        if (m > 0)
            for (double& v : s_) v *= peak / m;
        return Wave{rate_, bits, fact, s_};
    }

private:
    // Raised-cosine attack and release, so that no note starts or stops with a jump.
    static double envelope(double t, double length, double attack)
    {
        const double release = std::min(0.025, 0.3 * length);
        double g = 1;
        if (t < attack) g *= 0.5 - 0.5 * std::cos(pi * t / attack);
        if (t > length - release) g *= 0.5 - 0.5 * std::cos(pi * std::max(0.0, length - t) / release);
        return g;
    }

    int rate_;
    std::vector<double> s_;
};

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Semitones from A4 of the notes used below.
constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22, C4 = -9, G4 = -2, A4 = 0, C7 = 27;

} // namespace

void makeSounds(Collection& out)
{
    { // A bright bubble: a quick upward glide with a second, higher glint.
        Track t(48000, 0.09);
        t.tone(0, 0.09, 520, 1500, 1.0, 28, 2, 2.5, 0.003);
        t.tone(0.012, 0.07, 1400, 2600, 0.25, 45, 1, 1, 0.008);
        out.add("wave", "BLUB", "wav", wave(t.finish(16, 0.7)));
    }
    { // A dry click: a short filtered tick and a tiny wooden knock.
        Track t(11025, 0.07);
        t.noise(0, 0.03, 1.0, 0.9, 0.5, 160, 0xC11C);
        t.tone(0, 0.06, 1800, 1200, 0.5, 90, 1, 1, 0.0015);
        t.tone(0, 0.07, 420, 380, 0.35, 60, 1, 1, 0.002);
        out.add("wave", "KLICK", "wav", wave(t.finish(16, 0.65)));
    }
    { // An explosion: a crack, a noisy body that darkens, and a low thump.
        Track t(11025, 0.64);
        t.noise(0, 0.64, 1.0, 0.75, 0.06, 5.5, 0xE2B1);
        t.noise(0, 0.08, 0.6, 0.95, 0.6, 40, 0xE2B2);
        t.tone(0, 0.5, 110, 38, 0.9, 7, 2, 1.5, 0.004);
        out.add("wave", "EXPL", "wav", wave(t.finish(16, 0.85)));
    }
    { // A rising run into the new level.
        Track t(22050, 1.32);
        const int run[] = {C5, E5, G5, C6, E6, G6};
        for (int i = 0; i < 6; ++i) t.tone(i * 0.12, 0.5, note(run[i]), note(run[i]), 0.45, 5, 4, 1.8, 0.008);
        t.tone(0.72, 0.6, note(C7) / 2, note(C7) / 2, 0.35, 3.5, 5, 1.6, 0.01, 0.004);
        t.tone(0, 1.32, 180, 720, 0.12, 1.2, 3, 1.5, 0.05);
        out.add("wave", "EINF", "wav", wave(t.finish(16, 0.75)));
    }
    { // Level done: a short brass-like fanfare.
        Track t(48000, 1.41);
        const struct {
            double at, len;
            int n;
        } f[] = {{0.00, 0.16, G4}, {0.15, 0.16, C5}, {0.30, 0.16, E5}, {0.45, 0.96, G5}};
        for (const auto& x : f)
            t.tone(x.at, x.len, note(x.n), note(x.n), 0.4, 1.6, 10, 1.1, 0.02, x.len > 0.5 ? 0.006 : 0);
        t.tone(0.45, 0.96, note(C5), note(C5), 0.25, 1.8, 8, 1.2, 0.03);
        t.tone(0.45, 0.96, note(E5), note(E5), 0.2, 1.8, 8, 1.2, 0.03);
        out.add("wave", "LEV", "wav", wave(t.finish(16, 0.8)));
    }
    { // The last level done: a longer fanfare ending on a full chord (8 kHz, so low partials).
        Track t(8000, 3.5);
        const struct {
            double at, len;
            int n;
        } f[] = {{0.00, 0.22, C5}, {0.20, 0.22, E5}, {0.40, 0.22, G5},      {0.60, 0.45, C6},
                 {1.05, 0.2, G5},  {1.25, 0.22, C6}, {1.47, 0.22, D5 + 12}, {1.70, 1.75, E6}};
        for (const auto& x : f)
            t.tone(x.at, x.len, note(x.n), note(x.n), 0.4, x.len > 1 ? 0.9 : 2, 6, 1.2, 0.02, x.len > 1 ? 0.006 : 0);
        for (int n : {C5, G5, C6}) t.tone(1.70, 1.75, note(n), note(n), 0.22, 0.9, 5, 1.3, 0.04);
        t.tone(1.70, 1.75, note(C4), note(C4), 0.3, 1.0, 4, 1.4, 0.04);
        out.add("wave", "APP", "wav", wave(t.finish(8, 0.8, true)));
    }
    { // Time is up: an alarm clock ringing, three bursts of a fast trill.
        Track t(48000, 0.99);
        for (int burst = 0; burst < 3; ++burst)
            for (int k = 0; k < 6; ++k) {
                const double at = burst * 0.33 + k * 0.042;
                t.tone(at, 0.035, 2100, 2100, 0.5, 12, 3, 1.2, 0.002);
                t.tone(at, 0.035, 2650, 2650, 0.25, 12, 2, 1.2, 0.002);
            }
        out.add("wave", "ZEIT", "wav", wave(t.finish(16, 0.7)));
    }
    { // Not now: a low, buzzing double tone.
        Track t(48000, 0.16);
        t.tone(0, 0.16, 130, 118, 0.5, 6, 12, 1.0, 0.006);
        t.tone(0, 0.16, 137, 124, 0.4, 6, 12, 1.0, 0.006);
        out.add("wave", "NO", "wav", wave(t.finish(16, 0.6)));
    }
    { // The window opens: two quick bell notes upwards.
        Track t(48000, 0.33);
        t.tone(0, 0.16, note(E5), note(E5), 0.5, 12, 3, 2.2, 0.004);
        t.tone(0.1, 0.23, note(A5), note(A5), 0.55, 10, 3, 2.2, 0.004);
        t.tone(0.1, 0.23, note(A5) * 2.76, note(A5) * 2.76, 0.08, 25, 1, 1, 0.002);
        out.add("wave", "START", "wav", wave(t.finish(16, 0.7)));
    }
    { // Goodbye: the same bells going down.
        Track t(48000, 0.40);
        t.tone(0, 0.15, note(A5), note(A5), 0.5, 12, 3, 2.2, 0.004);
        t.tone(0.11, 0.15, note(E5), note(E5), 0.5, 12, 3, 2.2, 0.004);
        t.tone(0.22, 0.18, note(A4), note(A4), 0.6, 9, 3, 2.2, 0.004);
        out.add("wave", "ENDE", "wav", wave(t.finish(16, 0.7)));
    }
}

} // namespace gen
