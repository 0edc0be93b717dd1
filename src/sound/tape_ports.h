// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the announcement tape drives and reads: the control panel's tape frame, the sound options
// and the speech component. The panel, the options model and the speech engine implement these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/reading_dictionary.h"

namespace tenlio {

// The frame grpVk_Tape on the control panel and its four buttons cmdTapeBack, cmdTapeNext,
// cmdTapeStop and cmdTapeSet.
class TapeFrameView {
public:
    virtual ~TapeFrameView() = default;
    virtual void SetTapeFrameEnabled(bool enabled) = 0;
    virtual void SetTapeFrameCaption(const std::string& caption) = 0;
    virtual void SetTapeButtonsEnabled(bool enabled) = 0;
    // Why the route's broadcast data was not loaded, shown on the frame; empty once a file loads.
    virtual void SetTapeFrameProblem(const std::string& problem) = 0;
};

// The sound options the tape reads, named after the options dialog's controls.
class TapeOptionsView {
public:
    virtual ~TapeOptionsView() = default;
    virtual std::string txtSelectSound(int index) const = 0;  // 3 always, 4 to 6 for flags 1 to 3
    virtual bool Option2(int index) const = 0;                // 2 always the sound, 3 by the flag
    virtual bool Option7(int index) const = 0;                // 0 synchronous, 1 asynchronous
};

// The text-to-speech component: speak, stop, a status value and its settings dialog.
class SpeechComponent {
public:
    virtual ~SpeechComponent() = default;
    virtual void Speak(const std::string& text) = 0;
    virtual void StopSpeaking() = 0;
    // -1 when the last text could not be handed to the voice.
    virtual int32_t Status() = 0;
    virtual void ShowSettings(const std::string& title) = 0;
    // The route's reading dictionary, replacing the one before; a component without readings
    // ignores it.
    virtual void SetReadings(const std::vector<ReadingEntry>& /*entries*/) {}
};

// Creates the speech component; null when it cannot be created.
using SpeechFactory = std::function<std::unique_ptr<SpeechComponent>()>;

}  // namespace tenlio
