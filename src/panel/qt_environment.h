// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operation core's environment on the desktop: pending window events, the blocking sleep,
// the local time and the program's OK-only message box.
#pragma once

#include <string>

#include "core/ports.h"

namespace tenlio {

// The title of the program's message boxes.
inline constexpr const char* kApplicationTitle = "Tenlio";

// An OK-only message box with no icon and the application's title.
void ShowApplicationMessage(const std::string& text);

class QtEnvironment : public EnvironmentPort {
public:
    void ProcessEvents() override;
    void Sleep(int ms) override;
    LocalTime Now() const override;
    void ShowMessage(const std::string& text) override { ShowApplicationMessage(text); }
};

}  // namespace tenlio
