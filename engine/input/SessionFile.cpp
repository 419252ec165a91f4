#include "engine/input/SessionFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kMagic = "turbolanes-session";
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kB64[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kB64[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    std::uint32_t v = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size()) return std::nullopt;
            continue;
        }
        const char* at = std::strchr(kB64, c);
        if (c == '\0' || at == nullptr) return std::nullopt;
        v = (v << 6) | static_cast<std::uint32_t>(at - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xff);
        }
    }
    return out;
}

std::string Hex(std::uint64_t v) {
    char buf[17];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    return std::string(buf, r.ptr);
}

// Splits off the next space-separated word; what is left stays in `rest`.
std::string_view Word(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return word;
}

template <typename T>
bool Number(std::string_view s, T& out, int base = 10) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Reads what WriteFloat wrote: an exact decimal, or 0x and the float's bits.
bool Float(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s.rfind("0x", 0) == 0) {
        std::uint32_t bits = 0;
        if (s.size() != 10 || !Number(s.substr(2), bits, 16)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    // The floating-point from_chars is not in every standard library we build with.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.eof();
}

// A float as the exact decimal it is (a float is a binary fraction, so its expansion ends),
// using nothing that allocates or reads the locale: the crash handler writes with it. Values
// whose expansion would not fit in a double's reach go as their bits.
char* WriteFloat(char* p, char* end, float v) {
    const double a = std::fabs(static_cast<double>(v));
    if (!(a < 16777216.0) || (a != 0.0 && a < 1.0 / (1 << 28)) || end - p < 64) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        if (end - p < 10) return p;
        *p++ = '0';
        *p++ = 'x';
        char hex[9];
        const auto r = std::to_chars(hex, hex + 8, bits, 16);
        for (std::ptrdiff_t pad = 8 - (r.ptr - hex); pad > 0; --pad) *p++ = '0';
        for (char* h = hex; h < r.ptr; ++h) *p++ = *h;
        return p;
    }
    if (std::signbit(v)) *p++ = '-';
    const auto whole = static_cast<std::int64_t>(a);
    p = std::to_chars(p, end, whole).ptr;
    double frac = a - static_cast<double>(whole);  // exact: at most 53 bits below the point
    if (frac > 0) *p++ = '.';
    while (frac > 0 && p < end) {
        frac *= 10;  // exact too: the fraction's lowest bit stays where it was
        const int digit = static_cast<int>(frac);
        *p++ = static_cast<char>('0' + digit);
        frac -= digit;
    }
    return p;
}

// Reads the file line by line, tracking where the tick stream is.
class Parser {
  public:
    explicit Parser(SessionFile& s) : m_s(s) {}

    // Empty when the line is fine, else what is wrong with it.
    std::string Line(std::string_view line) {
        if (line.empty() || line.front() == '#') return {};
        std::string_view rest = line;
        const std::string_view word = Word(rest);
        if (!m_sawMagic) return Magic(word, rest);
        if (m_inInput) return InputLine(word, rest);
        return HeaderLine(word, rest);
    }
    std::string Finish() const {
        if (!m_sawMagic) return "an empty file";
        if (!m_inInput) return "no input section";
        return {};
    }

  private:
    std::string Magic(std::string_view word, std::string_view rest) {
        if (word != kMagic) return "not a session file";
        if (!Number(rest, m_s.format) || m_s.format < 1) return "bad format version";
        m_sawMagic = true;
        return {};
    }

    std::string HeaderLine(std::string_view word, std::string_view rest) {
        if (word == "version") {
            m_s.version = rest;
        } else if (word == "commit") {
            m_s.commit = rest;
        } else if (word == "set" || word == "note") {
            const std::string_view name = Word(rest);
            if (name.empty()) return "a setting needs a name";
            (word == "set" ? m_s.settings : m_s.notes).emplace_back(name, rest);
        } else if (word == "file") {
            return FileLine(rest);
        } else if (word == "input") {
            m_inInput = true;
        } else if (m_s.format == kSessionFormat) {
            return "unknown line '" + std::string(word) + "'";
        }  // a newer format's header line: skipped, the version warning says why
        return {};
    }

    std::string FileLine(std::string_view rest) {
        SessionFile::File f;
        f.folder = Word(rest);
        f.name = Word(rest);
        std::size_t size = 0;
        std::uint64_t hash = 0;
        if (f.folder != "data" && f.folder != "config") return "a file's folder is data or config";
        if (f.name.empty() || f.name.find('/') != std::string::npos || f.name == "." || f.name == "..")
            return "a file's name must be a plain name";
        if (!Number(Word(rest), size) || !Number(Word(rest), hash, 16)) return "a file needs its size and hash";
        auto bytes = FromBase64(rest);
        if (!bytes) return "a file's contents are not Base64";
        if (bytes->size() != size || SessionHash(*bytes) != hash) return "a file's contents do not match its hash";
        f.bytes = std::move(*bytes);
        m_s.files.push_back(std::move(f));
        return {};
    }

    std::string InputLine(std::string_view word, std::string_view rest) {
        if (m_s.crash) return "nothing may follow the crash line";
        if (!word.empty() && word.front() >= '0' && word.front() <= '9') return RunLine(word, rest);
        if (word == "pause" || word == "check") {
            if (m_s.endTick) return "ticks after the end";
            SessionFile::Mark m{.afterTick = m_ticks};
            if (word == "pause") {
                if (rest != "0" && rest != "1") return "pause takes 0 or 1";
                m.kind = rest == "1" ? SessionFile::Mark::Kind::Pause : SessionFile::Mark::Kind::Resume;
            } else {
                std::int64_t tick = 0;
                if (!Number(Word(rest), tick) || tick != m_ticks || !Number(rest, m.value, 16))
                    return "check needs the tick it follows and a hash";
            }
            m_s.marks.push_back(m);
        } else if (word == "end") {
            std::int64_t n = 0;
            if (!Number(rest, n) || n != m_ticks) return "end must give the number of ticks recorded";
            m_s.endTick = n;
        } else if (word == "result") {
            m_s.result = rest;
        } else if (word == "after") {
            SessionFile::After a{.folder = std::string(Word(rest)), .name = std::string(Word(rest))};
            if (a.name.empty() || !Number(rest, a.hash, 16)) return "after needs a folder, a name and a hash";
            m_s.after.push_back(std::move(a));
        } else if (word == "crash") {
            std::int64_t tick = 0;
            if (!Number(Word(rest), tick)) return "crash needs its tick";
            m_s.crash = {tick, std::string(rest)};
        } else {
            return "unknown line '" + std::string(word) + "'";
        }
        return {};
    }

    std::string RunLine(std::string_view count, std::string_view rest) {
        SessionFile::Run r;
        unsigned flags = 0;
        if (m_s.endTick) return "ticks after the end";
        if (!Number(count, r.ticks) || r.ticks <= 0 || !Number(Word(rest), r.cmd.keysDown, 16) ||
            !Number(Word(rest), r.cmd.keysPressed, 16) || !Float(Word(rest), r.cmd.pointerX) ||
            !Float(Word(rest), r.cmd.pointerY) || !Number(rest, flags) || flags > 7)
            return "a tick line is <n> <down> <pressed> <x> <y> <pointer>";
        r.cmd.pointerDown = flags & 1;
        r.cmd.pointerPressed = flags & 2;
        r.cmd.pointerReleased = flags & 4;
        if (r.ticks > INT64_MAX - m_ticks) return "too many ticks";
        m_ticks += r.ticks;
        m_s.runs.push_back(r);
        return {};
    }

    SessionFile& m_s;
    bool m_sawMagic = false;
    bool m_inInput = false;
    std::int64_t m_ticks = 0;
};

}  // namespace

std::uint64_t SessionHash(std::string_view bytes, std::uint64_t h) {
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::size_t FormatSessionRun(const SessionFile::Run& run, char* out, std::size_t size) {
    char* p = out;
    char* const end = out + size;
    auto put = [&](auto value, int base = 10) {
        if (p != out && p < end) *p++ = ' ';
        if (p < end) p = std::to_chars(p, end, value, base).ptr;
    };
    auto putFloat = [&](float value) {
        if (p < end) *p++ = ' ';
        p = WriteFloat(p, end, value);
    };
    const InputCommand& c = run.cmd;
    put(run.ticks);
    put(c.keysDown, 16);
    put(c.keysPressed, 16);
    putFloat(c.pointerX);
    putFloat(c.pointerY);
    put(unsigned{c.pointerDown} | unsigned{c.pointerPressed} << 1 | unsigned{c.pointerReleased} << 2);
    return static_cast<std::size_t>(p - out);
}

const std::string* SessionFile::setting(std::string_view name) const {
    for (const auto& [key, value] : settings)
        if (key == name) return &value;
    return nullptr;
}

std::int64_t SessionFile::inputTicks() const {
    std::int64_t n = 0;
    for (const Run& r : runs) n += r.ticks;
    return n;
}

std::string SessionFile::WriteHeader() const {
    std::ostringstream out;
    out << kMagic << ' ' << format << '\n' << "version " << version << '\n' << "commit " << commit << '\n';
    for (const auto& [key, value] : settings) out << "set " << key << ' ' << value << '\n';
    for (const auto& [key, value] : notes) out << "note " << key << ' ' << value << '\n';
    for (const File& f : files)
        out << "file " << f.folder << ' ' << f.name << ' ' << f.bytes.size() << ' ' << Hex(SessionHash(f.bytes)) << ' '
            << Base64(f.bytes) << '\n';
    out << "input\n";
    return out.str();
}

std::string SessionFile::Write() const {
    std::string text = WriteHeader();
    std::size_t mark = 0;
    std::int64_t ticks = 0;
    auto marksUpTo = [&](std::int64_t tick) {
        for (; mark < marks.size() && marks[mark].afterTick <= tick; ++mark) {
            const Mark& m = marks[mark];
            if (m.kind == Mark::Kind::Check)
                text += "check " + std::to_string(m.afterTick) + ' ' + Hex(m.value) + '\n';
            else
                text += m.kind == Mark::Kind::Pause ? "pause 1\n" : "pause 0\n";
        }
    };
    char line[128];
    for (const Run& r : runs) {
        // A mark inside a run splits it, so each lands between the right two ticks.
        Run left = r;
        while (left.ticks > 0) {
            marksUpTo(ticks);
            Run part = left;
            if (mark < marks.size() && marks[mark].afterTick < ticks + left.ticks)
                part.ticks = marks[mark].afterTick - ticks;
            text.append(line, FormatSessionRun(part, line, sizeof line));
            text += '\n';
            ticks += part.ticks;
            left.ticks -= part.ticks;
        }
    }
    marksUpTo(ticks);
    if (endTick) text += "end " + std::to_string(*endTick) + '\n';
    if (!result.empty()) text += "result " + result + '\n';
    for (const After& a : after) text += "after " + a.folder + ' ' + a.name + ' ' + Hex(a.hash) + '\n';
    if (crash) text += "crash " + std::to_string(crash->first) + ' ' + crash->second + '\n';
    return text;
}

std::optional<SessionFile> SessionFile::Parse(std::string_view text, std::string& error) {
    SessionFile s;
    Parser parser(s);
    std::size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::string problem = parser.Line(line); !problem.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        }
    }
    if (std::string problem = parser.Finish(); !problem.empty()) {
        error = "line " + std::to_string(lineNo) + ": " + problem;
        return std::nullopt;
    }
    return s;
}

std::optional<SessionFile> SessionFile::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace engine
