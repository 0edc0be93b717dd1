// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel as a loaded ticket plug-in changes it. The panel implements it.
#pragma once

#include <string>

namespace tenlio {

class PluginPanelPort {
public:
    virtual ~PluginPanelPort() = default;
    // The preview picSeirikenPrev sized to the ticket, in pixels.
    virtual void SizePreview(int width, int height) = 0;
    // The company list Combo1 emptied.
    virtual void ClearCompanies() = 0;
    // The companies of the plug-in at `path` added to Combo1, the first selected when none was.
    virtual void AddCompanies(const std::string& path) = 0;
};

}  // namespace tenlio
