#include "ui/qt/one_line_validator.h"

#include <algorithm>
#include <cstddef>

#include "ui/core/one_line_text.h"

namespace tavolix {

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    CutAtLineBreak(input, pos);
    return Acceptable;
}

void OneLineValidator::CutAtLineBreak(QString& input, int& pos) {
    // The caret stands at the end of what was just inserted.
    const auto cut =
        tavolix::CutAtLineBreak(input.toStdU16String(), static_cast<std::size_t>(std::max(pos, 0)));
    if (cut) {
        input = QString::fromStdU16String(cut->text);
        pos = static_cast<int>(cut->caret);
    }
}

}  // namespace tavolix
