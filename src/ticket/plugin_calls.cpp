// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/plugin_calls.h"

#include <QComboBox>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "ticket/plugin_file.h"
#include "ticket/ticket_renderer.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

// The plug-in last read, kept while its file is unchanged, so that a drawing at every data step
// does not read it again.
struct Loaded {
    std::string Path;
    fs::file_time_type Modified;
    uintmax_t Size = 0;
    std::optional<TicketPlugin> Plugin;
    TicketPictures Pictures;
};

Loaded* Load(const std::string& path) {
    static std::unique_ptr<Loaded> last;
    if (path.empty()) return nullptr;
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    const uintmax_t size = ec ? 0 : fs::file_size(path, ec);
    if (ec) return nullptr;
    if (!last || last->Path != path || last->Modified != modified || last->Size != size) {
        last = std::make_unique<Loaded>();
        last->Path = path;
        last->Modified = modified;
        last->Size = size;
        last->Plugin = LoadTicketPlugin(path).Plugin;
    }
    return last->Plugin ? last.get() : nullptr;
}

}  // namespace

int32_t Kest4_GetPlgInfo(const std::string& path, PluginInfo& info) {
    const ReadPlugin read = LoadTicketPlugin(path);
    if (!read.Plugin) return 0;
    info = InfoOf(*read.Plugin);
    return 1;
}

void Kest4_SetPlgComment(const std::string& path, QWidget* textBox) {
    const Loaded* loaded = Load(path);
    if (!loaded || !textBox) return;
    const QString remarks = QString::fromStdString(loaded->Plugin->Remarks);
    // Each kind of text box has the property of its own.
    if (!textBox->setProperty("plainText", remarks)) textBox->setProperty("text", remarks);
}

void Kest4_SetCorpAddList(const std::string& path, QComboBox* list) {
    const Loaded* loaded = Load(path);
    if (!loaded || !list) return;
    for (const std::string& company : loaded->Plugin->Companies)
        list->addItem(QString::fromStdString(company));
    if (list->currentIndex() < 0 && list->count() > 0) list->setCurrentIndex(0);
}

void Kest4_DrawSeiriken(const std::string& path, QImage& picture, const std::string& stopName, const std::string& date,
                        const std::string& time, int32_t route, int16_t ticket, int16_t row, int32_t company) {
    Loaded* loaded = Load(path);
    if (!loaded || picture.isNull()) return;
    QPainter painter(&picture);
    DrawTicket(painter, *loaded->Plugin, TicketValues{stopName, date, time, route, ticket, row, company},
               loaded->Pictures);
}

}  // namespace tenlio
