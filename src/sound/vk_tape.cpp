// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/vk_tape.h"

#include <iostream>

#include "support/file_io.h"
#include "support/file_names.h"
#include "support/os_info.h"

namespace tenlio {
namespace {

// Steps through a route's announcements, playing a pre-broadcast sound and then speaking the
// entry's text. Speech creation has three routes, at once, on a worker thread, or on demand, and
// all of them end in SettleSpeech, which sets the component, its availability and the frame
// together. Methods that use the component call AwaitSpeech first, so they may block until it is
// ready. TapeLoad replaces the entries and rewinds, and the button handlers move the tape before
// they look at the step flag.
constexpr int kAlwaysSound = 3;     // txtSelectSound(3)
constexpr int kFirstFlagSound = 4;  // txtSelectSound(4) for flag 1
// The speech component was never offered on this system.
constexpr const char* kNoSpeechOs = "Windows Vista";

}  // namespace

VkTape::VkTape(TapePorts ports) : ports_(std::move(ports)) {
    if (!ports_.OsInfo) ports_.OsInfo = GetOsInfo;
}

VkTape::~VkTape() {
    // The worker uses this object's ports, and destroying a thread that is still joinable ends the
    // program.
    if (speechMaker_.joinable()) speechMaker_.join();
}

bool VkTape::OnVista() const { return ports_.OsInfo() == kNoSpeechOs; }

void VkTape::TapeInit() {
    // Finishes any creation begun by an earlier call, so that speechMaker_ is free to take a new
    // thread.
    AwaitSpeech();
    if (OnVista() || !ports_.CreateSpeech) return SettleSpeech(nullptr);
    if (!ports_.Post) return SettleSpeech(ports_.CreateSpeech());
    speechMakerDue_ = true;
    ports_.Post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.lock()) StartSpeechMaker();
    });
}

void VkTape::StartSpeechMaker() {
    // AwaitSpeech may have made the component before this task ran; the cleared flag prevents a
    // second one.
    if (!speechMakerDue_) return;
    speechMakerDue_ = false;
    // espeak-ng reads its voices and MeCab its dictionary meanwhile; the frame keeps its caption
    // "音合使用不可" until the posted task settles it.
    std::promise<std::unique_ptr<SpeechComponent>> made;
    // The future is taken before the promise moves into the thread.
    pendingSpeech_ = made.get_future();
    speechMaker_ = std::thread([this, made = std::move(made), alive = std::weak_ptr<int>(alive_)]() mutable {
        made.set_value(ports_.CreateSpeech());
        // Posted after the value is set, so the task finds it ready. If a caller has already
        // collected it, AwaitSpeech returns without doing anything.
        ports_.Post([this, alive] {
            if (alive.lock()) AwaitSpeech();
        });
    });
}

void VkTape::AwaitSpeech() {
    if (speechMakerDue_) {
        speechMakerDue_ = false;
        return SettleSpeech(ports_.CreateSpeech());
    }
    if (!pendingSpeech_.valid()) return;
    // get blocks until the worker delivers and leaves the future invalid, so the result is settled
    // only once.
    auto speech = pendingSpeech_.get();
    speechMaker_.join();
    SettleSpeech(std::move(speech));
}

void VkTape::SettleSpeech(std::unique_ptr<SpeechComponent> speech) {
    speech_ = std::move(speech);
    // -1 stands for true, and TapeLoad tests for exactly that value.
    speechAvailable_ = speech_ ? -1 : 0;
    ports_.Frame.SetTapeFrameCaption(speech_ ? kTapeCaptionAvailable : kTapeCaptionUnavailable);
    ports_.Frame.SetTapeFrameEnabled(speech_ != nullptr);
}

int16_t VkTape::SpeechAvailable() {
    AwaitSpeech();
    return speechAvailable_;
}

void VkTape::TapeLoad(const std::string& folder, const std::string& routeStem) {
    if (OnVista()) return;
    AwaitSpeech();
    const std::string path = ResolveFileName(folder, routeStem + "tp.csv");
    const bool exists = FileExists(path);
    const auto bytes = exists ? ReadWholeFile(path, kMaxBroadcastFileBytes) : std::nullopt;
    auto data = bytes ? ParseBroadcastData(*bytes) : BroadcastFault{0, exists ? "cannot be read" : "no such file"};
    // A bad file leaves the previous route's entries whole rather than half replaced.
    if (const auto* fault = std::get_if<BroadcastFault>(&data)) {
        const std::string problem = path + ": " + Describe(*fault);
        if (exists) std::cerr << problem << "\n";
        ports_.Frame.SetTapeFrameProblem(problem);
        ports_.Frame.SetTapeFrameEnabled(false);
        return;
    }
    ports_.Frame.SetTapeFrameProblem("");
    entries_ = std::move(std::get<std::vector<TapeEntry>>(data));
    // Position 0 is before the first entry, so the first TapeNext lands on entry 1.
    position_ = 0;
    if (speech_) speech_->SetReadings(LoadReadingDictionary(ReadingDictionaryBeside(path)));
    // Turns the frame back on after an earlier failed load, but only when there is speech to use.
    if (speechAvailable_ == -1) {
        ports_.Frame.SetTapeFrameEnabled(true);
        ports_.Frame.SetTapeButtonsEnabled(true);
    }
}

// Entries count from 1: with three loaded, 1 to 3 are found, while 0 and 4 give null.
const TapeEntry* VkTape::Entry(int32_t entry) const {
    if (entry < 1 || entry > TapeCount()) return nullptr;
    return &entries_[static_cast<size_t>(entry) - 1];
}

int16_t VkTape::TapeSoundFlag(int32_t entry) const {
    const TapeEntry* e = Entry(entry);
    return e ? e->SoundFlag : 0;
}

int16_t VkTape::TapeStepFlag(int32_t entry) const {
    const TapeEntry* e = Entry(entry);
    return e ? e->StepFlag : 0;
}

std::string VkTape::FlagSound(int16_t flag) const {
    if (flag < 1 || flag > 3) return {};
    // Flag 2 gives 4 + 2 - 1, so txtSelectSound(5).
    return ports_.Options.txtSelectSound(kFirstFlagSound + flag - 1);
}

void VkTape::TapeNext() {
    ++position_;
    // Past the end the tape stays put in silence: at entry 3 of 3 the position becomes 4, is set
    // back to 3, and nothing plays.
    if (position_ > TapeCount()) {
        position_ = TapeCount();
        return;
    }
    const std::string sound =
        ports_.Options.Option2(2) ? ports_.Options.txtSelectSound(kAlwaysSound) : FlagSound(TapeSoundFlag(position_));
    if (!sound.empty()) ports_.Sound.SndPlayFile(sound, "S3", ports_.Options.Option7(0), 0);
    TapeSpeak(position_);
}

void VkTape::TapeBack() {
    --position_;
    if (position_ < 1) {
        position_ = 1;
        return;
    }
    // Going back goes by the entry's flag alone; Option2, which can override it in TapeNext, is
    // not consulted.
    const std::string sound = FlagSound(TapeSoundFlag(position_));
    if (!sound.empty()) ports_.Sound.SndPlayFile(sound, "S2", ports_.Options.Option7(0), 0);
    TapeSpeak(position_);
}

void VkTape::TapeSpeak(int32_t entry) {
    AwaitSpeech();
    const TapeEntry* e = Entry(entry);
    if (!speech_ || !e) return;
    // Cuts off the entry still being spoken before the new one starts.
    speech_->StopSpeaking();
    speech_->Speak(e->Text);
    if (speech_->Status() == -1) speech_->StopSpeaking();
}

void VkTape::TapeStop() {
    AwaitSpeech();
    if (speech_) speech_->StopSpeaking();
}

void VkTape::TapeAdjust() {
    AwaitSpeech();
    if (speech_) speech_->ShowSettings(kTapeAdjustTitle);
}

void VkTape::TapeRelease() {
    // Waits first, so a component still being made cannot be settled in after the release.
    AwaitSpeech();
    speech_.reset();
}

void cmdTapeNextClick(VkTape& tape, const DataStep& step) {
    tape.TapeNext();
    // The position is read after the move, so the flag is that of the entry arrived at; an empty
    // `step` is skipped.
    if (tape.TapeStepFlag(tape.TapePosition()) == 1 && step) step(1);
}

void cmdTapeBackClick(VkTape& tape, const DataStep& step) {
    tape.TapeBack();
    if (tape.TapeStepFlag(tape.TapePosition()) == 1 && step) step(0);
}

}  // namespace tenlio
