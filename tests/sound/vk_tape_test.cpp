// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The announcement tape: loading, positions, pre-broadcast sounds, speech and the frame's states.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "../temp_folder.h"
#include "sound/vk_tape.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

// Drives VkTape through fake ports: a frame that keeps the last values set, options with fixed
// answers, and a sound player and a speech component that log their calls. Those two write to one
// shared event list, so tests can compare the order of sound and speech. The usual path is
// TapeInit, which obtains the component and sets the frame, then TapeLoad for a route's file, then
// steps forward and back. When posting is on, making the component goes through posted tasks that
// the tests run by hand, which covers late tasks and tapes already destroyed.
struct FakeFrame : TapeFrameView {
    void SetTapeFrameEnabled(bool e) override { FrameEnabled = e; }
    void SetTapeFrameCaption(const std::string& c) override { Caption = c; }
    void SetTapeFrameProblem(const std::string& p) override { Problem = p; }
    void SetTapeButtonsEnabled(bool e) override { ButtonsEnabled = e; }
    bool FrameEnabled = false;
    std::string Caption = kTapeCaptionUnavailable;
    std::string Problem;
    bool ButtonsEnabled = false;
};

struct FakeOptions : TapeOptionsView {
    // The index goes into the file name, so the log shows which option was read: 3 gives
    // "sound3.wav".
    std::string txtSelectSound(int i) const override { return "sound" + std::to_string(i) + ".wav"; }
    // Other indexes answer the opposite, so a tape that asked for the wrong option would take the
    // wrong mode and fail the test.
    bool Option2(int i) const override { return i == 2 ? Always : !Always; }
    bool Option7(int i) const override { return i == 0 ? Sync : !Sync; }
    bool Always = true;
    bool Sync = true;
};

struct Played {
    std::string Path, Slot;
    bool Sync;
    bool operator==(const Played&) const = default;
};

// Log keeps path, slot and sync for exact comparison; Events, when set, places the sound among the
// speech calls.
struct FakeSound : SoundPort {
    void SndPlayFile(const std::string& path, const std::string& slot, bool sync, int pauseMs) override {
        EXPECT_EQ(pauseMs, 0);
        Log.push_back({path, slot, sync});
        if (Events) Events->push_back("sound " + path);
    }
    std::vector<Played> Log;
    std::vector<std::string>* Events = nullptr;
};

struct FakeSpeech : SpeechComponent {
    // Keeps a reference to the fixture's list, so the component must not outlive that list.
    explicit FakeSpeech(std::vector<std::string>& events) : Events(events) {}
    void Speak(const std::string& text) override { Events.push_back("speak " + text); }
    void StopSpeaking() override { Events.push_back("stop"); }
    // Tests set StatusValue to choose the outcome; -1 stands for a failed Speak.
    int32_t Status() override { return StatusValue; }
    void ShowSettings(const std::string& title) override { Events.push_back("settings " + title); }
    void SetReadings(const std::vector<ReadingEntry>& entries) override { Readings.push_back(entries); }
    std::vector<std::string>& Events;
    std::vector<std::vector<ReadingEntry>> Readings;  // one for each hand-over
    int32_t StatusValue = 0;
};

// Builds the tape on the first call of Tape(), so a test can write files and set the switches
// before it exists. Tests with several rounds reset tape_ to get a new one.
class TapeTest : public testing::Test {
protected:
    void SetUp() override {
        sound_.Events = &events_;
        // Entries 1 to 4: texts 一 to 四 with step flags 1,0,0,1 and sound flags 1,2,0,4.
        Write("10tp.csv", "一,1,1\r\n二,0,2\r\n三,0,0\r\n四,1,4\r\n");
    }

    // The text must be representable in CP932, since the result is dereferenced without a check.
    void Write(const std::string& name, const std::string& utf8) { folder_.Write(name, *EncodeCp932(utf8)); }
    // The tape puts the file name straight after this text, so the slash at the end is needed.
    std::string Folder() const { return folder_.Path() + "/"; }
    VkTape& Tape() {
        if (!tape_) {
            TapePorts ports{frame_, options_, sound_,
                            [this]() -> std::unique_ptr<SpeechComponent> {
                                // Holds the making thread until the test opens the gate; a gate
                                // never set is not valid and is skipped.
                                if (gate_.valid()) gate_.wait();
                                // Counted before the failure check, so an attempt that gives no
                                // component counts too.
                                ++made_;
                                if (!speechWorks_) return nullptr;
                                auto speech = std::make_unique<FakeSpeech>(events_);
                                // A borrowed pointer: the tape owns the component, so speech_ must
                                // not be used after TapeRelease or a reset of the tape.
                                speech_ = speech.get();
                                return speech;
                            },
                            [this] { return os_; }};
            // Read once, when the tape is built, so posting_ must be set before the first Tape()
            // call. Without Post, the component is settled by the time TapeInit returns.
            if (posting_) {
                ports.Post = [this](std::function<void()> task) {
                    // A task may be posted from the maker's thread while the test polls the list.
                    std::lock_guard lock(postedMutex_);
                    posted_.push_back(std::move(task));
                };
            }
            tape_ = std::make_unique<VkTape>(std::move(ports));
        }
        return *tape_;
    }
    // The tape of a reset onto route 10 after the panel's load.
    VkTape& Loaded() {
        Tape().TapeInit();
        Tape().TapeLoad(Folder(), "10");
        // Drops what init and load logged, so tests compare just the calls that follow.
        events_.clear();
        return *tape_;
    }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> out;
        // "speak " is six characters long, so "speak 一" gives "一" while stops and sounds are left
        // out.
        for (const auto& e : events_)
            if (e.rfind("speak ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }

    // The tasks the tape posted for the user-interface thread, once the maker has posted one.
    std::vector<std::function<void()>> Posted() {
        // Polls about once a millisecond for up to five seconds. The lock is released at the end
        // of the loop body, before the sleep, so the maker can post in between.
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            std::lock_guard lock(postedMutex_);
            // Moving the list out leaves it empty, so the next call waits for newly posted tasks.
            if (!posted_.empty()) return std::move(posted_);
        }
        ADD_FAILURE() << "nothing was posted";
        return {};
    }

    FakeFrame frame_;
    FakeOptions options_;
    FakeSound sound_;
    FakeSpeech* speech_ = nullptr;
    std::vector<std::string> events_;
    bool speechWorks_ = true;
    bool posting_ = false;
    std::shared_future<void> gate_;  // when valid, the component is made once it is ready
    // Atomic because the maker can run on another thread than the test that reads it.
    std::atomic<int> made_ = 0;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::string os_ = "Debian GNU/Linux 12 (bookworm)";
    // Declared after the fakes, the lock and the task list that its callbacks use, so it is
    // destroyed before them.
    std::unique_ptr<VkTape> tape_;
    TempFolder folder_;
};

TEST_F(TapeTest, FrameStatesThroughInitAndLoads) {
    Tape().TapeInit();
    // -1 means that speech is available and 0 that it is not.
    EXPECT_EQ(Tape().SpeechAvailable(), -1);
    EXPECT_EQ(frame_.Caption, kTapeCaptionAvailable);
    EXPECT_TRUE(frame_.FrameEnabled);
    EXPECT_FALSE(frame_.ButtonsEnabled);  // nothing loaded yet

    Tape().TapeLoad(Folder(), "10");
    EXPECT_TRUE(frame_.FrameEnabled);
    EXPECT_TRUE(frame_.ButtonsEnabled);
    EXPECT_EQ(Tape().TapeCount(), 4);
    EXPECT_EQ(Tape().TapePosition(), 0);

    // A failed load disables the frame only; the caption and the buttons stay.
    Tape().TapeLoad(Folder(), "99");
    EXPECT_FALSE(frame_.FrameEnabled);
    EXPECT_TRUE(frame_.ButtonsEnabled);
    EXPECT_EQ(frame_.Caption, kTapeCaptionAvailable);
}

TEST_F(TapeTest, WithoutSpeechTheFrameStaysDisabled) {
    for (bool vista : {false, true}) {
        // The next Tape() call then builds a new tape that reads the changed system name.
        tape_.reset();
        frame_ = {};
        speechWorks_ = vista;  // on Vista the component is not even tried
        os_ = vista ? "Windows Vista" : "Debian";
        Tape().TapeInit();
        Tape().TapeLoad(Folder(), "10");
        // In the Vista round the maker would succeed, so the 0 there comes from the system name
        // alone.
        EXPECT_EQ(Tape().SpeechAvailable(), 0);
        EXPECT_EQ(frame_.Caption, kTapeCaptionUnavailable);
        EXPECT_FALSE(frame_.FrameEnabled);
        EXPECT_FALSE(frame_.ButtonsEnabled);
        EXPECT_EQ(Tape().TapeCount(), vista ? 0 : 4) << "Vista reads no broadcast data";
    }
}

TEST_F(TapeTest, AComponentMadeBesideTheStartSettlesTheFrameFromThePostedTask) {
    for (bool works : {true, false}) {
        tape_.reset();
        frame_ = {};
        frame_.FrameEnabled = true;  // so that a disabling is seen
        made_ = 0;
        speechWorks_ = works;
        posting_ = true;
        Tape().TapeInit();
        // The first task starts the maker; nothing is made before it runs.
        const auto start = Posted();
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(made_, 0);
        // Running the start task leads to the component being made and a second task being posted.
        // That second task is what changes the frame.
        start[0]();
        const auto settle = Posted();
        // The count is raised before the settling task is posted, so it can be checked as soon as
        // Posted() returns.
        EXPECT_EQ(made_, 1);
        EXPECT_EQ(frame_.Caption, kTapeCaptionUnavailable) << "unchanged until the task runs";
        EXPECT_TRUE(frame_.FrameEnabled);
        ASSERT_EQ(settle.size(), 1u);
        settle[0]();
        EXPECT_EQ(frame_.Caption, works ? kTapeCaptionAvailable : kTapeCaptionUnavailable);
        EXPECT_EQ(frame_.FrameEnabled, works);
        EXPECT_FALSE(frame_.ButtonsEnabled);
        EXPECT_EQ(Tape().SpeechAvailable(), works ? -1 : 0);
    }
}

TEST_F(TapeTest, AResetBeforeTheComponentIsKnownWaitsForIt) {
    // Before the maker's start has run the reset makes the component itself; after it, the reset
    // waits for the maker.
    for (bool started : {false, true}) {
        tape_.reset();
        frame_ = {};
        made_ = 0;
        posting_ = true;
        // A promise can be set just once, so each round needs a new one.
        std::promise<void> open;
        gate_ = open.get_future().share();
        Tape().TapeInit();
        if (started)
            for (const auto& task : Posted())
                task();
        // TapeLoad blocks this thread while it waits for the component, so the gate has to be
        // opened from another one.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            open.set_value();
        });
        Tape().TapeLoad(Folder(), "10");
        opener.join();
        EXPECT_EQ(frame_.Caption, kTapeCaptionAvailable);
        EXPECT_TRUE(frame_.FrameEnabled);
        EXPECT_TRUE(frame_.ButtonsEnabled);

        // In the first round this is the start task, in the second the settling task. Neither may
        // make another component or undo the enabled buttons.
        for (const auto& task : Posted())
            task();  // late: the component is settled already
        EXPECT_TRUE(frame_.ButtonsEnabled);
        events_.clear();
        Tape().TapeNext();
        EXPECT_EQ(Spoken(), std::vector<std::string>{"一"});
        EXPECT_EQ(made_, 1);
    }
}

TEST_F(TapeTest, ATaskPostedForATapeThatIsGoneDoesNothing) {
    // The maker's start, and the settling task of a maker that ran.
    for (bool started : {false, true}) {
        tape_.reset();
        frame_ = {};
        made_ = 0;
        posting_ = true;
        Tape().TapeInit();
        auto tasks = Posted();
        if (started) {
            for (const auto& task : tasks)
                task();
            // Waits for the settling task, so the maker has finished its work before the tape is
            // destroyed.
            tasks = Posted();
        }
        // The tasks outlive the tape here, so they have to notice that it is gone instead of using
        // it.
        tape_.reset();
        for (const auto& task : tasks)
            task();
        // A start task that runs too late makes nothing; the 1 in the second round was counted
        // while the tape still existed.
        EXPECT_EQ(made_, started ? 1 : 0);
        EXPECT_EQ(frame_.Caption, kTapeCaptionUnavailable);
        EXPECT_FALSE(frame_.FrameEnabled);
    }
}

TEST_F(TapeTest, FirstNextSpeaksEntryOneAfterItsSound) {
    Loaded().TapeNext();
    EXPECT_EQ(Tape().TapePosition(), 1);
    // The sound comes first, then any speech still running is stopped, then the text is spoken.
    EXPECT_EQ(events_, (std::vector<std::string>{"sound sound3.wav", "stop", "speak 一"}));
    EXPECT_EQ(sound_.Log, (std::vector<Played>{{"sound3.wav", "S3", true}}));
}

TEST_F(TapeTest, BackRightAfterALoadGoesToEntryOneSilently) {
    Loaded().TapeBack();
    // Position 0 means that no entry has been reached yet. Back moves from there to 1 without a
    // word, so the following Next speaks entry 2 and not entry 1.
    EXPECT_EQ(Tape().TapePosition(), 1);
    EXPECT_TRUE(events_.empty());
    Tape().TapeNext();
    EXPECT_EQ(Spoken(), std::vector<std::string>{"二"});
}

TEST_F(TapeTest, EndsStopWithoutSpeaking) {
    VkTape& tape = Loaded();
    for (int i = 0; i < 4; ++i)
        tape.TapeNext();
    events_.clear();
    tape.TapeNext();
    tape.TapeNext();
    EXPECT_EQ(tape.TapePosition(), 4);
    EXPECT_TRUE(events_.empty());
    for (int i = 0; i < 5; ++i)
        tape.TapeBack();
    // From 4 the five steps give 3, 2, 1, 1, 1; the two that do not move speak nothing.
    EXPECT_EQ(tape.TapePosition(), 1);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"三", "二", "一"}));
}

TEST_F(TapeTest, SoundsByOptionAndFlag) {
    // Always mode: next plays txtSelectSound(3), back plays the flag's sound.
    options_.Sync = false;
    VkTape& tape = Loaded();
    tape.TapeNext();
    tape.TapeNext();
    tape.TapeBack();
    // The step back lands on entry 1, whose sound flag 1 selects sound4.wav, played in slot S2
    // where Next uses S3.
    EXPECT_EQ(sound_.Log, (std::vector<Played>{
                              {"sound3.wav", "S3", false}, {"sound3.wav", "S3", false}, {"sound4.wav", "S2", false}}));
    // Flag mode: flags 1 and 2 play sounds 4 and 5; 0 and 4 play none but are still spoken.
    options_.Always = false;
    sound_.Log.clear();
    events_.clear();
    for (int i = 0; i < 3; ++i)
        tape.TapeNext();
    // The tape stands on entry 1, so the three steps reach entries 2, 3 and 4 with flags 2, 0 and
    // 4. Flag 2 alone gives a sound, sound5.wav.
    EXPECT_EQ(sound_.Log, (std::vector<Played>{{"sound5.wav", "S3", false}}));
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"二", "三", "四"}));
}

TEST_F(TapeTest, StepFlagCarriesTheDataStepEvenAtTheEnds) {
    VkTape& tape = Loaded();
    std::vector<int> steps;
    // Records the index passed on: 1 for a click on next, 0 for a click on back.
    const DataStep step = [&](int index) { steps.push_back(index); };
    cmdTapeNextClick(tape, step);  // entry 1, flag 1
    cmdTapeNextClick(tape, step);  // entry 2, flag 0
    cmdTapeNextClick(tape, step);  // 3
    cmdTapeNextClick(tape, step);  // 4, flag 1
    cmdTapeNextClick(tape, step);  // stays on 4: steps again, speaks nothing
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Spoken().size(), 4u);
    steps.clear();
    for (int i = 0; i < 4; ++i)
        cmdTapeBackClick(tape, step);  // 3, 2, 1 (flag 1), 1 again
    // Entries 3 and 2 have step flag 0 and pass nothing on; entry 1 does so on arrival and again
    // when the click cannot move.
    EXPECT_EQ(steps, (std::vector<int>{0, 0}));
}

TEST_F(TapeTest, AShorterSecondFileLeavesExactlyItsEntries) {
    Write("7TP.csv", "\"甲、乙\",0,0\r\n丙,1,0\r\n");  // found without regard to case
    VkTape& tape = Loaded();
    tape.TapeNext();
    tape.TapeLoad(Folder(), "7");
    EXPECT_EQ(tape.TapeCount(), 2);
    // A good load starts again before the first entry, whatever the position was.
    EXPECT_EQ(tape.TapePosition(), 0);
    for (int i = 0; i < 4; ++i)
        tape.TapeNext();
    EXPECT_EQ(tape.TapePosition(), 2);
    // "一" was spoken before the second load. The quotes around 甲、乙 are not part of the text, and
    // the two surplus steps are silent.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"一", "甲、乙", "丙"}));
    EXPECT_EQ(tape.TapeStepFlag(3), 0);
}

TEST_F(TapeTest, AFailedLoadKeepsThePreviousEntriesWhole) {
    Write("20tp.csv", "");
    // The first line is good and the second is one above the upper limit, so this shows that a
    // file failing halfway leaves none of its entries behind.
    Write("30tp.csv", "あ,0,0\r\nい,32768,0\r\n");
    Write("40tp.csv", "あ,0,0\r\nい,x,0\r\n");
    VkTape& tape = Loaded();
    tape.TapeNext();
    tape.TapeNext();
    // The frame says which file and why.
    const std::pair<const char*, std::string> loads[] = {
        {"99", "99tp.csv: no such file"},
        {"20", "20tp.csv: the file is empty"},
        {"30", "30tp.csv: line 2: the step flag 32768 is outside -32768 to 32767"},
        {"40", "40tp.csv: line 2: the step flag x is not a whole number"},
    };
    for (const auto& [route, problem] : loads) {
        tape.TapeLoad(Folder(), route);
        EXPECT_FALSE(frame_.FrameEnabled) << route;
        // The problem text is the full path, then the line number counted from 1 where a line is
        // to blame, then the reason.
        EXPECT_EQ(frame_.Problem, Folder() + problem);
        EXPECT_EQ(tape.TapeCount(), 4) << route;
        EXPECT_EQ(tape.TapePosition(), 2) << route;
        EXPECT_EQ(tape.TapeStepFlag(4), 1) << route;
    }
    tape.TapeLoad(Folder(), "10");
    // A good load clears the message of the failed one before it.
    EXPECT_EQ(frame_.Problem, "");
}

TEST_F(TapeTest, FlagsAreZeroOutsideTheEntries) {
    VkTape& tape = Loaded();
    EXPECT_EQ(tape.TapeSoundFlag(2), 2);
    EXPECT_EQ(tape.TapeSoundFlag(4), 4);
    // 0 and 5 lie just outside the four entries; INT32_MAX would overflow in a check that adds to
    // the index first.
    for (int32_t n : {0, -1, 5, INT32_MAX}) {
        EXPECT_EQ(tape.TapeSoundFlag(n), 0);
        EXPECT_EQ(tape.TapeStepFlag(n), 0);
    }
}

TEST_F(TapeTest, SpeakStopsFirstAndAgainOnAFailedStatus) {
    VkTape& tape = Loaded();
    speech_->StatusValue = -1;
    tape.TapeSpeak(3);
    // The first stop ends earlier speech; the second follows because the status after speaking is
    // -1.
    EXPECT_EQ(events_, (std::vector<std::string>{"stop", "speak 三", "stop"}));
    events_.clear();
    tape.TapeStop();
    tape.TapeAdjust();
    EXPECT_EQ(events_, (std::vector<std::string>{"stop", "settings 音声の調節"}));
    tape.TapeRelease();
    events_.clear();
    tape.TapeNext();  // no component any more: nothing is spoken, nothing fails
    EXPECT_TRUE(Spoken().empty());
}

TEST_F(TapeTest, EachGoodLoadHandsOverTheReadingDictionaryBesideIt) {
    Write("yomi.csv", "杁中,イリナカ\r\n放出,はなてん\r\n");
    Tape().TapeInit();
    Tape().TapeLoad(Folder(), "10");
    ASSERT_EQ(speech_->Readings.size(), 1u);
    // The hiragana reading はなてん arrives as katakana, while イリナカ is passed on unchanged.
    EXPECT_EQ(speech_->Readings[0], (std::vector<ReadingEntry>{{"杁中", "イリナカ"}, {"放出", "ハナテン"}}));

    // A bad broadcast file keeps the route before, and with it its readings.
    Tape().TapeLoad(Folder(), "99");
    EXPECT_EQ(speech_->Readings.size(), 1u);

    // Removed between resets: the next load hands over none.
    std::filesystem::remove(folder_ / "yomi.csv");
    Tape().TapeLoad(Folder(), "10");
    ASSERT_EQ(speech_->Readings.size(), 2u);
    // An empty list is still handed over, so the component can drop the readings of the load
    // before.
    EXPECT_TRUE(speech_->Readings[1].empty());
}

}  // namespace
}  // namespace tenlio
