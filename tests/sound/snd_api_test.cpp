// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The slot command sequence of SndPlayFile and SndCloseAll, against a recording service.
#include <gtest/gtest.h>

#include <filesystem>

#include "../temp_folder.h"
#include "sound/snd_api.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

// Each call becomes one line of text, so a whole sequence, order included, can be compared with a
// list. Nothing is opened or played.
class RecordingService : public SoundService {
public:
    void Close(const std::string& slot) override { Log.push_back("close " + slot); }
    void Open(const std::string& slot, const std::string& path, SoundKind kind) override {
        // Only the file name is kept, because the folder is a temporary one and its path cannot be
        // written into an expected list.
        Log.push_back(std::string(kind == SoundKind::Wave ? "open wave " : "open midi ") + slot + " " +
                      fs::path(path).filename().string());
    }
    void Stop(const std::string& slot) override { Log.push_back("stop " + slot); }
    void Play(const std::string& slot) override { Log.push_back("play " + slot); }
    void PlayAndWait(const std::string& slot) override { Log.push_back("play-wait " + slot); }
    std::vector<std::string> Log;
};

class SndApiTest : public testing::Test {
protected:
    void SetUp() override {
        // The files must exist, since a path without a file sends no command at all. One byte is
        // enough as content, because the recording service never reads it. The names that differ
        // only in case need a file system that tells them apart.
        for (const char* name : {"key.wav", "key.Wav", "key.WAV", "bell.mid", "bell.MID", "bell.midi", "song.mp3",
                                 "key.wav ", "noext", ".key.wav"})
            folder_.Write(name, "x");
    }
    std::string File(const char* name) const { return folder_ / name; }

    RecordingService service_;
    std::vector<int> pauses_;
    // The pause is passed in as a function, so the test notes the milliseconds instead of waiting.
    // Members are initialised in the order they are declared, so the service and the list stand
    // before the object that uses them.
    SndApi api_{service_, [this](int ms) { pauses_.push_back(ms); }};
    TempFolder folder_;
};

// The order of the steps decides the odd rows: "a.wav " ends in "av ", which trims to AV and
// matches nothing, while " wav" ends in exactly WAV. The dot is not looked at, so "a.xwav" is a
// wave, and "a.midi" fails because its last three are IDI.
TEST(SoundKindOf, LastThreeCharactersUpperCasedThenTrimmed) {
    const struct {
        const char* path;
        SoundKind kind;
    } cases[] = {
        {"a.wav", SoundKind::Wave}, {"a.Wav", SoundKind::Wave},  {"a.WAV", SoundKind::Wave},
        {"a.mid", SoundKind::Midi}, {"a.MID", SoundKind::Midi},  {"a.midi", SoundKind::None},
        {"a.mp3", SoundKind::None}, {"a.wav ", SoundKind::None}, {" wav", SoundKind::Wave},
        {"wa", SoundKind::None},    {"", SoundKind::None},       {"a.xwav", SoundKind::Wave},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundKindOf(c.path), c.kind) << '"' << c.path << '"';
}

TEST_F(SndApiTest, CommandSequences) {
    using Log = std::vector<std::string>;
    // An asynchronous play sends stop before play; a synchronous one goes from open straight to
    // the waiting play.
    const struct {
        const char* name;  // nullptr: an empty path
        const char* slot;
        bool sync;
        Log expected;
    } cases[] = {
        {"key.wav", "S1", false, {"close S1", "open wave S1 key.wav", "stop S1", "play S1"}},
        {"key.Wav", "S1", false, {"close S1", "open wave S1 key.Wav", "stop S1", "play S1"}},
        {"key.WAV", "S2", true, {"close S2", "open wave S2 key.WAV", "play-wait S2"}},
        {"bell.mid", "S3", false, {"close S3", "open midi S3 bell.mid", "stop S3", "play S3"}},
        {"bell.MID", "S3", true, {"close S3", "open midi S3 bell.MID", "play-wait S3"}},
        // Another ending closes the slot and plays nothing.
        {"bell.midi", "S1", false, {"close S1"}},
        {"song.mp3", "S2", true, {"close S2"}},
        {"key.wav ", "S1", false, {"close S1"}},
        {"noext", "S1", false, {"close S1"}},
        // No path or no file: nothing is sent, so a sound in the slot goes on.
        {nullptr, "S1", false, {}},
        {"missing.wav", "S1", false, {}},
        {".key.wav", "S1", false, {}},  // a hidden file counts as missing
    };
    for (const auto& c : cases) {
        // The rows share one service, so its log is emptied first or each row would also see the
        // commands of those before it.
        service_.Log.clear();
        api_.SndPlayFile(c.name ? File(c.name) : "", c.slot, c.sync, 0);
        EXPECT_EQ(service_.Log, c.expected) << (c.name ? c.name : "(empty)");
    }
}

TEST_F(SndApiTest, AFolderIsNotASoundFile) {
    // The folder's name ends like a wave file, so only the check for a regular file can turn it
    // away. Not even a close is sent.
    fs::create_directories(File("dir.wav"));
    api_.SndPlayFile(File("dir.wav"), "S1", false, 0);
    EXPECT_TRUE(service_.Log.empty());
}

TEST_F(SndApiTest, SynchronousPlayPausesAfterTheSoundOnly) {
    api_.SndPlayFile(File("key.wav"), "S2", true, 250);
    api_.SndPlayFile(File("key.wav"), "S2", false, 400);  // asynchronous: no pause
    api_.SndPlayFile(File("key.mp3"), "S2", true, 300);   // not played: no pause
    // Of the three calls only the first, both synchronous and played, leaves its 250 ms.
    EXPECT_EQ(pauses_, std::vector<int>{250});
}

// The slots are closed without anything having been opened, so the commands do not depend on what
// is playing.
TEST_F(SndApiTest, CloseAllClosesTheFourSlotsInOrder) {
    api_.SndCloseAll();
    EXPECT_EQ(service_.Log, (std::vector<std::string>{"close S1", "close S2", "close S3", "close S4"}));
}

}  // namespace
}  // namespace tenlio
