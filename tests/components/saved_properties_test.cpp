// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the components take from the property values a hosting window's layout stores: keys in any
// letter case, colours above 0x7FFFFFFF in each form a layout keeps them, and numbers kept as texts.
#include <gtest/gtest.h>

#include "components/chimei_ctl.h"
#include "components/vk_degit.h"

namespace tenlio {
namespace {

// A digit row and a stop-name line, both loaded from one set of stored values.
struct Loaded {
    explicit Loaded(const PropertyBag& bag) {
        Degit.ReadProperties(bag);
        Line.ReadProperties(bag);
    }
    Vk_Degit Degit;
    ChimeiCtl_DX Line;
};

TEST(SavedProperties, KeysMatchWithoutRegardToLetterCase) {
    PropertyBag bag;
    bag.Write("degitstyle", int16_t{2});
    bag.Write("KETA", int16_t{3});
    bag.Write("bAcKcOlOr", int32_t{0x00112233});
    bag.Write("userset", int16_t{0});
    bag.Write("FORECOLOR", int32_t{0x00445566});
    bag.Write("scrollstartwait", int32_t{250});
    bag.Write("tsugiwacolor", int32_t{0x00778899});
    bag.Write("TsugiwaBOLD", int16_t{-1});
    const Loaded loaded(bag);
    EXPECT_EQ(loaded.Degit.DegitStyle(), 2);
    EXPECT_EQ(loaded.Degit.Keta(), 3);
    EXPECT_EQ(loaded.Degit.BackColor(), 0x00112233u);
    EXPECT_FALSE(loaded.Degit.UserSet());
    EXPECT_EQ(loaded.Line.BackColor(), 0x00112233u);
    EXPECT_EQ(loaded.Line.ForeColor(), 0x00445566u);
    EXPECT_EQ(loaded.Line.ScrollStartWait(), 250);
    EXPECT_EQ(loaded.Line.TsugiwaColor(), 0x00778899u);
    EXPECT_TRUE(loaded.Line.TsugiwaBold());
}

TEST(SavedProperties, ColoursAboveTheSignedRangeKeepTheirBits) {
    // A system colour (0x80000005) and white with its top byte set, as a signed 32-bit number,
    // as a real number and as a text.
    for (uint32_t colour : {0x80000005u, 0xFFFFFFFFu}) {
        const PropertyValue forms[] = {int32_t(colour), double(colour), std::to_string(colour)};
        for (const PropertyValue& form : forms) {
            SCOPED_TRACE(std::to_string(colour) + " stored in form " + std::to_string(form.index()));
            PropertyBag bag;
            for (const char* key : {"BackColor", "ForeColor", "BaseForeColor", "DegitForeColor", "TsugiwaColor"})
                bag.Write(key, form);
            const Loaded loaded(bag);
            EXPECT_EQ(loaded.Degit.BackColor(), colour);
            EXPECT_EQ(loaded.Degit.BaseForeColor(), colour);
            EXPECT_EQ(loaded.Degit.DegitForeColor(), colour);
            EXPECT_EQ(loaded.Line.BackColor(), colour);
            EXPECT_EQ(loaded.Line.ForeColor(), colour);
            EXPECT_EQ(loaded.Line.TsugiwaColor(), colour);

            // And they are saved so that they read back the same.
            PropertyBag saved;
            loaded.Degit.WriteProperties(saved);
            loaded.Line.WriteProperties(saved);
            const Loaded again(saved);
            EXPECT_EQ(again.Degit.BaseForeColor(), colour);
            EXPECT_EQ(again.Line.TsugiwaColor(), colour);
        }
    }
}

TEST(SavedProperties, TextsThatReadAsNumbersAreNumbers) {
    PropertyBag bag;
    bag.Write("Keta", std::string("3"));
    bag.Write("Shift", std::string(" 2 "));
    bag.Write("UserSet", std::string("0"));
    bag.Write("DegitForeColor", std::string("255"));
    bag.Write("ZeroMode", std::string("x"));  // no number: as if missing
    bag.Write("Value", std::string("0123"));  // a text property keeps its text
    bag.Write("Speed", std::string("300"));
    bag.Write("FontBold", std::string("-1"));
    bag.Write("TsugiwaMode", std::string("2"));
    const Loaded loaded(bag);
    EXPECT_EQ(loaded.Degit.Keta(), 3);
    EXPECT_EQ(loaded.Degit.Shift(), 2);
    EXPECT_FALSE(loaded.Degit.UserSet());
    EXPECT_EQ(loaded.Degit.DegitForeColor(), 255u);
    EXPECT_EQ(loaded.Degit.ZeroMode(), 0);
    EXPECT_EQ(loaded.Degit.Value(), DegitValue(std::string("0123")));
    EXPECT_EQ(loaded.Line.Speed(), 300);
    EXPECT_TRUE(loaded.Line.FontBold());
    EXPECT_EQ(loaded.Line.TsugiwaMode(), 2);
}

}  // namespace
}  // namespace tenlio
