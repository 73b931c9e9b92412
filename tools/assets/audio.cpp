// Synthesised sound: a few soft instruments (sine, triangle, plucks, bells, filtered noise) with
// envelopes. Effects are short and brought to the same loudness; music loops wrap their tails
// around to the start so they repeat without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "families.h"

namespace qa {

namespace {

// Synthesises short effects and music pieces as float samples and hands them to the asset output.
// A Track is the shared canvas: Note, Hiss and Kick compute a voice sample by sample and mix it in
// through Add, with Osc giving the waveform and Env the loudness over time. Effects pairs names
// with a length and a recipe, while Songs holds data that Render turns into chords, bass,
// arpeggio, percussion and melody. Normalised must come after all voices are mixed, and fading the
// ends after that. SoundJobs and MusicJobs only collect closures; the synthesis happens when a job
// is called.
constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880
// and 57 gives 220.
float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// A deterministic noise source with its own state, so sounds never depend on each other.
struct Noise {
    uint32_t s;
    float operator()() {
        s = s * 1664525u + 1013904223u;
        // Sixteen bits from the middle of the state give 0 to 65535, mapped to -1 up to just under
        // 1. The lowest bits are skipped because they repeat in short cycles in a generator of
        // this kind.
        return ((s >> 8) & 0xffff) / 32768.f - 1.f;
    }
};

enum Wave { Sine, Triangle, Soft, Pluck, Bell, Brass };

// The phase counts whole cycles, not radians, and t is the seconds since the note began. The
// result may go beyond -1 to 1 where partials add up, so the mix relies on Normalised for its
// final level.
float Osc(Wave w, float phase, float t) {
    float p = phase - std::floor(phase);
    switch (w) {
    case Sine: return std::sin(kTau * p);
    // Runs from 1 at p = 0 down to -1 at p = 0.5 and back, so unlike the sine shapes it starts at
    // its peak and needs the envelope's attack to soften the onset.
    case Triangle: return 4.f * std::fabs(p - 0.5f) - 1.f;
    case Soft:  // a rounded square: odd harmonics falling fast
        return std::sin(kTau * p) + std::sin(3 * kTau * p) / 5 + std::sin(5 * kTau * p) / 14;
    case Pluck:
        // The overtones die away at different speeds: after a quarter of a second the second
        // harmonic is down to about 14 percent of its start and the third to about 3 percent,
        // leaving nearly a plain sine.
        return std::sin(kTau * p) + 0.5f * std::sin(2 * kTau * p) * std::exp(-t * 8) +
               0.25f * std::sin(3 * kTau * p) * std::exp(-t * 14);
    case Bell:
        return std::sin(kTau * p) + 0.4f * std::sin(kTau * p * 2.76f) * std::exp(-t * 3) +
               0.2f * std::sin(kTau * p * 5.4f) * std::exp(-t * 6);
    case Brass:
        // Here the overtones swell in instead, the second harmonic reaching full strength after
        // 1/12 s and the third after 1/8 s, so the tone brightens just after it starts.
        return std::sin(kTau * p) + 0.45f * std::sin(2 * kTau * p) * std::min(1.f, t * 12) +
               0.2f * std::sin(3 * kTau * p) * std::min(1.f, t * 8);
    }
    return 0;
}

// Times are in seconds and sustain is a level. With sustain 0 a voice dies out once attack and
// decay are over, however long the note is held.
struct Env {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
    float At(float t, float dur) const {
        float v;
        if (t < attack)
            v = t / attack;
        else if (t < attack + decay)
            v = 1 - (1 - sustain) * (t - attack) / decay;
        else
            v = sustain;
        // Release multiplies whatever the curve has reached, so the decay keeps running beneath
        // it. With attack 0.002, decay 0.6, sustain 0, release 0.3 and dur 0.01, at t = 0.16 the
        // decay gives about 0.74 and the release 0.5, together 0.37; a note with a tiny dur still
        // rings for 0.31 s.
        if (t > dur) v *= std::max(0.f, 1 - (t - dur) / release);
        return v;
    }
    float Length(float dur) const { return dur + release; }
};

// A buffer that notes are mixed into; with wrap set, what runs past the end continues at the start.
struct Track {
    std::vector<float> s;
    bool wrap = false;
    explicit Track(float seconds, bool w = false) : s(size_t(seconds * kRate)), wrap(w) {}
    // Mixing is additive, so voices may overlap in any order. Without wrap a sample past the end
    // is dropped; with it, index 105 in a buffer of 100 lands at 5. The empty test keeps the
    // modulo from dividing by zero.
    void Add(size_t i, float v) {
        if (i < s.size())
            s[i] += v;
        else if (wrap && !s.empty())
            s[i % s.size()] += v;
    }
    // The glide is the relative change in pitch reached at dur: 400 Hz with glide 0.7 is at 680 Hz
    // by then, and keeps moving through the release. A negative start is moved to 0, since it
    // could not be converted to an index.
    void Note(float start, float dur, float freq, Wave w, Env e, float vol, float vibrato = 0, float glide = 0) {
        size_t i0 = size_t(std::max(0.f, start) * kRate), n = size_t(e.Length(dur) * kRate);
        float phase = 0;
        for (size_t k = 0; k < n; ++k) {
            float t = k / float(kRate);
            float f = freq * (1 + glide * t / std::max(dur, 0.01f));
            // A 5.5 Hz wobble whose depth grows over the first third of a second, so short notes
            // hardly show it.
            if (vibrato > 0) f *= 1 + vibrato * std::sin(kTau * 5.5f * t) * std::min(1.f, t * 3);
            // The phase is summed step by step because the frequency changes within the note;
            // computing it as f * t would bend the pitch wrongly.
            phase += f / kRate;
            Add(i0 + k, Osc(w, phase, t) * e.At(t, dur) * vol);
        }
    }
    // Noise through a one-pole low-pass; cutoff may sweep from c0 to c1 (Hz).
    void Hiss(float start, float dur, float c0, float c1, Env e, float vol, uint32_t seed, bool high = false) {
        // Each call starts its own generator, so callers pass different seeds to keep repeated
        // hits from being identical.
        Noise rnd{seed};
        size_t i0 = size_t(start * kRate), n = size_t(e.Length(dur) * kRate);
        float lp = 0;
        for (size_t k = 0; k < n; ++k) {
            float t = k / float(kRate), c = c0 + (c1 - c0) * std::min(1.f, t / std::max(dur, 0.01f));
            // Filter weight for the current cutoff: 2000 Hz gives about 0.43, and higher cutoffs
            // move it towards 1, where lp follows the noise closely.
            float a = 1 - std::exp(-kTau * c / kRate);
            float x = rnd();
            lp += a * (x - lp);
            // What the low-pass leaves out is the high part, so x - lp serves as the high-pass.
            Add(i0 + k, (high ? x - lp : lp) * e.At(t, dur) * vol);
        }
    }
    // The pitch falls from 120 Hz towards 50 Hz and is near 53.5 Hz after 0.1 s. With sustain 0
    // the envelope is silent from 0.122 s, well within the fixed 0.2 s rendered here.
    void Kick(float start, float vol) {
        Env e{0.002f, 0.12f, 0.f, 0.05f};
        size_t i0 = size_t(start * kRate);
        float phase = 0;
        for (size_t k = 0; k < size_t(0.2f * kRate); ++k) {
            float t = k / float(kRate);
            phase += (50 + 70 * std::exp(-t * 30)) / kRate;
            Add(i0 + k, std::sin(kTau * phase) * e.At(t, 0.1f) * vol);
        }
    }
};

// Loudness: effects are scaled to the same RMS with a peak limit, then faded at the ends.
std::vector<float> Normalised(std::vector<float> s, float rms, float peak) {
    double sum = 0;
    float top = 0;
    for (float v : s) sum += double(v) * v, top = std::max(top, std::fabs(v));
    // Empty or silent input goes back unchanged, as there is no level to scale from and the gain
    // would divide by zero.
    if (s.empty() || top <= 0) return s;
    float r = float(std::sqrt(sum / s.size()));
    // The smaller gain wins, so a spiky sound stays below the wanted RMS. With r = 0.05, top = 0.5
    // and targets 0.12 and 0.8, the choices are 2.4 and 1.6; 1.6 is used and the RMS ends at 0.08.
    float g = std::min(rms / std::max(r, 1e-6f), peak / top);
    for (float& v : s) v *= g;
    return s;
}

// The ramps cover at most 64 samples, about 3 ms, and at most half the buffer so that they don't
// overlap. The outermost samples become 0, which avoids a click where playback starts or stops.
void FadeEnds(std::vector<float>& s) {
    size_t n = std::min<size_t>(s.size() / 2, 64);
    for (size_t i = 0; i < n; ++i) s[i] *= i / float(n), s[s.size() - 1 - i] *= i / float(n);
}

using Fx = std::function<void(Track&)>;

// Each entry gives the buffer length in seconds and a recipe. The length is a hard limit because
// effect tracks don't wrap. The recipes capture the envelopes by value, as they are called after
// this function has returned.
std::map<std::string, std::pair<float, Fx>> Effects() {
    Env blip{0.002f, 0.04f, 0.f, 0.02f}, pluck{0.002f, 0.25f, 0.f, 0.1f}, tone{0.01f, 0.1f, 0.7f, 0.15f};
    Env bell{0.002f, 0.6f, 0.f, 0.3f}, thud{0.001f, 0.07f, 0.f, 0.03f};
    std::map<std::string, std::pair<float, Fx>> m;
    m["click"] = {0.08f, [=](Track& t) {
                      t.Note(0, 0.02f, 1320, Sine, blip, 0.8f);
                      t.Hiss(0, 0.01f, 4000, 2000, thud, 0.2f, 1);
                  }};
    m["cancel"] = {0.25f, [=](Track& t) {
                       t.Note(0, 0.06f, Midi(76), Triangle, blip, 0.7f);
                       t.Note(0.09f, 0.08f, Midi(69), Triangle, blip, 0.7f);
                   }};
    m["switch"] = {0.14f, [=](Track& t) {
                       t.Note(0, 0.02f, 900, Soft, blip, 0.4f);
                       t.Note(0.05f, 0.02f, 1300, Soft, blip, 0.4f);
                   }};
    // Two voices 1.5 Hz apart rub against each other. Both run 0.22 + 0.15 = 0.37 s, so the last
    // 0.02 s falls past the buffer and is dropped.
    m["buzzer"] = {0.35f, [=](Track& t) {
                       t.Note(0, 0.22f, 150, Soft, tone, 0.5f, 0.03f);
                       t.Note(0, 0.22f, 151.5f, Soft, tone, 0.3f);
                   }};
    m["random"] = {0.5f, [=](Track& t) {
                       for (int k = 0; k < 4; ++k) t.Hiss(k * 0.06f, 0.02f, 3000, 1500, thud, 0.5f, 10 + k);
                       const int notes[5] = {72, 79, 76, 84, 81};
                       for (int k = 0; k < 5; ++k) t.Note(0.05f + k * 0.07f, 0.05f, Midi(notes[k]), Pluck, blip, 0.5f);
                   }};
    m["checkBoxClick"] = {0.06f, [=](Track& t) {
                              t.Note(0, 0.01f, 2000, Sine, blip, 0.5f);
                              t.Note(0.015f, 0.01f, 1000, Sine, blip, 0.5f);
                          }};
    m["windowClose"] = {0.3f, [=](Track& t) { t.Hiss(0, 0.2f, 3000, 300, Env{0.03f, 0.1f, 0.5f, 0.08f}, 0.8f, 3); }};
    m["startgame"] = {1.4f, [=](Track& t) {
                          const int notes[4] = {62, 66, 69, 74};
                          for (int k = 0; k < 4; ++k)
                              t.Note(k * 0.12f, 0.2f, Midi(notes[k]), Brass, tone, 0.35f, 0.004f);
                          // The four notes just climbed now sound together; the chord ends at 0.5
                          // + 0.6 + 0.3 = 1.4 s, exactly the length of the buffer.
                          for (int n : {62, 66, 69, 74})
                              t.Note(0.5f, 0.6f, Midi(n), Brass, Env{0.02f, 0.2f, 0.6f, 0.3f}, 0.2f, 0.004f);
                      }};
    m["moveUnit"] = {0.6f, [=](Track& t) {
                         for (int k = 0; k < 3; ++k) t.Hiss(k * 0.17f, 0.05f, 600, 200, thud, 0.9f, 20 + k);
                     }};
    m["defend"] = {0.7f, [=](Track& t) {
                       // Frequencies that are not multiples of one another sound like struck metal
                       // rather than a note.
                       for (float f : {520.f, 1340.f, 2210.f}) t.Note(0, 0.01f, f, Sine, bell, 0.25f);
                       t.Hiss(0, 0.02f, 5000, 2000, thud, 0.3f, 4);
                   }};
    m["attack"] = {0.6f, [=](Track& t) {
                       t.Hiss(0, 0.18f, 800, 5000, Env{0.04f, 0.1f, 0.3f, 0.05f}, 0.7f, 5, true);
                       for (float f : {880.f, 2300.f})
                           t.Note(0.18f, 0.01f, f, Sine, Env{0.001f, 0.3f, 0.f, 0.1f}, 0.25f);
                   }};
    m["build"] = {0.8f, [=](Track& t) {
                      for (int k = 0; k < 3; ++k) {
                          t.Note(k * 0.22f, 0.01f, 320, Sine, thud, 0.7f);
                          t.Hiss(k * 0.22f, 0.02f, 2500, 900, thud, 0.4f, 30 + k);
                      }
                  }};
    m["train"] = {1.0f, [=](Track& t) {
                      for (int k = 0; k < 6; ++k) t.Hiss(k * 0.05f, 0.02f, 900, 400, thud, 0.5f, 40 + k);
                      t.Note(0.35f, 0.4f, Midi(67), Brass, tone, 0.4f, 0.005f);
                  }};
    m["produce"] = {0.8f, [=](Track& t) {
                        for (int k = 0; k < 4; ++k) t.Hiss(k * 0.08f, 0.01f, 4000, 2000, thud, 0.4f, 50 + k);
                        t.Note(0.35f, 0.01f, Midi(84), Bell, bell, 0.3f);
                    }};
    m["trade"] = {0.7f, [=](Track& t) {
                      const float f[5] = {2400, 3100, 2700, 3500, 2900};
                      for (int k = 0; k < 5; ++k)
                          t.Note(k * 0.06f, 0.01f, f[k], Bell, Env{0.001f, 0.15f, 0.f, 0.05f}, 0.25f);
                  }};
    m["explore"] = {1.0f, [=](Track& t) {
                        t.Note(0, 0.25f, Midi(60), Brass, tone, 0.4f, 0.004f);
                        t.Note(0.3f, 0.45f, Midi(67), Brass, tone, 0.4f, 0.006f);
                    }};
    m["examine"] = {0.6f, [=](Track& t) { t.Note(0, 0.4f, 400, Sine, Env{0.05f, 0.1f, 0.7f, 0.1f}, 0.5f, 0, 0.7f); }};
    m["heal"] = {1.0f, [=](Track& t) {
                     const int n[5] = {72, 76, 79, 84, 88};
                     for (int k = 0; k < 5; ++k) {
                         t.Note(k * 0.08f, 0.3f, Midi(n[k]), Sine, pluck, 0.3f);
                         // A copy 0.5 percent sharp beats slowly with the first: at note 72, about
                         // 523 Hz, the two are some 2.6 Hz apart.
                         t.Note(k * 0.08f, 0.3f, Midi(n[k]) * 1.005f, Sine, pluck, 0.2f);
                     }
                 }};
    m["destroy"] = {1.0f, [=](Track& t) {
                        t.Kick(0, 0.9f);
                        t.Hiss(0, 0.5f, 3000, 200, Env{0.002f, 0.3f, 0.2f, 0.2f}, 0.8f, 6);
                    }};
    m["cast"] = {1.0f, [=](Track& t) {
                     for (int k = 0; k < 8; ++k) t.Note(k * 0.05f, 0.05f, Midi(79 + k * 2), Sine, blip, 0.3f);
                     t.Hiss(0, 0.6f, 6000, 3000, Env{0.1f, 0.2f, 0.4f, 0.2f}, 0.15f, 7, true);
                 }};
    m["foundTown"] = {1.5f, [=](Track& t) {
                          t.Note(0, 0.15f, Midi(67), Brass, tone, 0.35f);
                          t.Note(0.18f, 0.15f, Midi(67), Brass, tone, 0.35f);
                          for (int n : {60, 64, 67, 72})
                              t.Note(0.36f, 0.7f, Midi(n), Brass, Env{0.02f, 0.2f, 0.6f, 0.3f}, 0.2f, 0.004f);
                      }};
    m["research"] = {0.9f, [=](Track& t) {
                         // Noise picks a pitch here: its first value times 300, added to 1200,
                         // gives 900 to 1500 Hz. The seeds depend only on k, so the pitches are
                         // the same on each run.
                         for (int k = 0; k < 6; ++k)
                             t.Note(k * 0.07f, 0.02f, 700.f + Noise{uint32_t(k * 77 + 1)}() * 300 + 500, Sine, blip,
                                    0.3f);
                         t.Note(0.45f, 0.01f, Midi(88), Bell, bell, 0.3f);
                     }};
    m["learn"] = {0.9f, [=](Track& t) {
                      t.Hiss(0, 0.15f, 1500, 4000, Env{0.03f, 0.1f, 0.3f, 0.05f}, 0.5f, 8);
                      t.Note(0.25f, 0.01f, Midi(84), Bell, bell, 0.35f);
                  }};
    m["upgrade"] = {0.9f, [=](Track& t) {
                        const int n[3] = {72, 76, 79};
                        for (int k = 0; k < 3; ++k) t.Note(k * 0.12f, 0.01f, Midi(n[k]), Bell, bell, 0.3f);
                    }};
    m["equip"] = {0.5f, [=](Track& t) {
                      for (int k = 0; k < 2; ++k)
                          for (float f : {900.f, 2100.f})
                              t.Note(k * 0.12f, 0.01f, f * (1 + k * 0.1f), Sine, Env{0.001f, 0.12f, 0.f, 0.05f}, 0.25f);
                  }};
    m["improve"] = {0.7f, [=](Track& t) {
                        for (int k = 0; k < 2; ++k)
                            t.Hiss(k * 0.28f, 0.15f, 1200, 500, Env{0.02f, 0.1f, 0.4f, 0.05f}, 0.7f, 60 + k);
                    }};
    // The negative glide takes 520 Hz down to 312 Hz at 0.6 s, and on to about 243 Hz by the end
    // of the release.
    m["sleep"] = {1.0f, [=](Track& t) { t.Note(0, 0.6f, 520, Sine, Env{0.1f, 0.2f, 0.6f, 0.2f}, 0.4f, 0.01f, -0.4f); }};
    m["claim"] = {0.8f, [=](Track& t) {
                      t.Kick(0, 0.7f);
                      for (int k = 0; k < 4; ++k) t.Hiss(0.1f + k * 0.08f, 0.04f, 1500, 800, thud, 0.4f, 70 + k);
                  }};
    m["levelChange"] = {0.8f, [=](Track& t) {
                            const int n[4] = {67, 64, 60, 55};
                            for (int k = 0; k < 4; ++k) t.Note(k * 0.13f, 0.05f, Midi(n[k]), Pluck, pluck, 0.4f);
                        }};
    m["broken"] = {0.8f, [=](Track& t) {
                       t.Hiss(0, 0.05f, 8000, 4000, thud, 0.5f, 9, true);
                       for (float f : {1870.f, 2650.f, 3400.f})
                           t.Note(0.02f, 0.3f, f, Sine, Env{0.001f, 0.3f, 0.f, 0.1f}, 0.15f, 0, -0.3f);
                   }};
    m["sandClock"] = {0.5f, [=](Track& t) {
                          t.Note(0, 0.01f, 1800, Sine, thud, 0.5f);
                          t.Note(0.25f, 0.01f, 1400, Sine, thud, 0.5f);
                      }};
    m["coin"] = {0.4f, [=](Track& t) {
                     t.Note(0, 0.01f, 2600, Bell, Env{0.001f, 0.25f, 0.f, 0.05f}, 0.3f);
                     t.Note(0.05f, 0.01f, 3300, Bell, Env{0.001f, 0.2f, 0.f, 0.05f}, 0.25f);
                 }};
    m["death"] = {1.0f, [=](Track& t) {
                      t.Note(0, 0.6f, 220, Triangle, Env{0.01f, 0.2f, 0.6f, 0.2f}, 0.5f, 0.01f, -0.5f);
                      t.Hiss(0, 0.3f, 800, 200, thud, 0.3f, 12);
                  }};
    m["questDone"] = {1.2f, [=](Track& t) {
                          const int n[4] = {72, 76, 79, 84};
                          for (int k = 0; k < 4; ++k) t.Note(k * 0.1f, 0.12f, Midi(n[k]), Pluck, pluck, 0.35f);
                          t.Note(0.4f, 0.5f, Midi(84), Bell, bell, 0.25f);
                      }};
    return m;
}

// --- music ---

struct Song {
    std::string id;
    float bpm;
    int beatsPerBar, bars;
    int key;                               // midi note of the tonic
    // Render picks the chord by bar number modulo the list length, so a shorter list repeats; it
    // must not be empty.
    std::vector<std::vector<int>> chords;  // one chord per bar, semitones over the key
    // At least three entries are needed, or the bounds of the melody clamp in Render would cross.
    std::vector<int> scale;                // semitones of the scale
    bool loop = true;
    uint32_t seed = 1;
    // Volume of the kick, with the off-beat noise at a quarter of it; 0 leaves percussion out.
    float drums = 0.3f;
    Wave lead = Triangle;
};

std::vector<float> Render(const Song& sg) {
    float beat = 60.f / sg.bpm;
    float total = beat * sg.beatsPerBar * sg.bars;
    // A one-shot gets 2 s more for its releases to ring out. A loop must keep the exact musical
    // length, or its repeat would fall off the beat.
    Track t(sg.loop ? total : total + 2.f, sg.loop);
    Env pad{0.25f, 0.4f, 0.7f, 0.6f}, bass{0.01f, 0.3f, 0.6f, 0.2f}, arp{0.003f, 0.3f, 0.f, 0.2f},
        lead{0.02f, 0.15f, 0.7f, 0.2f};
    uint32_t r = sg.seed;
    // The state r is shared by reference, so each draw depends on those before it: adding,
    // dropping or reordering a call changes the melody from there on.
    auto next = [&](uint32_t n) {
        r = r * 1103515245u + 12345u;
        return (r >> 16) % n;
    };
    int prev = 7;  // index into the two-octave scale
    for (int b = 0; b < sg.bars; ++b) {
        const auto& ch = sg.chords[b % sg.chords.size()];
        float t0 = b * beat * sg.beatsPerBar, barLen = beat * sg.beatsPerBar;
        for (int n : ch) t.Note(t0, barLen * 0.9f, Midi(float(sg.key + n)), Sine, pad, 0.07f);
        for (int n : ch) t.Note(t0, barLen * 0.9f, Midi(float(sg.key + n + 12)), Triangle, pad, 0.03f);
        t.Note(t0, beat * 1.5f, Midi(float(sg.key + ch[0] - 12)), Sine, bass, 0.22f);
        t.Note(t0 + beat * (sg.beatsPerBar - 1), beat * 0.8f,
               Midi(float(sg.key + ch[0] - 12 + (sg.beatsPerBar == 3 ? 7 : 0))), Sine, bass, 0.16f);
        // plucked arpeggio on the eighths
        for (int k = 0; k < sg.beatsPerBar * 2; ++k)
            t.Note(t0 + k * beat / 2, beat * 0.4f, Midi(float(sg.key + ch[k % ch.size()] + 12 + (k % 4 == 3 ? 12 : 0))),
                   Pluck, arp, 0.05f);
        // soft percussion
        if (sg.drums > 0)
            for (int k = 0; k < sg.beatsPerBar; ++k) {
                if (k == 0 || (sg.beatsPerBar == 4 && k == 2)) t.Kick(t0 + k * beat, sg.drums);
                t.Hiss(t0 + k * beat + beat / 2, 0.02f, 7000, 5000, Env{0.001f, 0.03f, 0.f, 0.02f}, sg.drums * 0.25f,
                       900 + b * 8 + k, true);
            }
        // the melody walks the scale, landing on chord tones on strong beats
        int steps = sg.beatsPerBar;
        for (int k = 0; k < steps; ++k) {
            if (b % 4 == 3 && k == steps - 1) continue;  // breathe at the end of each phrase
            int move = int(next(5)) - 2;
            // Keeps a seven-note scale's index within 2 to 11, so the lookup below stays inside
            // two octaves. Index 9 in the major scale gives scale[2] + 12 = 16 semitones.
            int idx = std::clamp(prev + move, 2, int(sg.scale.size()) * 2 - 3);
            int semis = sg.scale[idx % sg.scale.size()] + 12 * (idx / int(sg.scale.size()));
            if (k == 0) {
                // snap to the nearest chord tone
                int best = semis, bestD = 99;
                for (int n : ch)
                    for (int o = 0; o < 3; ++o) {
                        // A negative n leaves a negative remainder, but the higher octaves still
                        // cover the note: -4 gives -4, 8 and 20. For the chord -4, 0, 3 and semis
                        // 7, the nearest tone is 8.
                        int c = n % 12 + 12 * o;
                        if (std::abs(c - semis) < bestD) bestD = std::abs(c - semis), best = c;
                    }
                semis = best;
            }
            // The walk goes on from the index before snapping, so the chord tone affects only what
            // is heard.
            prev = idx;
            // On the last beat next(3) is not called, so the order of this test is part of what a
            // seed produces.
            float len = (k == steps - 1 || next(3) == 0) ? beat * 0.95f : beat * 0.7f;
            t.Note(t0 + k * beat, len, Midi(float(sg.key + 12 + semis)), sg.lead, lead, 0.12f, 0.006f);
        }
    }
    auto out = Normalised(std::move(t.s), 0.16f, 0.9f);
    if (!sg.loop) {
        // fade the tail of a one-shot piece
        size_t n = std::min<size_t>(out.size(), kRate / 2);
        // Half a second down to 0 at the final sample. A loop must not get this, since the dip
        // would be heard at each repeat.
        for (size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= i / float(n);
    }
    return out;
}

// Values stand in Song's field order, so a field added in the middle would shift them. Each song
// lists as many chords as it has bars.
std::vector<Song> Songs() {
    const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10};
    return {
        {"title",
         120,
         4,
         8,
         50,
         {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-7, -4, 0}, {-4, 0, 3}, {-5, -2, 2}},
         minor,
         true,
         3,
         0.25f,
         Triangle},
        {"fields", 80, 4, 4, 55, {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {-5, -1, 2}}, major, true, 5, 0.3f, Triangle},
        {"frost", 60, 4, 4, 57, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-5, -2, 2}}, minor, true, 11, 0.f, Sine},
        {"win", 132, 4, 3, 60, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}}, major, false, 13, 0.35f, Triangle},
        {"lose", 70, 4, 2, 57, {{0, 3, 7}, {-4, 0, 3}}, minor, false, 17, 0.f, Sine},
    };
}

}  // namespace

// Each job copies its name and recipe, since the map from Effects is gone once the loop ends.
// Normalising comes before fading so the ends stay at 0.
std::vector<Job> SoundJobs() {
    std::vector<Job> jobs;
    for (auto& [name, fx] : Effects())
        jobs.push_back([name = name, fx = fx](Output& out) {
            Track t(fx.first);
            fx.second(t);
            auto s = Normalised(std::move(t.s), 0.12f, 0.8f);
            FadeEnds(s);
            out.Sound("Sound/" + name, s, kRate);
        });
    return jobs;
}

// Songs are copied into their jobs because the list lives only as long as the loop. Render has
// already set the level, and FadeEnds is left out because it would break the seam of a loop.
std::vector<Job> MusicJobs() {
    std::vector<Job> jobs;
    for (auto& sg : Songs()) jobs.push_back([sg](Output& out) { out.Sound("Music/" + sg.id, Render(sg), kRate); });
    return jobs;
}

}  // namespace qa
