#include "cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace tenlio {
namespace {

// One converter per direction and thread; iconv_open is far too slow to call per string.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: CP932 is not available");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`. On a character that cannot be converted, calls `onError(rest)`, which returns
    // how many input bytes to skip and appends its replacement to the output; a null handler
    // makes the conversion fail.
    template <typename OnError>
    bool Run(std::string_view in, std::string& out, OnError onError) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (an incomplete sequence at the end)
            size_t skip = onError(std::string_view(src, srcLeft), out);
            if (skip == 0) return false;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& FromCp932() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

size_t Utf8SequenceLength(std::string_view s) {
    unsigned char b = static_cast<unsigned char>(s[0]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    return n <= s.size() ? n : s.size();
}


}  // namespace

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    std::string out;
    if (!ToCp932().Run(utf8, out, [](std::string_view, std::string&) { return size_t{0}; })) return std::nullopt;
    return out;
}

std::optional<std::string> DecodeCp932(std::string_view cp932) {
    std::string out;
    if (!FromCp932().Run(cp932, out, [](std::string_view, std::string&) { return size_t{0}; }))
        return std::nullopt;
    return out;
}

std::string EncodeCp932Lenient(std::string_view utf8) {
    std::string out;
    ToCp932().Run(utf8, out, [](std::string_view rest, std::string& o) {
        o += '?';
        return Utf8SequenceLength(rest);
    });
    return out;
}

std::string DecodeCp932Lenient(std::string_view cp932) {
    std::string out;
    FromCp932().Run(cp932, out, [](std::string_view, std::string& o) {
        o += "\u30FB";
        return size_t{1};
    });
    return out;
}

int LenB_ASCII(std::string_view utf8) { return static_cast<int>(EncodeCp932Lenient(utf8).size()); }

std::string MidB(std::string_view cp932, int start, int count) {
    if (start < 1 || count <= 0 || static_cast<size_t>(start) > cp932.size()) return {};
    return std::string(cp932.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(count)));
}

std::string MidB_ASCII(std::string_view utf8, int start, int count) {
    return MidB(EncodeCp932Lenient(utf8), start, count);
}

}  // namespace tenlio
