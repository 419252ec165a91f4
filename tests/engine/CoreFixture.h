#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

// Every core test starts from an empty world and fresh time.
class CoreTest : public ::testing::Test {
  protected:
    // Lives through TearDown, which still delivers OnDisable/OnDestroy to recorders.
    std::vector<std::string> log;
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        engine::World::Get().Reset();
        engine::Input::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Tick();
    }
};

// Writes "<tag>.<Hook>" for each hook it receives into a shared log.
class Recorder : public engine::Behaviour {
  public:
    Recorder(std::vector<std::string>* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { m_log->push_back(m_tag + "." + hook); }

    std::vector<std::string>* m_log;
    std::string m_tag;
};
