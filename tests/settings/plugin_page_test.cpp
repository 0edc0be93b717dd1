// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/plugin_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "../temp_folder.h"
#include "settings/frm_option.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {
using ::testing::ElementsAre;

// Drives the ticket plug-in page through the dialog's own controls and checks what reaches the
// stored options, the page and the control panel. Choosing a file runs a click handler, which gets
// its path from a chooser stub; an accepted plug-in then updates the option text and the page's
// widgets, while preview size and companies go out through a panel port backed by plain widgets.
// The fixture must have switched the preview on before the page's buttons are used. The later test
// without the fixture covers the other order, where a plug-in is set before the dialog has
// controls.
const std::string kSamples = TENLIO_SAMPLE_PLUGINS;

// The control panel's preview and company list as a plug-in sets them.
class PanelSide : public PluginPanelPort {
public:
    PanelSide(QWidget& preview, QComboBox& companies) : preview_(preview), companies_(companies) {}
    void SizePreview(int width, int height) override { preview_.resize(width, height); }
    void ClearCompanies() override { companies_.clear(); }
    void AddCompanies(const std::string& path) override { Kest4_SetCorpAddList(path, &companies_); }

private:
    QWidget& preview_;
    QComboBox& companies_;
};

// The options dialog with page 5's handlers, the control panel's preview and company list, and
// choosers that answer from the test.
class TicketPage : public ::testing::Test {
protected:
    // Both choosers capture the fixture and read its fields when called, so a test sets the next
    // answer before clicking and needs no new handler.
    void SetUp() override {
        PluginPageChoosers choosers;
        choosers.File = [this](QWidget*, int32_t flags, const std::string& filter, const std::string& text,
                               const std::string& title) {
            EXPECT_EQ(flags, 0);
            static const char kFilter[] = "整理券プラグイン(*.4SP)\0*.4SP\0";  // and the literal's own NUL
            // The length is passed because the filter holds embedded NULs; building the string
            // from the pointer alone would stop after the description and leave the pattern
            // unchecked.
            EXPECT_EQ(filter, std::string(kFilter, sizeof kFilter));
            EXPECT_EQ(text, "");
            titles_.push_back(title);
            return nextFile_;
        };
        // The record is overwritten even when the year is 0 and the result is 0, so a cancelled
        // choice is told by the return value and not by an untouched record.
        choosers.Date = [this](QWidget*, DateRecord& date) {
            EXPECT_EQ(date.Year, 0);  // a zeroed record
            date = nextDate_;
            return nextDate_.Year != 0 ? 1 : 0;
        };
        handlers_ = new PluginPage(dialog_, &panel_, choosers);
        // The page's frames are enabled with the preview switched on.
        Control<QCheckBox>("chkUseSeiriPrev")->click();
        // Qt ignores click() on a disabled button, and children of a disabled frame are disabled
        // too, so a frame left off would turn later clicks into nothing.
        EXPECT_TRUE(Control("Frame10")->isEnabled());
    }

    template <typename W = QWidget>
    W* Control(const char* name) {
        // A missing control is reported by name and comes back as null: the ASSERT macros cannot
        // be used in a function that returns a value.
        W* w = dialog_.Control<W>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::vector<std::string> Properties() {
        std::vector<std::string> lines;
        auto* list = Control<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    std::string Comment() { return Control<QPlainTextEdit>("txtPlginComment")->toPlainText().toStdString(); }
    // The answer is stored before the click because the handler runs inside click(). An empty name
    // stands for a cancelled chooser.
    void Choose(const std::string& file) {
        nextFile_ = file;
        Control<QPushButton>("Command1")->click();
    }

    // Declaration order matters here: the options reference is taken from the dialog, and the
    // panel binds to the preview and company list, so each must follow what it refers to.
    frmOption dialog_;
    OptionInfo& model_ = dialog_.Options();
    QWidget preview_;
    QComboBox companies_;
    PanelSide panel_{preview_, companies_};
    PluginPage* handlers_ = nullptr;
    std::string nextFile_;
    DateRecord nextDate_;
    std::vector<std::string> titles_;
};

TEST_F(TicketPage, APluginFillsTheListTheRemarksThePreviewAndTheCompanies) {
    Choose(kSamples + "/barcode.4SP");
    EXPECT_THAT(titles_, ElementsAre("プラグインの選択"));
    EXPECT_EQ(model_.Seiriken.txtSeiriPlgDir, kSamples + "/barcode.4SP");
    EXPECT_EQ(Control<QLineEdit>("txtSeiriPlgDir")->text().toStdString(), model_.Seiriken.txtSeiriPlgDir);
    // Ten rows here against six for the next plug-in, so rows left over from this one would show
    // up in the exact list compared below.
    EXPECT_EQ(Properties().size(), 10u);
    EXPECT_EQ(Properties().back(), "社名切り替え:---> 可能");
    EXPECT_THAT(Comment(), ::testing::StartsWith("運賃箱が読み取る"));
    EXPECT_EQ(preview_.size(), QSize(220, 118));
    ASSERT_EQ(companies_.count(), 2);
    EXPECT_EQ(companies_.itemText(0).toStdString(), "ひかり交通");

    // A new plug-in replaces the list: this one has no companies, and no barcodes.
    Choose(kSamples + "/dated.4SP");
    EXPECT_EQ(companies_.count(), 0);
    EXPECT_THAT(Properties(),
                ElementsAre("日付の印字 ---> 可能", "時刻の印字 ---> 可能", "系統番号の印字 ---> 可能",
                            "停名の印字 ---> 可能", "バーコード印字 ---> 不可", "社名切り替え:---> 不可"));
    EXPECT_EQ(preview_.size(), QSize(220, 93));
}

TEST_F(TicketPage, CancellingKeepsThePluginItsListAndTheCompanies) {
    Choose(kSamples + "/barcode.4SP");
    // The rows are copied as text before cancelling, so the comparison does not depend on list
    // items that a handler might have replaced.
    const auto lines = Properties();
    Choose("");
    EXPECT_EQ(model_.Seiriken.txtSeiriPlgDir, kSamples + "/barcode.4SP");
    EXPECT_EQ(Properties(), lines);
    EXPECT_EQ(companies_.count(), 2);
    // The second title proves that the chooser did open again, so the unchanged state comes from
    // the cancelled choice and not from a click that did nothing.
    EXPECT_EQ(titles_.size(), 2u);
}

TEST_F(TicketPage, AFileThatIsNoPluginIsRefusedWithTheLoadError) {
    Choose(kSamples + "/barcode.4SP");
    TempFolder folder;
    const std::string bad = folder.Write("bad.4sp", "tenlio-ticket 1\nsize 9 9\nend\n");
    std::string title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer must be queued before the file is chosen: the message box blocks in its own event
    // loop, and only there can this callback find the box, copy its texts and press OK. The
    // captured locals stay alive because Choose returns after the box has closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    Choose(bad);
    EXPECT_EQ(title, "プラグインロードエラー");
    EXPECT_EQ(text, "指定したファイルはプラグインでないか、内容が不正です");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // A refused file leaves the former plug-in in place: the option, the text field and the ten
    // rows are still those of the first choice.
    EXPECT_EQ(model_.Seiriken.txtSeiriPlgDir, kSamples + "/barcode.4SP");
    EXPECT_EQ(Control<QLineEdit>("txtSeiriPlgDir")->text().toStdString(), kSamples + "/barcode.4SP");
    EXPECT_EQ(Properties().size(), 10u);
    EXPECT_EQ(companies_.count(), 0);  // the list was emptied before the plug-in was tried
}

TEST_F(TicketPage, TheClearButtonEmptiesThePageButKeepsTheCompaniesAndThePreviewSize) {
    Choose(kSamples + "/barcode.4SP");
    // The button is expected to carry an icon and no caption, so it is looked up by its control
    // name.
    auto* clear = Control<QPushButton>("Command11");
    EXPECT_TRUE(clear->text().isEmpty());
    EXPECT_FALSE(clear->icon().isNull());  // the drawn cross
    clear->click();
    EXPECT_EQ(model_.Seiriken.txtSeiriPlgDir, "");
    EXPECT_TRUE(Control<QLineEdit>("txtSeiriPlgDir")->text().isEmpty());
    EXPECT_TRUE(Properties().empty());
    EXPECT_EQ(Comment(), "");
    EXPECT_EQ(companies_.count(), 2);
    EXPECT_EQ(preview_.size(), QSize(220, 118));
}

TEST_F(TicketPage, SetPlginWithoutAPluginChangesNothing) {
    // An empty path and a file that does not exist both give 0 without touching the page or the
    // companies. No message box is expected, since nothing here would close one.
    EXPECT_EQ(handlers_->SetPlgin(""), 0);
    EXPECT_EQ(handlers_->SetPlgin(kSamples + "/none.4SP"), 0);
    EXPECT_TRUE(Properties().empty());
    EXPECT_EQ(companies_.count(), 0);
    // An odd size is set first, so the later 220 by 93 can only have come from the plug-in.
    preview_.resize(33, 44);
    EXPECT_EQ(handlers_->SetPlgin(kSamples + "/plain.4SP"), 1);
    EXPECT_EQ(preview_.size(), QSize(220, 93));
    EXPECT_EQ(Properties().size(), 6u);
}

// The stored plug-in is loaded with the settings, before the dialog has made its pages.
TEST(TicketPageNotYetMade, APluginFillsThePanelAtOnceAndThePageWhenItIsMade) {
    // Built without the fixture, whose SetUp already looks up and clicks a control; here the
    // dialog must still be without any.
    frmOption dialog;
    QWidget preview;
    QComboBox companies;
    PanelSide panel(preview, companies);
    auto* page = new PluginPage(dialog, &panel);
    EXPECT_EQ(page->SetPlgin(kSamples + "/barcode.4SP"), 1);
    // The failed call comes between the good one and show(), so the ten rows found afterwards also
    // prove that it did not displace the plug-in waiting for the page.
    EXPECT_EQ(page->SetPlgin(kSamples + "/none.4SP"), 0);  // changes nothing
    // Still no controls after both calls, so the preview size and companies checked next were set
    // without the page.
    EXPECT_FALSE(dialog.HasControls());
    EXPECT_EQ(preview.size(), QSize(220, 118));
    EXPECT_EQ(companies.count(), 2);

    // Showing the dialog makes the page, which then takes over the plug-in set earlier. The
    // controls are looked up only now, as they did not exist before.
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("List1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 10);
    EXPECT_THAT(dialog.findChild<QPlainTextEdit*>("txtPlginComment")->toPlainText().toStdString(),
                ::testing::StartsWith("運賃箱が読み取る"));
    EXPECT_EQ(companies.count(), 2) << "the panel's list is filled once";
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Command11")->icon().isNull());  // the page's buttons are bound
    dialog.hide();
}

TEST_F(TicketPage, TheDateButtonWritesTheFixedDate) {
    // Year, month and day become "2027/03/05", with month and day padded to two digits; the fourth
    // value does not appear in the text.
    nextDate_ = {2027, 3, 5, 5};
    Control<QPushButton>("Command7")->click();
    EXPECT_EQ(model_.Seiriken.Label10, "2027/03/05");
    EXPECT_EQ(Control<QLabel>("Label10")->text(), "2027/03/05");
    // A zero year makes the chooser return 0, so the label and the option must keep the earlier
    // date although the record was overwritten with zeros.
    nextDate_ = {};
    Control<QPushButton>("Command7")->click();
    EXPECT_EQ(model_.Seiriken.Label10, "2027/03/05");
}

}  // namespace
}  // namespace tenlio
