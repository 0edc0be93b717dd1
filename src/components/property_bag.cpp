// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/property_bag.h"

#include <cmath>
#include <cstdlib>

#include "components/degit_format.h"

namespace tenlio {

// Keeps values under lower-cased keys: Write and Find both fold ASCII A to Z, so "BackColor" and
// "BACKCOLOR" share one entry, and both readers go through Find.
std::string PropertyBag::Fold(const std::string& key) {
    std::string folded = key;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return folded;
}

void PropertyBag::Write(const std::string& key, const PropertyValue& value) { values_[Fold(key)] = value; }

std::optional<PropertyValue> PropertyBag::Find(const std::string& key) const {
    auto it = values_.find(Fold(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

PropertyValue PropertyBag::Read(const std::string& key, const PropertyValue& missing) const {
    // The fallback replaces an absent key only; a stored empty value is returned as it is.
    return Find(key).value_or(missing);
}

int32_t PropertyBag::ReadInt(const std::string& key, int32_t missing) const {
    std::optional<PropertyValue> v = Find(key);
    if (!v) return missing;
    std::optional<double> n = PropertyNumber(*v);
    // Spans the signed and unsigned 32-bit ranges together, so the casts below cannot overflow;
    // NaN and infinities also give `missing`. 4294967295 returns as -1, which SavedProperty's
    // uint32_t Load turns back.
    if (!n || !std::isfinite(*n) || *n < -2147483648.0 || *n > 4294967295.0) return missing;
    // Colours above 0x7FFFFFFF arrive as unsigned values; keep their bits.
    return int32_t(uint32_t(int64_t(std::llround(*n))));
}

std::optional<double> PropertyNumber(const PropertyValue& value) { return DegitNumber(value); }

}  // namespace tenlio
