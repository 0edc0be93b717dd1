#include "support/typeface/typeface_font.h"

#include "support/typeface/typeface.h"

namespace tenlio {

QFont TypefaceFont(std::string_view windowsName, bool bold) {
    const ResolvedTypeface& face = ResolveTypeface(windowsName);
    QFont font(QString::fromStdString(face.Family));
    // A condensed face is a width of its family: "DejaVu Sans" at 75 is DejaVu Sans Condensed.
    if (face.Width != 100) font.setStretch(face.Width);
    font.setBold(bold);
    return font;
}

}  // namespace tenlio
