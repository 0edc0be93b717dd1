// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ticket preview: a ticket that takes long is drawn off the data step, only the latest of fast
// steps is drawn, and what the preview shows in the end is the ticket of the latest step.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "panel/preview_picture.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

QColor ColorOfTicket(int16_t ticket) { return QColor::fromHsv(ticket * 30 % 360, 255, 200); }

QImage Blank(QSize size) {
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

// A drawer that paints the ticket number's colour in eight strips, asking before each whether it
// is still wanted. It holds each drawing until the test lets it go or the drawing is abandoned, so
// that the step always leaves it to the drawing thread.
struct HeldDrawer {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Released = false;
    std::vector<int16_t> Begun, Whole;  // the tickets of the drawings off the step, and the whole ones

    PreviewPicture::Drawer Drawer() {
        const std::thread::id step = std::this_thread::get_id();
        return [this, step](QImage& picture, const TicketDrawing& d, bool inTheStep,
                            const std::function<bool()>& abandoned) {
            const bool offTheStep = std::this_thread::get_id() != step;
            EXPECT_EQ(inTheStep, !offTheStep);
            std::unique_lock lock(Mutex);
            if (offTheStep) Begun.push_back(d.TicketNo);
            Changed.notify_all();
            while (!Released && !abandoned())
                Changed.wait_for(lock, std::chrono::milliseconds(1));
            lock.unlock();
            QPainter painter(&picture);
            int strip = 0;
            for (; strip < 8 && !abandoned(); ++strip)
                painter.fillRect(0, strip * picture.height() / 8, picture.width(), picture.height() / 8 + 1,
                                 ColorOfTicket(d.TicketNo));
            lock.lock();
            if (strip == 8) Whole.push_back(d.TicketNo);
            return strip == 8;
        };
    }
    void WaitUntilBegun(int16_t ticket) {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return std::find(Begun.begin(), Begun.end(), ticket) != Begun.end(); });
    }
    void Release() {
        const std::lock_guard lock(Mutex);
        Released = true;
        Changed.notify_all();
    }
};

TicketDrawing Step(int16_t ticket) {
    return TicketDrawing{"", "停留所" + std::to_string(ticket), "01-01-2000", "00:00:00", 12, ticket, ticket, -1};
}

// Waits, with a wide margin, for the ticket drawn off the step to be shown.
void WaitUntilShown(PreviewPicture& preview) {
    QSignalSpy drawn(&preview, &PreviewPicture::Drawn);
    for (int i = 0; i < 600 && preview.Drawing(); ++i)
        drawn.wait(100);
    ASSERT_FALSE(preview.Drawing());
}

TEST(PreviewPicture, AfterFastStepsOnlyTheLatestTicketIsDrawnAndShown) {
    HeldDrawer held;
    PreviewPicture preview;
    preview.resize(64, 48);
    preview.show();
    preview.SetDrawer(held.Drawer());

    preview.Clear();
    preview.Draw(Step(1));
    held.WaitUntilBegun(1);
    // Nine more steps while the first ticket is still being drawn: the step never waits for it.
    for (int16_t ticket = 2; ticket <= 10; ++ticket) {
        preview.Clear();
        preview.Draw(Step(ticket));
    }
    EXPECT_TRUE(preview.Drawing());
    EXPECT_EQ(preview.Shown(), Blank(preview.size())) << "blank, as cleared, until the ticket is complete";

    held.Release();
    WaitUntilShown(preview);
    QImage tenth = Blank(preview.size());
    tenth.fill(ColorOfTicket(10));
    EXPECT_EQ(preview.Shown(), tenth);
    EXPECT_EQ(preview.Picture(), tenth);
    const std::lock_guard lock(held.Mutex);
    EXPECT_EQ(held.Whole, std::vector<int16_t>{10}) << "every superseded drawing was abandoned";
}

TEST(PreviewPicture, ATicketFinishedAfterThePreviewWasSwitchedOffIsNotShown) {
    HeldDrawer held, second;
    auto preview = std::make_unique<PreviewPicture>();
    preview->resize(64, 48);
    preview->show();
    preview->SetDrawer(held.Drawer());
    QSignalSpy drawn(preview.get(), &PreviewPicture::Drawn);

    preview->Clear();
    preview->Draw(Step(3));
    held.WaitUntilBegun(3);
    preview->Clear();  // the next step with the preview off
    EXPECT_FALSE(preview->Drawing());
    held.Release();
    EXPECT_EQ(preview->Picture(), Blank(preview->size()));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview->Shown(), Blank(preview->size()));
    EXPECT_EQ(drawn.count(), 0);

    // Closed while a drawing is in hand: the drawing thread ends with it.
    preview->SetDrawer(second.Drawer());
    preview->Draw(Step(4));
    second.WaitUntilBegun(4);
    preview.reset();
}

// Plug-ins of many large texts in a folder of their own.
struct HeavyPlugin {
    HeavyPlugin() {
        fs::create_directories(Folder);
        std::string file = "tenlio-ticket 1\nsize 400 200\nprints stop\nbox 0 0 400 200 fill=#FFFFEE\n";
        for (int i = 0; i < 40; ++i)
            file += "text " + std::to_string(i * 5) + " " + std::to_string(i * 2) +
                    " 200 100 \"{stop}運賃表示器運賃表示器運賃表示器運賃表示器運賃表示器\" size=64\n";
        std::ofstream(Path) << file << "end\n";
    }
    ~HeavyPlugin() { fs::remove_all(Folder); }
    const fs::path Folder = fs::temp_directory_path() / ("tenlio-preview-test-" + std::to_string(::getpid()));
    const std::string Path = (Folder / "heavy.4SP").string();
};

QImage DrawnAtOnce(const std::string& plugin, QSize size, const TicketDrawing& d) {
    QImage picture = Blank(size);
    Kest4_DrawSeiriken(plugin, picture, d.StopName, d.DateText, d.TimeText, d.RouteNo, d.TicketNo, d.Row,
                       d.CompanyIndex);
    return picture;
}

TEST(PreviewPicture, APluginsTicketIsTheSameAsItsDrawingAtOnceAndItsFirstIsDrawnOffTheStep) {
    const HeavyPlugin heavy;
    PreviewPicture preview;
    preview.resize(400, 200);
    preview.show();
    for (const std::string& plugin : {std::string(TENLIO_SAMPLE_PLUGINS) + "/barcode.4SP", heavy.Path}) {
        for (int16_t ticket : {1, 2}) {
            TicketDrawing step = Step(ticket);
            step.PluginPath = plugin;
            preview.Clear();
            preview.Draw(step);
            // The first ticket decodes what the plug-in draws from: never in the step.
            if (ticket == 1) {
                EXPECT_TRUE(preview.Drawing()) << plugin;
            }
            WaitUntilShown(preview);
            const QImage expected = DrawnAtOnce(plugin, preview.size(), step);
            EXPECT_EQ(preview.Shown(), expected) << plugin << " " << ticket;
            EXPECT_EQ(preview.Picture(), expected);
        }
    }
    EXPECT_NE(preview.Shown().pixelColor(399, 199), QColor(Qt::white)) << "the whole ticket is drawn";
}

}  // namespace
}  // namespace tenlio
