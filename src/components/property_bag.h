// The per-instance property values a hosting window's layout stores for a component: named values,
// keys matched without regard to letter case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/degit_value.h"

namespace tenlio {

// A stored value has the same forms as a cell value: empty, 16-bit, 32-bit, real or text.
using PropertyValue = DegitValue;

class PropertyBag {
public:
    void Write(const std::string& key, const PropertyValue& value);
    // Stores a number only when it differs from the value a missing key reads as, as a layout
    // keeps only the properties changed from their defaults.
    void WriteInt(const std::string& key, int32_t value, int32_t byDefault) {
        if (value != byDefault) Write(key, value);
    }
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

}  // namespace tenlio
