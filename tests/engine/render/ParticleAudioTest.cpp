/*
 * Drives particle emitters and audio sources and checks them through their counters. The particle
 * tests advance a World by fixed steps, so emission and death times can be worked out beforehand.
 * The audio test steps nothing. It leans on static state in Audio and AudioClip, so it empties the
 * clip cache first, compares PlayCount with an earlier reading and turns the mute off again.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "bench/AllocCounter.h"

using namespace Engine;

TEST(Particles, BurstsLoopsAndStopActions) {
    World world;
    auto* g = world.CreateObject("Hit");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->bursts = {{0, 12}};
    ps->lifetimeMin = ps->lifetimeMax = 0.5f;
    ps->gravity = {0, -10};
    // With no start speed, gravity is the only source of velocity, so the sign of vel.y tests
    // gravity alone.
    ps->speedMin = ps->speedMax = 0;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // Taken now because g and ps dangle once the stop action has destroyed the object.
    uint64_t id = g->Id();
    world.Step(0.1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_LT(ps->particles()[0].vel.y, 0);  // gravity pulls down
    for (int i = 0; i < 10; ++i) world.Step(0.1);
    EXPECT_FALSE(world.IsAlive(id));  // destroyed once every particle died

    // A looping emitter keeps a steady population: rate x lifetime.
    auto* loop = world.CreateObject("Heal")->AddComponent<ParticleSystem>();
    loop->bursts.clear();
    loop->loop = true;
    loop->emissionRate = 50;
    loop->lifetimeMin = loop->lifetimeMax = 1;
    // 300 steps are 5 s, five lifetimes, so births and deaths have balanced at 50 per second x 1 s
    // = 50.
    for (int i = 0; i < 300; ++i) world.Step(1.0 / 60);
    EXPECT_NEAR(loop->particleCount(), 50, 3);
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    // 70 steps are about 1.17 s, longer than the 1 s lifetime, so even particles born just before
    // Stop are gone.
    for (int i = 0; i < 70; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(loop->particleCount(), 0);
}

TEST(Particles, CopiesOfAnEffectPlayWithoutGrowingTheirList) {
    struct Case {
        const char* name;
        bool loop;
        float rate;
        int burst;
    };
    for (Case c : {Case{"explosion burst", false, 0, 14}, Case{"status glow", true, 6, 0}, Case{"both", true, 20, 5}}) {
        SCOPED_TRACE(c.name);
        World world;
        auto tmpl = GameObject::CreateTemplate("Effect");
        auto* t = tmpl->AddComponent<ParticleSystem>();
        t->loop = c.loop;
        t->emissionRate = c.rate;
        t->bursts.clear();
        if (c.burst) t->bursts.push_back({0, c.burst});
        t->lifetimeMin = 0.6f;
        t->lifetimeMax = 1.0f;
        t->duration = 0.4f;
        // The world's own lists settle first (a few objects come and go).
        for (int i = 0; i < 4; ++i) world.Destroy(world.Instantiate(*tmpl), 0.1f);
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
        long long before = AllocCount();
        GameObject* copy = world.Instantiate(*tmpl);
        auto* ps = copy->GetComponent<ParticleSystem>();
        long long made = AllocCount() - before;  // the copy itself
        before = AllocCount();
        int most = 0;
        // 240 steps are 4 s, past the 0.4 s duration plus the longest life of 1 s.
        for (int i = 0; i < 240; ++i) {
            world.Step(1.0 / 60);
            most = std::max(most, ps->particleCount());
        }
        // Shows that the counter works, or the zero below would prove nothing; the peak count
        // likewise shows that particles did appear.
        EXPECT_GT(made, 0);
        EXPECT_EQ(AllocCount() - before, 0);
        EXPECT_GT(most, 0);
    }
}

TEST(Audio, SilentRunsKeepEveryCall) {
    std::string root = std::string(TANKFALL_TEST_DIR) + "/fixtures";
    Resources::SetRoots({root});
    // fixtures/Sound/Beep.wav: a tiny valid WAV.
    Audio::Init(true);
    AudioClip::ClearCache();
    World world;
    auto* src = world.CreateObject("Gun")->AddComponent<AudioSource>();
    src->clipPath = "Sound/Beep";
    long long before = Audio::PlayCount();
    src->Play();
    src->PlayOneShot("Sound/Beep");
    EXPECT_EQ(Audio::PlayCount(), before + 2);
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    Audio::SetSfxMuted(true);
    EXPECT_TRUE(src->IsSilenced());
    src->category = AudioSource::Category::Music;
    // Only the category changed: muting effects leaves music audible.
    EXPECT_FALSE(src->IsSilenced());
    Audio::SetSfxMuted(false);

    // The source holds its clip: only a clip nobody holds is released.
    EXPECT_EQ(AudioClip::ReleaseUnused(), 0);
    src->clip.reset();
    EXPECT_EQ(AudioClip::ReleaseUnused(), 1);
    EXPECT_NE(AudioClip::Load("Sound/Beep"), nullptr);

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sound/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    // One error for the missing clip and one for the path that climbs out of the root.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
