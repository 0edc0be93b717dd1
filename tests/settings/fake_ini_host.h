// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A host of the settings file that records what a load applies, in call order, and gives what
// a save collects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/ini_io.h"

namespace tenlio {

// Records what the settings file takes and gives, in call order.
class FakeHost : public IniHost {
public:
    DegitSetTable GetDegitSetTable() override { return info.DegitSet; }
    OptionInfo GetOptionInfo() override { return info.Options; }
    CtrlDataInfo GetCtrlDataInfo() override { return info.CtrlData; }
    FormInfo GetFormInfo() override { return info.Form; }

    void ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) override {
        calls.push_back("ApplyDegitSettings");
        applied.DegitSet = table;
        applied.Options.Degit = colours;
    }
    void ApplyChimeiSettings(const ChimeiInfo& chimei) override {
        calls.push_back("ApplyChimeiSettings");
        applied.Options.Chimei = chimei;
    }
    std::optional<Failure> SetOptionInfo(const OptionInfo& options) override {
        calls.push_back("SetOptionInfo");
        applied.Options = options;
        return optionFailure;
    }
    std::optional<Failure> SetCtrlDataInfo(const CtrlDataInfo& ctrl) override {
        calls.push_back("SetCtrlDataInfo");
        applied.CtrlData = ctrl;
        return std::nullopt;
    }
    void SetFormInfo(const FormInfo& form) override {
        calls.push_back("SetFormInfo");
        applied.Form = form;
    }
    void SetProp() override { calls.push_back("SetProp"); }

    IniInfo info;     // what a save collects
    IniInfo applied;  // what a load applied
    std::optional<Failure> optionFailure;
    std::vector<std::string> calls;
};

}  // namespace tenlio
