// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/property_bag.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// A component with one saved property of every kind.
struct Lamp {
    uint32_t Colour = 0;
    int16_t Mode = 0;
    int32_t Wait = 0;
    bool On = false;
    PropertyValue Value;

    static const SavedPropertyTable<Lamp>& Saved() {
        // The third entry is the default for a missing key and the optional fourth the value of a
        // new component; without a fourth, the default serves for both. The table is built once,
        // on the first call, and shared by every Lamp.
        static const SavedPropertyTable<Lamp> table{
            {"Colour", &Lamp::Colour, 8421504, 4210752},
            {"Mode", &Lamp::Mode, 1},
            {"Wait", &Lamp::Wait, 1500},
            {"On", &Lamp::On, true},
            {"Value", &Lamp::Value, int16_t{0}},
        };
        return table;
    }
};

TEST(SavedPropertyTable, ANewComponentTakesItsInitialValuesAndAMissingKeyItsDefault) {
    Lamp lamp;
    Lamp::Saved().Initialise(lamp);
    EXPECT_EQ(lamp.Colour, 4210752u);
    EXPECT_EQ(lamp.Mode, 1);
    EXPECT_EQ(lamp.Wait, 1500);
    EXPECT_TRUE(lamp.On);
    EXPECT_EQ(lamp.Value, PropertyValue(int16_t{0}));

    // Reading sets a property even when its key is missing: Colour goes from its initial 4210752
    // to the default 8421504.
    Lamp::Saved().Read(lamp, PropertyBag());
    EXPECT_EQ(lamp.Colour, 8421504u);
    EXPECT_EQ(lamp.Mode, 1);
}

// The components' reading rules (keys in any case, colours above 0x7FFFFFFF, texts as numbers)
// are tested through the components in saved_properties_test.cpp.
TEST(SavedPropertyTable, AValueWithoutANumberInRangeReadsAsAMissingKey) {
    // The two reals lie just past the 32-bit limits: 4294967296 is one above the largest unsigned
    // number and -2147483649 one below the smallest signed one.
    const PropertyValue values[] = {PropertyValue(), std::string("blue"), 4294967296.0, -2147483649.0};
    for (const PropertyValue& value : values) {
        PropertyBag bag;
        for (const char* key : {"Colour", "Mode", "Wait", "On"})
            bag.Write(key, value);
        Lamp lamp;
        Lamp::Saved().Read(lamp, bag);
        EXPECT_EQ(lamp.Colour, 8421504u) << value.index();
        EXPECT_EQ(lamp.Mode, 1) << value.index();
        EXPECT_EQ(lamp.Wait, 1500) << value.index();
        EXPECT_TRUE(lamp.On) << value.index();
    }
}

TEST(SavedPropertyTable, WritingLeavesDefaultsOutAndStoresEachKindInItsForm) {
    Lamp lamp;
    // The lamp is filled from an empty bag and not by Initialise, whose Colour differs from the
    // default and would therefore be written.
    Lamp::Saved().Read(lamp, PropertyBag());
    PropertyBag defaults;
    Lamp::Saved().Write(lamp, defaults);
    EXPECT_EQ(defaults.Size(), 0u);

    lamp = {0xFF000000, 3, 20, false, std::string("99")};
    PropertyBag bag;
    Lamp::Saved().Write(lamp, bag);
    // Colours are stored as signed 32-bit numbers with the same bits: 0xFF000000 is 4278190080,
    // less 4294967296 gives -16777216.
    EXPECT_EQ(bag.Find("Colour"), PropertyValue(int32_t{-16777216}));
    EXPECT_EQ(bag.Find("Mode"), PropertyValue(int16_t{3}));
    EXPECT_EQ(bag.Find("Wait"), PropertyValue(int32_t{20}));
    EXPECT_EQ(bag.Find("On"), PropertyValue(int16_t{0}));
    EXPECT_EQ(bag.Find("Value"), PropertyValue(std::string("99")));

    Lamp copy;
    Lamp::Saved().Read(copy, bag);
    EXPECT_EQ(copy.Colour, lamp.Colour);
    EXPECT_EQ(copy.Mode, lamp.Mode);
    EXPECT_EQ(copy.Wait, lamp.Wait);
    EXPECT_EQ(copy.On, lamp.On);
    EXPECT_EQ(copy.Value, lamp.Value);
}

}  // namespace
}  // namespace tenlio
