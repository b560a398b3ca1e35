// The network time check against a server on the loopback address: what each kind of answer
// leaves in the store and in the "now" values, the parsing of the date header, and the unbiased
// time's correction of a device clock that was moved.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UnbiasedTime.h"
#include "game/services/TimeFromToGoogle.h"
#include "tests/game/services/LoopbackServer.h"
#include "tests/game/services/ServicesWorld.h"

namespace game::test {
namespace {

using namespace std::chrono;
using engine::DeviceClock;
using engine::Prefs;
using UtcTime = TimeFromToGoogle::UtcTime;

// An HTTP date, as a server writes it.
std::string HttpDate(sys_seconds at) {
    // The time point counts in UTC, so the fixed "GMT" is right without any conversion. Its
    // whole-second precision makes %S print two digits with no fraction, as the header format
    // demands.
    return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", at);
}

// Reads the system clock and not DeviceClock, so it still gives the real time after a test has
// moved the device clock. It is cut to whole seconds because an HTTP date holds no fractions.
sys_seconds RealUtcNow() {
    return floor<seconds>(system_clock::now());
}

class NetworkTime : public ServicesWorld {
protected:
    NetworkTime() { engine::UnbiasedTime::Reset(); }
    ~NetworkTime() override {
        DeviceClock::Reset();
        DeviceClock::SetUtcOffset(std::nullopt);
        engine::UnbiasedTime::Reset();
    }

    // The check, created as the scene creates it, and run until its answer is in.
    TimeFromToGoogle* Measure(float timeoutSeconds = 2.0f) {
        auto* object = engine::GameObject::Create("TimeFromToGoogle");
        // The object is inactive while the component is added, which leaves room to point it at
        // the test server. Activating it afterwards starts the measurement with those settings.
        object->SetActive(false);
        auto* clock = object->AddComponent<TimeFromToGoogle>();
        clock->settings = {.url = server.Url(), .timeoutSeconds = timeoutSeconds};
        object->SetActive(true);
        // The sleep gives the server real time to answer. 3000 frames of at least 1 ms each are 3
        // seconds or more, longer than the default time-out of 2 seconds, so a time-out ends the
        // loop before the bound does.
        for (int frames = 0; clock->measuring() && frames < 3000; ++frames) {
            Step();
            std::this_thread::sleep_for(milliseconds(1));
        }
        EXPECT_FALSE(clock->measuring()) << "the measurement never ended";
        return clock;
    }
    void Answer(std::string date, int delayMs = 0) {
        LoopbackServer::Answer answer;
        // Empty text stands for an answer that has no date header at all, not for one with an
        // empty header.
        if (!date.empty())
            answer.headers["Date"] = std::move(date);
        answer.delayMs = delayMs;
        server.Set(answer);
    }

    LoopbackServer server;
    engine::LogCapture log;
};

TEST_F(NetworkTime, ARightClockInUtcPlusSevenAgreesAndKeepsItsOffset) {
    DeviceClock::SetUtcOffset(hours{7});
    const sys_seconds server = RealUtcNow();
    Answer(HttpDate(server));
    TimeFromToGoogle* clock = Measure();

    EXPECT_EQ(Prefs::GetInt(TimeFromToGoogle::kVerdictKey), TimeFromToGoogle::kAgreed);
    EXPECT_NEAR(Prefs::GetFloat(TimeFromToGoogle::kDifferenceKey), 7 * 3600, 3.0);
    EXPECT_TRUE(clock->hasTimeGoogle);
    EXPECT_TRUE(clock->isUsingUnbiasedTime);
    EXPECT_EQ(TimeFromToGoogle::GoogleTimeGMT(), UtcTime{server});
    // UtcNow leans on the stored difference; it reads the server's time carried on.
    EXPECT_LE(abs(clock->UtcNow() - UtcTime{RealUtcNow()}), seconds{3});
    EXPECT_LE(abs(clock->TimeGoogle() - UtcTime{server}), seconds{3});
}

TEST_F(NetworkTime, AClockTwoMinutesFastDisagreesAndNowFollowsTheDevice) {
    DeviceClock::SetUtcOffset(seconds{0});
    // Two minutes is 120 seconds, beyond the 60 that still count as agreement. With the offset at
    // zero, those 120 seconds are also the whole stored difference.
    DeviceClock::Set(DeviceClock::Now() + minutes{2});
    Answer(HttpDate(RealUtcNow()));
    TimeFromToGoogle* clock = Measure();

    EXPECT_EQ(Prefs::GetInt(TimeFromToGoogle::kVerdictKey), TimeFromToGoogle::kDisagreed);
    EXPECT_NEAR(Prefs::GetFloat(TimeFromToGoogle::kDifferenceKey), 120, 3.0);
    EXPECT_FALSE(clock->isUsingUnbiasedTime);
    // Takes the same count since the epoch as the component's own local time type, so that the two
    // can be subtracted.
    const auto device = TimeFromToGoogle::LocalTime{DeviceClock::Now().time_since_epoch()};
    EXPECT_LE(abs(clock->Now() - device), seconds{1});
}

TEST_F(NetworkTime, AnswersWithoutAUsableDateStoreNothingAndTheNextStartMeasuresAgain) {
    struct Case {
        const char* what;
        std::string date;
        int delayMs;
    };
    // 25 December 2026 is a Friday, so the third date is well formed but contradicts itself. The
    // last answer has a good date that comes after 1500 ms, while the measurement waits 0.3
    // seconds.
    const Case cases[] = {
        {"no date header", "", 0},
        {"a date in another format", "2026-12-25T20:00:00Z", 0},
        {"a weekday that is not the date's", "Mon, 25 Dec 2026 20:00:00 GMT", 0},
        {"an answer slower than the time-out", HttpDate(RealUtcNow()), 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.date, c.delayMs);
        TimeFromToGoogle* clock = Measure(0.3f);
        EXPECT_FALSE(clock->hasTimeGoogle);
        EXPECT_TRUE(clock->isUsingUnbiasedTime);
        // The missing verdict is what lets the next pass measure again, since a stored one keeps
        // the server from being asked.
        EXPECT_FALSE(Prefs::HasKey(TimeFromToGoogle::kVerdictKey));
        EXPECT_FALSE(Prefs::HasKey(TimeFromToGoogle::kDifferenceKey));
        // The "now" values fall back to the device clock.
        EXPECT_LE(abs(clock->TimeGoogle() - UtcTime{DeviceClock::UtcNow()}), seconds{1});
        engine::Object::Destroy(clock->gameObject());
        Step();
    }
    // One request for each of the four cases; the answer that came too late counts too, as the
    // server had been asked.
    EXPECT_EQ(server.requests, 4) << "every start measured again";
    EXPECT_TRUE(log.Contains("is not an HTTP date"));
}

TEST_F(NetworkTime, AStoredVerdictIsFollowedWithoutAskingTheServer) {
    // The server would confirm the clock if it were asked, so following the stored "disagreed" and
    // counting no request both show that it was not.
    Prefs::SetInt(TimeFromToGoogle::kVerdictKey, TimeFromToGoogle::kDisagreed);
    Answer(HttpDate(RealUtcNow()));
    TimeFromToGoogle* clock = Measure();
    EXPECT_FALSE(clock->isUsingUnbiasedTime);
    EXPECT_FALSE(clock->hasTimeGoogle);
    EXPECT_EQ(server.requests, 0);
}

// A stored difference out of all reason is not applied: no overflow, the device's own offset.
TEST_F(NetworkTime, AStoredDifferenceOfCenturiesIsNotUsed) {
    Prefs::SetInt(TimeFromToGoogle::kVerdictKey, TimeFromToGoogle::kAgreed);
    Prefs::SetFloat(TimeFromToGoogle::kDifferenceKey, 1e30f);
    TimeFromToGoogle* clock = Measure();
    EXPECT_LE(abs(clock->UtcNow() - UtcTime{RealUtcNow()}), seconds{3});
}

TEST(NetworkTimeRules, SixtySecondsEitherWayStillAgree) {
    const UtcTime server{sys_days{2026y / December / 25} + hours{20}};
    // The limit itself belongs to the agreeing side: 60 seconds early or late agrees, 61 does not.
    const std::pair<seconds, bool> cases[] = {
        {seconds{0}, true},   {seconds{59}, true},  {seconds{60}, true},
        {seconds{-60}, true}, {seconds{61}, false}, {seconds{-61}, false},
    };
    for (const auto& [difference, agree] : cases) {
        EXPECT_EQ(TimeFromToGoogle::IsUsingUbbiasedTime(server, server + difference), agree)
            << difference.count() << " s";
    }
}

TEST(NetworkTimeRules, OnlyTheExactHttpDateIsRead) {
    EXPECT_EQ(TimeFromToGoogle::ParseHttpDate("Fri, 25 Dec 2026 20:04:05 GMT"),
              UtcTime{sys_days{2026y / December / 25} + hours{20} + minutes{4} + seconds{5}});
    EXPECT_EQ(TimeFromToGoogle::ParseHttpDate("Thu, 29 Feb 2024 00:00:00 GMT"),
              UtcTime{sys_days{2024y / February / 29}});
    for (const char* bad : {
             "Fri, 25 Dec 2026 20:04:05 UTC",   // not GMT
             "Fri, 25 dec 2026 20:04:05 GMT",   // month in lower case
             "Fri, 5 Dec 2026 20:04:05 GMT",    // one-digit day
             "Fri,  25 Dec 2026 20:04:05 GMT",  // a blank too many
             "Mon, 30 Feb 2026 20:04:05 GMT",   // no such day
             "Fri, 25 Dec 2026 24:00:00 GMT",   // no such hour
             "Friday, 25-Dec-26 20:04:05 GMT",  // the old cookie format
             "Fri, 25 Dec 2026 20:-0:05 GMT",   // a sign in a number (found by fuzzing)
             "",
         }) {
        EXPECT_FALSE(TimeFromToGoogle::ParseHttpDate(bad)) << bad;
    }
}

// Fixture that resets the unbiased time on both sides of a test, and the device clock after it, as
// both are shared by the whole process.
class Unbiased : public ServicesWorld {
protected:
    Unbiased() { engine::UnbiasedTime::Reset(); }
    ~Unbiased() override {
        DeviceClock::Reset();
        engine::UnbiasedTime::Reset();
    }
};

TEST_F(Unbiased, ADeviceClockSetAheadDoesNotMoveItInThisRunOrTheNext) {
    const auto before = engine::UnbiasedTime::Now();
    DeviceClock::Set(DeviceClock::Now() + days{1});
    EXPECT_LE(abs(engine::UnbiasedTime::Now() - before), seconds{2});
    // The offset cancels the move: with the clock one day ahead it is about minus one day, so
    // adding a day gives nearly zero.
    EXPECT_LE(abs(engine::UnbiasedTime::Offset() + days{1}), seconds{2});

    // The next start reads the anchor from the store (the machine has not restarted).
    engine::UnbiasedTime::Reset();
    // Reset dropped the state in memory while the device clock is still a day ahead. Only an
    // anchor kept in the store can bring back the earlier time.
    EXPECT_LE(abs(engine::UnbiasedTime::Now() - before), seconds{2});
}

TEST(UnbiasedAnchor, AStoredAnchorThatDoesNotReadIsNotUsed) {
    const engine::UnbiasedTime::Anchor anchor{"0b4c", milliseconds{1234}, {}};
    // A round trip through the text form, which shows that the bad texts below are refused for
    // their content and not because nothing can be parsed.
    const auto back = engine::UnbiasedTime::Parse(engine::UnbiasedTime::Format(anchor));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bootId, "0b4c");
    EXPECT_EQ(back->sinceBoot, milliseconds{1234});
    // In order: nothing, a boot id alone, a time since boot that is no number, and a negative one.
    for (const char* bad : {"", "0b4c", "0b4c x 12", "0b4c -5 12"}) {
        EXPECT_FALSE(engine::UnbiasedTime::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace game::test
