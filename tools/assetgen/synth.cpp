/*
 * Turns a text recipe into samples, brings them to a common loudness and packs them as a WAV file.
 * synthesise() parses the whole text into layers, then adds every copy of every layer into one
 * double-precision mix, so a layer never sees what another one wrote. Random values come from a
 * generator seeded by the recipe's seed and the tone's line number, which makes the output
 * repeatable. For a loop the mix is longer than the result, and the surplus is blended into the
 * start before the samples are rotated to a quiet point. normalise() works on that finished Sound,
 * and encodeWav() then writes whatever levels it is given.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>

#include "tools/assetgen/loudness.h"

namespace assetgen {

namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Filter {
    enum Kind { Low, High, Band } kind;
    double freq;
    double q;
};

// One "tone" line, in seconds, hertz and linear amplitude. Zero switches off decay, lfoRate,
// tremRate and pulseRate, and a `to` of 0 or less means no glide, so the defaults give a plain
// steady tone.
struct Layer {
    // Feeds the noise seed in synthesise(), so moving a tone to another line changes its random
    // values.
    int line = 0;
    Wave wave = Wave::Sine;
    double at = 0, dur = -1;  // dur < 0: to the end of the sound
    double freq = 440, to = -1;
    double amp = 0.5;
    double attack = 0.002, decay = 0, release = 0.01;
    double lfoRate = 0, lfoDepth = 0;  // pitch LFO, depth in semitones
    Wave lfoWave = Wave::Sine;
    double tremRate = 0, tremDepth = 0;  // amplitude LFO, depth 0..1
    double pulseRate = 0,
           pulseDecay = 0;  // strikes per second, each fading with this time constant
    double jitter = 0;      // random pitch spread per scattered copy (fraction)
    int scatter = 1;        // copies at random onsets within `spread`
    double spread = 0;
    std::vector<Filter> filters;
};

struct SoundScript {
    double length = 1;
    bool loop = false;
    std::uint64_t seed = 1;
    std::vector<Layer> layers;
};

// Small deterministic generator: the same recipe always gives the same noise.
struct Rng {
    // The xorshift steps in next() would stay at 0 for ever from a zero state; the added constant
    // keeps seed 0 away from that.
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    std::uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Keeps the top 53 bits, which a double holds exactly, so the result cannot round up to 1.
    double uniform() { return double(next() >> 11) / double(1ull << 53); }  // [0, 1)
    double bipolar() { return uniform() * 2 - 1; }
};

Wave parseWave(const std::string& w, const std::string& where) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                   {"triangle", Wave::Triangle},
                                                   {"square", Wave::Square},
                                                   {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    auto it = waves.find(w);
    if (it == waves.end()) throw AssetError(where + ": unknown wave \"" + w + "\"");
    return it->second;
}

double shape(Wave w, double phase, Rng& rng) {
    phase -= std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Square:
            return phase < 0.5 ? 1 : -1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            return rng.bipolar();
    }
    return 0;
}

// Reads one statement per line and renders nothing, so "length", "loop" and "seed" may stand
// before or after the tones they affect. Text after '#' is dropped first, and a line left blank
// still counts in lineNo, keeping error positions true to the source.
SoundScript parse(const std::string& text, const std::string& origin) {
    SoundScript r;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto c = line.find('#'); c != std::string::npos) line.erase(c);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        const std::string where = origin + ":" + std::to_string(lineNo);
        // Takes the next word of the line, so successive calls read successive arguments. The
        // whole word must be used up: for "0.5s" stod stops after three of four characters and the
        // word is refused. That throw, and stod's own, land in the catch below and come out as one
        // AssetError with the position.
        auto number = [&](const std::string& what) {
            std::string w;
            if (!(words >> w)) throw AssetError(where + ": \"" + what + "\" needs a number");
            try {
                size_t used = 0;
                const double v = std::stod(w, &used);
                if (used != w.size() || !std::isfinite(v)) throw std::invalid_argument(w);
                return v;
            } catch (const std::exception&) {
                throw AssetError(where + ": \"" + w + "\" is not a number");
            }
        };
        if (key == "length") {
            r.length = number(key);
            if (r.length <= 0 || r.length > 30)
                throw AssetError(where + ": length must be 0..30 s");
        } else if (key == "loop") {
            r.loop = true;
        } else if (key == "seed") {
            r.seed = static_cast<std::uint64_t>(number(key));
        } else if (key == "tone") {
            Layer l;
            l.line = lineNo;
            std::string w;
            if (!(words >> w)) throw AssetError(where + ": \"tone\" needs a wave");
            l.wave = parseWave(w, where);
            std::string k;
            // Settings may come in any order. A repeated one replaces the earlier value, except
            // filters, which add up in the order written.
            while (words >> k) {
                if (k == "at")
                    l.at = number(k);
                else if (k == "dur")
                    l.dur = number(k);
                else if (k == "freq")
                    l.freq = number(k);
                else if (k == "to")
                    l.to = number(k);
                else if (k == "amp")
                    l.amp = number(k);
                else if (k == "attack")
                    l.attack = number(k);
                else if (k == "decay")
                    l.decay = number(k);
                else if (k == "release")
                    l.release = number(k);
                else if (k == "lfo") {
                    std::string lw;
                    if (!(words >> lw)) throw AssetError(where + ": \"lfo\" needs a wave");
                    l.lfoWave = parseWave(lw, where);
                    l.lfoRate = number(k);
                    l.lfoDepth = number(k);
                } else if (k == "trem") {
                    l.tremRate = number(k);
                    l.tremDepth = number(k);
                } else if (k == "pulse") {
                    l.pulseRate = number(k);
                    l.pulseDecay = number(k);
                    if (l.pulseRate <= 0 || l.pulseDecay <= 0)
                        throw AssetError(where + ": \"pulse\" needs a rate and a decay above 0");
                } else if (k == "jitter")
                    l.jitter = number(k);
                else if (k == "scatter") {
                    // A fraction is cut off, so 3.7 gives 3 copies; the range check below sees the
                    // cut value.
                    l.scatter = static_cast<int>(number(k));
                    l.spread = number(k);
                    if (l.scatter < 1 || l.scatter > 2000)
                        throw AssetError(where + ": scatter count must be 1..2000");
                } else if (k == "lowpass")
                    l.filters.push_back({Filter::Low, number(k), 0.707});
                else if (k == "highpass")
                    l.filters.push_back({Filter::High, number(k), 0.707});
                else if (k == "bandpass") {
                    const double f = number(k);
                    l.filters.push_back({Filter::Band, f, number(k)});
                } else
                    throw AssetError(where + ": unknown tone setting \"" + k + "\"");
            }
            // Checked after the whole line is read, so the order of settings doesn't matter.
            // renderLayer() divides by freq in a glide, hence strictly positive.
            if (l.freq <= 0 || l.amp < 0 || l.attack < 0 || l.release < 0 || l.decay < 0)
                throw AssetError(where +
                                 ": frequency must be positive, times and amp not negative");
            // Both ends are excluded: at half the sample rate sin(w) in Biquad comes down to 0 and
            // the filter degenerates, and a q of 0 would divide by zero.
            for (const Filter& f : l.filters)
                if (f.freq <= 0 || f.freq >= kSampleRate / 2 || f.q <= 0)
                    throw AssetError(where + ": filter frequency must be 0..22050 Hz");
            r.layers.push_back(l);
        } else {
            throw AssetError(where + ": unknown line \"" + key + "\"");
        }
    }
    if (r.layers.empty()) throw AssetError(origin + ": the recipe has no tone");
    return r;
}

// RBJ biquad, direct form I.
struct Biquad {
    // x1, x2 are the last two inputs and y1, y2 the last two outputs. They belong to one stream of
    // samples, so an instance must not be shared between layers or copies.
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    explicit Biquad(const Filter& f) {
        const double w = 2 * std::numbers::pi * f.freq / kSampleRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2 * f.q);
        double nb0, nb1, nb2;
        switch (f.kind) {
            case Filter::Low:
                nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2;
                break;
            case Filter::High:
                nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2;
                break;
            // The band form peaks at a gain of 1 at its centre, whatever q is; a higher q just
            // narrows it.
            default:
                nb0 = alpha, nb1 = 0, nb2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        // Dividing through by a0 here spares the per-sample formula that term.
        b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be overwritten first; setting x1 before x2 would lose the previous
        // input.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Adds one copy of a layer to `out`, starting at `at` seconds, with its frequency multiplied by
// `pitch`. What is already in `out` stays, and anything falling outside it is dropped.
void renderLayer(const Layer& l, double at, double pitch, double total, std::vector<double>& out,
                 Rng& rng) {
    const double dur = l.dur < 0 ? total - at : l.dur;
    const long first = std::lround(at * kSampleRate);
    const long count = std::lround(dur * kSampleRate);
    // Fresh filters for this copy, so it starts from rest and carries no ringing over from
    // another.
    std::vector<Biquad> filters(l.filters.begin(), l.filters.end());
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const long idx = first + i;
        if (idx < 0) continue;
        if (idx >= static_cast<long>(out.size())) break;
        const double t = double(i) / kSampleRate;
        double f = l.freq * pitch;
        // An exponential glide covers equal musical intervals in equal times: from 440 to 880 it
        // passes about 622 Hz halfway. `pitch` scales both ends alike.
        if (l.to > 0) f *= std::pow(l.to / l.freq, t / dur);
        if (l.lfoRate > 0) {
            // A square LFO starts on a whole upper half ("nee" before "naw");
            // the smooth ones start at their peak.
            const double start = l.lfoWave == Wave::Square ? 0 : 0.25;
            // Depth is in semitones, twelve to a doubling: a depth of 2 at the LFO's top
            // multiplies the frequency by about 1.122.
            f *= std::pow(2.0, l.lfoDepth * shape(l.lfoWave, l.lfoRate * t + start, rng) / 12);
        }
        double v = shape(l.wave, phase, rng);
        // Phase is accumulated instead of computed as f * t, so a changing frequency bends the
        // wave without making it jump.
        phase += f / kSampleRate;
        // Filters run in series and before the envelope, so the release fades their ringing too.
        for (Biquad& b : filters) v = b(v);
        double env = 1;
        if (l.attack > 0 && t < l.attack) env *= t / l.attack;
        if (l.decay > 0) env *= std::exp(-t / l.decay);
        if (l.release > 0 && dur - t < l.release) env *= std::max(0.0, (dur - t) / l.release);
        // Tremolo starts at full level and dips to 1 - tremDepth half a period later; it never
        // raises the level.
        if (l.tremRate > 0)
            env *= 1 - l.tremDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * l.tremRate * t));
        if (l.pulseRate > 0) {
            // Each strike rises over a millisecond, so it starts without a click.
            const double since = std::fmod(t, 1 / l.pulseRate);
            // With a pulse rate of 4, strikes come every 0.25 s, so at t = 0.6 the last one was
            // 0.1 s ago.
            env *= std::min(1.0, since / 0.001) * std::exp(-since / l.pulseDecay);
        }
        out[static_cast<size_t>(idx)] += l.amp * env * v;
    }
}

// Turns a seamless loop so that it starts on its rising zero crossing nearest
// to silence: a channel that starts it then begins without a click.
void startOnZeroCrossing(std::vector<float>& x) {
    // If no rising crossing is quieter than the first sample, best stays 0 and the rotation
    // changes nothing.
    size_t best = 0;
    float bestLevel = x.empty() ? 0 : std::fabs(x[0]);
    for (size_t i = 1; i < x.size(); ++i) {
        if (!(x[i - 1] < 0 && x[i] >= 0)) continue;
        const float level = std::min(std::fabs(x[i - 1]), std::fabs(x[i]));
        if (level < bestLevel) {
            bestLevel = level;
            // Of the pair around the crossing the quieter one becomes the start: for -0.01 and
            // 0.03 that is the negative sample.
            best = std::fabs(x[i - 1]) < std::fabs(x[i]) ? i - 1 : i;
        }
    }
    std::rotate(x.begin(), x.begin() + static_cast<long>(best), x.end());
}

}  // namespace

Sound synthesise(const std::string& text, const std::string& origin) {
    const SoundScript r = parse(text, origin);
    // A loop is rendered a little longer and its tail is cross-faded over its
    // head, so the last sample runs on into the first without a click.
    const double fade = r.loop ? std::min(0.1, r.length / 4) : 0;
    // A 2 s loop gets a 0.1 s fade, so 92610 samples are mixed for 88200 kept. A one-shot has no
    // extra.
    const double total = r.length + fade;
    std::vector<double> mix(static_cast<size_t>(std::lround(total * kSampleRate)), 0.0);
    for (const Layer& l : r.layers) {
        // A generator per tone keeps an edit to one tone from changing the noise of the others, as
        // long as their line numbers stay the same.
        Rng layerRng(r.seed * 1000003 + static_cast<std::uint64_t>(l.line));
        for (int c = 0; c < l.scatter; ++c) {
            // A single copy lands exactly on `at`, with no draw spent on its onset.
            const double onset = l.scatter > 1 ? l.at + layerRng.uniform() * l.spread : l.at;
            // A jitter of 0.1 gives factors from 0.9 up to 1.1. The draw happens even when jitter
            // is 0, so skipping it would alter the noise that follows.
            const double pitch = 1 + l.jitter * layerRng.bipolar();
            renderLayer(l, onset, pitch, total, mix, layerRng);
        }
    }
    Sound s;
    s.loop = r.loop;
    const size_t n = static_cast<size_t>(std::lround(r.length * kSampleRate));
    s.samples.resize(n);
    // This is 0 for a one-shot, so the blend below, which divides by nf, is then never entered.
    const size_t nf = mix.size() - n;
    for (size_t i = 0; i < n; ++i) {
        double v = mix[i];
        if (i < nf) {
            // A linear fade from the tail's continuation into the head: a loop is
            // made of layers that repeat over its length, so head and continuation
            // agree and their weights must add to one (an equal-power fade would
            // swell at every seam).
            const double w = (double(i) + 0.5) / double(nf);
            // At i = 0 the result is almost wholly mix[n], the natural successor of the last kept
            // sample mix[n - 1]; by the end of the fade it is almost wholly the head.
            v = mix[i] * w + mix[n + i] * (1 - w);
        }
        s.samples[i] = static_cast<float>(v);
    }
    // Must follow the blend: rotating puts the old end next to the old start, which is smooth only
    // once they have been joined.
    if (r.loop) startOnZeroCrossing(s.samples);
    return s;
}

namespace {

// A one-shot fades over its first and last millisecond (a raised cosine), so
// it begins and ends on 0 whatever its recipe's envelopes round to.
void fadeEnds(std::vector<float>& x) {
    // 44 samples at 44.1 kHz. The cap at half the length keeps the two ramps from overlapping in a
    // very short sound.
    const size_t m = std::min<size_t>(kSampleRate / 1000, x.size() / 2);
    for (size_t i = 0; i < m; ++i) {
        const float w = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / m));
        x[i] *= w;
        x[x.size() - 1 - i] *= w;
    }
}

// A loop already joins at a zero crossing; what is left of its two seam
// samples is taken off with a smooth bump on each side of the seam, so both
// are exactly 0 and no step inside grows.
void zeroSeam(std::vector<float>& x) {
    const size_t m = std::min<size_t>(kSampleRate / 500, x.size() / 2);
    // Both levels are saved before the loop, whose first pass overwrites them. Reading front() and
    // back() needs at least one sample, which normalise() makes sure of.
    const double head = x.front(), tail = x.back();
    for (size_t i = 0; i < m; ++i) {
        const double w = 0.5 + 0.5 * std::cos(std::numbers::pi * double(i) / m);
        x[i] = static_cast<float>(x[i] - head * w);
        x[x.size() - 1 - i] = static_cast<float>(x[x.size() - 1 - i] - tail * w);
    }
}

}  // namespace

// The ends are treated before measuring, so loudness and peak describe the samples that the gain
// is applied to. Scaling afterwards leaves the zeros at zero.
void normalise(Sound& s) {
    if (s.samples.empty()) return;
    if (s.loop)
        zeroSeam(s.samples);
    else
        fadeEnds(s.samples);
    const double lufs = integratedLoudness(s.samples, kSampleRate);
    // Without a finite reading there is no gain to compute, so the sound keeps its level with its
    // ends already treated.
    if (!std::isfinite(lufs)) return;
    double peak = 0;
    for (float v : s.samples) peak = std::max(peak, double(std::fabs(v)));
    // The smaller gain wins. At -25 LUFS with a peak of 0.6, the target asks for about 2.0 but the
    // peak allows about 1.48, so the sound ends up quieter than the target.
    const double gain = std::min(std::pow(10.0, (kTargetLoudness - lufs) / 20), kPeakLimit / peak);
    for (float& v : s.samples) v = static_cast<float>(v * gain);
}

// Writes a 44-byte header, then two bytes per sample. Shifting the bytes out low end first gives
// the little-endian order WAV needs on any host.
Bytes encodeWav(const Sound& s) {
    Bytes b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.samples.size() * 2);
    b.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // change together if the sample format does.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : s.samples) {
        // Clamping first keeps an overshoot from wrapping to the opposite sign: 1.2 becomes 32767.
        // Scaling by 32767 maps -1 to -32767, so both halves are symmetric.
        const double c = std::clamp(double(v), -1.0, 1.0) * 32767.0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c))));
    }
    return b;
}

}  // namespace assetgen
