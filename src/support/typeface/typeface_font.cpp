#include "support/typeface/typeface_font.h"

#include "support/typeface/typeface.h"

namespace tenlio {

QFont TypefaceFont(std::string_view windowsName, bool bold) {
    QFont font(QString::fromStdString(ResolveTypeface(windowsName).Family));
    font.setBold(bold);
    return font;
}

}  // namespace tenlio
