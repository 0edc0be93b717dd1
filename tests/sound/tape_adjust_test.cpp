// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice settings dialog of TapeAdjust, offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include "sound/tape_adjust_dialog.h"
#include "sound/vk_tape.h"

namespace tenlio {
namespace {

// Runs the real speech engine on SDL's dummy audio driver, so no sound device is needed. The first
// test works the dialog's controls, found by object name, and checks that the engine holds the
// choices and hands them to the next dialog. The second checks that the factory gives one
// component at a time.
TEST(TapeAdjust, TheDialogSetsTheVoiceForTheRunAndSpeaksATestPhrase) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine audio;
    SpeechEngine engine(audio);
    ASSERT_TRUE(engine.Create());
    {
        TapeAdjustDialog dialog(engine, kTapeAdjustTitle);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("音声の調節"));
        auto* voice = dialog.findChild<QComboBox*>("cboVoice");
        ASSERT_TRUE(voice);
        EXPECT_EQ(voice->count(), static_cast<int>(kVoiceChoices.size()));
        voice->setCurrentIndex(1);
        dialog.findChild<QSlider*>("sldRate")->setValue(250);
        dialog.findChild<QSlider*>("sldPitch")->setValue(70);
        dialog.findChild<QSlider*>("sldVolume")->setValue(150);
        // Moving the sliders speaks nothing; the status goes from 0 to 1 with the click on
        // cmdTest.
        EXPECT_EQ(engine.Status(), 0);
        dialog.findChild<QPushButton*>("cmdTest")->click();
        EXPECT_EQ(engine.Status(), 1);
    }
    // The dialog is already destroyed here, so the choices must live in the engine and not in the
    // widgets.
    EXPECT_EQ(engine.Settings(), (VoiceSettings{kVoiceChoices[1].Name, 250, 70, 150}));
    // A dialog shown again starts from the choices made.
    TapeAdjustDialog again(engine, kTapeAdjustTitle);
    EXPECT_EQ(again.findChild<QComboBox*>("cboVoice")->currentIndex(), 1);
    EXPECT_EQ(again.findChild<QSlider*>("sldRate")->value(), 250);
    engine.Stop();
}

TEST(TapeAdjust, TheDesktopFactoryGivesAComponentOnlyWhenTheVoiceStarts) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine audio;
    const SpeechFactory factory = DesktopSpeechFactory(audio, [] { return nullptr; });
    auto component = factory();
    ASSERT_TRUE(component);
    component->Speak("次は、市役所前です。");
    EXPECT_EQ(component->Status(), 1);
    EXPECT_EQ(factory(), nullptr);  // espeak-ng is taken: as when it cannot be started
    // Destroying the component frees the engine for the next call of the factory.
    component.reset();
    EXPECT_TRUE(factory());
}

}  // namespace
}  // namespace tenlio
