// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/tape_adjust_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tenlio {
namespace {

// Builds the voice settings dialog and wraps a speech engine as the component the tape drives. The
// factory makes an engine and hands it to a DesktopSpeech only if it starts, and that adapter
// passes speech calls straight through. ShowSettings lends the same engine to a modal dialog,
// which fills its controls from the engine's settings and then writes all four values back on
// every change. No separate copy of the settings is kept here, so closing the dialog has nothing
// to save or undo.
constexpr const char* kTestPhrase = "次は、市役所前です。お降りの方はお知らせください。";

QSlider* MakeSlider(const char* name, int low, int high, int value, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // The range must come before the value: a new slider runs from 0 to 99, so a rate of 180 set
    // first would be cut to 99.
    slider->setRange(low, high);
    slider->setValue(value);
    return slider;
}

class DesktopSpeech : public SpeechComponent {
public:
    DesktopSpeech(std::unique_ptr<SpeechEngine> engine, std::function<QWidget*()> owner)
        : engine_(std::move(engine)), owner_(std::move(owner)) {}

    void Speak(const std::string& text) override { engine_->Speak(text); }
    void StopSpeaking() override { engine_->Stop(); }
    int32_t Status() override { return engine_->Status(); }
    void SetReadings(const std::vector<ReadingEntry>& entries) override { engine_->SetReadings(entries); }
    void ShowSettings(const std::string& title) override {
        // The owner is asked for at each opening, not when the component is made. exec blocks
        // until the dialog closes, so the borrowed engine outlives it.
        TapeAdjustDialog dialog(*engine_, QString::fromStdString(title), owner_ ? owner_() : nullptr);
        dialog.exec();
    }

private:
    std::unique_ptr<SpeechEngine> engine_;
    std::function<QWidget*()> owner_;
};

}  // namespace

TapeAdjustDialog::TapeAdjustDialog(SpeechEngine& engine, const QString& title, QWidget* owner)
    : QDialog(owner), engine_(engine) {
    setObjectName("TapeAdjust");
    setWindowTitle(title);
    const VoiceSettings settings = engine.Settings();

    voice_ = new QComboBox(this);
    voice_->setObjectName("cboVoice");
    for (const VoiceChoice& choice : kVoiceChoices) {
        voice_->addItem(QString::fromUtf8(choice.Caption), QString::fromUtf8(choice.Name));
        // The item just added is the last, hence count() - 1. When no name matches, the combo box
        // stays on its first item.
        if (settings.Voice == choice.Name) voice_->setCurrentIndex(voice_->count() - 1);
    }
    rate_ = MakeSlider("sldRate", 80, 450, settings.Rate, this);
    pitch_ = MakeSlider("sldPitch", 0, 100, settings.Pitch, this);
    volume_ = MakeSlider("sldVolume", 0, 200, settings.Volume, this);
    auto* test = new QPushButton(QStringLiteral("試聴"), this);
    test->setObjectName("cmdTest");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("声："), voice_);
    form->addRow(QStringLiteral("速さ："), rate_);
    form->addRow(QStringLiteral("高さ："), pitch_);
    form->addRow(QStringLiteral("音量："), volume_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(test);
    layout->addWidget(buttons);

    // Connected only after the controls hold their starting values, so building the dialog does
    // not call Apply.
    connect(voice_, &QComboBox::currentIndexChanged, this, &TapeAdjustDialog::Apply);
    for (QSlider* slider : {rate_, pitch_, volume_})
        connect(slider, &QSlider::valueChanged, this, &TapeAdjustDialog::Apply);
    connect(test, &QPushButton::clicked, this, [this] { engine_.Speak(kTestPhrase); });
    // A Close button has the reject role, so rejected is the signal it raises.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
}

void TapeAdjustDialog::Apply() {
    engine_.SetSettings(
        {voice_->currentData().toString().toStdString(), rate_->value(), pitch_->value(), volume_->value()});
}

SpeechFactory DesktopSpeechFactory(AudioEngine& audio, std::function<QWidget*()> owner) {
    // `audio` is held by reference and must outlive the factory and the engines it makes; `owner`
    // is copied.
    return [&audio, owner]() -> std::unique_ptr<SpeechComponent> {
        auto engine = std::make_unique<SpeechEngine>(audio);
        if (!engine->Create()) return nullptr;
        return std::make_unique<DesktopSpeech>(std::move(engine), owner);
    };
}

}  // namespace tenlio
