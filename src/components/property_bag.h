// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The per-instance property values a hosting window's layout stores for a component: named values,
// keys matched without regard to letter case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/degit_value.h"

namespace tenlio {

// A stored value has the same forms as a cell value: empty, 16-bit, 32-bit, real or text.
using PropertyValue = DegitValue;

class PropertyBag {
public:
    void Write(const std::string& key, const PropertyValue& value);
    // The stored value, or nullopt when the key is missing.
    std::optional<PropertyValue> Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key).has_value(); }

    // Reads a value as a number; `missing` when the key is missing or holds no number.
    int32_t ReadInt(const std::string& key, int32_t missing) const;
    PropertyValue Read(const std::string& key, const PropertyValue& missing) const;

    size_t Size() const { return values_.size(); }

private:
    static std::string Fold(const std::string& key);
    std::map<std::string, PropertyValue> values_;  // by case-folded key
};

// The number a property value holds, if it reads as one (texts such as "12" included).
std::optional<double> PropertyNumber(const PropertyValue& value);

// One saved property of a component: its key, the member holding it, the value a missing key
// reads as (saving leaves that value out) and, when it differs, the value a new component has.
// Colours are stored as 32-bit numbers, Booleans as 16-bit numbers with True = -1.
template <typename Component>
class SavedProperty {
public:
    template <typename T>
    SavedProperty(const char* key, T Component::*member, std::type_identity_t<T> missing)
        : SavedProperty(key, member, missing, missing) {}
    template <typename T>
    SavedProperty(const char* key, T Component::*member, std::type_identity_t<T> missing,
                  std::type_identity_t<T> initial)
        : field_(Field<T>{key, member, missing, initial}) {}

    void Initialise(Component& component) const {
        std::visit([&](const auto& f) { component.*f.Member = f.Initial; }, field_);
    }
    void Read(Component& component, const PropertyBag& bag) const {
        std::visit([&](const auto& f) { component.*f.Member = Load(bag, f.Key, f.Missing); }, field_);
    }
    void Write(const Component& component, PropertyBag& bag) const {
        std::visit(
            [&](const auto& f) {
                if (!(component.*f.Member == f.Missing)) bag.Write(f.Key, Stored(component.*f.Member));
            },
            field_);
    }

private:
    template <typename T>
    struct Field {
        const char* Key;
        T Component::*Member;
        T Missing;
        T Initial;
    };

    static int16_t Load(const PropertyBag& bag, const char* key, int16_t missing) {
        return int16_t(bag.ReadInt(key, missing));
    }
    static int32_t Load(const PropertyBag& bag, const char* key, int32_t missing) { return bag.ReadInt(key, missing); }
    static uint32_t Load(const PropertyBag& bag, const char* key, uint32_t missing) {
        return uint32_t(bag.ReadInt(key, int32_t(missing)));
    }
    static bool Load(const PropertyBag& bag, const char* key, bool missing) {
        return bag.ReadInt(key, missing ? -1 : 0) != 0;
    }
    static PropertyValue Load(const PropertyBag& bag, const char* key, const PropertyValue& missing) {
        return bag.Read(key, missing);
    }
    static PropertyValue Stored(int16_t value) { return value; }
    static PropertyValue Stored(int32_t value) { return value; }
    static PropertyValue Stored(uint32_t value) { return int32_t(value); }
    static PropertyValue Stored(bool value) { return int16_t(value ? -1 : 0); }
    static PropertyValue Stored(const PropertyValue& value) { return value; }

    std::variant<Field<int16_t>, Field<int32_t>, Field<uint32_t>, Field<bool>, Field<PropertyValue>> field_;
};

// A component's saved properties, in the order loading assigns them.
template <typename Component>
class SavedPropertyTable {
public:
    SavedPropertyTable(std::initializer_list<SavedProperty<Component>> rows) : rows_(rows) {}

    // Gives a new component its initial values.
    void Initialise(Component& component) const {
        for (const auto& row : rows_)
            row.Initialise(component);
    }
    // Assigns every member from the bag, with no setter rule.
    void Read(Component& component, const PropertyBag& bag) const {
        for (const auto& row : rows_)
            row.Read(component, bag);
    }
    // Stores every member that differs from the value its missing key reads as.
    void Write(const Component& component, PropertyBag& bag) const {
        for (const auto& row : rows_)
            row.Write(component, bag);
    }

private:
    std::vector<SavedProperty<Component>> rows_;
};

}  // namespace tenlio
