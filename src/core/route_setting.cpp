#include "route_setting.h"

namespace tenlio {

int32_t DigitsValue(std::string_view digits) {
    int32_t n = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

std::string RouteStem(std::string_view routeDigits) { return std::to_string(DigitsValue(routeDigits)); }

int16_t SectionFromText(std::string_view sectionDigits) {
    const int32_t n = DigitsValue(sectionDigits);
    if (n == 0) return 1;
    if (n > 300) return 300;
    return static_cast<int16_t>(n);
}

std::string JoinListDigits(std::span<const int> selections) {
    std::string digits;
    for (int item : selections)
        if (item >= 0 && item <= 9) digits += static_cast<char>('0' + item);
    return digits;
}

void Keypad::Press(int index) {
    if (index >= 0 && index <= 9) {
        const bool route = KeypadTarget == -1;
        std::string& display = route ? RouteDisplay : SectionDisplay;
        const size_t room = route ? 5 : 3;
        if (display.size() < room) display += static_cast<char>('0' + index);
    } else if (index == kKeyRoute) {
        KeypadTarget = -1;
        RouteDisplay.clear();
    } else if (index == kKeySection) {
        KeypadTarget = 0;
        SectionDisplay.clear();
    }
}

}  // namespace tenlio
