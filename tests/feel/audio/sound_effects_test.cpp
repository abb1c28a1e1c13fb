/*
 * Plays single sound effects through the player and inspects the audio sources in the world: how
 * many sound, with what priority, pan, pitch and volume. The fixture gives all sound slots one
 * long clip, so accepted sounds are still playing when they are counted. Other tests record the
 * mix, call the variant choice and the peak guard directly, or read the log for the buffer
 * request.
 */
#include "audio_player_test.h"
#include "feel/audio/audio_peak_guard.h"
#include "feel/audio/campaign_sound.h"
#include "feel/audio/sound_set.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {
namespace {

// Marks an object as an enemy. ShootAsEnemy fires from a child of it, so the player has to find
// this component on the parent.
struct Enemy : Component, EnemyShooter2D {
    bool FiresGiantPistol() const override { return false; }
};

// Hears from 7.5 units above the origin, so a sound played at the origin is no longer at the
// listener's place.
struct Listener : Component, CampaignListener2D {
    std::optional<Vec2> ListenerPosition() const override { return Vec2{0, 7.5f}; }
};

class SoundEffectsTest : public AudioPlayerTest {
protected:
    static constexpr float ClipLevel = 0.5f;

    SoundEffectsTest() {
        const AudioClipPtr clip = LevelClip(2, ClipLevel);
        // At two seconds the clip outlasts the short waits in these tests, and its constant level
        // makes the recorded volume easy to predict.
        for (std::size_t sound = 0; sound < SoundCount; ++sound) (*sounds)[static_cast<Sound>(sound)].clip = clip;
        Reload();
    }

    // The new player shares the same sound set, so changes made to it beforehand stay in force.
    void Reload() {
        LoadScene([&](GameplayAudio2D& player) { player.sounds = sounds; });
    }

    // An empty prefix matches all names. The pointers belong to the world and must not be kept
    // across a Reload.
    static std::vector<AudioSource*> Playing(std::string_view namePrefix = "") {
        std::vector<AudioSource*> sources = World::FindAll<AudioSource>();
        std::erase_if(sources, [&](const AudioSource* source) {
            return !source->IsPlaying() || !source->Object().Name().starts_with(namePrefix);
        });
        return sources;
    }

    static void Shoot(std::optional<PowerupType2D> plugin = {}, std::optional<PowerupType2D> magazine = {}) {
        // Each call creates another gun, so the limit per shooter does not swallow repeated shots.
        GameplayAudio2D::PlayWeaponShot(plugin, 1, {}, &SceneObject::Create("Gun"), magazine);
    }

    static void ShootAsEnemy() {
        SceneObject& enemy = SceneObject::Create("Enemy");
        enemy.Add<Enemy>();
        GameplayAudio2D::PlayWeaponShot({}, 1, {}, &enemy.CreateChild("Weapon"));
    }

    std::shared_ptr<SoundSet2D> sounds = std::make_shared<SoundSet2D>();
};

TEST_F(SoundEffectsTest, AFullPoolGivesWayOnlyToMoreImportantSounds) {
    const auto withPriority = [](int priority) {
        return std::ranges::count(Playing(), priority, &AudioSource::priority);
    };
    // Seventeen pings and one enemy shot fill the 18 voices. The first Shoot takes the enemy's
    // voice, as 144 is the least important priority; the next enemy shot finds nothing below it
    // and is dropped; the second Shoot then cuts a ping. That leaves 16 pings at 128 and two shots
    // at 64.
    for (int i = 0; i < 17; ++i) GameplayAudio2D::PlayCrownPing({});
    ShootAsEnemy();
    Shoot();
    EXPECT_EQ(withPriority(144), 0) << "the least important sound goes first";
    ShootAsEnemy();
    Shoot();
    EXPECT_EQ(withPriority(128), 16);
    EXPECT_EQ(withPriority(64), 2);

    // Played off to the side, this ping would have a pan other than 0, so 18 centred voices show
    // that it was dropped.
    GameplayAudio2D::PlayCrownPing({8, 0});
    EXPECT_EQ(std::ranges::count(Playing(), 0.0f, &AudioSource::Pan), 18) << "an equal is never cut";
}

TEST_F(SoundEffectsTest, HeavyCoreShotsHaveTheirOwnVoicesAndReplaceEachOther) {
    for (int i = 0; i < 20; ++i) Shoot({}, PowerupType2D::HeavyCore);
    // The twenty-first shot is the one away from the centre, so its pan on the first voice shows
    // that it took that voice over while the count stayed at twenty.
    GameplayAudio2D::PlayWeaponShot({}, 1, {-4.2f, 0}, nullptr, PowerupType2D::HeavyCore);
    ASSERT_EQ(Playing("HeavyCore").size(), 20u);
    EXPECT_FLOAT_EQ(Playing("HeavyCore")[0]->Pan(), -0.165f);
    EXPECT_NEAR(Playing("HeavyCore")[0]->Pitch(), 0.91f, 0.005);

    // With a laser plugin the heavy magazine no longer decides the voice: the shot goes to the
    // ordinary pool at its plain pitch.
    Shoot(PowerupType2D::Laser, PowerupType2D::HeavyCore);
    ASSERT_EQ(Playing("SfxSource").size(), 1u);
    EXPECT_EQ(Playing("SfxSource")[0]->Pitch(), 1);
}

TEST_F(SoundEffectsTest, RateLimits) {
    using A = GameplayAudio2D;
    using Call = std::function<void()>;
    // Plays first, waits for gap seconds, plays second, then compares the number of voices with
    // heard: 1 means that the second call was refused.
    struct Case {
        const char* name;
        Call first;
        double gap;
        Call second;
        std::size_t heard;
    };
    const Call wall = [] { A::PlayWallImpact({}); };
    const Call split = [] { A::PlayFragmentationSplit({}); };
    const Call owned = [] { A::PlayAttachmentDepleted({}, World::Find("Audio")); };
    const Call ownerless = [] { A::PlayAttachmentDepleted({}); };
    const Call shot = [] { A::PlayWeaponShot({}, 0, {}, World::Find("Audio")); };
    // Walls at 0.03 s and 0.05 s bracket their limit. The interface sounds share one limit between
    // them, whereas a split and a bounce have separate ones. Depletion goes by owner or, without
    // an owner, by place, so half a unit away is heard again.
    const Case cases[] = {
        {"walls close", wall, 0.03, wall, 1},
        {"walls apart", wall, 0.05, wall, 2},
        {"splits", split, 0.02, split, 1},
        {"split and bounce", split, 0.02, [] { A::PlayRicochetBounce({}); }, 2},
        {"back, confirm", A::PlayUiBack, 0.02, Core::GameplayAudioRequests::RequestUiConfirm, 1},
        {"confirm, locked", Core::GameplayAudioRequests::RequestUiConfirm, 0.05, A::PlayUiLocked, 1},
        {"one owner", owned, 0.03, owned, 1},
        {"one place", ownerless, 0.03, ownerless, 1},
        {"two places", ownerless, 0.03,
         [] {
             A::PlayAttachmentDepleted({0.5f, 0});
         },
         2},
        {"one shooter", shot, 0.01, shot, 1},
        {"two shooters", shot, 0.01, [] { Shoot(); }, 2},
    };
    for (const Case& test : cases) {
        // Sounds from the previous case would still be playing and would be counted in this one.
        Reload();
        test.first();
        engine->Frame(test.gap);
        test.second();
        EXPECT_EQ(Playing().size(), test.heard) << test.name;
    }
}

TEST_F(SoundEffectsTest, VariantsFollowTheirWeightsAndNeverRepeat) {
    SoundSlot slot{.clip = LevelClip(0.01)};
    int last = -1;
    EXPECT_EQ(slot.Choose(last), slot.clip);
    slot.variants = {nullptr, LevelClip(0.01)};
    // The null entry is skipped, and a lone usable variant may repeat, since there is nothing to
    // alternate with.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slot.Choose(last), slot.variants[1]);

    slot.variants = {LevelClip(0.01), LevelClip(0.01), nullptr, LevelClip(0.01)};
    // The zero weight and the missing weight of the last variant both act as 1, so the weights are
    // 1, 9 and 1. As no variant follows itself, variant 1 is chosen with chance 0.9 after another
    // one and 0 after itself. Its share is 0.9 / 1.9, about 947 of 2000, and the other two split
    // the rest evenly.
    slot.variantWeights = {0, 9};
    std::array<int, 4> counts{};
    for (int i = 0; i < 2000; ++i) {
        const int before = last;
        ASSERT_NE(slot.Choose(last), slot.clip);
        ASSERT_NE(last, before);
        ++counts[last];
    }
    EXPECT_NEAR(counts[1], 947, 40);
    EXPECT_NEAR(counts[0], counts[3], 120);
}

TEST_F(SoundEffectsTest, VolumesFollowTheSettingTheDistanceAndFallbacks) {
    Core::AudioVolumeSettings::SetSfxVolume(0.5f);
    (*sounds)[Sound::PlayerRespawn].clip = (*sounds)[Sound::PowerupSpawn].clip = nullptr;
    GameplayAudio2D::PlayPlayerRespawn({});
    // The recording includes the level of the clip, unlike Volume() further down, so ClipLevel is
    // a factor here and not there. The 0.5 is the volume setting, and the product is about 0.146.
    EXPECT_NEAR(Record(0.05)[100], ClipLevel * 0.86f * 0.5f * 0.68f, 1e-4);

    Reload();
    SceneObject::Create("Director").Add<Listener>();
    SceneObject& enemy = SceneObject::Create("Enemy");
    enemy.Add<Enemy>();
    AudioSource* charge = GameplayAudio2D::PlayLaserCharge(&enemy, {}, &enemy);
    // The charge plays from a source on the enemy itself rather than from a pooled voice.
    ASSERT_EQ(charge, enemy.Get<AudioSource>());
    EXPECT_NEAR(charge->Volume(), 0.56f * 0.825f * 0.86f * 0.5f, 1e-5);
    GameplayAudio2D::StopLaserCharge(charge);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundEffectsTest, ADestroyedVoiceIsRebuiltByTheNextSound) {
    World::Find("SlowMotionTailSource")->DestroyImmediately();
    GameplayAudio2D::PlaySlowMotionEnter();
    EXPECT_EQ(Playing("SlowMotionTailSource").size(), 1u);
    GameplayAudio2D::StopSlowMotionCues();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundEffectsTest, ThePeakGuardAttacksAtOnceAndReleasesSlowly) {
    std::vector<float> block{1.2f, std::nanf(""), -Infinity, 0.6f, -0.3f};
    float gain = 1;
    AudioPeakGuard2D::ProcessBlock(block, 2, 0.5f, gain);
    EXPECT_FLOAT_EQ(block[0], AudioPeakGuard2D::Ceiling);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0);
    // Bringing 1.2 down to the ceiling takes a gain of 0.7943 / 1.2 = 0.66194, and that gain still
    // applies to the fifth sample. The samples that are not finite have become 0.
    EXPECT_NEAR(block[4], -0.3f * 0.66194f, 1e-5);

    int confirmations = 0;
    const Log::Listener listener([&](LogLevel, std::string_view text) {
        confirmations += text == "[AudioPeakGuard2D] Final listener DSP active; ceiling -2 dBFS, zero added buffering.";
    });
    SceneObject& object = SceneObject::Create("Guard");
    object.Add<AudioPeakGuard2D>();
    AudioSource& source = object.Add<AudioSource>();
    // The two clips add up to 1.2 for the first 0.1 s, after which 0.5 remains, which by itself is
    // under the ceiling.
    source.PlayOneShot(LevelClip(1, 0.5f));
    source.PlayOneShot(LevelClip(0.1, 0.7f));
    const std::vector<float> heard = Record(0.5);
    EXPECT_FLOAT_EQ(Peak(heard), AudioPeakGuard2D::Ceiling);
    // This is 0.12 s after the loud part ends. A recovery of 0.632 is 1 - 1/e, one time constant,
    // so the gain is back at about 0.876.
    EXPECT_NEAR(heard[RoundToInt(0.22 * MixRate)] / 0.5f, Lerp(0.66194f, 1, 0.632f), 0.002);
    EXPECT_EQ(confirmations, 1);
}

TEST_F(SoundEffectsTest, TheFirstPlayerAsksOnceForAShortBufferAndSaysSoPlainlyWithNoDevice) {
    // The tests play on no device: the request is kept for one that comes later, and the line says so rather than
    // report figures that a device granted.
    ASSERT_FALSE(Audio::Get().HasDevice());
    // A buffer of 1024 frames is shortened to 512, while 256 is already shorter and must not be
    // raised.
    for (const auto& [startFrames, keptFrames] : {std::pair{1024, 512}, std::pair{256, 256}}) {
        std::vector<std::string> reports;
        const Log::Listener listener([&](LogLevel, std::string_view text) {
            if (text.starts_with("[AudioOutputLatency]")) reports.emplace_back(text);
        });
        AudioOutputLatency2D::ResetStaticState();
        ASSERT_TRUE(Audio::Get().RequestBufferFrames(startFrames));
        // Two loads make two players, yet the list of reports must hold a single line.
        Reload();
        Reload();
        EXPECT_EQ(Audio::Get().Configuration().bufferFrames, keptFrames);
        EXPECT_EQ(reports, std::vector{fmt::format("[AudioOutputLatency] No sound device, so no buffer to shorten; "
                                                   "a device that comes later is asked for {} frames.",
                                                   keptFrames)});
    }
}

} // namespace
} // namespace Wexmoral::TwoD
