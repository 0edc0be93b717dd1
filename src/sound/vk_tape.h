// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// mdlVk_Tape: the announcement tape. Loads a route's broadcast data, speaks its entries forward
// and back with their pre-broadcast sounds, and tells the panel which entries carry a data step.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ports.h"
#include "sound/broadcast_file.h"
#include "sound/tape_ports.h"

namespace tenlio {

inline constexpr const char* kTapeCaptionAvailable = "音合使用可";
inline constexpr const char* kTapeCaptionUnavailable = "音合使用不可";
inline constexpr const char* kTapeAdjustTitle = "音声の調節";

struct TapePorts {
    TapeFrameView& Frame;
    const TapeOptionsView& Options;
    SoundPort& Sound;
    SpeechFactory CreateSpeech;
    std::function<std::string()> OsInfo;  // GetOsInfo
    // Runs a task later on the user-interface thread, from any thread. With it the speech component
    // is created on a thread of its own, which starts in a first posted task so that loading the
    // speech libraries does not compete with the windows being shown; without it TapeInit creates
    // the component itself.
    std::function<void(std::function<void()>)> Post = {};
};

class VkTape : public TapePort {
public:
    explicit VkTape(TapePorts ports);
    ~VkTape() override;
    VkTape(const VkTape&) = delete;
    VkTape& operator=(const VkTape&) = delete;

    // Creates the speech component and sets the frame's caption and state. With a Post port the
    // frame is set once the component is known; until then everything that needs it waits for it,
    // and makes it at once when its thread has not started yet.
    void TapeInit();
    // folder: empty for the current folder or ending in "/"; routeStem: the route number without
    // leading zeros. A missing or bad file disables the frame and keeps the entries held before;
    // the frame shows why, and a file refused is reported on stderr with its line and reason.
    // With a good file the reading dictionary beside it (or none) is handed to the speech component.
    void TapeLoad(const std::string& folder, const std::string& routeStem) override;
    void TapeNext();
    void TapeBack();
    void TapeSpeak(int32_t entry);
    void TapeStop();
    void TapeAdjust();
    void TapeRelease();
    // 0 when the entry is below 1 or above TapeCount.
    int16_t TapeSoundFlag(int32_t entry) const;
    int16_t TapeStepFlag(int32_t entry) const;

    int32_t TapePosition() const { return position_; }
    int32_t TapeCount() const { return static_cast<int32_t>(entries_.size()); }
    int16_t SpeechAvailable();
    const std::vector<TapeEntry>& Entries() const { return entries_; }

private:
    bool OnVista() const;
    // Starts the thread that creates the component, when TapeInit left it to start.
    void StartSpeechMaker();
    // Creates a component not yet begun, or waits for one being created, and settles the frame;
    // nothing when none is due.
    void AwaitSpeech();
    void SettleSpeech(std::unique_ptr<SpeechComponent> speech);
    const TapeEntry* Entry(int32_t entry) const;
    // The pre-broadcast sound for a flag, txtSelectSound(4..6) for 1..3; empty for any other flag.
    std::string FlagSound(int16_t flag) const;

    TapePorts ports_;
    std::vector<TapeEntry> entries_;
    int32_t position_ = 0;
    int16_t speechAvailable_ = 0;
    std::unique_ptr<SpeechComponent> speech_;
    bool speechMakerDue_ = false;  // TapeInit posted the maker's start and it has not run
    std::future<std::unique_ptr<SpeechComponent>> pendingSpeech_;
    std::thread speechMaker_;
    // Expires with the tape, so that a task posted for it and run later does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

// The route operation's data step: 0 one row back, 1 one row forward.
using DataStep = std::function<void(int index)>;

// The handlers of the tape buttons: an entry with step flag 1 carries the fare display along.
void cmdTapeNextClick(VkTape& tape, const DataStep& step);
void cmdTapeBackClick(VkTape& tape, const DataStep& step);

}  // namespace tenlio
