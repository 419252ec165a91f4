// tl_layers: the layer rules of the source tree, checked from its #include lines.
//
// Folders only get tangled one include at a time, and every include compiles: the engine's
// include root is the repository root, so nothing but this check stops a low folder from
// reaching up. It fails (exit 1) with file:line and the rule for each break:
//   - engine/ includes a header of the game (src/);
//   - src/ includes SDL, GL, EGL or epoxy headers (the engine is the only window onto them);
//   - more than one file includes OpenSSL, or more than one includes SQLite (one adapter each);
//   - folders include each other in a cycle (a folder is the directory a file sits in).
//
//   tl_layers [--root DIR] [--scan SUBDIR]... [-I SUBDIR]... [--dot FILE] [--order]
//
// --scan defaults to engine, src and tools; -I (the include roots after the including file's
// own folder) to "." and "src", as the build passes them. --dot writes the folder graph as
// Graphviz (cycle edges in red); --order prints the folders bottom-up, one layer a line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;  // relative to the root, '/' separated
    int line = 0;
    std::string spelled;   // as written between the quotes or brackets
    bool angled = false;
    std::string resolved;  // relative path of the header when it is ours, else empty
};

struct Options {
    fs::path root = ".";
    std::vector<std::string> scan;
    std::vector<std::string> includeRoots;
    std::string dotPath;
    bool order = false;
};

struct Edge {
    int count = 0;
    const Include* first = nullptr;  // the include shown as the edge's evidence
};
using Graph = std::map<std::string, std::map<std::string, Edge>>;

std::string Rel(const fs::path& p, const fs::path& root) {
    return p.lexically_normal().lexically_relative(root).generic_string();
}

std::string FolderOf(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

bool Under(const std::string& path, const std::string& top) {
    return path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '/';
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsSource(const fs::path& p) {
    static const std::set<std::string> exts = {".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".c", ".inl"};
    return exts.count(p.extension().string()) > 0;
}

// The same search the compiler makes for a quoted include: the including file's folder first,
// then each include root. Angled includes are the system's.
std::string Resolve(const Include& inc, const Options& o) {
    if (inc.angled) return {};
    std::vector<fs::path> dirs = {o.root / FolderOf(inc.file)};
    for (const auto& r : o.includeRoots) dirs.push_back(o.root / r);
    for (const auto& d : dirs) {
        const fs::path candidate = (d / inc.spelled).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            const std::string rel = Rel(candidate, o.root);
            if (!StartsWith(rel, "..")) return rel;
        }
    }
    return {};
}

std::vector<Include> Scan(const Options& o) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> files;
    for (const auto& top : o.scan) {
        std::error_code ec;
        if (!fs::is_directory(o.root / top, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(o.root / top, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(Rel(it->path(), o.root));
        }
    }
    std::sort(files.begin(), files.end());  // stable output whatever order the file system lists
    std::vector<Include> out;
    for (const auto& f : files) {
        std::ifstream in(o.root / f);
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            Include inc{f, n, m[2].str(), m[1].str() == "<", {}};
            inc.resolved = Resolve(inc, o);
            out.push_back(std::move(inc));
        }
    }
    return out;
}

struct Problem {
    const Include* at;
    std::string reason;
};

bool IsPlatformHeader(const std::string& h) {
    static const char* prefixes[] = {"SDL", "GL/", "GLES", "EGL/", "KHR/", "epoxy/"};
    return std::any_of(std::begin(prefixes), std::end(prefixes), [&](const char* p) { return StartsWith(h, p); });
}

std::vector<Problem> CheckIncludes(const std::vector<Include>& incs) {
    std::vector<Problem> problems;
    for (const auto& i : incs) {
        if (Under(i.file, "engine") && Under(i.resolved, "src"))
            problems.push_back({&i, "the engine must not include the game: " + i.resolved});
        if (Under(i.file, "src") && IsPlatformHeader(i.spelled))
            problems.push_back({&i, "the game must not include SDL, GL or epoxy (" + i.spelled +
                                        "): ask the engine for what it needs"});
    }
    // One adapter file per library: every other file reaches it through that file's interface.
    const std::pair<const char*, std::function<bool(const std::string&)>> libraries[] = {
        {"OpenSSL", [](const std::string& h) { return StartsWith(h, "openssl/"); }},
        {"SQLite", [](const std::string& h) { return StartsWith(h, "sqlite3"); }},
    };
    for (const auto& [name, isLibrary] : libraries) {
        std::string adapter;
        for (const auto& i : incs) {
            if (!isLibrary(i.spelled)) continue;
            if (adapter.empty()) adapter = i.file;
            if (i.file != adapter)
                problems.push_back({&i, std::string(name) + " headers belong to one adapter file (" + adapter +
                                            "); include that file's interface instead"});
        }
    }
    return problems;
}

Graph FolderGraph(const std::vector<Include>& incs) {
    Graph g;
    for (const auto& i : incs) {
        const std::string from = FolderOf(i.file);
        g[from];  // every scanned folder is a node, even one that includes nothing of ours
        if (i.resolved.empty()) continue;
        const std::string to = FolderOf(i.resolved);
        if (to == from) continue;
        Edge& e = g[from][to];
        if (e.count++ == 0) e.first = &i;
        g[to];
    }
    return g;
}

// Strongly connected components (Tarjan); each is a set of folders that reach each other.
std::vector<std::vector<std::string>> Components(const Graph& g) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, e] : g.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> comp;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            comp.push_back(w);
        } while (w != v);
        std::sort(comp.begin(), comp.end());
        out.push_back(std::move(comp));
    };
    for (const auto& [v, edges] : g)
        if (!index.count(v)) visit(v);
    return out;
}

// The shortest way from `start` back to itself inside one component.
std::vector<std::string> ShortestCycle(const Graph& g, const std::set<std::string>& comp, const std::string& start) {
    std::map<std::string, std::string> parent;
    std::vector<std::string> frontier = {start};
    while (!frontier.empty()) {
        std::vector<std::string> next;
        for (const auto& v : frontier) {
            for (const auto& [w, e] : g.at(v)) {
                if (!comp.count(w)) continue;
                if (w == start) {
                    std::vector<std::string> chain = {start};
                    for (std::string at = v; at != start; at = parent[at]) chain.insert(chain.begin() + 1, at);
                    chain.push_back(start);
                    return chain;
                }
                if (parent.emplace(w, v).second) next.push_back(w);
            }
        }
        frontier = std::move(next);
    }
    return {};
}

int ReportCycles(const Graph& g, const std::vector<std::vector<std::string>>& comps) {
    int cycles = 0;
    for (const auto& comp : comps) {
        if (comp.size() < 2) continue;
        const std::set<std::string> members(comp.begin(), comp.end());
        std::set<std::string> shown;
        // One chain through each folder not yet shown, so every folder of the knot is named.
        for (const auto& start : comp) {
            if (shown.count(start)) continue;
            const auto chain = ShortestCycle(g, members, start);
            std::string text;
            for (const auto& f : chain) text += (text.empty() ? "" : " -> ") + f;
            const Include* first = g.at(chain[0]).at(chain[1]).first;
            std::printf("%s:%d: error: folder cycle %s\n", first->file.c_str(), first->line, text.c_str());
            for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
                const Edge& e = g.at(chain[k]).at(chain[k + 1]);
                std::printf("  %s:%d: %s -> %s (#include \"%s\"%s)\n", e.first->file.c_str(), e.first->line,
                            chain[k].c_str(), chain[k + 1].c_str(), e.first->spelled.c_str(),
                            e.count > 1 ? (", and " + std::to_string(e.count - 1) + " more").c_str() : "");
                shown.insert(chain[k]);
            }
            ++cycles;
        }
    }
    return cycles;
}

bool WriteDot(const Graph& g, const std::vector<std::vector<std::string>>& comps, const std::string& path) {
    std::map<std::string, int> compOf;
    for (std::size_t c = 0; c < comps.size(); ++c)
        for (const auto& f : comps[c]) compOf[f] = static_cast<int>(c);
    std::ofstream out(path);
    if (!out) return false;
    out << "digraph folders {\n  rankdir=BT;\n  node [shape=box, fontname=\"sans\"];\n";
    for (const auto& [from, edges] : g) {
        out << "  \"" << from << "\";\n";
        for (const auto& [to, e] : edges) {
            const bool cyclic = compOf[from] == compOf[to];
            out << "  \"" << from << "\" -> \"" << to << "\" [label=\"" << e.count << "\""
                << (cyclic ? ", color=red, fontcolor=red, penwidth=2" : "") << "];\n";
        }
    }
    out << "}\n";
    return static_cast<bool>(out);
}

// Bottom-up layers: a folder sits one above the highest folder it includes. Folders in a
// cycle have no layer and are left out.
void PrintOrder(const Graph& g, const std::vector<std::vector<std::string>>& comps) {
    std::set<std::string> cyclic;
    for (const auto& c : comps)
        if (c.size() > 1) cyclic.insert(c.begin(), c.end());
    std::map<std::string, int> level;
    std::function<int(const std::string&)> depth = [&](const std::string& v) -> int {
        if (auto it = level.find(v); it != level.end()) return it->second;
        int d = 0;
        for (const auto& [w, e] : g.at(v))
            if (!cyclic.count(w)) d = std::max(d, depth(w) + 1);
        return level[v] = d;
    };
    std::map<int, std::vector<std::string>> layers;
    for (const auto& [v, edges] : g)
        if (!cyclic.count(v)) layers[depth(v)].push_back(v);
    for (const auto& [d, folders] : layers) {
        std::printf("layer %d:", d);
        for (const auto& f : folders) std::printf(" %s", f.c_str());
        std::printf("\n");
    }
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--order") {
            o.order = true;
        } else if ((a == "--root" || a == "--scan" || a == "-I" || a == "--dot") && (v = value())) {
            if (a == "--root") o.root = v;
            if (a == "--scan") o.scan.push_back(v);
            if (a == "-I") o.includeRoots.push_back(v);
            if (a == "--dot") o.dotPath = v;
        } else {
            std::fprintf(stderr, "usage: tl_layers [--root DIR] [--scan SUBDIR]... [-I SUBDIR]... [--dot FILE] [--order]\n");
            return std::nullopt;
        }
    }
    if (o.scan.empty()) o.scan = {"engine", "src", "tools"};
    if (o.includeRoots.empty()) o.includeRoots = {".", "src"};
    o.root = fs::absolute(o.root).lexically_normal();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArgs(argc, argv);
    if (!options) return 2;
    const std::vector<Include> incs = Scan(*options);
    if (incs.empty()) {
        std::fprintf(stderr, "tl_layers: no #include lines under %s; wrong --root?\n", options->root.c_str());
        return 2;
    }
    const auto problems = CheckIncludes(incs);
    for (const auto& p : problems)
        std::printf("%s:%d: error: %s\n", p.at->file.c_str(), p.at->line, p.reason.c_str());
    const Graph g = FolderGraph(incs);
    const auto comps = Components(g);
    const int cycles = ReportCycles(g, comps);
    if (!options->dotPath.empty() && !WriteDot(g, comps, options->dotPath)) {
        std::fprintf(stderr, "tl_layers: cannot write %s\n", options->dotPath.c_str());
        return 2;
    }
    if (options->order) PrintOrder(g, comps);
    const std::size_t broken = problems.size() + static_cast<std::size_t>(cycles);
    std::printf("tl_layers: %zu includes in %zu folders, %zu problem%s\n", incs.size(), g.size(), broken,
                broken == 1 ? "" : "s");
    return broken == 0 ? 0 : 1;
}
