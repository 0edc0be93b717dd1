// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/chimei_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "support/cp932.h"
#include "support/typeface/typeface.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

// Windows makes a bold face without a bold design one pixel wider per glyph.
constexpr FT_Pos kBoldStrength = 64;

// A glyph as the raster takes it: its black pixels from the pen on the baseline, and its advance
// in 1/64 px. A glyph FreeType cannot load is not drawn and does not move the pen.
struct MonoGlyph {
    bool Loaded = false;
    FT_Pos Advance = 0;
    std::vector<std::pair<int, int>> Dots;
};

// FreeType's library, the faces opened so far, kept for the whole run, and the glyphs rendered
// so far: a data step draws each unit of a name again, and the names of a route share many.
class FaceCache {
public:
    static FaceCache& Instance() {
        static FaceCache cache;
        return cache;
    }

    FT_Face Face(const ResolvedTypeface& typeface) {
        if (!library_ || typeface.File.empty()) return nullptr;
        const auto key = std::make_pair(typeface.File, typeface.Index);
        auto it = faces_.find(key);
        if (it != faces_.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, typeface.File.c_str(), typeface.Index, &face) != 0) face = nullptr;
        faces_.emplace(key, face);
        return face;
    }

    const MonoGlyph& Glyph(FT_Face face, int pixels, bool bold, char32_t ch) {
        const GlyphKey key{face, pixels, bold, ch};
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return it->second;
        // Every name of a long run of routes stays far below this; past it the cache starts again.
        if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
        return glyphs_.emplace(key, Render(face, pixels, bold, ch)).first->second;
    }

private:
    using GlyphKey = std::tuple<FT_Face, int, bool, char32_t>;
    static constexpr size_t kMaxGlyphs = 8192;

    FaceCache() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FaceCache() {
        for (auto& [key, face] : faces_) {
            if (face) FT_Done_Face(face);
        }
        if (library_) FT_Done_FreeType(library_);
    }

    static MonoGlyph Render(FT_Face face, int pixels, bool bold, char32_t ch) {
        MonoGlyph glyph;
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) return glyph;
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | (bold ? FT_LOAD_NO_BITMAP : 0)) != 0) return glyph;
        glyph.Loaded = true;
        FT_GlyphSlot slot = face->glyph;
        glyph.Advance = slot->advance.x;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_EmboldenXY(&slot->outline, kBoldStrength, 0);
            glyph.Advance += kBoldStrength;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* bits = bitmap.pitch >= 0
                                            ? bitmap.buffer + row * unsigned(bitmap.pitch)
                                            : bitmap.buffer + (bitmap.rows - 1 - row) * unsigned(-bitmap.pitch);
            for (unsigned col = 0; col < bitmap.width; ++col) {
                if (bits[col >> 3] & (0x80 >> (col & 7)))
                    glyph.Dots.emplace_back(slot->bitmap_left + int(col), int(row) - slot->bitmap_top);
            }
        }
        return glyph;
    }

    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> faces_;
    std::map<GlyphKey, MonoGlyph> glyphs_;
};

// The distance from the top of the text cell to the baseline: the face's Windows ascent and
// descent share the 19-px cell, so the 18 rows of the raster hold a full-height kanji and the
// descenders of g, y, j, p alike (the cell's last row lies outside). Scaled to the em instead,
// the faces that stand in for the Windows ones, with their deeper descent, would sit a row low.
int CellAscent(FT_Face face, int pixels) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool windows = os2 && os2->usWinAscent > 0;
    const double ascent = windows ? os2->usWinAscent : face->ascender;
    const double descent = windows ? os2->usWinDescent : -face->descender;
    return int(std::lround(ascent * pixels / (ascent + descent)));
}

}  // namespace

int ChimeiRaster::Count() const {
    int count = 0;
    for (const auto& row : rows_)
        count += int(row.count());
    return count;
}

void ChimeiRaster::DrawText(std::string_view utf8, std::string_view windowsFace, int pixels, bool bold, int x, int y) {
    FaceCache& cache = FaceCache::Instance();
    FT_Face face = cache.Face(ResolveTypeface(windowsFace));
    if (!face) return;
    const int baseline = y + CellAscent(face, pixels);
    FT_Pos pen = FT_Pos(x) * 64;
    for (char32_t ch : DecodeUtf8(utf8)) {
        const MonoGlyph& glyph = cache.Glyph(face, pixels, bold, ch);
        if (!glyph.Loaded) continue;
        const int left = int(pen >> 6);
        for (const auto& [dx, dy] : glyph.Dots)
            Set(left + dx, baseline + dy);
        pen += glyph.Advance;
    }
}

std::string ReplaceUnit(const std::string& utf8) {
    static const std::pair<const char*, const char*> kReplacements[] = {
        {"丨", "ー"},
        {"｜", "－"},
        {"↓", "→"},
        {"↑", "←"},
    };
    for (const auto& [from, to] : kReplacements) {
        if (utf8 == from) return to;
    }
    return utf8;
}

int16_t UnitCode(const std::string& cp932Unit) {
    if (cp932Unit.empty()) return 0;
    const auto lead = static_cast<unsigned char>(cp932Unit[0]);
    if (IsCp932LeadByte(lead) && cp932Unit.size() >= 2) {
        const auto trail = static_cast<unsigned char>(cp932Unit[1]);
        return static_cast<int16_t>(static_cast<uint16_t>(lead << 8 | trail));
    }
    return int16_t(lead);
}

std::string_view UnitTypeface(int16_t fontMode, int16_t k) {
    // Below -30561 lie the codes 0x8000 to 0x889E: full-width symbols, digits, Latin letters, kana.
    const bool symbolOrKana = k < -30561;
    switch (fontMode) {
        case 1: return kMsMincho;
        case 2: return symbolOrKana ? kMsMincho : kMsGothic;
        case 3: return symbolOrKana ? kMsGothic : kMsMincho;
        case 4: return (k >= -32177 && k <= -32102) ? kMsGothic : kMsMincho;  // 0x824F to 0x829A
        default: return kMsGothic;
    }
}

std::string_view TsugiTypeface(int16_t tsugiwaFontMode) {
    return (tsugiwaFontMode == 2 || tsugiwaFontMode == 3) ? kMsMincho : kMsGothic;
}

std::string_view WaTypeface(int16_t tsugiwaFontMode) {
    return (tsugiwaFontMode == 1 || tsugiwaFontMode == 2) ? kMsMincho : kMsGothic;
}

}  // namespace tenlio
