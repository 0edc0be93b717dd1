// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/plugin_calls.h"

#include <QComboBox>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

#include "ticket/plugin_file.h"
#include "ticket/ticket_renderer.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

// The plug-in last read, kept while its file is unchanged, so that a drawing at every data step
// does not read it again. The plug-in itself is not changed once read; its pictures are.
struct Loaded {
    std::string Path;
    fs::file_time_type Modified;
    uintmax_t Size = 0;
    std::optional<TicketPlugin> Plugin;
    std::mutex Drawing;  // held by the drawing that uses Pictures
    TicketPictures Pictures;
    std::atomic<bool> Prepared{false};  // a whole ticket was drawn: every picture is decoded
};

std::shared_ptr<Loaded> Load(const std::string& path) {
    static std::mutex mutex;
    static std::shared_ptr<Loaded> last;
    if (path.empty()) return nullptr;
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    const uintmax_t size = ec ? 0 : fs::file_size(path, ec);
    if (ec) return nullptr;
    const std::lock_guard lock(mutex);
    if (!last || last->Path != path || last->Modified != modified || last->Size != size) {
        auto read = std::make_shared<Loaded>();
        read->Path = path;
        read->Modified = modified;
        read->Size = size;
        read->Plugin = LoadTicketPlugin(path).Plugin;
        last = std::move(read);
    }
    return last->Plugin ? last : nullptr;
}

}  // namespace

int32_t Kest4_GetPlgInfo(const std::string& path, PluginInfo& info) {
    const ReadPlugin read = LoadTicketPlugin(path);
    if (!read.Plugin) return 0;
    info = InfoOf(*read.Plugin);
    return 1;
}

void Kest4_SetPlgComment(const std::string& path, QWidget* textBox) {
    const auto loaded = Load(path);
    if (!loaded || !textBox) return;
    const QString remarks = QString::fromStdString(loaded->Plugin->Remarks);
    // Each kind of text box has the property of its own.
    if (!textBox->setProperty("plainText", remarks)) textBox->setProperty("text", remarks);
}

void Kest4_SetCorpAddList(const std::string& path, QComboBox* list) {
    const auto loaded = Load(path);
    if (!loaded || !list) return;
    for (const std::string& company : loaded->Plugin->Companies)
        list->addItem(QString::fromStdString(company));
    if (list->currentIndex() < 0 && list->count() > 0) list->setCurrentIndex(0);
}

void Kest4_DrawSeiriken(const std::string& path, QImage& picture, const std::string& stopName, const std::string& date,
                        const std::string& time, int32_t route, int16_t ticket, int16_t row, int32_t company) {
    DrawSeiriken(path, picture, TicketValues{stopName, date, time, route, ticket, row, company});
}

bool DrawSeiriken(const std::string& path, QImage& picture, const TicketValues& values,
                  const std::function<bool()>& abandoned, bool onlyPrepared) {
    const auto loaded = Load(path);
    if (!loaded || picture.isNull()) return true;
    // Asked before the lock, which a first drawing holds while it decodes.
    if (onlyPrepared && !loaded->Prepared) return false;
    const std::lock_guard lock(loaded->Drawing);
    QPainter painter(&picture);
    const bool whole = DrawTicket(painter, *loaded->Plugin, values, loaded->Pictures, abandoned);
    if (whole) loaded->Prepared = true;
    return whole;
}

}  // namespace tenlio
