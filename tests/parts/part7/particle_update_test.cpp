// The sparks' life on a scripted clock: cadences, the order of the random
// draws, spawning, ageing and motion. No GL: nothing here draws.
#include "parts/part7/particle_system.h"
#include "platform/c_random.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The first numbers of the sequence, taken from the generator and put back.
std::vector<int> first_numbers(int count)
{
    crt::reset_rand();
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(crt::rand());
    crt::reset_rand();
    return numbers;
}

// Colour of a spark, in 256ths, by r mod 5.
struct colour256 {
    float r, g, b;
};
constexpr colour256 colour_rows[5] = {
    {150, 250, 250}, {150, 250, 200}, {150, 150, 150}, {200, 150, 250}, {250, 200, 100},
};

void expect_colour(const particle& p, int row)
{
    EXPECT_FLOAT_EQ(p.r, colour_rows[row].r / 256.0f);
    EXPECT_FLOAT_EQ(p.g, colour_rows[row].g / 256.0f);
    EXPECT_FLOAT_EQ(p.b, colour_rows[row].b / 256.0f);
}

class sparks : public ::testing::Test {
protected:
    particle_system* system = nullptr;

    void SetUp() override
    {
        fake::reset();
        crt::reset_rand();
        system = new particle_system();
    }

    void TearDown() override
    {
        std::free(system->pool);
        delete system;
    }

    void update_at(DWORD reading)
    {
        fake::current().clock = reading;
        fake::current().clock_step = 0;
        system->update(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }

    int live_count() const
    {
        int count = 0;
        for (int i = 0; i < particle_pool_size; ++i)
            count += system->pool[i].life > 0 ? 1 : 0;
        return count;
    }

    void place(int slot, particle p)
    {
        system->pool[slot] = p;
    }

    // A still spark at the origin.
    void place(int slot, int life)
    {
        place(slot, particle{0, 0, 0, 0, 0, 0, 0, 0, 0, life, 1, 1, 1});
    }

    void fill_pool(int life)
    {
        for (int i = 0; i < particle_pool_size; ++i)
            place(i, life);
    }
};

} // namespace

TEST(random_sequence, starts_at_state_one_and_repeats_after_reset)
{
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    crt::reset_rand();
    for (int value : expected)
        EXPECT_EQ(crt::rand(), value);
    crt::reset_rand();
    EXPECT_EQ(crt::rand(), 41);
}

TEST(random_sequence, stays_within_fifteen_bits)
{
    crt::reset_rand();
    for (int i = 0; i < 100000; ++i) {
        const int value = crt::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, crt::rand_max);
    }
    crt::reset_rand();
}

TEST_F(sparks, construction_leaves_an_empty_pool_and_the_emitter_in_front)
{
    EXPECT_EQ(live_count(), 0);
    EXPECT_EQ(system->step_ms, 0);
    EXPECT_FLOAT_EQ(system->emitter_x, 0.0f);
    EXPECT_FLOAT_EQ(system->emitter_y, 0.0f);
    EXPECT_FLOAT_EQ(system->emitter_z, -1.5f);
}

// Which kinds spawn at a clock reading: emitter sparks in the first 10 ms of
// every 100 ms, stream sparks in 3 ms of every 9 ms. An emitter spark draws 3
// numbers and its colour, a stream spark 10 and its colour.
struct cadence_case {
    DWORD reading;
    bool emitter;
    bool stream;
};

class cadence : public sparks, public ::testing::WithParamInterface<cadence_case> {};

TEST_P(cadence, spawns_the_kinds_whose_window_holds_the_reading)
{
    const cadence_case c = GetParam();
    const std::vector<int> reference = first_numbers(40);
    update_at(c.reading);

    const int expected_live = (c.emitter ? 1 : 0) + (c.stream ? 1 : 0);
    EXPECT_EQ(live_count(), expected_live);
    if (c.emitter) {
        // The emitter spark comes first, so it has slot 0.
        EXPECT_FLOAT_EQ(system->pool[0].z, -1.5f);
        EXPECT_FLOAT_EQ(system->pool[0].vz, 2.0f);
    }
    if (c.stream) {
        const particle& p = system->pool[c.emitter ? 1 : 0];
        EXPECT_LE(p.z, -6.0f);
        EXPECT_GE(p.z, -8.0f);
    }
    const int drawn = (c.emitter ? 4 : 0) + (c.stream ? 11 : 0);
    EXPECT_EQ(crt::rand(), reference[drawn]) << "numbers drawn: not " << drawn;
}

INSTANTIATE_TEST_SUITE_P(readings, cadence,
                         ::testing::Values(cadence_case{1206, true, true},
                                           cadence_case{1210, false, false},
                                           cadence_case{1200, true, false},
                                           cadence_case{1209, true, false},
                                           cadence_case{1215, false, true},
                                           cadence_case{1199, false, true},
                                           cadence_case{0, true, true}));

// The first update after construction, at 1206: the first fifteen numbers of
// the sequence, in the order they are drawn, and what they make.
TEST_F(sparks, first_numbers_make_the_first_two_sparks)
{
    update_at(1206);
    ASSERT_EQ(live_count(), 2);

    // 41, 18467, 6334; colour from 26500 (mod 5 = 0).
    const particle& emitter = system->pool[0];
    EXPECT_FLOAT_EQ(emitter.x, 0.0f);
    EXPECT_FLOAT_EQ(emitter.y, 0.0f);
    EXPECT_FLOAT_EQ(emitter.z, -1.5f);
    EXPECT_FLOAT_EQ(emitter.vx, 4 * 0.05f - 0.25f);     // 6334 mod 10
    EXPECT_FLOAT_EQ(emitter.vy, 7 * 0.05f - 0.25f);     // 18467 mod 10
    EXPECT_FLOAT_EQ(emitter.vz, 2.0f);
    EXPECT_FLOAT_EQ(emitter.ax, 0.0f);
    EXPECT_FLOAT_EQ(emitter.ay, 0.0f);
    EXPECT_FLOAT_EQ(emitter.az, 0.0f);
    EXPECT_EQ(emitter.life, 1041);                      // 1000 + 41 mod 1000
    expect_colour(emitter, 0);

    // 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145, 23281, 16827;
    // colour from 9961 (mod 5 = 1).
    const particle& stream = system->pool[1];
    EXPECT_FLOAT_EQ(stream.x, 7 * 0.2f - 1.0f);         // r10 = 16827
    EXPECT_FLOAT_EQ(stream.y, 1 * 0.2f - 1.0f);         // r9 = 23281
    EXPECT_FLOAT_EQ(stream.z, -8.0f);                   // r8 = 28145, mod 3 = 2
    EXPECT_FLOAT_EQ(stream.vx, 5 * 0.05f - 0.25f);      // r7 = 5705
    EXPECT_FLOAT_EQ(stream.vy, 4 * 0.05f - 0.25f);      // r6 = 24464
    EXPECT_FLOAT_EQ(stream.vz, 2 * 0.1f + 2.0f);        // r5 = 26962
    EXPECT_FLOAT_EQ(stream.ax, 8 * 0.05f - 0.25f);      // r4 = 29358
    EXPECT_FLOAT_EQ(stream.ay, 8 * 0.05f - 0.25f);      // r3 = 11478
    EXPECT_FLOAT_EQ(stream.az, 4 * 0.05f);              // r2 = 15724
    EXPECT_EQ(stream.life, 3000 + 1169);                // r1 = 19169, mod 2000
    expect_colour(stream, 1);
}

// Each spawn draws one number for its colour: the first numbers 41, 18467,
// 6334, 26500, 19169 give the rows 1, 2, 4, 0, 4.
TEST_F(sparks, each_spawn_takes_its_colour_from_the_next_number)
{
    const int rows[] = {1, 2, 4, 0, 4};
    for (int i = 0; i < 5; ++i)
        system->spawn(0, 0, 0, 0, 0, 0, 0, 0, 0, 1000);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        expect_colour(system->pool[i], rows[i]);
    }
}

// The first update has no earlier reading to measure from: its step is 0,
// however late in the clock it comes, so the sparks it spawns start unaged.
TEST_F(sparks, first_update_steps_by_nothing)
{
    update_at(104006);      // emitter window, long after the program started
    EXPECT_EQ(system->step_ms, 0);
    EXPECT_EQ(system->pool[0].life, 1041);
    EXPECT_FLOAT_EQ(system->pool[0].z, -1.5f);
}

TEST_F(sparks, a_full_pool_drops_the_spark_and_draws_no_colour)
{
    const std::vector<int> reference = first_numbers(40);
    for (int i = 0; i < particle_pool_size; ++i)
        place(i, 5000);
    update_at(1206);        // both kinds: 3 + 10 numbers, no colours
    for (int i = 0; i < particle_pool_size; ++i)
        ASSERT_EQ(system->pool[i].life, 5000) << "slot " << i;
    ASSERT_EQ(crt::rand(), reference[13]);

    // Put the generator back where the update left it, free one slot, and let
    // an emitter spark (1300: emitter only) find it.
    crt::reset_rand();
    for (int i = 0; i < 13; ++i)
        crt::rand();
    system->pool[42].life = 0;
    update_at(1300);        // 94 ms after 1206
    const particle& p = system->pool[42];
    EXPECT_EQ(p.life, 1000 + reference[13] % 1000 - 94);  // born and aged in one update
    EXPECT_FLOAT_EQ(p.vx, static_cast<float>(reference[15] % 10) * 0.05f - 0.25f);
    EXPECT_FLOAT_EQ(p.vy, static_cast<float>(reference[14] % 10) * 0.05f - 0.25f);
    expect_colour(p, reference[16] % 5);
    EXPECT_EQ(system->pool[41].life, 5000 - 94);
}

// Ageing clamps at 0, and a spark that dies in a step still moves the whole
// step with its old velocity, then accelerates. 1211 and 1281 spawn nothing.
struct ageing_case {
    int life;
    DWORD first;
    DWORD second;
    int step;
    int life_after;
};

class ageing : public sparks, public ::testing::WithParamInterface<ageing_case> {};

TEST_P(ageing, clamps_life_and_moves_the_whole_step)
{
    const ageing_case c = GetParam();
    update_at(c.first);
    place(0, particle{1, 2, 3, 0.5f, -1, 2, 10, 20, -30, c.life, 1, 1, 1});
    update_at(c.second);

    EXPECT_EQ(system->step_ms, c.step);
    const particle& p = system->pool[0];
    EXPECT_EQ(p.life, c.life_after);
    const float seconds = static_cast<float>(c.step) * 0.001f;
    EXPECT_NEAR(p.x, 1 + 0.5f * seconds, 1e-5);
    EXPECT_NEAR(p.y, 2 - 1 * seconds, 1e-5);
    EXPECT_NEAR(p.z, 3 + 2 * seconds, 1e-5);
    EXPECT_NEAR(p.vx, 0.5f + 10 * seconds, 1e-5);
    EXPECT_NEAR(p.vy, -1 + 20 * seconds, 1e-5);
    EXPECT_NEAR(p.vz, 2 - 30 * seconds, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    steps, ageing,
    ::testing::Values(ageing_case{50, 1211, 1281, 70, 0},
                      ageing_case{70, 1211, 1281, 70, 0},
                      ageing_case{71, 1211, 1281, 70, 1},
                      ageing_case{5000, 1211, 1281, 70, 4930},
                      // The step is measured across the clock's wrap and
                      // across its sign change as the same 70 ms.
                      ageing_case{5000, 0xFFFFFFC3u, 0x00000009u, 70, 4930},
                      ageing_case{5000, 0x7FFFFFE3u, 0x80000029u, 70, 4930}));

TEST_F(sparks, a_step_of_zero_ages_nothing_but_spawns)
{
    update_at(1206);
    ASSERT_EQ(live_count(), 2);
    const particle before0 = system->pool[0];
    const particle before1 = system->pool[1];

    update_at(1206);        // the same millisecond again
    EXPECT_EQ(system->step_ms, 0);
    EXPECT_EQ(live_count(), 4);
    EXPECT_EQ(system->pool[0].life, before0.life);
    EXPECT_FLOAT_EQ(system->pool[0].z, before0.z);
    EXPECT_EQ(system->pool[1].life, before1.life);
    EXPECT_FLOAT_EQ(system->pool[1].z, before1.z);
    EXPECT_FLOAT_EQ(system->pool[1].vz, before1.vz);
}

// A spark takes the lowest free slot.
struct reuse_case {
    std::vector<int> live;
    int expected_slot;
};

class reuse : public sparks, public ::testing::WithParamInterface<reuse_case> {};

std::vector<int> slots_up_to(int last, std::vector<int> except = {})
{
    std::vector<int> slots;
    for (int i = 0; i <= last; ++i) {
        bool skipped = false;
        for (int e : except)
            skipped = skipped || e == i;
        if (!skipped)
            slots.push_back(i);
    }
    return slots;
}

TEST_P(reuse, a_spark_takes_the_first_free_slot)
{
    const reuse_case c = GetParam();
    for (int slot : c.live)
        place(slot, 4000);
    system->spawn(0, 0, 0, 0, 0, 0, 0, 0, 0, 1234);
    for (int i = 0; i < particle_pool_size; ++i)
        EXPECT_EQ(system->pool[i].life == 1234, i == c.expected_slot) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(pools, reuse,
                         ::testing::Values(reuse_case{{}, 0},
                                           reuse_case{slots_up_to(4, {2}), 2},
                                           reuse_case{slots_up_to(98), 99},
                                           reuse_case{slots_up_to(99, {0, 57}), 0},
                                           reuse_case{slots_up_to(99), -1}));

TEST_F(sparks, a_slot_freed_by_ageing_is_reused_before_higher_ones)
{
    update_at(1211);
    place(0, 30);
    place(1, 4000);
    place(2, 20);
    update_at(1281);        // 0 and 2 run out
    ASSERT_EQ(system->pool[0].life, 0);
    ASSERT_EQ(system->pool[2].life, 0);
    update_at(1300);        // one emitter spark
    EXPECT_GT(system->pool[0].life, 0);
    EXPECT_EQ(system->pool[2].life, 0);
}

// The wing angle, flare and glow sizes over a long stretch of the clock, and
// at readings where the cosine is 0 (wings flat) or -1.
TEST_F(sparks, wing_angle_is_never_negative_and_sizes_stay_in_range)
{
    for (DWORD reading = 0; reading < 40000; reading += 3) {
        update_at(reading);
        ASSERT_GE(system->wing_angle, 0.0f) << reading;
        ASSERT_LE(system->wing_angle, 87.0f) << reading;
        ASSERT_GE(wing_amplitude, 53.0f) << reading;
        ASSERT_LE(wing_amplitude, 87.0f) << reading;
        ASSERT_GE(system->flare_size, 0.12f) << reading;
        ASSERT_LE(system->flare_size, 0.1867f) << reading;
        ASSERT_GE(system->glow_size, 0.1f) << reading;
        ASSERT_LE(system->glow_size, 0.125f) << reading;
    }
}

// The figure's sizes and the wing angle at clock readings, from the clock
// alone: the wings where cos(now / 150) is 1, -1 (near 471 ms) and nearly 0
// (236 and 707 ms), the flare and glow where their sines are 0, near 1 and
// in between.
class figure_at : public sparks, public ::testing::WithParamInterface<DWORD> {};

TEST_P(figure_at, follows_the_clock)
{
    const double now = GetParam();
    update_at(GetParam());
    const double amplitude = std::sin(now / 1700.0) * 17.0 + 70.0;
    EXPECT_NEAR(wing_amplitude, amplitude, 1e-4);
    EXPECT_NEAR(system->wing_angle, std::fabs(std::cos(now / 150.0)) * amplitude, 1e-3);
    EXPECT_NEAR(system->flare_size, std::fabs(std::sin(now / 300.0)) / 15.0 + 0.12, 1e-6);
    EXPECT_NEAR(system->glow_size, std::fabs(std::sin(now / 600.0)) * 0.025 + 0.1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(readings, figure_at,
                         ::testing::Values(0u, 236u, 471u, 707u, 942u, 1300u, 13000u));
