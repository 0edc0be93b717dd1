// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// TapeAdjust's voice settings dialog "音声の調節": voice, rate, pitch, volume and a test phrase.
// Its choices go to the speech engine at once and hold for the run.
#pragma once

#include <QDialog>

#include "sound/speech_engine.h"
#include "sound/tape_ports.h"

class QComboBox;
class QSlider;

namespace tenlio {

class TapeAdjustDialog : public QDialog {
    Q_OBJECT
public:
    TapeAdjustDialog(SpeechEngine& engine, const QString& title, QWidget* owner = nullptr);

private:
    void Apply();

    SpeechEngine& engine_;
    QComboBox* voice_;
    QSlider* rate_;
    QSlider* pitch_;
    QSlider* volume_;
};

// The speech component the tape creates: a speech engine on `audio`, its settings dialog owned by
// the window `owner` gives (the control panel). The component is null when espeak-ng or its
// Japanese voice cannot be started.
SpeechFactory DesktopSpeechFactory(AudioEngine& audio, std::function<QWidget*()> owner);

}  // namespace tenlio
