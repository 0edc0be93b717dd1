// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operation core's read-only view of the options, read from the options model.
#pragma once

#include "core/ports.h"
#include "settings/option_info.h"

namespace tenlio {

// Answers the core's option queries straight from the model it was built on. Nothing is cached, so
// an edit to the model shows at the next call. A flag counts as on for every stored value other
// than kCleared, while numbers and texts are passed on as they are stored. The model is held by
// reference and has to outlive the adapter, and an index must be within the model's own array.
class OptionsViewAdapter : public OptionsView {
public:
    explicit OptionsViewAdapter(const OptionInfo& options) : o_(options) {}

    std::string Text2(int index) const override { return o_.Folder.Text2[index]; }
    std::string txtSelectSound(int index) const override { return o_.Sound.txtSelectSound[index]; }
    bool Option2(int index) const override { return o_.Sound.Option2[index] != kCleared; }
    int Combo1() const override { return o_.Sound.Combo1; }
    bool Option6(int index) const override { return o_.Sound.Option6[index] != kCleared; }
    int Check3(int index) const override { return o_.Degit.Check3[index]; }
    int Combo4(int index) const override { return o_.Degit.Combo4[index]; }
    bool Option4(int index) const override { return o_.Seiriken.Option4[index] != kCleared; }
    std::string Label10() const override { return o_.Seiriken.Label10; }
    int chkUseSeiriPrev() const override { return o_.Seiriken.chkUseSeiriPrev; }
    std::string txtSeiriPlgDir() const override { return o_.Seiriken.txtSeiriPlgDir; }
    int Combo6() const override { return o_.Chimei.Combo6; }

private:
    const OptionInfo& o_;
};

}  // namespace tenlio
