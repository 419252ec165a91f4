// Reading clips and animator controllers from authored JSON. Every check
// reports the first problem with enough context to find it in the file, as
// these files are written by hand.

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown by fail and caught in the two public Parse functions, which turn it into the caller's
// error text. It does not derive from std::exception, so a handler for that type would miss it.
struct ParseError {
    std::string message;
};

// Being noreturn lets callers go on as if the check held, and lets paramType end without a return
// value.
[[noreturn]] void fail(std::string message) {
    throw ParseError{std::move(message)};
}

// Changes only A to Z and leaves other bytes alone, whatever the locale. It is applied to keywords
// (wrap, property, parameter type); names of states, parameters and clips keep their case.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Booleans count as 1 and 0, so keys of "active" curves, parameter defaults, "loop" and "is" can
// be written as true/false or as numbers.
float number(const json& v, const std::string& where) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (!v.is_number()) fail(where + ": expected a number");
    return v.get<float>();
}

// A missing optional key gives an empty string, so callers can't tell it from one written as "". A
// key that is present with another type, null included, fails even when optional.
std::string text(const json& obj, const char* key, const std::string& where, bool required) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) fail(where + ": missing \"" + key + "\"");
        return {};
    }
    if (!it->is_string()) fail(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

// The value counts leave out the time that opens each key.
struct PropertyName {
    const char* name;
    AnimProperty property;
    int minValues;
    int maxValues;
};

// Names must be lower case here, as readClip lowers the authored name before comparing. A new
// property needs a row in this table to be readable.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::LocalPosition, 3, 3}, {"rotation", AnimProperty::LocalEulerAngles, 3, 3},
    {"scale", AnimProperty::LocalScale, 3, 3},       {"color", AnimProperty::Color, 3, 4},
    {"active", AnimProperty::Active, 1, 1},          {"visible", AnimProperty::RendererVisible, 1, 1},
};

// Reads both stand-alone clips and clips written inline in a controller state. `where` grows on
// the way down, so an error names its exact place, such as "state 1 clip curve 0 key 2: expected a
// number".
AnimationClip readClip(const json& doc, const std::string& where) {
    if (!doc.is_object()) fail(where + ": a clip must be an object");
    AnimationClip clip;
    clip.name = text(doc, "name", where, false);
    const std::string wrap = lower(text(doc, "wrap", where, false));
    if (wrap.empty() || wrap == "once")
        clip.wrapMode = WrapMode::Once;
    else if (wrap == "loop")
        clip.wrapMode = WrapMode::Loop;
    else if (wrap == "pingpong")
        clip.wrapMode = WrapMode::PingPong;
    else if (wrap == "clampforever")
        clip.wrapMode = WrapMode::ClampForever;
    else
        fail(where + ": unknown wrap \"" + wrap + "\"");

    const auto curves = doc.find("curves");
    // A clip without "curves" is valid: it animates nothing and has length 0. A curve that is
    // present, however, must have at least one key.
    if (curves == doc.end()) return clip;
    if (!curves->is_array()) fail(where + ": \"curves\" must be a list");
    for (size_t ci = 0; ci < curves->size(); ++ci) {
        const json& c = (*curves)[ci];
        const std::string cw = where + " curve " + std::to_string(ci);
        if (!c.is_object()) fail(cw + ": must be an object");
        const std::string prop = lower(text(c, "property", cw, true));
        const PropertyName* pn = nullptr;
        for (const auto& p : kProperties) {
            if (prop == p.name) pn = &p;
        }
        if (!pn) fail(cw + ": unknown property \"" + prop + "\"");
        const auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty())
            fail(cw + ": needs a non-empty \"keys\" list");
        std::vector<Keyframe> frames;
        for (size_t ki = 0; ki < keys->size(); ++ki) {
            const json& k = (*keys)[ki];
            const std::string kw = cw + " key " + std::to_string(ki);
            if (!k.is_array()) fail(kw + ": must be [time, values...]");
            // The key [0.5, 0, 1, 0] has 3 values. An empty array gives -1, which is below every
            // minimum, so it fails here before k[0] is read.
            const int values = static_cast<int>(k.size()) - 1;
            if (values < pn->minValues || values > pn->maxValues) {
                fail(kw + ": \"" + prop + "\" takes " + std::to_string(pn->minValues) +
                     (pn->maxValues != pn->minValues ? "-" + std::to_string(pn->maxValues) : "") + " values");
            }
            Keyframe f;
            f.time = number(k[0], kw);
            // Set before the loop, so a fourth authored value overwrites it.
            f.v[3] = 1.0f;  // colours without alpha are opaque
            for (int i = 0; i < values; ++i) f.v[i] = number(k[static_cast<size_t>(i) + 1], kw);
            frames.push_back(f);
        }
        // Without a "path" the curve drives the animated object itself. Keys may be authored in
        // any order, as AddCurve sorts them.
        clip.AddCurve(text(c, "path", cw, false), pn->property, std::move(frames));
    }
    return clip;
}

AnimatorParamType paramType(const std::string& t, const std::string& where) {
    const std::string s = lower(t);
    if (s == "trigger") return AnimatorParamType::Trigger;
    if (s == "bool") return AnimatorParamType::Bool;
    if (s == "float") return AnimatorParamType::Float;
    if (s == "int") return AnimatorParamType::Int;
    fail(where + ": unknown parameter type \"" + t + "\"");
}

// Needs the parameters of `ctl` to be read already, since each condition is checked against them.
// The kind is the first key present in the order trigger, bool, float, int; any later one is
// ignored.
AnimatorCondition readCondition(const json& c, const AnimatorController& ctl, const std::string& where) {
    if (!c.is_object()) fail(where + ": must be an object");
    // `kind` is both the JSON key that holds the parameter's name and the word used in the error.
    // The name must be declared, with the type `want` or one listed in `also`.
    auto param = [&](const char* kind, AnimatorParamType want,
                     std::initializer_list<AnimatorParamType> also = {}) {
        const std::string name = text(c, kind, where, true);
        const int p = ctl.FindParameter(name);
        if (p < 0) fail(where + ": unknown parameter \"" + name + "\"");
        const AnimatorParamType got = ctl.parameters[static_cast<size_t>(p)].type;
        bool ok = got == want;
        for (auto a : also) ok = ok || got == a;
        if (!ok) fail(where + ": parameter \"" + name + "\" is not a " + kind);
        return name;
    };
    AnimatorCondition out;
    if (c.contains("trigger")) {
        out = AnimatorCondition::Trig(param("trigger", AnimatorParamType::Trigger));
    } else if (c.contains("bool")) {
        const std::string name = param("bool", AnimatorParamType::Bool);
        const auto is = c.find("is");
        // Without "is" the condition waits for true, so {"bool": "open"} means the same as
        // {"bool": "open", "is": true}. Any nonzero number also counts as true.
        out = AnimatorCondition::BoolIs(name, is == c.end() || number(*is, where) != 0.0f);
    } else {
        const char* kind = c.contains("float") ? "float" : (c.contains("int") ? "int" : nullptr);
        if (!kind) fail(where + ": needs one of \"trigger\", \"bool\", \"float\", \"int\"");
        // "float" and "int" both accept parameters of either numeric type; the key only changes
        // the wording of the error.
        out.parameter = param(kind, AnimatorParamType::Float, {AnimatorParamType::Int});
        struct Op {
            const char* key;
            AnimatorCondition::Mode mode;
        };
        constexpr Op ops[] = {{"greater", AnimatorCondition::Mode::Greater},
                              {"less", AnimatorCondition::Mode::Less},
                              {"equals", AnimatorCondition::Mode::Equals},
                              {"notEqual", AnimatorCondition::Mode::NotEqual}};
        bool found = false;
        // The first operator in table order wins, so a condition holding both "greater" and "less"
        // uses "greater". A range needs two conditions.
        for (const auto& op : ops) {
            if (const auto it = c.find(op.key); it != c.end()) {
                out.mode = op.mode;
                out.threshold = number(*it, where);
                found = true;
                break;
            }
        }
        if (!found) fail(where + ": needs \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }
    return out;
}

// The order of the sections matters: conditions look up parameters, while the default and the
// transitions look up states, so both lists are complete before anything refers to them. Any
// failure leaves by exception, so no half-read controller is returned.
AnimatorController readController(const json& doc, const ClipResolver& clipByName) {
    if (!doc.is_object()) fail("controller: must be an object");
    AnimatorController ctl;
    if (const auto ps = doc.find("parameters"); ps != doc.end()) {
        if (!ps->is_array()) fail("controller: \"parameters\" must be a list");
        for (size_t i = 0; i < ps->size(); ++i) {
            const json& p = (*ps)[i];
            const std::string w = "parameter " + std::to_string(i);
            if (!p.is_object()) fail(w + ": must be an object");
            AnimatorParameter ap;
            ap.name = text(p, "name", w, true);
            ap.type = paramType(text(p, "type", w, true), w);
            if (const auto d = p.find("default"); d != p.end()) ap.defaultValue = number(*d, w);
            // Checked before the push, or the parameter would find itself.
            if (ctl.FindParameter(ap.name) >= 0) fail(w + ": \"" + ap.name + "\" is declared twice");
            ctl.parameters.push_back(std::move(ap));
        }
    }
    const auto ss = doc.find("states");
    if (ss == doc.end() || !ss->is_array() || ss->empty())
        fail("controller: needs a non-empty \"states\" list");
    for (size_t i = 0; i < ss->size(); ++i) {
        const json& s = (*ss)[i];
        const std::string w = "state " + std::to_string(i);
        if (!s.is_object()) fail(w + ": must be an object");
        AnimatorState st;
        st.name = text(s, "name", w, true);
        if (ctl.FindState(st.name) >= 0) fail(w + ": \"" + st.name + "\" is declared twice");
        if (const auto c = s.find("clip"); c != s.end()) {
            if (c->is_string()) {
                const std::string clipName = c->get<std::string>();
                // An empty resolver is treated like a clip that was not found. Controllers whose
                // clips are all inline, or that have none, can therefore be parsed without one.
                st.clip = clipByName ? clipByName(clipName) : nullptr;
                if (!st.clip) fail(w + ": clip \"" + clipName + "\" not found");
            } else {
                st.clip = std::make_shared<AnimationClip>(readClip(*c, w + " clip"));
            }
        }
        // Length, speed and loop are assigned only when authored; otherwise the defaults of
        // AnimatorState stay.
        if (const auto v = s.find("length"); v != s.end()) st.length = number(*v, w);
        if (const auto v = s.find("speed"); v != s.end()) st.speed = number(*v, w);
        if (const auto v = s.find("loop"); v != s.end()) st.loop = number(*v, w) != 0.0f;
        ctl.states.push_back(std::move(st));
    }
    ctl.defaultState = text(doc, "default", "controller", false);
    // Leaving "default" out is allowed and keeps the name empty; only a name that matches no state
    // is refused.
    if (!ctl.defaultState.empty() && ctl.FindState(ctl.defaultState) < 0) {
        fail("controller: default state \"" + ctl.defaultState + "\" does not exist");
    }
    if (const auto ts = doc.find("transitions"); ts != doc.end()) {
        if (!ts->is_array()) fail("controller: \"transitions\" must be a list");
        for (size_t i = 0; i < ts->size(); ++i) {
            const json& t = (*ts)[i];
            const std::string w = "transition " + std::to_string(i);
            if (!t.is_object()) fail(w + ": must be an object");
            AnimatorTransition tr;
            tr.from = text(t, "from", w, false);
            // "*" and a missing "from" both end up as an empty name, which skips the state lookup
            // below. "to" must name a declared state.
            if (tr.from == "*") tr.from.clear();
            tr.to = text(t, "to", w, true);
            if (!tr.from.empty() && ctl.FindState(tr.from) < 0)
                fail(w + ": unknown state \"" + tr.from + "\"");
            if (ctl.FindState(tr.to) < 0) fail(w + ": unknown state \"" + tr.to + "\"");
            if (const auto cs = t.find("conditions"); cs != t.end()) {
                if (!cs->is_array()) fail(w + ": \"conditions\" must be a list");
                for (size_t k = 0; k < cs->size(); ++k) {
                    tr.conditions.push_back(
                        readCondition((*cs)[k], ctl, w + " condition " + std::to_string(k)));
                }
            }
            if (const auto e = t.find("exitTime"); e != t.end()) tr.exitTime = number(*e, w);
            // With neither, nothing would say when the transition is to be taken.
            if (tr.conditions.empty() && !tr.exitTime) fail(w + ": needs conditions or an exitTime");
            ctl.transitions.push_back(std::move(tr));
        }
    }
    return ctl;
}

// With exceptions off, the library returns a discarded value for malformed text, which becomes a
// ParseError like every other problem.
json parse(std::string_view text, const char* what) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) fail(std::string(what) + ": not valid JSON");
    return doc;
}

}  // namespace

// `error` is written only on failure, so a caller that reuses its string must clear it first. The
// parameter `json` hides the alias of the same name, hence the full nlohmann::json in the handler,
// which catches what the library itself throws while values are read.
std::shared_ptr<AnimationClip> ParseAnimationClip(std::string_view json, std::string* error) {
    try {
        return std::make_shared<AnimationClip>(readClip(parse(json, "clip"), "clip"));
    } catch (const ParseError& e) {
        if (error) *error = e.message;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("clip: ") + e.what();
    }
    return nullptr;
}

// Calls `clipByName` during parsing, once for each state that names its clip by string; a null
// result fails the whole controller.
std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view json, std::string* error,
                                                            const ClipResolver& clipByName) {
    try {
        return std::make_shared<AnimatorController>(readController(parse(json, "controller"), clipByName));
    } catch (const ParseError& e) {
        if (error) *error = e.message;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("controller: ") + e.what();
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(const std::string& path) {
    const auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    std::string err;
    auto clip = ParseAnimationClip(*text, &err);
    if (!clip) log::Warning("animation clip %s: %s", path.c_str(), err.c_str());
    return clip;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(const std::string& path) {
    const auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    std::string err;
    auto ctl = ParseAnimatorController(*text, &err, [](std::string_view clip) -> AnimationClipPtr {
        return Resources::Load<AnimationClip>(clip);
    });
    if (!ctl) log::Warning("animator controller %s: %s", path.c_str(), err.c_str());
    return ctl;
}

}  // namespace engine
